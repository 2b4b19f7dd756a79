// SPDX-License-Identifier: MIT
// ProjectionBeanHelper: the three ways of binding and their order, the empty-entry treatments,
// the binder's write permission (also as the record changes), failures reported in the two
// diagnostic lines, bindings set and read from two threads, values delivered from another
// thread shown on the event thread, and a field whose display differs from the stored text.
#include "db/awt/ProjectionBeanHelper.h"

#include "binding/BeanClass.h"
#include "binding/BindingException.h"
#include "binding/Mediator.h"
#include "binding/MultiView.h"
#include "binding/ProjLink.h"
#include "binding/RelationView.h"
#include "binding/Request.h"
#include "db/awt/DBDateMaskedField.h"
#include "db/awt/DBTstamp.h"
#include "db/awt/ProjectionBean.h"
#include "db/awt/SSNMask.h"
#include "db/awt/TextField.h"
#include "host/Beans.h"
#include "host/EventQueue.h"
#include "host/Frame.h"
#include "host/Robot.h"
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/Statement.h"
#include "support/GuiTest.h"

#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace formwork;

namespace {

using binding::RelationView;
using db::awt::ProjectionBeanHelper;

// A bean without a widget: it records what the helper and its mediator asked of it.
class RecordingBean : public db::awt::ProjectionBean {
public:
    // The helper is given the bean it serves. As the last member it is built after the vectors, so
    // a call back into the bean finds them ready.
    RecordingBean() : helper(*this) {}
    void setData(const binding::BeanValue& value) override {
        // The value is captured by copy because the lambda can run after setData has returned,
        // when the call came from another thread.
        helper.runOnEventThread([this, value] {
            // The flag can go from true to false but not back, so one delivery on the wrong thread
            // is still visible at the end of a test.
            shownOnEventThread = shownOnEventThread && host::EventQueue::isDispatchThread();
            shown.push_back(value.toString());
        });
    }
    binding::BeanValue getData() override { return entered; }
    void setReadOnly(bool b) override { readOnly.push_back(b); }
    bool isTextBased() override { return true; }
    int getScale() override { return 0; }
    void registerListeners() override {}

    std::vector<std::string> shown;
    bool shownOnEventThread = true;
    std::vector<bool> readOnly;
    std::string entered;
    ProjectionBeanHelper helper; // last: it goes first
};

// Gives each test a new in-memory database and a view named People, standing on its first record,
// ann. The view is declared after the MultiView it was made from and is therefore destroyed before
// it.
class ProjectionBeanHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Design time is a process-wide switch, so it is cleared before and after each test to
        // keep one test from changing the next.
        host::Beans::setDesignTime(false);
        auto c = sql::DriverManager::getConnection("sqlite::memory:");
        auto st = c->createStatement();
        st->executeUpdate("CREATE TABLE people (id INTEGER PRIMARY KEY, name TEXT, ssn TEXT, "
                          "age INTEGER)");
        // The tests count columns from 1 in the order of the select below: name is 2 and ssn is 3.
        // The social security numbers are stored without dashes on purpose, so that a masked field
        // displays something other than the stored text.
        st->executeUpdate("INSERT INTO people VALUES (1, 'ann', '123456789', 30), "
                          "(2, 'bob', '987654321', 40), (3, 'cy', NULL, NULL)");
        // A table without rows gives a view that has no current record to start with.
        st->executeUpdate("CREATE TABLE nobody (id INTEGER PRIMARY KEY, name TEXT)");
        mv = binding::MultiView::create(std::move(c));
        rv = std::make_unique<RelationView>(
            binding::Request(mv, "SELECT id, name, ssn, age FROM people ORDER BY id"));
        // The name is what a binding text such as People@name refers to. A view without one cannot
        // be bound, as a later test shows.
        rv->setName("People");
    }
    void TearDown() override { host::Beans::setDesignTime(false); }

    std::shared_ptr<binding::MultiView> mv;
    std::unique_ptr<RelationView> rv;
};

