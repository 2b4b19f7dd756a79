// SPDX-License-Identifier: MIT
// ProjectionBeanContract: what every bound single-value control promises, as one parameterised
// suite over a real SQLite relation: it shows the current record and follows navigation (also
// from another thread, reaching the widget on the event thread), takes the user's edit into
// the relation and the database, treats an empty entry as "Default", "Blank" or "Null" say,
// follows a read-only column where it can (and otherwise keeps the refused text and reports),
// re-binds and unbinds, and resolves nothing at design time.
//
// A binary includes this header once and instantiates the suite with its subjects:
//     INSTANTIATE_TEST_SUITE_P(TextControls, ProjectionBeanContract,
//                              ::testing::ValuesIn(subjects()), beancontract::subjectName);
#pragma once

#include "binding/MultiView.h"
#include "binding/RelationView.h"
#include "binding/Request.h"
#include "db/awt/ProjectionBean.h"
#include "host/Beans.h"
#include "host/EventQueue.h"
#include "host/Frame.h"
#include "host/KeyEvent.h"
#include "host/Label.h"
#include "host/Robot.h"
#include "host/TextComponent.h"
#include "host/TextField.h"
#include "rt/Locale.h"
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/ResultSet.h"
#include "sql/Statement.h"
#include "support/GuiTest.h"

#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace beancontract {
using namespace formwork;

// One control under the contract: how to make, bind, read and edit it, and the column it is
// bound to. subjectOf<C> fills the functions for controls with the usual bean properties.
struct BeanSubject {
    std::string name;
    // The bound column: its declared type and three values as SQL literals (a fourth record
    // holds NULL), with the text the control shows for each.
    std::string columnType = "TEXT";
    std::vector<std::string> values;
    std::vector<std::string> shown;
    // An empty entry of a text column is stored as "" unless "Null" says otherwise; other
    // columns store it as NULL whatever the treatment.
    bool textColumn = true;
    // What the user types into the emptied control (empty: it takes no edits), the column's
    // text afterwards and what the control shows once the focus left it.
    std::string typed;
    std::string stored;
    std::string shownAfterEdit;
    // The saved text when the database keeps it otherwise (a NUMERIC column drops zeros).
    std::optional<std::string> storedInDatabase;
    // Whether a read-only column makes the control non-editable.
    bool followsReadOnly = true;
    // The sizes it is shown with.
    int width = 240;
    int height = 28;

    std::function<std::unique_ptr<host::Component>()> make;
    std::function<void(host::Component&, const std::string&)> setDataBinding;
    std::function<std::string(host::Component&)> getDataBinding;
    std::function<void(host::Component&, const std::string&)> setTreatBlankAs;
    std::function<std::string(host::Component&)> text;
    std::function<bool(host::Component&)> editable;
    // The user empties the control / types `typed` into it (the control has the focus).
    std::function<void(host::Robot&, host::Component&)> clear;
    std::function<void(host::Robot&, host::Component&, const std::string&)> type;
    // How often a value reached the widget off the event thread (0 when not observable).
    std::function<int(host::Component&)> offThreadShows;
};

inline std::string subjectName(const ::testing::TestParamInfo<const BeanSubject*>& info) {
    return info.param->name;
}

// A control that counts the texts it was given off the event thread.
template <class C> class Probed : public C {
public:
    using C::C;
    void setText(const std::string& text) override {
        if (!host::EventQueue::isDispatchThread())
            ++offThread;
        C::setText(text);
    }
    std::atomic<int> offThread{0};
};

