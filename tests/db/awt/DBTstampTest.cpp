// SPDX-License-Identifier: MIT
// The bound timestamp field on its own and over SQLite (text dates in DATE, TIME and TIMESTAMP
// columns): types and their patterns, values shown and handed back, Enter, the binding
// properties and their failures, the ProjectionBean contract and the database suite.
#include "db/awt/DBTstamp.h"

#include "DBTstampSuites.h"
#include "ProjectionBeanContract.h"
#include "db/awt/Tstamp.h"
#include "host/ActionEvent.h"
#include "rt/Exception.h"
#include "sql/DriverManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace formwork;

namespace {

using db::awt::DBTstamp;

// Starts from an untouched field, then sets one type per table row. With no type the database
// patterns already are those of Timestamp, while the display pattern stays empty until a type or a
// caller supplies one.
TEST(DBTstampTest, ANewFieldAndTheDefaultsOfEachType) {
    DBTstamp blank;
    EXPECT_EQ(blank.getText(), "");
    EXPECT_TRUE(blank.getData().isNull());
    EXPECT_EQ(blank.getType(), "");
    EXPECT_EQ(blank.getDataBaseDisplayFormat(), "Y*-MM-DD-hh-mm-ss-n9");
    EXPECT_EQ(blank.getDataBaseEntryFormat(), "YMDhmsn");
    EXPECT_EQ(blank.getDisplayFormat(), "");

    struct Case {
        const char* type;
        const char* presetDisplay; // "" for none
        const char* display;
        const char* dbDisplay;
        const char* dbEntry;
    };
    const Case cases[] = {
        {"Date", "", "D* M* D%TH, Y*", "Y*-MM-DD", "YMD"},
        {"Timestamp", "", "D* M* D%TH, Y* H%:m%:s%,n3 AM", "Y*-MM-DD-hh-mm-ss-n9", "YMDhmsn"},
        {"Time", "", "H%:m%:s% AM", "hh-mm-ss", "hmsn"},
        {"Date", "Y*-MM-DD", "Y*-MM-DD", "Y*-MM-DD", "YMD"},
        // Other types change only the type (compared as text, so "date" is one of them).
        {"date", "", "", "Y*-MM-DD-hh-mm-ss-n9", "YMDhmsn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " / " + c.presetDisplay);
        // A fresh field per row, because setType fills in a display pattern only where there is
        // none. The fourth row shows this: the preset Y*-MM-DD survives setType("Date"), while the
        // database patterns still change to those of Date.
        DBTstamp f;
        if (*c.presetDisplay)
            f.setDisplayFormat(c.presetDisplay);
        f.setType(c.type);
        EXPECT_EQ(f.getType(), c.type);
        EXPECT_EQ(f.getDisplayFormat(), c.display);
        EXPECT_EQ(f.getEntryFormat(), c.display) << "the display pattern is the entry pattern";
        EXPECT_EQ(f.getDataBaseDisplayFormat(), c.dbDisplay);
        EXPECT_EQ(f.getDataBaseEntryFormat(), c.dbEntry);
    }
}

TEST(DBTstampTest, ValuesAreShownInTheirTypesPatternAndHandedBack) {
    struct Case {
        const char* name;
        binding::BeanValue value;
        const char* shown;
        const char* type;
        binding::BeanValue back;
    };
    const rt::Timestamp ts{{2001, 3, 5}, {13, 45, 30}, 123'000'000};
    const Case cases[] = {
        {"date", binding::BeanValue(rt::Date{2001, 3, 5}), "Monday March 5th, 2001 ", "Date",
         binding::BeanValue(rt::Date{2001, 3, 5})},
        {"timestamp", binding::BeanValue(ts), "Monday March 5th, 2001 1:45:30,123 PM ", "Timestamp",
         binding::BeanValue(ts)},
        {"time", binding::BeanValue(rt::Time{0, 30, 0}), "0:30:0 AM ", "Time",
         binding::BeanValue(rt::Time{0, 30, 0})},
        {"noon", binding::BeanValue(rt::Time{12, 30, 0}), "0:30:0 PM ", "Time",
         binding::BeanValue(rt::Time{12, 30, 0})},
        // A column without a date type holds text: read in the SQL layer's text forms, typed
        // by the form, and handed back as text of that form.
        {"date text", "2001-03-05", "Monday March 5th, 2001 ", "Date", "2001-03-05"},
        {"timestamp text", " 2001-03-05 13:45:30.123 ", "Monday March 5th, 2001 1:45:30,123 PM ",
         "Timestamp", "2001-03-05 13:45:30.123"},
        {"timestamp text without a fraction", "1999-01-22 15:07:09",
         "Friday January 22nd, 1999 3:7:9,000 PM ", "Timestamp", "1999-01-22 15:07:09"},
        {"time text", "13:45:30", "1:45:30 PM ", "Time", "13:45:30"},
        {"other text", "soon", " ", "", {}},
        {"null", {}, "", "", {}},
        {"empty text", "", "", "", {}},
        {"unknown", binding::BeanValue::unknown(), "", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DBTstamp f;
        f.setData(c.value);
        EXPECT_EQ(f.getText(), c.shown);
        EXPECT_EQ(f.getType(), c.type);
        EXPECT_EQ(f.getData(), c.back);
    }

    // A null after a value empties the field again.
    DBTstamp f;
    f.setData(binding::BeanValue(ts));
    f.setData(binding::BeanValue());
    EXPECT_EQ(f.getText(), "");
    EXPECT_TRUE(f.getData().isNull());
    EXPECT_EQ(f.getType(), "Timestamp");
}

// Shows the field alone in a real window, since Enter is sent as a key press and needs the focus.
// The field is declared before the frame, so the frame that refers to it is destroyed first.
class DBTstampShownTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::Beans::setDesignTime(false);
        frame.setLayout(static_cast<host::LayoutManager*>(nullptr));
        frame.setSize(420, 80);
        frame.add(&field);
        field.setBounds(10, 10, 400, 28);
        ASSERT_TRUE(guitest::showAndWait(frame));
        field.requestFocus();
        // Keys must not be sent before the focus has arrived. A failed assertion here also keeps
        // the test body from running.
        ASSERT_TRUE(guitest::waitUntil([&] { return field.hasFocus(); }));
    }
    void TearDown() override { frame.dispose(); }
    // The text is put in directly and only Enter travels as a key, so what the tests see
    // afterwards is the result of the Enter handling.
    void enter(const std::string& text) {
        field.setText(text);
        robot.keyType(field, host::KeyEvent::VK_ENTER);
    }

    DBTstamp field;
    host::Frame frame{"entry"};
    host::Robot robot;
};

TEST_F(DBTstampShownTest, EnterReadsTheEntryOrTakesNowForAShortOne) {
    // The display pattern begins with the weekday, yet entries are read as month/day/year: 3/5/01
    // is March 5th.
    field.setType("Date");
    // Two-digit years below 101 count from 1900.
    enter("3/5/01");
    EXPECT_EQ(field.getText(), "Tuesday March 5th, 1901 ");
    EXPECT_EQ(field.getData(), binding::BeanValue(rt::Date{1901, 3, 5}));
    // A day past the end of the month is pulled back to the last one, which is the 29th here
    // because 2000 is a leap year.
    enter("2/30/2000");
    EXPECT_EQ(field.getText(), "Tuesday February 29th, 2000 ");

    // Fewer than three non-blank characters: the current date and time.
    db::awt::Tstamp before;
    before.setDisplayFormat(field.getDisplayFormat());
    enter(" 1 ");
    db::awt::Tstamp after;
    after.setDisplayFormat(field.getDisplayFormat());
    const std::string shown = field.getText();
    EXPECT_TRUE(shown == before.getTstamp() || shown == after.getTstamp()) << shown;
    EXPECT_FALSE(field.getData().isNull());
}

TEST(DBTstampTest, BlankTreatmentsAndKnownPatterns) {
    DBTstamp f;
    // Null comes up twice so that the third row proves the flag is switched back on after Default
    // had cleared it.
    const std::pair<int, bool> blanks[] = {{DBTstamp::Null, true},
                                           {DBTstamp::Default, false},
                                           {DBTstamp::Null, true},
                                           {DBTstamp::Blank, false}};
    for (auto [choice, null] : blanks) {
        f.setTreatBlankAs(choice);
        EXPECT_EQ(f.getEmptyMeansNull(), null) << choice;
    }
    // Patterns are matched exactly: lower case or a trailing blank is enough to be rejected.
    const std::pair<const char*, bool> entries[] = {
        {"YMD", true}, {"ymd", false}, {"hmsn", true}, {"", false}, {"MDY ", false}};
    for (auto [pattern, valid] : entries)
        EXPECT_EQ(DBTstamp::isEntryFormatValid(pattern), valid) << pattern;
    // False here does not mean unusable. The database suite sets D%/M%/Y* as a display pattern and
    // gets 3/2/2002 printed with it.
    const std::pair<const char*, bool> displays[] = {
        {"D* M* D%TH, Y*", true}, {"hh-mm-ss", true}, {"D%/M%/Y*", false}};
    for (auto [pattern, valid] : displays)
        EXPECT_EQ(DBTstamp::isDisplayFormatValid(pattern), valid) << pattern;
    EXPECT_EQ(DBTstamp::getAllDisplayFormats().size(), 6u);
    EXPECT_EQ(DBTstamp::getAllEntryFormats()[2], "MDYhmsn");
    EXPECT_FALSE(f.getDynamicUpdate());
    f.setDynamicUpdate(true);
    EXPECT_FALSE(f.getDynamicUpdate());
}

// Binds a field that is never put in a window to a two-record view over in-memory SQLite. Record 2
// has a NULL date, which the tests use to tell a field that follows the view from one that does
// not.
class DBTstampBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::Beans::setDesignTime(false);
        auto c = sql::DriverManager::getConnection("sqlite::memory:");
        c->createStatement()->executeUpdate(
            "CREATE TABLE days (id INTEGER PRIMARY KEY, d DATE, note TEXT)");
        c->createStatement()->executeUpdate(
            "INSERT INTO days VALUES (1, '2001-03-05', 'x'), (2, NULL, 'y')");
        // The in-memory database lives only as long as its connection, so the connection is handed
        // to the MultiView that the fixture keeps.
        mv = binding::MultiView::create(std::move(c));
        rv = std::make_unique<binding::RelationView>(
            binding::Request(mv, "SELECT id, d, note FROM days ORDER BY id"));
        rv->setName("Days");
    }
    void TearDown() override {
        // The design-time flag is shared by the whole process, and a test that stops at a failed
        // assertion may leave it on. The field goes before the view it may be bound to.
        host::Beans::setDesignTime(false);
        field.reset();
        rv.reset();
    }

    std::shared_ptr<binding::MultiView> mv;
    std::unique_ptr<binding::RelationView> rv;
    std::unique_ptr<DBTstamp> field = std::make_unique<DBTstamp>();
};