TEST_F(ProjectionBeanHelperTest, TheMediatorServesTheControlByItsNamedMethods) {
    RecordingBean bean;
    binding::Mediator& m = *bean.helper.getMediator();
    EXPECT_EQ(m.getOutput(), &bean) << "the control, not the helper, is the output";
    // The mediator calls the control through these method names, so they must match names the bean
    // class knows, which the two hasMethod checks below confirm.
    EXPECT_EQ(m.getSetMethods(), std::vector<std::string>{"setData(Value)"});
    EXPECT_EQ(m.getGetMethods(), std::vector<std::string>{"getData()"});
    EXPECT_TRUE(bean.getBeanClass().hasMethod("setData(Value)"));
    EXPECT_TRUE(bean.getBeanClass().hasMethod("getData()"));
    EXPECT_TRUE(bean.helper.getDynamicUpdate());
    EXPECT_EQ(bean.helper.getProjection(), "");
    EXPECT_EQ(bean.helper.getRelationView(), nullptr);
    // With no view at all the name is the word null. A view that has no name gives an empty string
    // instead, so the two cases can be told apart.
    EXPECT_EQ(bean.helper.getRelationViewName(), "null");
    EXPECT_EQ(bean.helper.getBinder(), nullptr);
}

TEST_F(ProjectionBeanHelperTest, ABindingIsMadeOnceViewAndProjectionAreBothThere) {
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they convert to a plain function pointer.
        void (*bind)(ProjectionBeanHelper&, RelationView*);
        std::string binding;
    };
    const Case cases[] = {
        {"projection then view",
         [](ProjectionBeanHelper& h, RelationView* v) {
             // A projection alone is remembered without binding. The binding is made by the later
             // call that supplies the missing half.
             h.setProjection("name");
             EXPECT_EQ(h.getDataBinding().getFullName(), "") << "no view yet";
             h.setRelationView(v);
         },
         "People@name"},
        {"view then projection",
         [](ProjectionBeanHelper& h, RelationView* v) {
             h.setRelationView(v);
             EXPECT_EQ(h.getDataBinding().getFullName(), "") << "no projection yet";
             h.setProjection("name");
         },
         "People@name"},
        {"both at once", [](ProjectionBeanHelper& h, RelationView* v) { h.setBinding(v, "name"); },
         "People@name"},
        {"binding text",
         [](ProjectionBeanHelper& h, RelationView*) {
             h.setDataBinding(binding::Name("People@name"));
         },
         "People@name"},
        {"a null view", [](ProjectionBeanHelper& h, RelationView*) { h.setBinding(nullptr, "x"); },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bean for each case keeps a binding made in one case from leaking into the next.
        RecordingBean bean;
        c.bind(bean.helper, rv.get());
        EXPECT_EQ(bean.helper.getDataBinding().getFullName(), c.binding);
        // A finished binding delivers the current value exactly once, whichever way it was made. A
        // second ann here would mean that setting the two halves had bound twice.
        EXPECT_EQ(bean.shown,
                  c.binding.empty() ? std::vector<std::string>{} : std::vector<std::string>{"ann"});
    }
}

TEST_F(ProjectionBeanHelperTest, EmptyMeansNullOnlyForTheNullTreatment) {
    RecordingBean bean;
    const std::pair<std::string, bool> cases[] = {
        {"Null", true}, {"Blank", false}, {"Default", false}, {"null", false}, {"", false}};
    for (const auto& [mode, null] : cases) {
        // Starting from Null each time shows that the following mode really switches the treatment
        // off. Without it, a mode that was ignored could pass on the false left by the case
        // before. The lower-case null is not recognised as Null.
        bean.helper.setTreatBlankAsString("Null");
        bean.helper.setTreatBlankAsString(mode);
        EXPECT_EQ(bean.helper.getEmptyMeansNull(), null) << mode;
    }
    // The numeric form has the same effect: 1 turns the null treatment on and 2 turns it off.
    bean.helper.setTreatBlankAs(1);
    EXPECT_TRUE(bean.helper.getEmptyMeansNull());
    bean.helper.setTreatBlankAs(2);
    EXPECT_FALSE(bean.helper.getEmptyMeansNull());
}