// Fills the functions of a subject for a control class with the bound-control properties;
// `configure` runs on each new control (a mask, a type ...).
template <class C> BeanSubject subjectOf(BeanSubject s, std::function<void(C&)> configure = {}) {
    auto as = [](host::Component& c) -> Probed<C>& { return dynamic_cast<Probed<C>&>(c); };
    s.make = [configure]() -> std::unique_ptr<host::Component> {
        auto c = std::make_unique<Probed<C>>();
        if (configure)
            configure(*c);
        return c;
    };
    s.setDataBinding = [as](host::Component& c, const std::string& b) { as(c).setDataBinding(b); };
    s.getDataBinding = [as](host::Component& c) { return as(c).getDataBinding(); };
    s.setTreatBlankAs = [as](host::Component& c, const std::string& m) {
        as(c).setTreatBlankAs(m);
    };
    s.text = [as](host::Component& c) { return as(c).getText(); };
    s.offThreadShows = [as](host::Component& c) { return as(c).offThread.load(); };
    if constexpr (std::is_base_of_v<host::TextComponent, C>) {
        s.editable = [as](host::Component& c) { return as(c).isEditable(); };
        s.clear = [as](host::Robot& robot, host::Component& c) {
            as(c).selectAll();
            robot.keyType(c, host::KeyEvent::VK_BACK_SPACE);
        };
        s.type = [](host::Robot& robot, host::Component& c, const std::string& t) {
            robot.typeText(c, t);
        };
    } else {
        s.editable = [](host::Component&) { return false; };
    }
    return s;
}

class ProjectionBeanContract : public ::testing::TestWithParam<const BeanSubject*> {
protected:
    static constexpr const char* VIEW = "ContractItems";

    void SetUp() override {
        host::Beans::setDesignTime(false);
        m_locale = rt::Locale::getDefault();
        rt::Locale::setDefault(rt::Locale::US);
        const BeanSubject& s = subject();
        auto c = sql::DriverManager::getConnection("sqlite::memory:");
        auto st = c->createStatement();
        st->executeUpdate("CREATE TABLE items (id INTEGER PRIMARY KEY, v " + s.columnType +
                          ", note TEXT)");
        // The same values in a table the view does not save to: its column is read-only.
        st->executeUpdate("CREATE TABLE copies (id INTEGER PRIMARY KEY, v " + s.columnType + ")");
        for (size_t i = 0; i < s.values.size(); ++i) {
            std::string id = std::to_string(i + 1);
            st->executeUpdate("INSERT INTO items VALUES (" + id + ", " + s.values[i] + ", 'n" + id +
                              "')");
            st->executeUpdate("INSERT INTO copies VALUES (" + id + ", " + s.values[i] + ")");
        }
        std::string last = std::to_string(s.values.size() + 1);
        st->executeUpdate("INSERT INTO items VALUES (" + last + ", NULL, NULL)");
        st->executeUpdate("INSERT INTO copies VALUES (" + last + ", NULL)");
        mv = binding::MultiView::create(std::move(c));
        rv = std::make_unique<binding::RelationView>(
            binding::Request(mv, "SELECT i.id, i.v, i.note, c.v AS ro FROM items i "
                                 "JOIN copies c ON c.id = i.id ORDER BY i.id"));
        rv->setName(VIEW);

        control = s.make();
        frame.setLayout(static_cast<host::LayoutManager*>(nullptr));
        frame.setSize(320, 160);
        frame.add(control.get());
        control->setBounds(10, 10, s.width, s.height);
        frame.add(&sink);
        sink.setBounds(10, 110, 120, 28);
        ASSERT_TRUE(guitest::showAndWait(frame));
    }

    void TearDown() override {
        host::Beans::setDesignTime(false);
        frame.dispose();
        control.reset();
        rv.reset();
        mv.reset();
        rt::Locale::setDefault(m_locale);
    }

    const BeanSubject& subject() const { return *GetParam(); }
    host::Component& c() { return *control; }
    std::string text() { return subject().text(*control); }
    void bind(const std::string& column) {
        subject().setDataBinding(*control, std::string(VIEW) + "@" + column);
    }

