// SPDX-License-Identifier: MIT
// DBTstampSuites: the bound timestamp field over a real database, one suite per backend: date,
// time and timestamp columns shown, typed, entered and saved; tabbing through writes nothing; no
// usable record means no editing; a new display pattern re-prints the value.
//
// A binary includes this header once and instantiates the suite with its backend:
//     INSTANTIATE_TEST_SUITE_P(Sqlite, DBTstampDatabase, ::testing::Values(&kSqlite), ...);
#pragma once

#include "binding/MultiView.h"
#include "binding/RelationView.h"
#include "binding/Request.h"
#include "db/awt/DBTstamp.h"
#include "host/Beans.h"
#include "host/Frame.h"
#include "host/KeyEvent.h"
#include "host/Robot.h"
#include "host/TextField.h"
#include "sql/Connection.h"
#include "sql/ResultSet.h"
#include "sql/Statement.h"
#include "support/GuiTest.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>

namespace dbtstamp {
using namespace formwork;

struct Backend {
    std::string name;
    std::function<std::unique_ptr<sql::Connection>()> connect;
    // The declared column types.
    std::string date, time, timestamp;
};

inline std::string backendName(const ::testing::TestParamInfo<const Backend*>& info) {
    return info.param->name;
}

// One bound column: the values of records 1 and 2 as shown, what the user types, what the field
// shows after Enter and the value and database text that follow.
struct ColumnCase {
    const char* column;
    int index; // 1-based in the view
    const char* shown1;
    const char* shown2;
    const char* typed;
    const char* shownAfter;
    rt::Value entered;
    const char* saved;
};

inline const ColumnCase kColumns[] = {
    {"d", 2, "Monday March 5th, 2001 ", "Friday January 22nd, 1999 ", "7/4/2023",
     "Tuesday July 4th, 2023 ", rt::Value(rt::Date{2023, 7, 4}), "2023-07-04"},
    {"t", 3, "1:45:30 PM ", "0:30:0 AM ", "9:05:07 pm", "9:5:7 PM ", rt::Value(rt::Time{21, 5, 7}),
     "21:05:07"},
    {"ts", 4, "Monday March 5th, 2001 1:45:30,123 PM ", "Friday January 22nd, 1999 3:7:9,005 PM ",
     "12/31/1999 23:59:58.5", "Friday December 31st, 1999 11:59:58,500 PM ",
     rt::Value(rt::Timestamp{{1999, 12, 31}, {23, 59, 58}, 500'000'000}), "1999-12-31 23:59:58.5"},
};

class DBTstampDatabase : public ::testing::TestWithParam<const Backend*> {
protected:
    static constexpr const char* VIEW = "Moments";

    void SetUp() override {
        host::Beans::setDesignTime(false);
        const Backend& b = *GetParam();
        auto c = b.connect();
        auto st = c->createStatement();
        st->executeUpdate("DROP TABLE IF EXISTS moments");
        st->executeUpdate("CREATE TABLE moments (id INTEGER PRIMARY KEY, d " + b.date + ", t " +
                          b.time + ", ts " + b.timestamp + ")");
        // More fraction digits than the display shows, so re-reading the display would lose some.
        st->executeUpdate("INSERT INTO moments VALUES "
                          "(1, '2001-03-05', '13:45:30', '2001-03-05 13:45:30.123456'), "
                          "(2, '1999-01-22', '00:30:00', '1999-01-22 15:07:09.005'), "
                          "(3, NULL, NULL, NULL)");
        mv = binding::MultiView::create(std::move(c));
        rv = std::make_unique<binding::RelationView>(
            binding::Request(mv, "SELECT id, d, t, ts FROM moments ORDER BY id"));
        rv->setName(VIEW);
        frame.setLayout(static_cast<host::LayoutManager*>(nullptr));
        frame.setSize(420, 120);
        remake();
        frame.add(&sink);
        sink.setBounds(10, 60, 120, 28);
        ASSERT_TRUE(guitest::showAndWait(frame));
    }

    void TearDown() override {
        frame.dispose();
        owned.reset();
        rv.reset();
        mv.reset();
    }

    // A new field in place of the old one (a field keeps the type of the first value it saw).
    void remake() {
        if (owned)
            frame.remove(owned.get());
        owned = std::make_unique<db::awt::DBTstamp>();
        frame.add(owned.get());
        owned->setBounds(10, 10, 400, 28);
        guitest::pumpEvents();
    }
    db::awt::DBTstamp& f() { return *owned; }

