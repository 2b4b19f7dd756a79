// SPDX-License-Identifier: MIT
// The grid's row toolbar: buttons and the go-to group with their bundle labels, actions turned
// into table events, each toolbar function on selected rows and on the current row with a data
// source that fails, the redraw that ends every function, and the go-to texts.
#include "TableViewTestSupport.h"
#include "db/awt/DefaultDataSource.h"
#include "db/awt/DefaultTvEventHandler.h"
#include "db/awt/TableView.h"
#include "db/awt/TextField.h"
#include "db/awt/TvEventHandler.h"
#include "db/awt/TypeNotSupported.h"
#include "db/awt/event/TableEvent.h"
#include "db/awt/event/TableListener.h"
#include "host/Button.h"
#include "host/KeyEvent.h"
#include "host/Robot.h"
#include "rt/ResourceBundle.h"
#include "support/GuiTest.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace formwork;

using db::awt::DefaultDataSource;
using db::awt::TableView;
using db::awt::TypeNotSupported;
using db::awt::event::TableEvent;
using db::awt::test::at;
using db::awt::test::GridOnScreen;
using db::awt::test::standardHeight;
using host::Color;
using Log = std::vector<std::string>;

namespace {

// Lifts the grid's toolbar members into public reach and looks buttons up by component name, so
// the tests can click them and compare pointers without a screen position.
struct Probe : db::awt::test::ProbeView {
    using ProbeView::ProbeView;
    using TableView::m_gotoButton;
    using TableView::m_gotoPanel;
    using TableView::m_gotoTextField;
    using TableView::m_toolbar;

    // Looks only at the toolbar's direct children, in the order the toolbar holds them, so a
    // button nested inside a panel is not listed. The pointers are borrowed and go stale once a
    // button is removed.
    std::vector<host::Button*> buttons() {
        std::vector<host::Button*> out;
        for (host::Component* c : m_toolbar->getComponents())
            if (auto* b = dynamic_cast<host::Button*>(c))
                out.push_back(b);
        return out;
    }
    // Returns the first button with that name, or null when there is none. The tests rely on the
    // null to see that a removal worked, so check it before using the result.
    host::Button* button(const std::string& name) {
        for (host::Button* b : buttons())
            if (b->getName() == name)
                return b;
        return nullptr;
    }
};

// An in-memory source that logs the row operations the toolbar asks for (rows 1-based) and
// fails the one named by `failAt` with TypeNotSupported.
struct RowSource : DefaultDataSource {
    RowSource() : DefaultDataSource(nullptr) {}
    // The call is logged before it can fail, so a refused operation still shows in the log. With
    // `failAt` "delete 5", the log gets "delete 5" and then the exception leaves the override
    // before the base class changes a row. An empty `failAt` matches no step, so nothing fails.
    void step(const std::string& what) {
        log.push_back(what);
        if (what == failAt)
            throw TypeNotSupported(what + " refused");
    }
    // The grid hands over a 0-based row and the log shows it 1-based: row 4 is logged as "delete
    // 5". The step must come first, or a refused delete would already have removed the row.
    void deleteRow(int row) override {
        step("delete " + std::to_string(row + 1));
        DefaultDataSource::deleteRow(row);
    }
    void insertRow(int row) override {
        step("insert " + std::to_string(row + 1));
        DefaultDataSource::insertRow(row);
    }
    int appendRow() override {
        step("append");
        return DefaultDataSource::appendRow();
    }
    // This and the next three overrides only log and never reach the base class, so the row texts
    // stay as they were whether the call succeeds or is refused.
    void undeleteRow(int row) override { step("undelete " + std::to_string(row + 1)); }
    void undoRow(int row) override { step("undo " + std::to_string(row + 1)); }
    void save() override { step("save"); }
    void refresh() override { step("refresh"); }
    // Kept out of the log on purpose of the comparisons: moving the current cell during setup
    // would otherwise add entries to the expected calls. The row is stored 0-based.
    void setCurrentRow(int row) override { current = row; }