    void focus(host::Component& target) {
        target.requestFocus();
        ASSERT_TRUE(guitest::waitUntil([&] { return target.hasFocus(); }))
            << "the focus did not reach " << target.toString();
    }
    // The user empties the control and types `typed` (nothing when empty), then leaves it.
    void enter(const std::optional<std::string>& typed) {
        focus(c());
        subject().clear(robot, c());
        if (typed)
            subject().type(robot, c(), *typed);
        focus(sink);
        guitest::pumpEvents();
    }
    // The saved value of the bound column of a record, read back from the database.
    std::optional<std::string> stored(int id) {
        auto rs = mv->getConnection().createStatement()->executeQuery(
            "SELECT v FROM items WHERE id = " + std::to_string(id));
        if (!rs->next())
            return std::nullopt;
        std::string v = rs->getString(1);
        return rs->wasNull() ? std::nullopt : std::optional<std::string>(v);
    }

    std::shared_ptr<binding::MultiView> mv;
    std::unique_ptr<binding::RelationView> rv;
    std::unique_ptr<host::Component> control;
    host::Frame frame{"contract"};
    host::TextField sink;
    host::Robot robot;
    rt::Locale m_locale;
};

TEST_P(ProjectionBeanContract, ShowsTheCurrentRecordAndFollowsNavigation) {
    const BeanSubject& s = subject();
    bind("v");
    EXPECT_EQ(s.getDataBinding(c()), std::string(VIEW) + "@v");
    EXPECT_EQ(text(), s.shown[0]);
    ASSERT_TRUE(rv->next());
    EXPECT_EQ(text(), s.shown[1]);

    // A move made by another thread reaches the widget on the event thread.
    std::thread worker([&] { rv->next(); });
    worker.join();
    EXPECT_TRUE(guitest::waitUntil([&] { return text() == s.shown[2]; })) << text();
    EXPECT_EQ(s.offThreadShows(c()), 0);

    ASSERT_TRUE(rv->next());
    EXPECT_EQ(text(), "") << "a NULL value shows the empty state";
}

TEST_P(ProjectionBeanContract, RebindingReplacesTheBindingAndAnEmptyOneUnbinds) {
    const BeanSubject& s = subject();
    binding::RelationView reversed(
        binding::Request(mv, "SELECT id, v FROM copies WHERE v IS NOT NULL ORDER BY id DESC"));
    reversed.setName("ContractReversed");
    bind("v");
    s.setDataBinding(c(), "ContractReversed@v");
    EXPECT_EQ(text(), s.shown[2]);
    ASSERT_TRUE(rv->next());
    EXPECT_EQ(text(), s.shown[2]) << "the first binding is gone";

    s.setDataBinding(c(), "");
    EXPECT_EQ(s.getDataBinding(c()), "");
    ASSERT_TRUE(reversed.next());
    guitest::pumpEvents();
    EXPECT_EQ(text(), s.shown[2]) << "an unbound control follows nothing";
}

TEST_P(ProjectionBeanContract, TheUsersEntryReachesTheRelationAndTheDatabase) {
    const BeanSubject& s = subject();
    if (s.typed.empty())
        GTEST_SKIP() << s.name << " takes no edits";
    bind("v");
    enter(s.typed);
    EXPECT_EQ(rv->getStringValue(2), s.stored);
    EXPECT_EQ(rv->getCurrentRecordState(), binding::RelationView::MODIFIED);
    EXPECT_EQ(text(), s.shownAfterEdit);
    rv->saveMultiView();
    EXPECT_EQ(stored(1), s.storedInDatabase.value_or(s.stored));
    ASSERT_TRUE(rv->first());
    EXPECT_EQ(text(), s.shownAfterEdit) << "the saved value is shown again";
}