TEST_F(DBTstampBindingTest, WithoutARelationViewTheBindingFailsAndTheSettersReport) {
    EXPECT_EQ(field->getRelationViewName(), "null");
    EXPECT_THROW(field->setBinding(nullptr, "d"), rt::NullPointerException);

    ::testing::internal::CaptureStdout();
    // Unlike setBinding, which throws without a view, the property setter prints its failure and
    // keeps the projection, so the properties can be set in either order.
    field->setProjection("d");
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("No relation view to bind to"), std::string::npos) << out;
    EXPECT_EQ(field->getProjection(), "d") << "kept for a relation view to come";
    EXPECT_EQ(field->getDataBinding(), "");

    field->setRelationView(rv.get());
    EXPECT_EQ(field->getDataBinding(), "Days@d");
    EXPECT_EQ(field->getRelationViewName(), "Days");
    EXPECT_EQ(field->getText(), "Monday March 5th, 2001 ");
}

TEST_F(DBTstampBindingTest, HalfABindingBindsNothingAndDesignTimeResolvesNothing) {
    // A view without a projection binds nothing (it would name no column) and gives up the
    // binding there was.
    field->setBinding(rv.get(), "d");
    ASSERT_EQ(field->getDataBinding(), "Days@d");
    ::testing::internal::CaptureStdout();
    field->setProjection("");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(field->getDataBinding(), "");
    // Record 2 has no date, so a field still bound would now be empty. The old text staying is the
    // proof that it was released.
    ASSERT_TRUE(rv->next());
    EXPECT_EQ(field->getText(), "Monday March 5th, 2001 ") << "follows nothing any more";

    host::Beans::setDesignTime(true);
    DBTstamp designed;
    // At design time the names are stored, but no value is read and no type is derived.
    designed.setBinding(rv.get(), "d");
    EXPECT_EQ(designed.getDataBinding(), "Days@d");
    EXPECT_EQ(designed.getText(), "");
    EXPECT_EQ(designed.getType(), "");
    // Switched off before the view moves from record 2 back to record 1, whose date would show up
    // in a subscribed field. The empty text then comes from the missing subscription and not from
    // the flag.
    host::Beans::setDesignTime(false);
    ASSERT_TRUE(rv->first());
    EXPECT_EQ(designed.getText(), "") << "subscribed to nothing";
}