TEST_F(ProjectionBeanHelperTest, TheBinderDecidesWhetherTheControlIsReadOnly) {
    RecordingBean bean;
    bean.helper.init(nullptr);
    EXPECT_EQ(bean.readOnly, std::vector<bool>{true}) << "no binder: read-only";

    // A link that does nothing, so that binders can be made for the view without a second bean
    // reacting to them.
    class Other : public binding::ProjLink {
        void init(binding::ProjBinder*) override {}
        bool notifySetData(binding::ProjBinder&) override { return false; }
        void notifyDataChange(binding::ProjBinder&) override {}
    } other;
    // This binder is made by the view and stays registered there under the link, while the one
    // called locked below is a local object built directly.
    binding::ProjBinder* writable = rv->bindProj(&other, 2);
    rv->setReadOnly(true);
    binding::ProjBinder locked(*rv, 2, other);
    bean.readOnly.clear();
    // The view is read-only by now, so this binder refuses writing as well. That is why two true
    // entries are expected.
    bean.helper.init(writable);
    bean.helper.init(&locked);
    EXPECT_EQ(bean.helper.getBinder(), &locked) << "init twice keeps the second binder";
    EXPECT_EQ(bean.readOnly, (std::vector<bool>{true, true}));
    rv->setReadOnly(false);
    // Permission is asked for again on each init: the same binder gave true above and gives false
    // now that the view is writable.
    bean.helper.init(writable);
    EXPECT_EQ(bean.readOnly.back(), false);
    // The link is a local object, so the view has to let go of it before it is destroyed.
    rv->unbindProj(&other);
}

TEST_F(ProjectionBeanHelperTest, TheWritePermissionFollowsTheRecordUnlessTheApplicationDecides) {
    // A view with no record yet: the field starts read-only and opens for a new record.
    RelationView empty(binding::Request(mv, "SELECT id, name FROM nobody ORDER BY id"));
    empty.setName("Nobody");
    db::awt::TextField field;
    // The binding itself succeeds although there is no record. What is missing is a record to
    // write to, so the field is not editable.
    field.setDataBinding("Nobody@name");
    EXPECT_FALSE(field.isEditable());
    empty.getNewRecord();
    EXPECT_TRUE(field.isEditable()) << "a new record can be typed into";
    empty.startQBE();
    EXPECT_TRUE(field.isEditable()) << "criteria are typed into every field";
    // In query mode the text goes into the criterion of column 2, the name, and setText alone is
    // enough to put it there.
    field.setText("x%");
    EXPECT_EQ(empty.getQBECriterion(2), "x%");
    empty.stopQBE();
    EXPECT_TRUE(field.isEditable());

    // From this call on the application's setting outranks the record: the new record requested
    // next would have opened the field, as it did above.
    field.setEditable(false);
    empty.getNewRecord();
    EXPECT_FALSE(field.isEditable()) << "the application's choice stands";
    field.setEditable(true);
    EXPECT_TRUE(field.isEditable());
}

TEST_F(ProjectionBeanHelperTest, FailuresAreReportedAndTheBindingKept) {
    RecordingBean bean;
    bean.helper.setDataBinding(binding::Name("People@name"));
    ::testing::internal::CaptureStdout();
    bean.helper.setDataBinding(binding::Name("Nowhere@name"));
    bean.helper.setBinding(rv.get(), "nosuch");
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "Exception class [BindingException]\n"
                   "Exception message [No data source named \"Nowhere\"]\n"
                   "BindingException: No data source named \"Nowhere\"\n"
                   "Exception class [BindingException]\n"
                   "Exception message [Data source People has no column nosuch]\n"
                   "BindingException: Data source People has no column nosuch\n");
    EXPECT_EQ(bean.helper.getDataBinding().getFullName(), "People@name");
    EXPECT_EQ(bean.helper.getProjection(), "nosuch") << "what was set before the failure stays";
    EXPECT_EQ(bean.helper.getRelationViewName(), "People");
}