TEST_P(ProjectionBeanContract, AnEmptyEntryIsStoredAsTheTreatmentSays) {
    const BeanSubject& s = subject();
    if (s.typed.empty())
        GTEST_SKIP() << s.name << " takes no edits";
    bind("v");
    const std::vector<std::string> modes = {"Default", "Blank", "Null"};
    for (size_t i = 0; i < modes.size(); ++i) {
        SCOPED_TRACE(modes[i]);
        ASSERT_TRUE(rv->goTo(int(i) + 1));
        s.setTreatBlankAs(c(), modes[i]);
        enter(std::nullopt);
        bool null = modes[i] == "Null" || !s.textColumn;
        EXPECT_EQ(rv->isNull(2), null);
        if (!null) {
            EXPECT_EQ(rv->getStringValue(2), "") << "stored as the empty text";
        }
    }
    rv->saveMultiView();
    for (int id = 1; id <= 3; ++id) {
        bool null = id == 3 || !s.textColumn;
        EXPECT_EQ(stored(id), null ? std::nullopt : std::optional<std::string>(""));
    }
}

TEST_P(ProjectionBeanContract, AReadOnlyColumnIsFollowedOrItsRefusalReported) {
    const BeanSubject& s = subject();
    bind("ro");
    EXPECT_EQ(text(), s.shown[0]);
    if (s.typed.empty())
        return; // nothing the user could change
    if (s.followsReadOnly) {
        EXPECT_FALSE(s.editable(c()));
        focus(c());
        s.type(robot, c(), s.typed);
        EXPECT_EQ(text(), s.shown[0]) << "a read-only control takes no keys";
        ASSERT_TRUE(rv->next());
        EXPECT_FALSE(s.editable(c()));
        return;
    }
    // The control stays editable; the layer refuses the write, which is reported, and the
    // text typed stays for the user to see.
    EXPECT_TRUE(s.editable(c()));
    ::testing::internal::CaptureStdout();
    enter(s.typed);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("read-only"), std::string::npos) << out;
    EXPECT_EQ(rv->getStringValue(4), rv->getStringValue(2)) << "the column is unchanged";
    EXPECT_EQ(rv->getCurrentRecordState(), binding::RelationView::EXISTING);
    EXPECT_EQ(text(), s.shownAfterEdit);
}

TEST_P(ProjectionBeanContract, AtDesignTimeABindingIsKeptButNothingResolved) {
    const BeanSubject& s = subject();
    host::Beans::setDesignTime(true);
    std::unique_ptr<host::Component> designed = s.make();
    std::string before = s.text(*designed);
    bool editable = s.editable(*designed);
    ::testing::internal::CaptureStdout();
    s.setDataBinding(*designed, "NoSuchView@v");
    EXPECT_EQ(s.getDataBinding(*designed), "NoSuchView@v");
    s.setDataBinding(*designed, std::string(VIEW) + "@ro");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "nothing resolved, nothing failed";
    EXPECT_EQ(s.getDataBinding(*designed), std::string(VIEW) + "@ro");
    EXPECT_EQ(s.text(*designed), before) << "no value delivered";
    EXPECT_EQ(s.editable(*designed), editable) << "nothing disabled";
    host::Beans::setDesignTime(false);
    ASSERT_TRUE(rv->next());
    guitest::pumpEvents();
    EXPECT_EQ(s.text(*designed), before) << "subscribed to nothing";
}

TEST_P(ProjectionBeanContract, AControlGoneBeforeItsQueuedValueArrivesIsLeftAlone) {
    const BeanSubject& s = subject();
    bind("v");
    for (int round = 0; round < 3; ++round) {
        std::thread worker([&] { rv->next(); });
        worker.join();
        // The value posted to the event thread is still queued when the control goes.
        frame.remove(control.get());
        control.reset();
        guitest::pumpEvents();
        control = s.make();
        frame.add(control.get());
        control->setBounds(10, 10, s.width, s.height);
        bind("v");
        rv->first();
    }
    EXPECT_TRUE(guitest::waitUntil([&] { return text() == s.shown[0]; })) << text();
}

} // namespace beancontract