    Log log;
    std::string failAt;
    // -1 stands for "no row made current", since 0 is a real row.
    int current = -1;
};

// A grid over a RowSource with rows "r1" ... "rN" in one column and the default handler.
struct RowGrid {
    explicit RowGrid(int n) : grid(&source) {
        grid.installDefaultEventHandler();
        grid.createColumns(1);
        grid.setColumnSize(1, 60);
        for (int r = 0; r < n; ++r) {
            // The qualified call goes past the logging override, so the log is still empty when a
            // test starts.
            source.DefaultDataSource::appendRow();
            source.setText(r, 0, "r" + std::to_string(r + 1));
        }
    }
    // Reads through the grid rather than the source, so a comparison also shows that the grid's
    // own row count followed an insert or delete.
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (int r = 1; r <= grid.rows(); ++r)
            out.push_back(grid.getCellText(r, 1));
        return out;
    }
    // Must stay declared before `grid`: the grid is given this object's address, and members are
    // built in declaration order and destroyed in reverse, so the source outlives the grid.
    RowSource source;
    Probe grid;
};

// Keeps three parallel lists, one entry in each per event, so index i describes the i-th event in
// all of them. A missing toolbar source is recorded as "?" and a null parameter as "null".
struct Heard : db::awt::event::TableListener {
    void tableEventPerformed(TableEvent& e) override {
        host::Component* c = e.getToolbarSource();
        names.push_back(c ? c->getName() : "?");
        params.push_back(e.getParamater().isNull() ? "null" : e.getParamater().toString());
        ids.push_back(e.getID());
    }
    Log names, params;
    std::vector<int> ids;
};

} // namespace

TEST(TableViewToolbar, ButtonsCarryTheBundleLabelsAndTheirNames) {
    const rt::ResourceBundle& bundle = TableView::resBundle();
    Probe grid(std::int64_t(2), 1);
    struct Case {
        // The exact pointer type selects the overload without arguments; at least the append
        // button also has one that takes a label.
        void (TableView::*add)();
        void (TableView::*remove)();
        bool (TableView::*has)();
        const char* name;
        const char* key;
    } cases[] = {
        {&TableView::addAppendButton, &TableView::removeAppendButton,
         &TableView::getHasAppendButton, "APPEND", "Append"},
        {&TableView::addInsertButton, &TableView::removeInsertButton,
         &TableView::getHasInsertButton, "INSERT", "Insert"},
        {&TableView::addDeleteButton, &TableView::removeDeleteButton,
         &TableView::getHasDeleteButton, "DELETE", "Delete"},
        {&TableView::addSaveButton, &TableView::removeSaveButton, &TableView::getHasSaveButton,
         "SAVE", "Save"},
        {&TableView::addRestartButton, &TableView::removeRestartButton,
         &TableView::getHasRestartButton, "RESTART", "Restart"},
        {&TableView::addUndeleteButton, &TableView::removeUndeleteButton,
         &TableView::getHasUndeleteButton, "UNDELETE", "Undelete"},
        {&TableView::addUndoButton, &TableView::removeUndoButton, &TableView::getHasUndoButton,
         "UNDO", "Undo"},
    };
    // Each button is added twice in a row. The second call must leave one button, which the count
    // after the loop checks: seven cases give seven buttons, not fourteen.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        (grid.*k.add)();
        (grid.*k.add)();
        ASSERT_NE(grid.button(k.name), nullptr);
        EXPECT_EQ(grid.button(k.name)->getLabel(), bundle.getString(k.key));
        EXPECT_TRUE((grid.*k.has)());
        EXPECT_TRUE(grid.isToolbarComponent(grid.button(k.name)));
    }
    EXPECT_EQ(grid.buttons().size(), std::size(cases));
    for (const Case& k : cases) {
        (grid.*k.remove)();
        EXPECT_EQ(grid.button(k.name), nullptr) << k.name;
        EXPECT_FALSE((grid.*k.has)()) << k.name;
    }
    EXPECT_TRUE(grid.buttons().empty());
}

