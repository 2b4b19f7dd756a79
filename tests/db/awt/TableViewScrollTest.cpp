// SPDX-License-Identifier: MIT
// TableView scrolling: line, page and absolute scrolls kept to the last full page, the
// scrollbars' adjustments (hidden columns taking no scroll position), going to a row, and the
// auxiliary control: its owner, its placement beside the owner and its hiding while the owner is
// scrolled away.
#include "TableViewTestSupport.h"
#include "db/awt/BasicCell.h"
#include "db/awt/DefaultDataSource.h"
#include "db/awt/TableView.h"
#include "db/awt/awt/Scroller.h"
#include "host/AdjustmentEvent.h"
#include "host/InputEvent.h"
#include "host/KeyEvent.h"
#include "host/Panel.h"
#include "host/Robot.h"
#include "rt/Exception.h"
#include "support/GuiTest.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace formwork;

using db::awt::BasicCell;
using db::awt::Coordinate;
using db::awt::DefaultDataSource;
using db::awt::TableCell;
using db::awt::TableView;
using db::awt::test::GridOnScreen;
using db::awt::test::ProbeView;
using host::AdjustmentEvent;
using host::KeyEvent;

namespace {

// The number of rows every ScrollGrid starts with; lastTop() and the limits in the row tests are
// derived from it.
constexpr int ROWS = 30;

// Records each requested row (counted from 0) without passing it on to DefaultDataSource, so a
// test can check exactly which rows the grid asked for.
struct RecordingSource : DefaultDataSource {
    using DefaultDataSource::DefaultDataSource;
    std::vector<int> currentRows;
    void setCurrentRow(int row) override { currentRows.push_back(row); }
};

// A cell that notes (row, col) each time it is told it lost the auxiliary control.
struct AuxCell : BasicCell {
    AuxCell(TableView* view, db::awt::DataSource* ds, std::shared_ptr<std::vector<Coordinate>> log)
        : BasicCell(view, ds), m_view(view), m_source(ds), lost(std::move(log)) {}
    void lostAuxControl() override { lost->push_back(getCoordinates()); }
    // A clone stays an AuxCell and shares the log through the shared_ptr, so cells made from one
    // prototype all report to the same place. The coordinates are copied because they are what
    // gets logged.
    std::unique_ptr<TableCell> cloneCell() override {
        auto c = std::make_unique<AuxCell>(m_view, m_source, lost);
        c->setCoordinates(getCoordinates());
        return c;
    }
    TableView* m_view;
    db::awt::DataSource* m_source;
    std::shared_ptr<std::vector<Coordinate>> lost;
};

// A grid of 30 rows with columns 50 wide, shown on screen. The members are in order of dependence:
// the grid points to the source and the screen refers to the grid, so the screen has to go first
// and the source last.
struct ScrollGrid {
    RecordingSource source{nullptr};
    ProbeView grid{&source};
    std::unique_ptr<GridOnScreen> screen;

    // The width decides whether the columns fit: three take 150 of the default 240, while six take
    // 300 and overflow the widths of 100 and 150 that some tests pass, which brings up the
    // horizontal scrollbar.
    ScrollGrid(int cols = 3, int width = 240, int height = 200) {
        grid.createColumns(cols);
        for (int c = 1; c <= cols; ++c)
            grid.setColumnSize(c, 50);
        for (int r = 0; r < ROWS; ++r)
            source.appendRow();
        screen = std::make_unique<GridOnScreen>(grid, width, height);
        grid.redrawAsync();
    }
    ~ScrollGrid() { screen.reset(); }

