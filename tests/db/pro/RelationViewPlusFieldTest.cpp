// SPDX-License-Identifier: MIT
// Bound text fields over a RelationViewPlus on SQLite, shown under the offscreen platform: fields
// on the pseudo-columns follow the record, typing a record number moves the view, and a write the
// column refuses keeps the typed text and reaches the exception listeners.
#include "binding/ExceptionEvent.h"
#include "binding/MultiView.h"
#include "binding/Request.h"
#include "db/awt/TextField.h"
#include "db/pro/RelationViewPlus.h"
#include "host/Beans.h"
#include "host/Frame.h"
#include "host/Robot.h"
#include "host/TextField.h"
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/Statement.h"
#include "support/GuiTest.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace formwork;

namespace {

using binding::RelationView;
using db::pro::RelationViewPlus;

// Drives real text fields bound to a named view over an in-memory SQLite table, checking both what
// the fields show and what the view holds. The fixture names the view first, because the fields
// bind by that name. A test then binds and places its fields, shows the frame, types with the
// robot and moves focus to an unbound field. That loss of focus hands the text to the view, since
// the tests turn dynamic update off. Messages collected from exception events let a test count
// refused writes.
struct Failures : binding::ExceptionEventListener {
    std::vector<std::string> messages;
    void handleExceptionEvent(const binding::ExceptionEvent& e) override {
        messages.push_back(e.getMessage());
    }
};

class RelationViewPlusFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::Beans::setDesignTime(false);
        auto c = sql::DriverManager::getConnection("sqlite::memory:");
        auto st = c->createStatement();
        st->executeUpdate("CREATE TABLE orders (id INTEGER PRIMARY KEY, item TEXT, qty INTEGER)");
        st->executeUpdate("INSERT INTO orders VALUES (1, 'one', 10), (2, 'two', 20), "
                          "(3, 'three', 30)");
        mv = binding::MultiView::create(std::move(c));
        // The select order fixes the numbers used by getStringValue, which count from 1: id is 1,
        // item 2, qty 3.
        rv = std::make_unique<RelationViewPlus>(
            binding::Request(mv, "SELECT id, item, qty FROM orders ORDER BY id"));
        rv->setName("Orders");
        // With no layout manager, the bounds given in place() stay as set.
        frame.setLayout(static_cast<host::LayoutManager*>(nullptr));
        frame.setSize(360, 200);
        // The sink lies below the bound fields: the lowest starts at 80 and is 28 high, so it ends
        // at 108.
        place(sink, 150);
    }
    void TearDown() override { frame.dispose(); }

    void place(host::Component& c, int y) {
        frame.add(&c);
        c.setBounds(10, y, 200, 28);
    }
    void focus(host::Component& c) {
        // Focus may arrive after the request returns, so typing must wait until the component
        // reports it.
        c.requestFocus();
        ASSERT_TRUE(guitest::waitUntil([&] { return c.hasFocus(); }));
    }
    // Replaces the field's text as the user would, then leaves the field.
    void enter(db::awt::TextField& field, const std::string& text) {
        focus(field);
        // Without the selection, typing 3 into a field showing 1 would add to the old text instead
        // of replacing it.
        field.selectAll();
        robot.typeText(field, text);
        focus(sink);
    }

    std::shared_ptr<binding::MultiView> mv;
    std::unique_ptr<RelationViewPlus> rv;
    host::Frame frame{"relation view plus"};
    host::TextField sink;
    host::Robot robot;
};

TEST_F(RelationViewPlusFieldTest, FieldsOnThePseudoColumnsFollowTheRecord) {
    db::awt::TextField item, number, state;
    for (db::awt::TextField* f : {&item, &number, &state})
        f->setDynamicUpdate(false);
    item.setDataBinding("Orders@item");
    number.setDataBinding("Orders@RowNumber");
    state.setDataBinding("Orders@RowState");
    place(item, 10);
    place(number, 45);
    place(state, 80);
    ASSERT_TRUE(guitest::showAndWait(frame));
    EXPECT_EQ(number.getText(), "1");
    EXPECT_EQ(state.getText(), "Existing");

    enter(item, "first");
    EXPECT_EQ(rv->getStringValue(2), "first");
    // Polled, so the check holds whether the field is refreshed at once or a little later.
    EXPECT_TRUE(guitest::waitUntil([&] { return state.getText() == "Modified"; }))
        << state.getText();

    enter(number, "3");
    EXPECT_EQ(rv->getCurrentRecordNumber(), 3);
    EXPECT_TRUE(guitest::waitUntil([&] { return item.getText() == "three"; })) << item.getText();
    // The edit belongs to record 1, so record 3 still reads as unmodified.
    EXPECT_EQ(state.getText(), "Existing");

    enter(number, "7");
    EXPECT_EQ(rv->getCurrentRecordNumber(), 3) << "no record 7: the view stays";

    // No record is current here, so both pseudo-column fields go blank.
    rv->beforeFirst();
    EXPECT_TRUE(guitest::waitUntil([&] { return state.getText().empty(); })) << state.getText();
    EXPECT_EQ(number.getText(), "");
}

TEST_F(RelationViewPlusFieldTest, ARefusedEntryStaysInTheFieldAndIsReported) {
    Failures failures;
    rv->addExceptionListener(&failures);
    db::awt::TextField qty;
    qty.setDynamicUpdate(false);
    qty.setDataBinding("Orders@qty");
    place(qty, 10);
    ASSERT_TRUE(guitest::showAndWait(frame));
    ASSERT_EQ(qty.getText(), "10");

    ::testing::internal::CaptureStdout();
    enter(qty, "1a");
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(qty.getText(), "1a");
    EXPECT_EQ(rv->getStringValue(3), "10");
    // Exactly one report is expected for one refused entry; the captured output is shown if the
    // count differs.
    ASSERT_EQ(failures.messages.size(), 1u) << out;
    EXPECT_NE(failures.messages[0].find("Bad value for type INTEGER : 1a"), std::string::npos);

    enter(qty, "12");
    EXPECT_EQ(rv->getStringValue(3), "12") << "a corrected entry is written";
    // The listener is a local while the view belongs to the fixture, so it is taken off before it
    // goes out of scope.
    rv->removeExceptionListener(&failures);
}

} // namespace