TEST(TableViewToolbar, ALabelGivenReplacesTheButtonAndServesUntilTheNextConstruction) {
    const std::string bundled = TableView::resBundle().getString("Append");
    Probe grid(std::int64_t(2), 1);
    grid.addAppendButton();
    grid.addAppendButton("Add");
    ASSERT_EQ(grid.buttons().size(), 1u);
    EXPECT_EQ(grid.buttons()[0]->getLabel(), "Add");
    // Removing the button does not forget the label: the next add without an argument still yields
    // "Add" instead of the bundle's text.
    grid.removeAppendButton();
    grid.addAppendButton();
    EXPECT_EQ(grid.button("APPEND")->getLabel(), "Add");
    EXPECT_EQ(TableView::toolbarLabels().appendRowLabel, "Add");
    // The labels are shared by all grids, and constructing another grid puts the bundle's label
    // back. A label given earlier therefore does not outlast the next construction, even though
    // the first grid still exists.
    Probe later(std::int64_t(1), 1);
    EXPECT_EQ(TableView::toolbarLabels().appendRowLabel, bundled);
}

TEST(TableViewToolbar, TheGotoGroupComesOnceAndGoesWhole) {
    Probe grid(std::int64_t(2), 1);
    // Removing a group that was never added must do nothing.
    grid.removeGotoButton();
    EXPECT_FALSE(grid.getHasGotoButton());
    grid.addGotoButton();
    // Remembered so that the second add can be shown to keep the same panel instead of building a
    // new one.
    host::Panel* first = grid.m_gotoPanel;
    grid.addGotoButton();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(grid.m_gotoPanel, first);
    EXPECT_EQ(grid.m_toolbar->getComponentCount(), 1);
    // Button and text field share one name, so a lookup by name alone cannot tell them apart.
    EXPECT_EQ(grid.m_gotoButton->getName(), "GOTO");
    EXPECT_EQ(grid.m_gotoTextField->getName(), "GOTO");
    EXPECT_EQ(grid.m_gotoButton->getLabel(), TableView::resBundle().getString("Goto"));
    EXPECT_EQ(grid.m_gotoTextField->getColumns(), 4);
    EXPECT_TRUE(grid.isToolbarComponent(grid.m_gotoButton));
    EXPECT_TRUE(grid.isToolbarComponent(grid.m_gotoTextField));
    EXPECT_FALSE(grid.isToolbarComponent(&grid));
    grid.removeGotoButton();
    EXPECT_EQ(grid.m_gotoPanel, nullptr);
    EXPECT_EQ(grid.m_toolbar->getComponentCount(), 0);
    EXPECT_FALSE(grid.getHasGotoButton());

    // Lives on the stack and is destroyed before `grid`, so it has to leave the toolbar before the
    // test ends.
    host::Button own("Mine");
    grid.addToToolbar(&own);
    EXPECT_TRUE(grid.isToolbarComponent(&own));
    grid.removeFromToolbar(&own);
    EXPECT_FALSE(grid.isToolbarComponent(&own));
    EXPECT_EQ(own.getParent(), nullptr);
}

TEST(TableViewToolbar, ActionsBecomeToolbarTableEvents) {
    Probe grid(std::int64_t(2), 1);
    grid.installEventHandler(nullptr);
    Heard heard;
    grid.addTableListener(&heard);
    grid.addSaveButton();
    grid.addGotoButton();
    // Set before the click because the go-to event carries the field's text at that moment as its
    // parameter; the save event carries none.
    grid.m_gotoTextField->setText("7");
    grid.button("SAVE")->doClick();
    grid.m_gotoButton->doClick();
    EXPECT_EQ(heard.names, (Log{"SAVE", "GOTO"}));
    EXPECT_EQ(heard.params, (Log{"null", "7"}));
    EXPECT_EQ(heard.ids, (std::vector<int>{TableEvent::TOOLBAR_EVENT, TableEvent::TOOLBAR_EVENT}));
    // `heard` is destroyed before `grid`, so it is taken off the listener list first.
    grid.removeTableListener(&heard);
}