// A view nobody named is no data source: binding to it fails loudly instead of leaving the
// control empty, for the helper, the controls on it and the timestamp field alike; the bean
// setters report it, and design time still resolves nothing.
TEST_F(ProjectionBeanHelperTest, BindingToAViewNobodyCanFindThrows) {
    RelationView unnamed(binding::Request(mv, "SELECT id, name FROM people"));
    auto expectThrown = [](const char* who, const std::function<void()>& bind) {
        SCOPED_TRACE(who);
        try {
            bind();
            ADD_FAILURE() << "bound to a view nobody can find";
        } catch (const binding::BindingException& e) {
            EXPECT_STREQ(e.what(), "No data source named \"\"");
        }
    };
    RecordingBean bean;
    bean.helper.setBinding(rv.get(), "name");
    expectThrown("helper", [&] { bean.helper.setBinding(&unnamed, "name"); });
    EXPECT_EQ(bean.helper.getDataBinding().getFullName(), "People@name")
        << "the binding there was stays";
    EXPECT_EQ(bean.helper.getRelationView(), &unnamed) << "both values are stored first";
    EXPECT_EQ(bean.shown, std::vector<std::string>{"ann"});

    db::awt::TextField field;
    expectThrown("text field", [&] { field.setBinding(&unnamed, "name"); });
    EXPECT_EQ(field.getText(), "");
    db::awt::DBTstamp stamp;
    expectThrown("timestamp field", [&] { stamp.setBinding(&unnamed, "name"); });

    // The bean setters report what setBinding fails with.
    RecordingBean other;
    other.helper.setProjection("name");
    ::testing::internal::CaptureStdout();
    other.helper.setRelationView(&unnamed);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("BindingException: No data source named \"\""), std::string::npos) << out;
    EXPECT_EQ(other.helper.getDataBinding().getFullName(), "");

    host::Beans::setDesignTime(true);
    RecordingBean designed;
    designed.helper.setBinding(&unnamed, "name");
    EXPECT_EQ(designed.helper.getDataBinding().getFullName(), "@name");
    host::Beans::setDesignTime(false);
    EXPECT_TRUE(designed.shown.empty());
}