TEST_F(DBTstampBindingTest, ANullColumnIsTypedByItsDeclaration) {
    // Moving first makes NULL the first value the field meets, leaving the DATE declaration as the
    // only source for its type.
    ASSERT_TRUE(rv->goTo(2));
    field->setBinding(rv.get(), "d");
    EXPECT_EQ(field->getText(), "");
    EXPECT_EQ(field->getType(), "Date");
    field->setText("12/31/99");
    // The action event is passed in by hand, so Enter can be tested without window or focus. The
    // year 99 is below 101 and becomes 1999.
    host::ActionEvent enter(field.get(), host::ActionEvent::ACTION_PERFORMED, "");
    field->actionPerformed(enter);
    EXPECT_EQ(rv->getObject(2), rt::Value(rt::Date{1999, 12, 31}));
}

using beancontract::BeanSubject;
using beancontract::ProjectionBeanContract;

// The test parameters are pointers, so subject and list are static and stay valid until the last
// test has run.
const std::vector<const BeanSubject*>& contractSubjects() {
    static const BeanSubject subject = [] {
        BeanSubject s;
        s.name = "DBTstamp";
        s.columnType = "DATE";
        // The inner quotes belong to the SQL literals. The shown texts below follow the same order
        // as these values.
        s.values = {"'2024-03-15'", "'1999-12-31'", "'2000-01-01'"};
        s.shown = {"Friday March 15th, 2024 ", "Friday December 31st, 1999 ",
                   "Saturday January 1st, 2000 "};
        s.textColumn = false;
        s.typed = "7/4/2023";
        s.stored = "2023-07-04";
        s.shownAfterEdit = "Tuesday July 4th, 2023 ";
        s.width = 300;
        return beancontract::subjectOf<DBTstamp>(s);
    }();
    static const std::vector<const BeanSubject*> all{&subject};
    return all;
}

// Each call opens a new, empty database, so no table is carried over from one test of the suite to
// the next.
std::unique_ptr<sql::Connection> openSqlite() {
    return sql::DriverManager::getConnection("sqlite::memory:");
}

// SQLite gives these declared types numeric affinity, but a text such as 2001-03-05 is no number
// and is stored unchanged, which lets the suite compare saved text directly.
const dbtstamp::Backend kSqlite{"SQLite", openSqlite, "DATE", "TIME", "TIMESTAMP"};

} // namespace

INSTANTIATE_TEST_SUITE_P(TimestampField, ProjectionBeanContract,
                         ::testing::ValuesIn(contractSubjects()), beancontract::subjectName);
namespace dbtstamp {
// Instantiated inside dbtstamp because the suite class and its tests are declared there; kSqlite
// is still found from the enclosing global scope.
INSTANTIATE_TEST_SUITE_P(Sqlite, DBTstampDatabase, ::testing::Values(&kSqlite), backendName);
}