TEST(TableViewToolbar, EachFunctionOnSelectedRowsAndOnTheCurrentRow) {
    const Log six{"r1", "r2", "r3", "r4", "r5", "r6"};
    struct Case {
        const char* name;
        const char* button;
        std::vector<int> selected;
        int current; // 1-based row of the current cell, 0 for none
        std::string failAt;
        // Expected calls in order, 1-based. Rows go last first because a deletion shifts the rows
        // below it: deleting 2 first would turn the old row 5 into row 4, and "delete 5" would
        // then hit r6.
        Log calls;
        Log texts; // empty: unchanged
    } cases[] = {
        {"delete selected, last first",
         "DELETE",
         {2, 5},
         0,
         "",
         {"delete 5", "delete 2"},
         {"r1", "r3", "r4", "r6"}},
        {"delete the current row",
         "DELETE",
         {},
         3,
         "",
         {"delete 3"},
         {"r1", "r2", "r4", "r5", "r6"}},
        {"delete with neither", "DELETE", {}, 0, "", {}, {}},
        {"a failed delete ends the deletions", "DELETE", {2, 5}, 0, "delete 5", {"delete 5"}, {}},
        {"insert before the first selected",
         "INSERT",
         {2, 5},
         4,
         "",
         {"insert 2"},
         {"r1", "", "r2", "r3", "r4", "r5", "r6"}},
        {"insert before the current row",
         "INSERT",
         {},
         4,
         "",
         {"insert 4"},
         {"r1", "r2", "r3", "", "r4", "r5", "r6"}},
        {"insert with neither goes before the first row",
         "INSERT",
         {},
         0,
         "",
         {"insert 1"},
         {"", "r1", "r2", "r3", "r4", "r5", "r6"}},
        {"a failed insert", "INSERT", {}, 0, "insert 1", {"insert 1"}, {}},
        {"save with nothing selected", "SAVE", {}, 3, "", {"save"}, {}},
        {"save with rows selected saves once", "SAVE", {1, 4, 6}, 0, "", {"save"}, {}},
        {"a failed save", "SAVE", {2}, 0, "save", {"save"}, {}},
        {"undelete selected, last first",
         "UNDELETE",
         {1, 3},
         0,
         "",
         {"undelete 3", "undelete 1"},
         {}},
        {"undelete the current row", "UNDELETE", {}, 2, "", {"undelete 2"}, {}},
        {"a failed undelete stops", "UNDELETE", {1, 3}, 0, "undelete 3", {"undelete 3"}, {}},
        {"undo selected, last first", "UNDO", {2, 6}, 0, "", {"undo 6", "undo 2"}, {}},
        {"undo the current row", "UNDO", {}, 5, "", {"undo 5"}, {}},
        {"a failed undo", "UNDO", {}, 5, "undo 5", {"undo 5"}, {}},
        {"append", "APPEND", {2}, 0, "", {"append"}, {"r1", "r2", "r3", "r4", "r5", "r6", ""}},
        {"a failed append", "APPEND", {}, 0, "append", {"append"}, {}},
        {"restart", "RESTART", {}, 0, "", {"refresh"}, {}},
    };
    // Both settings must give the same calls and texts, and a function must leave the setting as
    // it found it, even when the source throws.
    for (bool autoRedraw : {true, false}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.name) + (autoRedraw ? "" : ", autoRedraw off"));
            // A new grid for each case, since the previous one has changed rows and a filled log.
            RowGrid g(6);
            TableView& grid = g.grid;
            grid.addAppendButton();
            grid.addInsertButton();
            grid.addDeleteButton();
            grid.addSaveButton();
            grid.addRestartButton();
            grid.addUndeleteButton();
            grid.addUndoButton();
            if (k.current)
                grid.setCurrentCell(k.current, 1);
            for (int r : k.selected)
                grid.setRow(r, true);
            grid.setAutoRedraw(autoRedraw);
            g.source.failAt = k.failAt;

            // A failure does not escape the click as an exception; it is printed to standard
            // output. Only the click is captured, so the setup cannot add to the text.
            testing::internal::CaptureStdout();
            g.grid.button(k.button)->doClick();
            const std::string out = testing::internal::GetCapturedStdout();

            EXPECT_EQ(g.source.log, k.calls);
            EXPECT_EQ(g.texts(), k.texts.empty() ? six : k.texts);
            EXPECT_EQ(grid.getAutoRedraw(), autoRedraw);
            // Holds for every case, failed ones included: each function clears the selection, also
            // those that ignore it, such as append.
            EXPECT_TRUE(grid.getSelectedRows().empty());
            if (!k.failAt.empty()) {
                EXPECT_NE(out.find("TypeNotSupported: " + k.failAt + " refused"), std::string::npos)
                    << out;
            }
        }
    }
}