// Half a binding names no column: the binding there was is given up, so the control's next
// change goes nowhere, for every way of giving up the projection or the view.
TEST_F(ProjectionBeanHelperTest, AnEmptyProjectionOrNoViewUnbinds) {
    struct Case {
        const char* name;
        std::function<void(db::awt::TextField&)> unbind;
    };
    const Case cases[] = {
        {"empty projection", [](db::awt::TextField& f) { f.setProjection(""); }},
        {"no view", [](db::awt::TextField& f) { f.setRelationView(nullptr); }},
        {"both at once", [&](db::awt::TextField& f) { f.setBinding(rv.get(), ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db::awt::TextField field;
        field.setBinding(rv.get(), "name");
        ASSERT_EQ(field.getText(), "ann");
        c.unbind(field);
        EXPECT_EQ(field.getDataBinding(), "");
        field.setText("zed"); // a text event, which reports edits
        EXPECT_EQ(rv->getStringValue(2), "ann") << "nothing is written";
        EXPECT_EQ(rv->getCurrentRecordState(), RelationView::EXISTING);
        ASSERT_TRUE(rv->next());
        EXPECT_EQ(field.getText(), "zed") << "the field follows nothing any more";
        ASSERT_TRUE(rv->first());
    }
}

// The application's "not editable" is its own choice, kept through binding and re-binding; a
// column that cannot be written still makes a field read-only, whatever it was told.
TEST_F(ProjectionBeanHelperTest, NotEditableBeforeBindingStaysSoAndReadOnlyColumnsStayReadOnly) {
    db::awt::TextField field;
    field.setEditable(false);
    field.setBinding(rv.get(), "name");
    EXPECT_FALSE(field.isEditable()) << "binding keeps the application's choice";
    field.setBinding(rv.get(), "ssn");
    EXPECT_FALSE(field.isEditable()) << "so does re-binding";
    ASSERT_TRUE(rv->next());
    EXPECT_FALSE(field.isEditable());
    field.setEditable(true);
    EXPECT_TRUE(field.isEditable());

    db::awt::DBTstamp stamp;
    stamp.setEditable(false);
    stamp.setBinding(rv.get(), "name");
    guitest::pumpEvents();
    EXPECT_FALSE(stamp.isEditable());

    RelationView locked(binding::Request(mv, "SELECT id, name FROM people ORDER BY id"));
    locked.setName("Locked");
    locked.setReadOnly(true);
    db::awt::TextField told;
    told.setEditable(true);
    told.setBinding(&locked, "name");
    EXPECT_FALSE(told.isEditable()) << "a read-only column";
}

TEST_F(ProjectionBeanHelperTest, NotifyDataChangeDeliversTheCurrentValueAnew) {
    RecordingBean bean;
    bean.helper.setBinding(rv.get(), "name");
    // The record has not moved, yet the bean receives ann a second time, and the binding is the
    // same as before.
    bean.helper.notifyDataChange();
    EXPECT_EQ(bean.shown, (std::vector<std::string>{"ann", "ann"}));
    EXPECT_EQ(bean.helper.getDataBinding().getFullName(), "People@name");
}

TEST_F(ProjectionBeanHelperTest, ValuesFromAnotherThreadAreShownInOrderOnTheEventThread) {
    RecordingBean bean;
    bean.helper.setBinding(rv.get(), "name");
    // The worker's two moves produce bob and cy. The bean shows its values on the event thread, so
    // they wait in the queue.
    std::thread worker([&] {
        rv->next();
        rv->next();
    });
    // Joining before any event is pumped makes sure both values are queued and still unseen when
    // the next move happens.
    worker.join();
    // A move on the event thread while the worker's values are still queued comes after them.
    rv->first();
    // Waiting lets the queue run until all four values are there. Had the last move been shown at
    // once instead of queued, the order would have been ann, ann, bob, cy.
    ASSERT_TRUE(guitest::waitUntil([&] { return bean.shown.size() == 4; }));
    EXPECT_EQ(bean.shown, (std::vector<std::string>{"ann", "bob", "cy", "ann"}));
    EXPECT_TRUE(bean.shownOnEventThread);
}

TEST_F(ProjectionBeanHelperTest, AValueThatCannotBeShownIsReportedNotThrown) {
    db::awt::DBDateMaskedField date;
    date.setFormattingStyle(3);
    ::testing::internal::CaptureStdout();
    // This value is delivered on the test's own thread, within the call. The exception must end in
    // a report there and not reach the caller.
    date.setDataBinding("People@name"); // "ann" is no date
    // The next value, bob, comes from another thread and is converted later, on the event thread,
    // where no caller could catch an exception.
    std::thread worker([&] { rv->next(); });
    worker.join();
    // The queued value has to be handled before the capture ends, or its report would be missing
    // from the text checked below.
    guitest::pumpEvents();
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Exception class [IllegalArgumentException]\n"
                       "Exception message [Invalid date: \"ann\"]\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Invalid date: \"bob\""), std::string::npos) << out;
    // A value that could not be shown leaves the field's mask as the style set it.
    EXPECT_EQ(date.getDateMask(), "99//99//99");
}

TEST_F(ProjectionBeanHelperTest, BindingsSetAndReadFromTwoThreadsStayWhole) {
    RecordingBean bean;
    std::atomic<bool> done{false}, reading{false};
    std::thread writer([&] {
        // The writes start once the reads have, so the two overlap however the threads run.
        while (!reading)
            std::this_thread::yield();
        for (int i = 0; i < 200; ++i)
            bean.helper.setBinding(rv.get(), i % 2 ? "name" : "ssn");
        done = true;
    });
    int reads = 0;
    do {
        std::string b = bean.helper.getDataBinding().getFullName();
        std::string p = bean.helper.getProjection();
        EXPECT_TRUE(b == "" || b == "People@name" || b == "People@ssn") << b;
        EXPECT_TRUE(p == "" || p == "name" || p == "ssn") << p;
        ++reads;
        reading = true;
        guitest::pumpEvents();
    } while (!done);
    writer.join();
    EXPECT_EQ(bean.helper.getDataBinding().getFullName(), "People@name");
    EXPECT_GT(reads, 0);
}

// The SSN is stored without its dashes and shown with them: visiting the field changes nothing.
TEST_F(ProjectionBeanHelperTest, LeavingAnUneditedFieldLeavesTheRecordClean) {
    host::Frame frame("visit");
    // The cast picks the overload for a null layout manager. Without a layout the bounds set below
    // stay as given.
    frame.setLayout(static_cast<host::LayoutManager*>(nullptr));
    frame.setSize(300, 100);
    db::awt::SSNMask ssn;
    // A second component is needed to take the focus away, because leaving the field is what could
    // write to the record.
    host::TextField other;
    frame.add(&ssn);
    frame.add(&other);
    ssn.setBounds(10, 10, 150, 28);
    other.setBounds(10, 50, 150, 28);
    ASSERT_TRUE(guitest::showAndWait(frame));
    ssn.setDataBinding("People@ssn");
    // Record 1 holds 123456789 while the field shows 123-45-6789. If leaving compared the display
    // with the stored text, each visit would count as an edit and the record would no longer be
    // EXISTING.
    for (int record = 1; record <= 2; ++record) {
        ASSERT_TRUE(rv->goTo(record));
        ssn.requestFocus();
        ASSERT_TRUE(guitest::waitUntil([&] { return ssn.hasFocus(); }));
        other.requestFocus();
        ASSERT_TRUE(guitest::waitUntil([&] { return other.hasFocus(); }));
        EXPECT_EQ(rv->getCurrentRecordState(), RelationView::EXISTING) << record;
    }
    EXPECT_EQ(ssn.getText(), "987-65-4321");

    // An edit back to the shown text after another edit is written all the same.
    host::Robot robot;
    ssn.requestFocus();
    ASSERT_TRUE(guitest::waitUntil([&] { return ssn.hasFocus(); }));
    // With everything selected, the typed digits replace the old number instead of being added to
    // it.
    ssn.selectAll();
    robot.typeText(ssn, "111223333");
    other.requestFocus();
    ASSERT_TRUE(guitest::waitUntil([&] { return other.hasFocus(); }));
    // An edited number is stored the way it is displayed, with dashes, although the original had
    // none.
    EXPECT_EQ(rv->getStringValue(3), "111-22-3333");
    ssn.requestFocus();
    ASSERT_TRUE(guitest::waitUntil([&] { return ssn.hasFocus(); }));
    ssn.selectAll();
    // The field now shows the text it had when the record was loaded, but the record meanwhile
    // holds 111-22-3333. Comparing with the first loaded text would wrongly skip this write.
    robot.typeText(ssn, "987654321");
    other.requestFocus();
    ASSERT_TRUE(guitest::waitUntil([&] { return other.hasFocus(); }));
    EXPECT_EQ(rv->getStringValue(3), "987-65-4321");
    frame.dispose();
}

} // namespace
