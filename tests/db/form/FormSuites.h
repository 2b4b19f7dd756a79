// SPDX-License-Identifier: MIT
// The form suite, run on SQLite and on PostgreSQL: every component bound to the customers shows
// the same row and the same values after each step a user takes, with keys and clicks, and the
// database holds what was saved, once.
#pragma once

#include "FormFixture.h"

namespace formtest {

// Type in a field: the grid's cell shows it (without a refresh, in one paint); save: the
// database holds it and the grid still shows it, as a freshly drawn grid would.
TEST_P(FormSuite, AnEditInAFieldShowsInTheGridAndIsSaved) {
    Form& f = *form;
    f.clickCell(f.grid, 1, 0); // Grace's id: the current cell is not the one that changes
    ASSERT_EQ(f.name.getText(), "Grace");
    ASSERT_EQ(f.gridRow(f.grid), 1);
    const auto before = f.cellPixels(f.grid, 1, 1);

    f.grid.paints = 0;
    f.retype(f.name, "Grace H");
    EXPECT_EQ(f.customers->getStringValue(2), "Grace H");
    ASSERT_TRUE(guitest::waitUntil([&] { return f.cellPixels(f.grid, 1, 1) != before; }))
        << "the grid's cell was not drawn again";
    EXPECT_EQ(f.grid.getCellText(2, 2), "Grace H");
    const auto shown = f.cellPixels(f.grid, 1, 1);

    f.press("SAVE");
    EXPECT_EQ(f.query("SELECT name FROM customers WHERE id = 2"), "Grace H");
    EXPECT_EQ(f.cellPixels(f.grid, 1, 1), shown);
    EXPECT_EQ(f.name.getText(), "Grace H");
    // The column the database computes from the name shows its new value without a refresh.
    EXPECT_TRUE(guitest::waitUntil([&] { return f.grid.getCellText(2, 5) == "GRACE H"; }))
        << f.grid.getCellText(2, 5);
    EXPECT_EQ(f.customers->getStringValue(5), "GRACE H");

    // A value the server's trigger rewrites is shown as the database holds it.
    if (f.backend.postgres) {
        f.retype(f.email, "Grace.H@X.org");
        f.press("SAVE");
        EXPECT_EQ(f.query("SELECT email FROM customers WHERE id = 2"), "grace.h@x.org");
        EXPECT_TRUE(guitest::waitUntil([&] { return f.email.getText() == "grace.h@x.org"; }))
            << f.email.getText();
        EXPECT_EQ(f.grid.getCellText(2, 3), "grace.h@x.org");
        f.retype(f.name, "Grace H");
    }

    // A refresh draws the same pixels: what the grid showed was what the database holds.
    f.grid.refresh();
    f.settle();
    EXPECT_EQ(f.cellPixels(f.grid, 1, 1), shown);
}

// Type in the grid: the field shows it; undo: both show the stored value again, the grid's own
// editor included.
TEST_P(FormSuite, AnEditInTheGridShowsInTheFieldAndUndoReachesBoth) {
    Form& f = *form;
    f.clickCell(f.grid, 2, 2); // Edsger's e-mail
    ASSERT_EQ(f.email.getText(), "ed@x.org");
    const auto stored = f.cellPixels(f.grid, 2, 2);
    f.robot.typeText(f.grid, "ew@x.org");
    f.robot.keyType(f.grid, host::KeyEvent::VK_ENTER);
    f.settle();
    EXPECT_EQ(f.customers->getStringValue(3), "ew@x.org");
    EXPECT_TRUE(guitest::waitUntil([&] { return f.email.getText() == "ew@x.org"; }))
        << f.email.getText();

    f.press("UNDO");
    EXPECT_EQ(f.customers->getStringValue(3), "ed@x.org");
    EXPECT_EQ(f.email.getText(), "ed@x.org");
    EXPECT_EQ(f.grid.getCellText(3, 3), "ed@x.org");
    EXPECT_TRUE(guitest::waitUntil([&] { return f.cellPixels(f.grid, 2, 2) == stored; }))
        << "the grid's cell still shows the undone text";
    EXPECT_EQ(f.query("SELECT email FROM customers WHERE id = 3"), "ed@x.org");
}

// The toolbar's moves, the grid's arrow keys and a go-to move every component to one row.
TEST_P(FormSuite, EveryWayOfMovingMovesEveryComponent) {
    Form& f = *form;
    f.clickCell(f.grid, 0, 1);
    auto at = [&](int row, const char* name) {
        SCOPED_TRACE(name);
        EXPECT_EQ(f.nav->getCurrentRowNumber(), row + 1);
        EXPECT_EQ(f.name.getText(), name);
        EXPECT_TRUE(guitest::waitUntil([&] { return f.gridRow(f.grid) == row; }))
            << "the grid's current row is " << f.gridRow(f.grid);
        EXPECT_EQ(f.number.getText(), "Row:" + std::to_string(row + 1));
    };
    f.press("NEXT");
    at(1, "Grace");
    f.press("LAST");
    at(3, "Barbara");
    f.robot.keyType(f.grid, host::KeyEvent::VK_UP);
    f.settle();
    at(2, "Edsger");
    ASSERT_TRUE(f.nav->goToRow(1));
    f.settle();
    at(0, "Ada");

    // The grid's row toolbar deletes the row the form shows, not the one the grid had.
    f.press("LAST");
    at(3, "Barbara");
    f.press("DELETE");
    EXPECT_EQ(f.customers->getRecordState(4), binding::RelationView::MARKED_FOR_DELETION);
    EXPECT_EQ(f.customers->getRecordState(1), binding::RelationView::EXISTING);
}

// A save the server refuses keeps every edit in the field and the grid and says why on the
// status bar; once mended, one save writes each row once.
TEST_P(FormSuite, ARefusedSaveKeepsTheEditsAndASecondSaveWritesOnce) {
    Form& f = *form;
    f.clickCell(f.grid, 1, 0);
    f.retype(f.email, "ada@x.org"); // Ada's
    f.press("SAVE");
    EXPECT_EQ(f.email.getText(), "ada@x.org");
    EXPECT_EQ(f.grid.getCellText(2, 3), "ada@x.org");
    EXPECT_TRUE(f.nav->isSetDirty());
    const std::string said = f.statusText() + f.statusLog();
    EXPECT_TRUE(said.find("UNIQUE") != std::string::npos ||
                said.find("unique") != std::string::npos ||
                said.find("duplicate") != std::string::npos)
        << said;
    EXPECT_EQ(f.query("SELECT email FROM customers WHERE id = 2"), "grace@x.org");

    f.retype(f.email, "gh@x.org");
    f.press("SAVE");
    EXPECT_FALSE(f.nav->isSetDirty());
    EXPECT_EQ(f.query("SELECT email FROM customers WHERE id = 2"), "gh@x.org");
    EXPECT_EQ(f.query("SELECT COUNT(*) FROM customers"), "4");
    EXPECT_EQ(f.grid.getCellText(2, 3), "gh@x.org");
}

// A new record filled from the form: the grid shows the new row, and after the save the values
// the database filled in (the key, the default tier).
TEST_P(FormSuite, ANewRecordFilledFromTheFormShowsWhatTheDatabaseFilledIn) {
    Form& f = *form;
    f.press("INSERT");
    EXPECT_EQ(f.nav->getCurrentRowNumber(), 5);
    f.retype(f.name, "Alan");
    f.retype(f.email, "alan@x.org");
    EXPECT_TRUE(guitest::waitUntil([&] { return f.grid.getCellText(5, 2) == "Alan"; }))
        << f.grid.getCellText(5, 2);
    f.press("SAVE");
    EXPECT_EQ(f.query("SELECT COUNT(*) FROM customers WHERE name = 'Alan'"), "1");
    EXPECT_EQ(f.query("SELECT tier FROM customers WHERE name = 'Alan'"), "basic");
    EXPECT_TRUE(guitest::waitUntil([&] { return f.grid.getCellText(5, 4) == "basic"; }))
        << f.grid.getCellText(5, 4);
    EXPECT_EQ(f.grid.getCellText(5, 1), "5");
}

// A second grid on the same view and a grid over the navigator: an edit made in any one of
// them or in a field shows in all of them, and a move of one moves the others.
TEST_P(FormSuite, GridsOnOneViewAndOnItsNavigatorStayInStep) {
    Form& f = *form;
    CountingGrid second, overNavigator;
    f.frame.add(&second);
    f.frame.setSize(Form::WIDTH + 20, 620);
    second.setBounds(0, 440, 350, 150);
    second.setRelationView(*f.customers);
    f.frame.add(&overNavigator);
    overNavigator.setBounds(360, 440, 350, 150);
    overNavigator.setjdbcDataSource(f.nav.get());
    f.settle();
    auto allShow = [&](int row, int col, const std::string& text) {
        return guitest::waitUntil([&] {
            return f.grid.getCellText(row, col) == text && second.getCellText(row, col) == text &&
                   overNavigator.getCellText(row, col) == text;
        });
    };
    ASSERT_TRUE(allShow(1, 2, "Ada"));

    f.clickCell(f.grid, 0, 0);
    f.clickCell(second, 0, 0);
    f.clickCell(overNavigator, 0, 0);
    const auto before = f.cellPixels(overNavigator, 0, 1);
    f.retype(f.name, "Ada L");
    EXPECT_TRUE(allShow(1, 2, "Ada L"))
        << second.getCellText(1, 2) << " / " << overNavigator.getCellText(1, 2);
    EXPECT_TRUE(guitest::waitUntil([&] { return f.cellPixels(overNavigator, 0, 1) != before; }))
        << "the grid over the navigator did not draw the edit";

    f.press("NEXT");
    EXPECT_TRUE(guitest::waitUntil([&] {
        return f.gridRow(f.grid) == 1 && f.gridRow(second) == 1 && f.gridRow(overNavigator) == 1;
    })) << f.gridRow(second)
        << " / " << f.gridRow(overNavigator);

    f.clickCell(second, 2, 2);
    f.robot.typeText(second, "x");
    f.robot.keyType(second, host::KeyEvent::VK_ENTER);
    f.settle();
    // Typing into a cell replaces what it held, as in a spreadsheet.
    EXPECT_EQ(f.customers->getStringValue(3), "x");
    EXPECT_EQ(f.email.getText(), "x");
    EXPECT_TRUE(allShow(3, 3, "x"))
        << f.grid.getCellText(3, 3) << " / " << overNavigator.getCellText(3, 3);
    f.frame.remove(&second);
    f.frame.remove(&overNavigator);
}

// Every kind of bound field on the form shows the row the navigator is on, and what the user
// types or clicks there is saved in the column's own form (dates kept as text on SQLite stay
// text; PostgreSQL's dates and times stay typed).
TEST_P(FormSuite, EveryKindOfFieldFollowsTheRowAndSavesInTheColumnsForm) {
    Form& f = *form;
    const bool pg = f.backend.postgres;
    db::awt::DBMaskedTextField phone(16);
    phone.setMask("/(999/)/ 999/-9999");
    db::awt::DBDateMaskedField since(sql::Types::DATE, 2);
    db::awt::DBTstamp stamp;
    db::awt::Checkbox vip("VIP");
    vip.setTrueValue(pg ? "true" : "1");
    vip.setFalseValue(pg ? "false" : "0");
    db::awt::ComboBox tier;
    tier.addItem("basic");
    tier.addItem("gold");
    db::awt::ImageViewer photo;
    f.frame.setSize(Form::WIDTH + 20, 560);
    int x = 0;
    for (host::Component* c :
         std::initializer_list<host::Component*>{&phone, &since, &stamp, &vip, &tier, &photo}) {
        f.frame.add(c);
        c->setBounds(x, 440, c == &stamp ? 260 : 110, c == &photo ? 60 : 26);
        x += c == &stamp ? 264 : 114;
    }
    phone.setDataBinding("FormCustomers@phone");
    since.setDataBinding("FormCustomers@since");
    stamp.setDataBinding("FormCustomers@stamp");
    vip.setDataBinding("FormCustomers@vip");
    tier.setDataBinding("FormCustomers@tier");
    photo.setDataBinding("FormCustomers@photo");
    f.settle();
    EXPECT_EQ(phone.getText().find("212"), std::string::npos) << "Ada has no phone";
    EXPECT_EQ(tier.getSelectedItem().value_or(""), "gold");

    f.press("NEXT");
    EXPECT_EQ(phone.getText(), "(212) 555-0123");
    EXPECT_NE(since.getText().find("2001"), std::string::npos) << since.getText();
    EXPECT_EQ(stamp.getText(), "Monday March 5th, 2001 1:45:30,000 PM ");
    EXPECT_TRUE(vip.getState());
    EXPECT_EQ(tier.getSelectedItem().value_or(""), "basic");
    EXPECT_FALSE(photo.isLoaded()) << "Grace has no photo";

    // The user retypes the time stamp and clicks the check box.
    f.retype(stamp, "7/4/2023 9:15:00");
    f.robot.advanceClock(1000);
    f.robot.mouseClick(vip, 4, vip.getHeight() / 2);
    f.settle();
    EXPECT_FALSE(vip.getState());
    f.press("SAVE");
    EXPECT_FALSE(f.nav->isSetDirty()) << f.statusText();
    EXPECT_EQ(f.query("SELECT stamp FROM customers WHERE id = 2"), "2023-07-04 09:15:00");
    EXPECT_EQ(f.query("SELECT since FROM customers WHERE id = 2"), "2001-03-05");
    EXPECT_EQ(f.query("SELECT vip FROM customers WHERE id = 2"), pg ? "f" : "0");
    EXPECT_EQ(stamp.getText(), "Tuesday July 4th, 2023 9:15:0,000 AM ");

    // Back and forth: every field shows each row again.
    f.press("PREVIOUS");
    EXPECT_EQ(stamp.getText(), "");
    EXPECT_EQ(tier.getSelectedItem().value_or(""), "gold");
    f.press("NEXT");
    EXPECT_EQ(stamp.getText(), "Tuesday July 4th, 2023 9:15:0,000 AM ");
    EXPECT_FALSE(vip.getState());
    for (host::Component* c :
         std::initializer_list<host::Component*>{&phone, &since, &stamp, &vip, &tier, &photo})
        f.frame.remove(c);
}

// The grid's own row toolbar: delete, undelete and undo act on the row the form shows, and the
// go-to field moves every component; all of it shows in the record labels and in the database.
TEST_P(FormSuite, TheGridsRowToolbarActsOnTheRowTheFormShows) {
    Form& f = *form;
    auto click = [&](host::Component* c) {
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(guitest::waitUntil([&] { return c->isShowing(); }));
        f.robot.advanceClock(1000);
        f.robot.mouseClick(*c, 6, 6);
        f.settle();
    };
    f.clickCell(f.grid, 0, 1);
    f.press("NEXT");
    f.press("NEXT"); // Edsger, moved to by the form's toolbar
    click(f.grid.rowButton("DELETE"));
    EXPECT_EQ(f.customers->getRecordState(3), binding::RelationView::MARKED_FOR_DELETION);
    EXPECT_NE(f.state.getText().find("Deletion"), std::string::npos) << f.state.getText();
    click(f.grid.rowButton("UNDELETE"));
    EXPECT_EQ(f.customers->getRecordState(3), binding::RelationView::EXISTING);

    f.clickCell(f.grid, 2, 1); // the current cell already: the click starts editing it
    f.robot.typeText(f.grid, " W");
    f.robot.keyType(f.grid, host::KeyEvent::VK_ENTER);
    f.settle();
    EXPECT_EQ(f.name.getText(), "Edsger W");
    click(f.grid.rowButton("UNDO"));
    EXPECT_EQ(f.name.getText(), "Edsger");
    EXPECT_EQ(f.grid.getCellText(3, 2), "Edsger");

    db::awt::TextField* row = f.grid.gotoField();
    ASSERT_NE(row, nullptr);
    f.retype(*row, "4");
    click(f.grid.gotoButton());
    EXPECT_EQ(f.nav->getCurrentRowNumber(), 4);
    EXPECT_EQ(f.name.getText(), "Barbara");
    EXPECT_EQ(f.number.getText(), "Row:4");
    EXPECT_TRUE(guitest::waitUntil([&] { return f.gridRow(f.grid) == 3; })) << f.gridRow(f.grid);

    click(f.grid.rowButton("DELETE"));
    EXPECT_TRUE(f.buttons["SAVEALL"]->isEnabled()) << "the toolbar heard of the grid's deletion";
    f.press("SAVEALL");
    EXPECT_EQ(f.query("SELECT COUNT(*) FROM customers WHERE name = 'Barbara'"), "0");
    EXPECT_EQ(f.query("SELECT COUNT(*) FROM customers"), "3");
    f.settle();
    EXPECT_EQ(f.grid.getCellText(3, 2), "Edsger");
    EXPECT_ANY_THROW(f.grid.getCellText(4, 2)) << "the grid still has Barbara's row";
}

// A field whose binding is cleared keeps what it shows, follows no row and writes nothing.
TEST_P(FormSuite, AClearedBindingFollowsNothingAndWritesNothing) {
    Form& f = *form;
    f.email.setDataBinding("");
    f.press("NEXT");
    EXPECT_EQ(f.name.getText(), "Grace");
    EXPECT_EQ(f.email.getText(), "ada@x.org");
    f.retype(f.email, "nobody@x.org");
    EXPECT_FALSE(f.nav->isSetDirty());
    EXPECT_EQ(f.customers->getStringValue(3), "grace@x.org");
}

// Hiding the current column, another column list on the same view and another view altogether:
// typing always lands in a column the grid shows, and the grid and field follow the binding.
TEST_P(FormSuite, ReBindingAndHidingColumnsKeepTypingWhereTheUserSeesIt) {
    Form& f = *form;
    f.clickCell(f.grid, 1, 2); // Grace's e-mail
    f.grid.showColumn(3, false);
    f.settle();
    ASSERT_TRUE(f.grid.getCurrentCellCoordinates().has_value());
    EXPECT_NE(f.grid.getCurrentCellCoordinates()->col, 3) << "the current cell left its column";
    f.robot.typeText(f.grid, "z");
    f.robot.keyType(f.grid, host::KeyEvent::VK_ENTER);
    f.settle();
    EXPECT_EQ(f.customers->getStringValue(3), "grace@x.org") << "typing reached a hidden column";
    f.customers->undoRecord();
    f.settle();

    // Another column list on the same view.
    f.grid.setDataBinding("FormCustomers@name,tier");
    f.settle();
    std::vector<std::string> shown;
    for (int c = 1; c <= f.grid.cols(); ++c)
        if (f.grid.isColumnVisible(c))
            shown.push_back(f.grid.getHeading(c));
    EXPECT_EQ(shown, (std::vector<std::string>{"name", "tier"}));

    // Another view: the gold customers only.
    binding::RelationView gold(binding::Request(
        f.mv, "SELECT id, name, email, tier FROM customers WHERE tier = 'gold' ORDER BY id"));
    gold.setName("FormGold");
    f.grid.setDataBinding("FormGold@id,name");
    f.name.setDataBinding("FormGold@name");
    f.settle();
    EXPECT_TRUE(guitest::waitUntil([&] { return f.grid.getCellText(2, 2) == "Barbara"; }))
        << f.grid.getCellText(2, 2);
    EXPECT_EQ(f.name.getText(), "Ada");
    f.retype(f.name, "Ada K");
    EXPECT_TRUE(guitest::waitUntil([&] { return f.grid.getCellText(1, 2) == "Ada K"; }))
        << f.grid.getCellText(1, 2);
    gold.saveMultiView();
    EXPECT_EQ(f.query("SELECT name FROM customers WHERE id = 1"), "Ada K");

    // Cleared, the grid lets the view go: it shows no rows, and the view's moves reach it no more.
    f.grid.setDataBinding("");
    f.name.setDataBinding("");
    f.settle();
    EXPECT_EQ(f.grid.getRelationView(), nullptr);
    EXPECT_TRUE(gold.next());
    f.settle();
    EXPECT_EQ(f.name.getText(), "Ada K");
}

// A save of several rows, an undo and a refresh each draw the grid at most once.
// In server mode the status bar counts the rows from the start, and a filter typed in the
// grid's filter row shows as "filtered: n of m", the database holding the rows unchanged.
TEST_P(FormSuite, InServerModeTheCountIsKnownAndAFilterSaysWhatItHides) {
    Form& f = *form;
    if (!f.backend.serverMode)
        GTEST_SKIP() << "server mode only";
    auto total = [&] { return f.status.getTotalDisplay().getText(); };
    EXPECT_TRUE(guitest::waitUntil([&] { return total() == "of 4"; })) << total();
    f.grid.setFilterRow(true);
    host::TextField* tier = f.grid.getFilterField(4);
    ASSERT_NE(tier, nullptr);
    f.robot.mouseClick(*tier, 5, 5);
    f.robot.typeText(*tier, "gold");
    f.robot.keyType(*tier, host::KeyEvent::VK_ENTER);
    ASSERT_TRUE(guitest::waitUntil([&] { return total() == "filtered: 2 of 4"; })) << total();
    EXPECT_EQ(f.grid.rows(), 2);
    EXPECT_EQ(f.grid.getCellText(2, 2), "Barbara");
    tier->setText("");
    f.robot.keyType(*tier, host::KeyEvent::VK_ENTER);
    ASSERT_TRUE(guitest::waitUntil([&] { return total() == "of 4"; })) << total();
    EXPECT_EQ(f.grid.rows(), 4);
    EXPECT_EQ(f.query("SELECT COUNT(*) FROM customers"), "4");
}

TEST_P(FormSuite, BulkChangesPaintTheGridOnce) {
    Form& f = *form;
    for (int row = 0; row < 3; ++row)
        f.nav->setCellValue("tier " + std::to_string(row), row, 3);
    f.settle();
    struct Step {
        const char* name;
        std::function<void()> run;
    };
    const Step steps[] = {
        {"save all", [&] { f.press("SAVEALL"); }},
        {"undo",
         [&] {
             f.nav->setCellValue("x", 0, 1);
             f.settle();
             f.grid.paints = 0;
             f.press("UNDO");
         }},
        {"refresh", [&] { f.nav->restart(); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        f.grid.paints = 0;
        s.run();
        f.settle();
        EXPECT_EQ(f.grid.paints.load(), 1);
    }
    EXPECT_EQ(f.query("SELECT tier FROM customers WHERE id = 3"), "tier 2");
}

// The master moves: the detail grid and its field follow; an edit in the detail is saved with
// the master's key.
TEST_P(FormSuite, TheDetailFollowsTheMasterAndSavesUnderIt) {
    Form& f = *form;
    EXPECT_EQ(f.item.getText(), "slide rule");
    EXPECT_EQ(f.ordersGrid.getCellText(2, 3), "abacus");
    f.press("NEXT");
    EXPECT_TRUE(guitest::waitUntil([&] { return f.ordersGrid.getCellText(1, 3) == "compiler"; }))
        << f.ordersGrid.getCellText(1, 3);
    EXPECT_EQ(f.item.getText(), "compiler");
    f.retype(f.item, "linker");
    EXPECT_TRUE(guitest::waitUntil([&] { return f.ordersGrid.getCellText(1, 3) == "linker"; }))
        << f.ordersGrid.getCellText(1, 3);
    // The detail's own grid saves it: the master's toolbar follows the master's navigator.
    host::Button* save = f.ordersGrid.rowButton("SAVE");
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(guitest::waitUntil([&] { return save->isShowing(); }));
    f.robot.mouseClick(*save, 6, 6);
    f.settle();
    EXPECT_EQ(f.query("SELECT customer_id FROM orders WHERE item = 'linker'"), "2");
    EXPECT_EQ(f.query("SELECT COUNT(*) FROM orders"), "4");

    // A new order appended in the detail grid and filled from its field belongs to the master.
    host::Button* append = f.ordersGrid.rowButton("APPEND");
    ASSERT_NE(append, nullptr);
    f.robot.advanceClock(1000);
    f.robot.mouseClick(*append, 6, 6);
    f.settle();
    EXPECT_EQ(f.orders->getCurrentRecordNumber(), 2);
    f.retype(f.item, "loader");
    f.robot.advanceClock(1000);
    f.robot.mouseClick(*save, 6, 6);
    f.settle();
    EXPECT_EQ(f.query("SELECT customer_id FROM orders WHERE item = 'loader'"), "2");
    EXPECT_TRUE(guitest::waitUntil([&] { return f.ordersGrid.getCellText(2, 3) == "loader"; }))
        << "the new order left the detail: " << f.ordersGrid.getCellText(2, 3);
    EXPECT_EQ(f.ordersGrid.getCellText(2, 2), "2");
}

} // namespace formtest