    int page() { return grid.getPageSize().height; }
    // The highest top row that still fills the page, counted from 0. With a page of 8 it is 22,
    // and rows 22 to 29 are on screen.
    int lastTop() { return ROWS - page(); }
    void key(int code, int modifiers = 0) {
        KeyEvent e(&grid, KeyEvent::KEY_PRESSED, 0, modifiers, code);
        grid.dispatchEvent(e);
    }
    // Moves the bar first and then sends the event, as a user's action would. The event takes its
    // value back from the bar, so a value the bar has limited is the one the grid sees.
    void adjust(db::awt::awt::Scroller* bar, int type, int value) {
        bar->setValue(value);
        AdjustmentEvent e(bar, AdjustmentEvent::ADJUSTMENT_VALUE_CHANGED, type, bar->getValue());
        grid.adjustmentValueChanged(e);
    }
};

} // namespace

TEST(TableViewScroll, ScrollsStayWithinTheLastFullPage) {
    struct Case {
        const char* name;
        std::function<void(ScrollGrid&)> op;
        // A function and not a number, because the page size is known only once the grid is on
        // screen.
        std::function<int(ScrollGrid&)> top;
    };
    const std::vector<Case> cases = {
        {"down past the end", [](ScrollGrid& g) { g.grid.scrollDownTo(100); },
         [](ScrollGrid& g) { return g.lastTop(); }},
        {"down to a negative row", [](ScrollGrid& g) { g.grid.scrollDownTo(-5); },
         [](ScrollGrid&) { return 0; }},
        {"up past the start",
         [](ScrollGrid& g) {
             g.grid.scrollDownTo(5);
             g.grid.scrollUpTo(-3);
         },
         [](ScrollGrid&) { return 0; }},
        {"lines",
         [](ScrollGrid& g) {
             // The first step up is already at the top and must change nothing; three down and one
             // up then end at 2.
             g.grid.scrollLineUp();
             for (int i = 0; i < 3; ++i)
                 g.grid.scrollLineDown();
             g.grid.scrollLineUp();
         },
         [](ScrollGrid&) { return 2; }},
        {"a page down", [](ScrollGrid& g) { g.grid.scrollPageDown(); },
         [](ScrollGrid& g) { return g.page() - 1; }},
        {"pages down to the end",
         [](ScrollGrid& g) {
             // A page step moves by the page less one row, so one row stays in view. The page is
             // asserted to be above 2, so 20 steps cover at least 40 rows, more than enough to
             // reach the end.
             for (int i = 0; i < 20; ++i)
                 g.grid.scrollPageDown();
         },
         [](ScrollGrid& g) { return g.lastTop(); }},
        {"a page back up from the end",
         [](ScrollGrid& g) {
             g.grid.scrollDownTo(100);
             g.grid.scrollPageUp();
         },
         [](ScrollGrid& g) { return g.lastTop() - g.page() + 1; }},
        {"absolute down then up",
         [](ScrollGrid& g) {
             g.grid.scrollUpDownAbsolute(7);
             g.grid.scrollUpDownAbsolute(2);
         },
         [](ScrollGrid&) { return 2; }},
        {"Page Down keys keep the current cell",
         [](ScrollGrid& g) {
             g.grid.setCurrentCell(1, 1);
             for (int i = 0; i < 20; ++i)
                 g.key(KeyEvent::VK_PAGE_DOWN);
             EXPECT_EQ(g.grid.getCurrentCellCoordinates(), Coordinate(1, 1));
         },
         [](ScrollGrid& g) { return g.lastTop(); }},
        {"Down below the page scrolls one row",
         [](ScrollGrid& g) {
             // The current cell is put on the last full row on screen, so Down has to leave the
             // page and scrolls by just one row.
             g.grid.setCurrentCell(g.page(), 1);
             g.key(KeyEvent::VK_DOWN);
         },
         [](ScrollGrid&) { return 1; }},
        {"the vertical scrollbar's line, page and track adjustments",
         [](ScrollGrid& g) {
             g.adjust(g.grid.m_vsb, AdjustmentEvent::TRACK, 6);
             g.adjust(g.grid.m_vsb, AdjustmentEvent::UNIT_INCREMENT, 7);
             g.adjust(g.grid.m_vsb, AdjustmentEvent::UNIT_DECREMENT, 6);
             // The bar is set a full page further, but the grid must move by its own page step,
             // one row less. With a page of 8 the bar says 14 and the top row becomes 13.
             g.adjust(g.grid.m_vsb, AdjustmentEvent::BLOCK_INCREMENT, 6 + g.page());
         },
         [](ScrollGrid& g) { return 6 + g.page() - 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollGrid g;
        ASSERT_TRUE(g.grid.m_vsb->isVisible());
        ASSERT_GT(g.page(), 2);
        c.op(g);
        EXPECT_EQ(g.grid.getTopRow(), c.top(g));
        // The bar must follow the grid in every case, also where the scroll did not come from the
        // bar.
        EXPECT_EQ(g.grid.m_vsb->getValue(), g.grid.getTopRow());
    }
}

TEST(TableViewScroll, PageKeysRenderOnceAndTheWheelScrollsThreeRowsANotch) {
    struct Case {
        const char* what;
        std::function<void(ScrollGrid&)> op;
        std::function<int(ScrollGrid&)> top;
        int renders;
    };
    host::Robot robot;
    const std::vector<Case> cases = {
        {"Page Down", [](ScrollGrid& g) { g.key(KeyEvent::VK_PAGE_DOWN); },
         [](ScrollGrid& g) { return g.page() - 1; }, 1},
        {"Page Up",
         [](ScrollGrid& g) {
             g.grid.scrollDownTo(12);
             g.grid.renders = 0;
             g.key(KeyEvent::VK_PAGE_UP);
         },
         [](ScrollGrid& g) { return 12 - g.page() + 1; }, 1},
        {"Page Down on the last page",
         [](ScrollGrid& g) {
             g.grid.scrollDownTo(100);
             g.grid.renders = 0;
             g.key(KeyEvent::VK_PAGE_DOWN);
         },
         [](ScrollGrid& g) { return g.lastTop(); }, 0},
        {"two notches down", [&](ScrollGrid& g) { robot.mouseWheel(g.grid, 60, 60, 2); },
         [](ScrollGrid&) { return 6; }, 1},
        {"a notch back up",
         [&](ScrollGrid& g) {
             g.grid.scrollDownTo(10);
             g.grid.renders = 0;
             robot.mouseWheel(g.grid, 60, 60, -1);
         },
         [](ScrollGrid&) { return 7; }, 1},
        {"over the vertical scrollbar",
         [&](ScrollGrid& g) { robot.mouseWheel(g.grid, g.grid.m_vsb->getX() + 4, 60, 1); },
         [](ScrollGrid&) { return 3; }, 1},
        {"past the end", [&](ScrollGrid& g) { robot.mouseWheel(g.grid, 60, 60, 40); },
         [](ScrollGrid& g) { return g.lastTop(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollGrid g;
        g.grid.setCurrentCell(2, 2);
        robot.waitForIdle();
        g.grid.renders = 0;
        c.op(g);
        EXPECT_EQ(g.grid.getTopRow(), c.top(g));
        EXPECT_EQ(g.grid.m_vsb->getValue(), g.grid.getTopRow());
        EXPECT_EQ(g.grid.renders, c.renders);
        // Scrolling never moves the current cell.
        EXPECT_EQ(g.grid.getCurrentCellCoordinates(), Coordinate(2, 2));
    }
}

TEST(TableViewScroll, GotoRowStaysInsideTheGrid) {
    struct Case {
        int row;
        int sourceRow; // 0-based; -1: refused, nothing moves
        bool topIsRow; // else the last full page
    };
    const std::vector<Case> cases = {
        {12, 11, true},          {1, 0, true},
        {0, -1, true},           {-3, -1, true},
        {ROWS, ROWS - 1, false}, {99999, ROWS - 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ScrollGrid g;
        g.grid.scrollDownTo(3);
        g.grid.setCurrentCell(4, 2);
        g.source.currentRows.clear();
        testing::internal::CaptureStdout();
        g.grid.gotoRow(c.row);
        const std::string said = testing::internal::GetCapturedStdout();
        if (c.sourceRow < 0) {
            EXPECT_TRUE(g.source.currentRows.empty());
            EXPECT_EQ(g.grid.getTopRow(), 3);
            EXPECT_EQ(g.grid.getCurrentCellCoordinates(), Coordinate(4, 2));
            EXPECT_NE(said.find("is not a row number"), std::string::npos) << said;
            continue;
        }
        ASSERT_FALSE(g.source.currentRows.empty());
        for (int row : g.source.currentRows)
            EXPECT_EQ(row, c.sourceRow);
        EXPECT_EQ(g.grid.getTopRow(), c.topIsRow ? c.sourceRow : g.lastTop());
        // The current cell goes along in its column: the row toolbar then acts on that row.
        EXPECT_EQ(g.grid.getCurrentCellCoordinates(), Coordinate(c.sourceRow + 1, 2));
        EXPECT_EQ(said.find("past the end") != std::string::npos, c.row > ROWS) << said;
    }
}

TEST(TableViewScroll, HiddenColumnsTakeNoScrollPosition) {
    ScrollGrid g(6, 100, 200);
    g.grid.showColumn(3, false);
    g.grid.redrawAsync();
    ASSERT_TRUE(g.grid.m_hsb->isVisible());
    // (scrollbar value, first column on screen)
    const std::vector<std::pair<int, int>> cases = {{2, 2}, {3, 4}, {4, 5}, {1, 1}};
    // Positions count only the shown columns 1, 2, 4, 5 and 6, so position 3 is column 4 and
    // position 4 is column 5. The last step goes back to 1 to cover scrolling left.
    for (const auto& [value, left] : cases) {
        SCOPED_TRACE(value);
        g.adjust(g.grid.m_hsb, AdjustmentEvent::TRACK, value);
        EXPECT_EQ(g.grid.m_leftCol, left);
        // The column index here counts from 0, hence left - 1. The first column on screen must
        // begin right after the row headings.
        EXPECT_EQ(g.grid.getColumnStartX(left - 1, true), g.grid.getRowHeadingWidth());
    }
}

TEST(TableViewScroll, HorizontalPositionNeverPassesTheLastColumn) {
    ScrollGrid g(6, 100, 200);
    ASSERT_TRUE(g.grid.m_hsb->isVisible());
    // The trailing columns hidden after the scrollbar took its range, and no redraw to set the
    // range again: the scroll position must still name a column on screen.
    g.grid.disableDrawing();
    // The flags count from 0, so this hides columns 3 to 6 and leaves 1 and 2. They are written
    // directly, since the point is a scrollbar that still has its old range.
    for (int c = 2; c < 6; ++c)
        g.grid.m_colHidden[std::size_t(c)] = true;
    g.adjust(g.grid.m_hsb, AdjustmentEvent::TRACK, g.grid.m_hsb->getMaximum());
    EXPECT_LE(g.grid.m_leftCol, 6);
    EXPECT_TRUE(g.grid.isColumnVisible(g.grid.m_leftCol));
    g.grid.enableDrawing();
}

TEST(TableViewScroll, AuxControlOwnersAndFailures) {
    ScrollGrid g;
    auto log = std::make_shared<std::vector<Coordinate>>();
    auto proto = std::make_shared<AuxCell>(&g.grid, &g.source, log);
    for (int c = 1; c <= 3; ++c)
        g.grid.setColDefaultCell(c, proto);
    // The panels are declared after the grid and so destroyed before it. Each has to be detached
    // again by the end of the test.
    host::Panel first, second;
    first.setPreferredSize(host::Dimension(60, 30));
    second.setPreferredSize(host::Dimension(60, 30));

    g.grid.setCurrentCell(1, 1);
    TableCell* a = g.grid.getCurrentCell();
    // A missing control or a missing owner is turned down with a null result and no exception.
    EXPECT_EQ(g.grid.registerAuxControl(nullptr, a), nullptr);
    EXPECT_EQ(g.grid.registerAuxControl(&first, nullptr), nullptr);
    ASSERT_EQ(g.grid.registerAuxControl(&first, a), &first);
    EXPECT_EQ(first.getParent(), &g.grid);
    // Registering only adds the control to the grid; it stays hidden until it is shown explicitly.
    EXPECT_FALSE(first.isVisible());
    EXPECT_TRUE(g.grid.isAuxOwner(a));
    EXPECT_EQ(g.grid.getAuxControl(a), &first);

    g.grid.setCurrentCell(2, 2);
    TableCell* b = g.grid.getCurrentCell();
    const std::vector<std::pair<const char*, std::function<void()>>> foreign = {
        {"get", [&] { g.grid.getAuxControl(b); }},
        {"unregister", [&] { g.grid.unregisterAuxControl(b); }},
    };
    // Reading the control is refused to a cell that does not own it just as unregistering is, with
    // the same message.
    for (const auto& [name, op] : foreign) {
        SCOPED_TRACE(name);
        try {
            op();
            ADD_FAILURE() << "no failure";
        } catch (const rt::IllegalArgumentException& e) {
            EXPECT_STREQ(e.what(), "Only control owner may unregister the aux control");
        }
    }

    // A second registration takes the control from the first owner, who is told.
    ASSERT_EQ(g.grid.registerAuxControl(&second, b), &second);
    EXPECT_EQ(first.getParent(), nullptr);
    // The cell was made current as (1, 1), but cell coordinates count from 0, so the old owner
    // logs (0, 0).
    EXPECT_EQ(*log, std::vector<Coordinate>{Coordinate(0, 0)});
    EXPECT_TRUE(g.grid.isAuxOwner(b));
    EXPECT_EQ(g.grid.getAuxOwner()->getCoordinates(), Coordinate(1, 1));

    g.grid.unregisterAuxControl(b);
    EXPECT_EQ(second.getParent(), nullptr);
    EXPECT_EQ(g.grid.getAuxOwner(), nullptr);
    // Giving the control up by unregistering also notifies the owner, which adds the second entry.
    EXPECT_EQ(log->size(), 2u);
    try {
        g.grid.getAuxControlRegion();
        ADD_FAILURE() << "no failure";
    } catch (const rt::NullPointerException& e) {
        EXPECT_STREQ(e.what(), "AuxControl not set");
    }
}

TEST(TableViewScroll, AuxControlPlacementBesideItsOwner) {
    struct Case {
        const char* name;
        int row; // 1-based, among the rows on screen
        int height;
        // The expected region from the owner's bounds and the grid's size (without the toolbar).
        std::function<host::Rectangle(const host::Rectangle&, const host::Dimension&)> region;
    };
    // Placed above, the control overlaps its owner by 2. With the owner at y 150, a control 30
    // high runs from 122 to 152. The shortened one starts at 2 and is as high as the owner's y,
    // 150, so it ends at 152 too.
    const std::vector<Case> cases = {
        {"below when it fits", 2, 30,
         [](const host::Rectangle& b, const host::Dimension&) {
             return host::Rectangle(b.x, b.y + b.height, 60, 30);
         }},
        {"above when only that fits", 0, 30,
         [](const host::Rectangle& b, const host::Dimension&) {
             return host::Rectangle(b.x, b.y - 30 + 2, 60, 30);
         }},
        {"on the roomier side, shortened", 0, 1000,
         [](const host::Rectangle& b, const host::Dimension&) {
             return host::Rectangle(b.x, 2, 60, b.y);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollGrid g;
        const int row = c.row > 0 ? c.row : g.page(); // 0: the last full row on screen
        host::Panel aux;
        aux.setPreferredSize(host::Dimension(60, c.height));
        g.grid.setCurrentCell(row, 2);
        TableCell* owner = g.grid.getCurrentCell();
        g.grid.registerAuxControl(&aux, owner);
        g.grid.showAuxControl();
        // The bounds are read after the control is shown, so the expected region is worked out
        // from where the owner is then.
        const host::Rectangle b = g.grid.getCellBounds(owner);
        const host::Rectangle expected = c.region(b, g.grid.getSize());
        EXPECT_EQ(g.grid.getAuxControlRegion(), expected);
        EXPECT_TRUE(aux.isVisible());
        EXPECT_EQ(aux.getBounds(), expected);
        // The panel is destroyed before the grid, so it must be unregistered while both exist.
        g.grid.unregisterAuxControl(owner);
    }
}

TEST(TableViewScroll, AuxControlHidesWhileItsOwnerIsScrolledAway) {
    ScrollGrid g;
    host::Panel aux;
    aux.setPreferredSize(host::Dimension(60, 20));
    g.grid.setCurrentCell(2, 2);
    TableCell* owner = g.grid.getCurrentCell();
    g.grid.registerAuxControl(&aux, owner);
    g.grid.showAuxControl();
    ASSERT_TRUE(g.grid.isAuxVisible());

    // The owner is row 1 counted from 0, so a top row of 10 leaves it off screen. Scrolling back
    // to a top row of 1 makes it the first row shown, and the control returns below its new
    // position.
    g.grid.scrollDownTo(10);
    EXPECT_FALSE(g.grid.isAuxVisible());
    g.grid.scrollUpTo(1);
    ASSERT_TRUE(g.grid.isAuxVisible());
    const host::Rectangle b = g.grid.getCellBounds(owner);
    EXPECT_EQ(aux.getBounds(), host::Rectangle(b.x, b.y + b.height, 60, 20));
    // A hide for good is not undone by scrolling.
    g.grid.hideAuxControl();
    g.grid.scrollDownTo(3);
    g.grid.scrollUpTo(0);
    EXPECT_FALSE(g.grid.isAuxVisible());
    g.grid.unregisterAuxControl(owner);
}

TEST(TableViewScroll, FocusByRowAndForgettingTheView) {
    ScrollGrid g;
    g.grid.setCurrentCell(3, 2);
    g.grid.setFocusToRow(3); // the current cell's row: the focus goes
    EXPECT_EQ(g.grid.getCurrentCellCoordinates(), std::nullopt);
    g.grid.setFocusToRow(12); // another row: scrolled to
    EXPECT_EQ(g.grid.getTopRow(), 11);
    // Gives the grid a current cell and a scrolled position again, so that refreshView has both to
    // reset.
    g.grid.setCurrentCell(13, 1);
    g.grid.refreshView();
    EXPECT_EQ(g.grid.getCurrentCellCoordinates(), std::nullopt);
    EXPECT_EQ(g.grid.getTopRow(), 0);
    EXPECT_EQ(g.grid.m_vsb->getValue(), 0);
}

TEST(TableViewScroll, CtrlHomeScrollsBackToTheFirstColumn) {
    ScrollGrid g(6, 150, 200);
    ASSERT_TRUE(g.grid.m_hsb->isVisible());
    // Making column 6 current scrolls it into view, which moves the first column on screen past 1
    // and gives Ctrl+Home something to undo.
    g.grid.setCurrentCell(2, 6);
    ASSERT_GT(g.grid.m_leftCol, 1);
    EXPECT_TRUE(g.grid.isColumnDisplayed(6));
    g.key(KeyEvent::VK_HOME, host::InputEvent::CTRL_MASK);
    EXPECT_EQ(g.grid.getCurrentCellCoordinates(), Coordinate(1, 1));
    // The scroll position, the bar's minimum and the column's place beside the row headings must
    // agree, so both the state and the layout are back at the start.
    EXPECT_EQ(g.grid.m_leftCol, g.grid.m_hsb->getMinimum());
    EXPECT_EQ(g.grid.getColumnStartX(0, true), g.grid.getRowHeadingWidth());
}