TEST(TableViewToolbar, RowFunctionsRedrawWhenTheyEndEvenWhenTheSourceFails) {
    // The in-memory source supports neither undelete nor undo: the failure is reported and the
    // selection the function cleared must leave the screen too.
    for (const char* name : {"UNDELETE", "UNDO", "DELETE", "SAVE"}) {
        SCOPED_TRACE(name);
        Probe grid(std::int64_t(4), 1);
        grid.setColumnSize(1, 60);
        grid.addUndeleteButton();
        grid.addUndoButton();
        grid.addDeleteButton();
        grid.addSaveButton();
        GridOnScreen screen(grid, 300, 150);
        const int h = standardHeight();
        // Top y of a 0-based row, with h + 2 pixels above the first one. For h = 20, row 2 starts
        // at 20 + 2 + 40 = 62.
        auto rowY = [&](int row) { return h + 2 + row * h; };
        // Off, so that the repaint seen after the click has to come from the toolbar function
        // itself.
        grid.setAutoRedraw(false);
        grid.setRow(3, true);
        grid.redrawAsync();
        auto before = guitest::grab(grid);
        ASSERT_TRUE(before);
        // Proves that the selected row really is painted blue at the sampled point; without this
        // the white found later would mean nothing.
        ASSERT_EQ(at(*before, 80, rowY(2) + 17), Color::blue);
        testing::internal::CaptureStdout();
        grid.button(name)->doClick();
        testing::internal::GetCapturedStdout();
        // Grabbed without asking for a redraw, unlike the first grab. Adding a redraw here would
        // let the test pass even if the function never repainted.
        auto after = guitest::grab(grid);
        EXPECT_EQ(at(*after, 80, rowY(2) + 17), Color::white);
        EXPECT_FALSE(grid.getAutoRedraw());
    }
}

TEST(TableViewToolbar, GotoTexts) {
    struct Case {
        const char* text;
        std::optional<int> current; // 0-based row made current, nullopt: no movement
        const char* printed;
    } cases[] = {
        {"12", 11, ""},
        {"", std::nullopt, ""},
        {" 12 ", 11, ""},
        {"x", std::nullopt,
         "NumberFormatException: \"x\" is not a row number: rows are numbered from 1."},
        {"0", std::nullopt, "\"0\" is not a row number"},
        {"-3", std::nullopt, "\"-3\" is not a row number"},
        {"99999999999", std::nullopt, "\"99999999999\" is not a row number"},
        {"4294967308", std::nullopt, "is not a row number"}, // 12 once wrapped to 32 bits
        {"30", 29, ""},
        {"31", 29, "DataNotAvailable: Row 31 is past the end: 30 rows."},
        {"1000", 29, "Row 1000 is past the end: 30 rows."},
    };
    for (bool byEnter : {false, true}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.text) + (byEnter ? " by Enter" : " by the button"));
            RowGrid g(30);
            g.grid.addGotoButton();
            GridOnScreen screen(g.grid, 200, 140);
            const int page = g.grid.getPageSize().height;
            ASSERT_GT(page, 1);
            ASSERT_LT(page, 12);
            g.source.current = -1;
            g.grid.m_gotoTextField->setText(k.text);
            testing::internal::CaptureStdout();
            if (byEnter) {
                host::Robot robot;
                robot.keyType(*g.grid.m_gotoTextField, host::KeyEvent::VK_ENTER);
            } else {
                g.grid.m_gotoButton->doClick();
            }
            const std::string out = testing::internal::GetCapturedStdout();
            EXPECT_EQ(g.source.current, k.current.value_or(-1));
            // The top row follows the row within the last full page, never past it.
            const int expectedTop = k.current ? std::min(*k.current, 30 - page) : 0;
            EXPECT_EQ(g.grid.getTopRow(), expectedTop);
            if (*k.printed) {
                EXPECT_NE(out.find(k.printed), std::string::npos) << out;
            } else {
                EXPECT_EQ(out, "");
            }
            EXPECT_EQ(g.texts().size(), 30u);
        }
    }
}