    void focus(host::Component& target) {
        target.requestFocus();
        ASSERT_TRUE(guitest::waitUntil([&] { return target.hasFocus(); }))
            << "the focus did not reach " << target.toString();
        guitest::pumpEvents();
    }
    void retype(const std::string& text) {
        focus(f());
        f().selectAll();
        robot.keyType(f(), host::KeyEvent::VK_BACK_SPACE);
        robot.typeText(f(), text);
    }
    std::string savedText(const std::string& column, int id) {
        auto rs = mv->getConnection().createStatement()->executeQuery(
            "SELECT " + column + " FROM moments WHERE id = " + std::to_string(id));
        if (!rs->next())
            return "<no row>";
        std::string v = rs->getString(1);
        return rs->wasNull() ? "<null>" : v;
    }

    std::shared_ptr<binding::MultiView> mv;
    std::unique_ptr<binding::RelationView> rv;
    std::unique_ptr<db::awt::DBTstamp> owned;
    host::Frame frame{"timestamp field"};
    host::TextField sink;
    host::Robot robot;
};

TEST_P(DBTstampDatabase, ShowsTypesEntersAndSavesEachKind) {
    for (const ColumnCase& c : kColumns) {
        SCOPED_TRACE(c.column);
        remake();
        ASSERT_TRUE(rv->first());
        f().setDataBinding(std::string(VIEW) + "@" + c.column);
        EXPECT_EQ(f().getText(), c.shown1);
        ASSERT_TRUE(rv->next());
        EXPECT_EQ(f().getText(), c.shown2);
        ASSERT_TRUE(rv->first());

        retype(c.typed);
        robot.keyType(f(), host::KeyEvent::VK_ENTER);
        EXPECT_EQ(f().getText(), c.shownAfter);
        // Enter alone writes: a save from a key or menu leaves the focus in the f().
        EXPECT_TRUE(f().hasFocus());
        EXPECT_EQ(rv->getObject(c.index), c.entered);
        EXPECT_EQ(rv->getCurrentRecordState(), binding::RelationView::MODIFIED);
        rv->saveMultiView();
        EXPECT_EQ(savedText(c.column, 1), c.saved);
        EXPECT_EQ(f().getText(), c.shownAfter) << "the saved value is shown again";

        focus(sink);
        EXPECT_EQ(rv->getCurrentRecordState(), binding::RelationView::EXISTING)
            << "leaving after Enter writes nothing more";
    }
}

TEST_P(DBTstampDatabase, TabbingThroughWritesNothing) {
    for (const ColumnCase& c : kColumns) {
        remake();
        f().setDataBinding(std::string(VIEW) + "@" + c.column);
        for (int record = 1; record <= 3; ++record) {
            SCOPED_TRACE(std::string(c.column) + " record " + std::to_string(record));
            ASSERT_TRUE(rv->goTo(record));
            const rt::Value before = rv->getObject(c.index);
            focus(f());
            focus(sink);
            EXPECT_EQ(rv->getCurrentRecordState(), binding::RelationView::EXISTING);
            EXPECT_EQ(rv->getObject(c.index), before);
        }
    }
    rv->saveMultiView();
    EXPECT_EQ(savedText("ts", 1).substr(0, 26), "2001-03-05 13:45:30.123456");
    EXPECT_EQ(savedText("d", 3), "<null>");
}

TEST_P(DBTstampDatabase, WithoutAUsableRecordTheFieldIsNotEditable) {
    binding::RelationView none(
        binding::Request(mv, "SELECT id, d, t, ts FROM moments WHERE id < 0 ORDER BY id"));
    none.setName("NoMoments");
    struct Unbind {
        db::awt::DBTstamp& field;
        ~Unbind() { field.setDataBinding(""); }
    } unbind{f()};
    ASSERT_EQ(none.getCurrentRecordState(), binding::RelationView::INVALID);
    f().setDataBinding("NoMoments@d");
    EXPECT_FALSE(f().isEditable());
    focus(f());
    robot.typeText(f(), "7/4/2023");
    robot.keyType(f(), host::KeyEvent::VK_ENTER);
    EXPECT_EQ(f().getText(), "") << "a field without a record takes no keys, nor Enter";

    // A record inserted from another thread makes the column writable again.
    std::thread worker([&] { none.getNewRecord(); });
    worker.join();
    EXPECT_TRUE(guitest::waitUntil([&] { return f().isEditable(); }));
    retype("7/4/2023");
    robot.keyType(f(), host::KeyEvent::VK_ENTER);
    EXPECT_EQ(none.getObject(2), rt::Value(rt::Date{2023, 7, 4}));

    // The application's own choice is not overruled by the next record.
    f().setEditable(false);
    none.undoRecord();
    guitest::pumpEvents();
    EXPECT_FALSE(f().isEditable());
}

TEST_P(DBTstampDatabase, ANewDisplayPatternReprintsTheValue) {
    f().setDataBinding(std::string(VIEW) + "@d");
    ASSERT_EQ(f().getText(), kColumns[0].shown1);
    f().setDisplayFormat("Y*-MM-DD");
    EXPECT_EQ(f().getText(), "2001-03-05 ");
    EXPECT_EQ(f().getEntryFormat(), "Y*-MM-DD");
    focus(f());
    focus(sink);
    EXPECT_EQ(rv->getCurrentRecordState(), binding::RelationView::EXISTING);

    retype("2002-02-03");
    focus(sink);
    EXPECT_EQ(f().getText(), "2002-02-03 ");
    EXPECT_EQ(rv->getObject(2), rt::Value(rt::Date{2002, 2, 3}));

    // A change made off the event thread reaches the widget there.
    std::thread worker([&] { f().setDisplayFormat("D%/M%/Y*"); });
    worker.join();
    EXPECT_TRUE(guitest::waitUntil([&] { return f().getText() == "3/2/2002 "; })) << f().getText();

    // A record without a value keeps its empty text.
    ASSERT_TRUE(rv->goTo(3));
    f().setDisplayFormat("Y*-MM-DD");
    EXPECT_EQ(f().getText(), "");
}

// Dates kept as text in columns without a date type: shown, edited and written back as text of
// the form the column holds, also on a record whose value is null.
TEST_P(DBTstampDatabase, TextColumnsAreReadAndWrittenInTheirOwnForm) {
    auto st = mv->getConnection().createStatement();
    st->executeUpdate("DROP TABLE IF EXISTS notes");
    st->executeUpdate("CREATE TABLE notes (id INTEGER PRIMARY KEY, d TEXT, ts TEXT)");
    st->executeUpdate("INSERT INTO notes VALUES (1, '2001-03-05', '2001-03-05 13:45:30.123'), "
                      "(2, NULL, NULL)");
    binding::RelationView notes(binding::Request(mv, "SELECT id, d, ts FROM notes ORDER BY id"));
    notes.setName("Notes");
    struct Case {
        const char* column;
        int index;
        const char* shown;
        const char* typed;
        const char* shownAfter;
        const char* saved;
    };
    const Case cases[] = {
        {"d", 2, "Monday March 5th, 2001 ", "7/4/2023", "Tuesday July 4th, 2023 ", "2023-07-04"},
        {"ts", 3, "Monday March 5th, 2001 1:45:30,123 PM ", "12/31/1999 23:59:58.5",
         "Friday December 31st, 1999 11:59:58,500 PM ", "1999-12-31 23:59:58.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        remake();
        ASSERT_TRUE(notes.first());
        f().setDataBinding(std::string("Notes@") + c.column);
        EXPECT_EQ(f().getText(), c.shown);
        focus(f());
        focus(sink);
        EXPECT_EQ(notes.getCurrentRecordState(), binding::RelationView::EXISTING);

        retype(c.typed);
        focus(sink);
        EXPECT_EQ(f().getText(), c.shownAfter);
        EXPECT_EQ(notes.getObject(c.index), rt::Value(std::string(c.saved)));

        // The null record takes the form the column showed before.
        ASSERT_TRUE(notes.next());
        EXPECT_EQ(f().getText(), "");
        retype(c.typed);
        focus(sink);
        EXPECT_EQ(notes.getObject(c.index), rt::Value(std::string(c.saved)));
        notes.saveMultiView();
        auto rs = mv->getConnection().createStatement()->executeQuery(
            std::string("SELECT ") + c.column + " FROM notes ORDER BY id");
        for (int id = 1; id <= 2; ++id) {
            ASSERT_TRUE(rs->next());
            EXPECT_EQ(rs->getString(1), c.saved) << "record " << id;
        }
    }
    remake();
}

TEST_P(DBTstampDatabase, LeavingAShortEntryMakesTheValueNull) {
    f().setDataBinding(std::string(VIEW) + "@ts");
    retype("ab");
    focus(sink);
    EXPECT_EQ(f().getText(), "ab") << "the typed text stays";
    EXPECT_TRUE(rv->isNull(4));
    EXPECT_TRUE(f().getData().isNull());
    rv->saveMultiView();
    EXPECT_EQ(savedText("ts", 1), "<null>");
}

} // namespace dbtstamp