namespace {

// A handler that acts on each row itself: the hooks get every selected row, last first.
struct PerRowHandler : db::awt::DefaultTvEventHandler {
    // Called once in place of the row hook when no row is selected. None of these overrides calls
    // its base version, which keeps the data source out of it.
    void saveView(TableView&) override { calls.push_back("saveView"); }
    void saveRow(int row, TableView&) override {
        calls.push_back("saveRow " + std::to_string(row));
    }
    void deleteRow(int row, TableView&) override {
        calls.push_back("deleteRow " + std::to_string(row));
    }
    Log calls;
};

} // namespace

TEST(TableViewToolbar, SubclassesActPerRowThroughTheHooks) {
    RowGrid g(6);
    auto handler = std::make_unique<PerRowHandler>();
    // The grid takes ownership in the next step, so this plain pointer is kept for reading the
    // calls and is valid only while the grid holds the handler.
    PerRowHandler* h = handler.get();
    g.grid.installEventHandler(std::move(handler));
    g.grid.addSaveButton();
    g.grid.addDeleteButton();
    for (const char* name : {"SAVE", "DELETE"}) {
        // Selected anew for each button, because the click before it cleared the selection.
        g.grid.setRow(2, true);
        g.grid.setRow(5, true);
        g.grid.button(name)->doClick();
    }
    // Nothing is selected any more after the delete, so this save goes to the whole view instead
    // of to rows.
    g.grid.button("SAVE")->doClick();
    EXPECT_EQ(h->calls, (Log{"saveRow 5", "saveRow 2", "deleteRow 5", "deleteRow 2", "saveView"}));
    // The replaced hooks are the only way to the source here: an entry in its log would mean that
    // the grid had acted on the rows besides calling the hooks.
    EXPECT_TRUE(g.source.log.empty());
}

TEST(TableViewToolbar, TheToolbarSitsAtTheWestEndOfTheBottomStrip) {
    Probe grid(std::int64_t(20), 2);
    GridOnScreen screen(grid, 300, 200);
    // Measured before the toolbar has any component, for the comparison at the end.
    const int dataHeight = grid.getClientArea().height;
    grid.addAppendButton();
    grid.addGotoButton();
    // The new button appears only after a later layout, and asking for screen positions before
    // that would give stale or no values.
    ASSERT_TRUE(guitest::waitUntil([&] { return grid.button("APPEND")->isShowing(); }));
    const host::Point bar = grid.m_toolbar->getLocationOnScreen();
    const host::Point view = grid.getLocationOnScreen();
    EXPECT_EQ(bar.x, view.x);
    // Bottom edges must meet: a grid at y 100 with height 200 needs the toolbar to end at 300,
    // whatever the toolbar's own height.
    EXPECT_EQ(bar.y + grid.m_toolbar->getHeight(), view.y + grid.getHeight());
    // The bar must be wider than its one plain button because it also holds the go-to group.
    EXPECT_GT(grid.m_toolbar->getWidth(), grid.button("APPEND")->getWidth());
    EXPECT_TRUE(grid.m_gotoTextField->isShowing());
    // The strip takes its room from the rows.
    grid.redrawAsync();
    EXPECT_LT(grid.getClientArea().height, dataHeight);
    EXPECT_EQ(grid.getToolbarBackground(), Color::lightGray);
}
