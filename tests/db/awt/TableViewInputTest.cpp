// SPDX-License-Identifier: MIT
// TableView input: mouse press/drag/release sequences on headings, row labels, cells and edges;
// successive clicks; key sequences moving the focus and editing values in the data source; a
// cell that refuses to give up the focus; the pointer shape; input while another thread redraws.
#include "TableViewTestSupport.h"
#include "db/awt/BasicCell.h"
#include "db/awt/DefaultDataSource.h"
#include "db/awt/TableView.h"
#include "db/awt/event/CellEvent.h"
#include "db/awt/event/CellListener.h"
#include "host/Cursor.h"
#include "host/FocusEvent.h"
#include "host/InputEvent.h"
#include "host/KeyEvent.h"
#include "host/MouseEvent.h"
#include "host/Panel.h"
#include "host/Robot.h"
#include "rt/Exception.h"
#include "support/GuiTest.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace formwork;

using db::awt::Coordinate;
using db::awt::DefaultDataSource;
using db::awt::TableView;
using db::awt::event::CellEvent;
using db::awt::test::GridOnScreen;
using db::awt::test::ProbeView;
using host::InputEvent;
using host::KeyEvent;
using host::MouseEvent;

namespace {

constexpr int COLS = 4;
constexpr int ROWS = 5;
constexpr int WIDTH = 50;    // every column's width
constexpr int HEADINGS = 30; // the row headings' standard width

// An in-memory source that can refuse commits and remembers the rows it was told are current.
struct RecordingSource : DefaultDataSource {
    using DefaultDataSource::DefaultDataSource;
    // While this is set, commitData throws, which is how the source keeps the grid from leaving a
    // cell.
    bool failCommit = false;
    std::vector<int> currentRows;
    void commitData() override {
        if (failCommit)
            throw std::runtime_error("commit refused");
        DefaultDataSource::commitData();
    }
    // Records the row instead of passing it to the base class. The rows are counted from 0, while
    // the grid counts from 1.
    void setCurrentRow(int row) override { currentRows.push_back(row); }
};

// Keeps the event ids in order of arrival. In the tests the log is declared after the grid and so
// is destroyed first, which is why it is removed from the grid at the end.
struct CellLog : db::awt::event::CellListener {
    std::vector<int> ids;
    void cellEventPerformed(CellEvent& e) override { ids.push_back(e.getID()); }
};

// A grid of ROWS x COLS over a recording source, texts "r,c" (1-based), on screen.
struct Grid {
    // The order of the members matters: the grid holds a pointer to the source, so the source is
    // built before it and destroyed after it.
    RecordingSource source{nullptr};
    ProbeView grid{&source};
    std::unique_ptr<GridOnScreen> screen;
    // The time stamped on the events. Tests set it by hand, so the timing of clicks does not
    // depend on how fast the machine is.
    std::int64_t clock = 10000;

    // The default width is 30 for the row headings, 200 for four columns and 40 spare. The spare
    // strip is where tests press to the right of the last column.
    explicit Grid(int width = HEADINGS + COLS * WIDTH + 40, int height = 200) {
        grid.createColumns(COLS);
        for (int c = 1; c <= COLS; ++c)
            grid.setColumnSize(c, WIDTH);
        for (int r = 0; r < ROWS; ++r) {
            source.appendRow();
            for (int c = 0; c < COLS; ++c) {
                source.setText(r, c, std::to_string(r + 1) + "," + std::to_string(c + 1));
                // Each text is committed, so that the cells start out clean and an undone edit has
                // a value such as 2,2 to return to.
                source.commit(r, c);
            }
        }
        screen = std::make_unique<GridOnScreen>(grid, width, height);
        // Drawing once brings the grid in line with the rows and columns just set, before a test
        // relies on positions.
        grid.redrawAsync();
    }
    // The window goes first, while the grid it shows still exists.
    ~Grid() { screen.reset(); }

    int hh() const { return grid.m_headingHeight; }
    int ch() const { return grid.m_cellHeight; }
    // The middle of a 1-based cell with the standard widths.
    int cellX(int col) const { return HEADINGS + (col - 1) * WIDTH + WIDTH / 2; }
    // The data begins 2 pixels below the column headings, and half a cell height leads to the
    // middle. Row 2 therefore lies at hh + 2 + ch + ch / 2.
    int cellY(int row) const { return hh() + 2 + (row - 1) * ch() + ch() / 2; }
    int headingY() const { return hh() / 2; }

    void mouse(int id, int x, int y, int modifiers = 0) {
        MouseEvent e(&grid, id, clock, modifiers | InputEvent::BUTTON1_MASK, x, y, 1, false,
                     MouseEvent::BUTTON1);
        grid.dispatchEvent(e);
    }
    void press(int x, int y, int modifiers = 0) {
        mouse(MouseEvent::MOUSE_PRESSED, x, y, modifiers);
    }
    void drag(int x, int y) { mouse(MouseEvent::MOUSE_DRAGGED, x, y); }
    void release(int x, int y) { mouse(MouseEvent::MOUSE_RELEASED, x, y); }
    void click(int x, int y) {
        press(x, y);
        release(x, y);
    }
    void key(int code, int modifiers = 0, char32_t c = KeyEvent::CHAR_UNDEFINED) {
        KeyEvent down(&grid, KeyEvent::KEY_PRESSED, clock, modifiers, code, c);
        grid.dispatchEvent(down);
        KeyEvent up(&grid, KeyEvent::KEY_RELEASED, clock, modifiers, code, c);
        grid.dispatchEvent(up);
    }
    void type(const std::string& text) {
        for (char c : text)
            key(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c, 0, char32_t(c));
    }
    // 1-based, or nullopt.
    std::optional<Coordinate> current() { return grid.getCurrentCellCoordinates(); }
    std::string text(int row, int col) { return source.getData(row - 1, col - 1)->toString(); }
};

using Steps = std::function<void(Grid&)>;

} // namespace

TEST(TableViewInput, MouseSequencesMoveTheFocusAndResize) {
    // Each case names what should be left after its steps: the current cell, the four column
    // widths, the row heading width and the change in cell height. The last two default to
    // unchanged.
    struct Case {
        const char* name;
        Steps steps;
        std::optional<Coordinate> current;
        std::vector<int> widths; // columns 1 ... COLS
        int rowHeadingWidth = HEADINGS;
        int cellHeightChange = 0;
    };
    const std::vector<int> standard(COLS, WIDTH);
    const std::vector<Case> cases = {
        {"press on a cell makes it current", [](Grid& g) { g.click(g.cellX(3), g.cellY(2)); },
         Coordinate(2, 3), standard},
        {"press below the last row does nothing",
         [](Grid& g) { g.click(g.cellX(1), g.cellY(ROWS + 1)); }, std::nullopt, standard},
        {"press right of the last column does nothing",
         [](Grid& g) { g.click(HEADINGS + COLS * WIDTH + 20, g.cellY(1)); }, std::nullopt,
         standard},
        {"press on a row label moves no focus",
         [](Grid& g) {
             // The first click makes a cell current, so that the press on the label can be seen to
             // clear it.
             g.click(g.cellX(1), g.cellY(1));
             g.click(10, g.cellY(3));
         },
         std::nullopt, standard},
        {"dragging a column edge to the right widens it",
         [](Grid& g) {
             // Column 1 ends at 30 + 50 = 80, and the press lands exactly on that edge.
             g.press(HEADINGS + WIDTH, g.headingY());
             g.drag(HEADINGS + WIDTH + 10, g.headingY());
             // The second drag is measured from the column and not added to the first: 10 and then
             // 20 pixels give a width of 70, not 80.
             g.drag(HEADINGS + WIDTH + 20, g.headingY());
             g.release(HEADINGS + WIDTH + 20, g.headingY());
         },
         std::nullopt,
         {70, 50, 50, 50}},
        {"a press 4 pixels from an edge takes the edge to the pointer",
         [](Grid& g) {
             // Column 2 runs from 80 to 130 and the press is at 126. Dragged to 100, the edge
             // lands under the pointer and leaves a width of 20. Moving it by the distance
             // dragged, 26, would have left 24.
             g.press(HEADINGS + 2 * WIDTH - 4, g.headingY());
             g.drag(HEADINGS + 2 * WIDTH - 30, g.headingY());
             g.release(HEADINGS + 2 * WIDTH - 30, g.headingY());
         },
         std::nullopt,
         {50, 20, 50, 50}},
        {"dragging an edge past the column's start leaves width 0",
         [](Grid& g) {
             g.press(HEADINGS + 2 * WIDTH, g.headingY());
             // The pointer is far left of the column's start at 80. The width stops at 0 instead
             // of going negative, and column 1 is not touched.
             g.drag(5, g.headingY());
             g.release(5, g.headingY());
         },
         std::nullopt,
         {50, 0, 50, 50}},
        {"a press near an edge without a drag keeps the width",
         [](Grid& g) { g.click(HEADINGS + 3 * WIDTH - 3, g.headingY()); }, std::nullopt, standard},
        {"dragging the row-heading edge left of the grid gives width 0",
         [](Grid& g) {
             g.press(HEADINGS, g.headingY());
             // The row headings begin at 0, so a pointer at -10 would give a negative width. It is
             // held at 0.
             g.drag(-10, g.headingY());
             g.release(-10, g.headingY());
         },
         std::nullopt, standard, 0},
        {"dragging a row line down 10 pixels makes every row 10 higher",
         [](Grid& g) {
             // This is the line below the first row. One row lies above it, so the pointer's 10
             // pixels equal the change in height, which then applies to every row.
             const int line = g.hh() + 2 + g.ch();
             g.press(10, line);
             g.drag(10, line + 5);
             g.drag(10, line + 10);
             g.release(10, line + 10);
         },
         std::nullopt, standard, HEADINGS, 10},
        {"with row headings off the first pixels belong to column 1",
         [](Grid& g) {
             g.grid.useRowHeadings(false);
             // The layout has to be redone before the click, so that the first column moves to the
             // place the headings had.
             g.grid.redrawAsync();
             g.click(3, g.cellY(2));
         },
         Coordinate(2, 1), standard},
        {"with column 2 hidden the pixels after column 1 belong to column 3",
         [](Grid& g) {
             // With column 2 gone, column 3 starts where column 1 ends, at 80, and the click at 85
             // falls into it.
             g.grid.showColumn(2, false);
             g.click(HEADINGS + WIDTH + 5, g.cellY(1));
         },
         Coordinate(1, 3), standard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g;
        // The cell height is read from the grid and not assumed, so the cases state just the
        // change.
        const int height = g.ch();
        c.steps(g);
        EXPECT_EQ(g.current(), c.current);
        for (int col = 1; col <= COLS; ++col)
            EXPECT_EQ(g.grid.getColumnWidth(col), c.widths[std::size_t(col - 1)]) << col;
        EXPECT_EQ(g.grid.getRowHeadingWidth(), c.rowHeadingWidth);
        EXPECT_EQ(g.grid.getCellHeight(), height + c.cellHeightChange);
    }
}

TEST(TableViewInput, RowLabelsSelectRowsAndTellTheSource) {
    Grid g;
    g.grid.installDefaultEventHandler();
    g.click(g.cellX(2), g.cellY(2));
    // The click on the cell already told the source about its row, and that entry must not be
    // mixed up with the one from the label.
    g.source.currentRows.clear();
    g.click(10, g.cellY(4));
    EXPECT_EQ(g.current(), std::nullopt);
    // The source is told 3 because it counts from 0, while the grid reports the same row as 4.
    EXPECT_EQ(g.source.currentRows, std::vector<int>{3});
    EXPECT_EQ(g.grid.getSelectedRows(), std::vector<int>{4});
    // A press on an empty row's label neither selects nor moves the source.
    g.click(10, g.cellY(ROWS + 2));
    EXPECT_EQ(g.source.currentRows, std::vector<int>{3});
}

TEST(TableViewInput, SuccessiveClicksOnTheCurrentCell) {
    Grid g;
    CellLog log;
    g.grid.addCellListener(&log);
    // (time of the press, what the cell hears: -1 for nothing of a press)
    const std::vector<std::pair<std::int64_t, int>> presses = {
        {1000, -1},                       // moves the focus
        {1100, CellEvent::MOUSE_PRESSED}, // a focus change cleared the click time
        {1200, CellEvent::MOUSE_DOUBLE},  // within 250 ms of the one before
        {1600, CellEvent::MOUSE_PRESSED}, // 400 ms later
        {1849, CellEvent::MOUSE_DOUBLE},  // 249 ms
        {2099, CellEvent::MOUSE_PRESSED}, // 250 ms is too slow
    };
    // What counts is the distance to the previous press: 1849 - 1600 is 249 and makes a double
    // click, whereas 2099 - 1849 is 250 and does not.
    for (const auto& [when, heard] : presses) {
        SCOPED_TRACE(when);
        log.ids.clear();
        g.clock = when;
        g.click(g.cellX(2), g.cellY(3));
        // A click can produce other events too, so the log is reduced to the two kinds that tell a
        // single press from a double one.
        std::vector<int> pressIds;
        for (int id : log.ids)
            if (id == CellEvent::MOUSE_PRESSED || id == CellEvent::MOUSE_DOUBLE)
                pressIds.push_back(id);
        // A value of -1 stands for the press that moved the focus, after which the cell must have
        // heard no press at all.
        EXPECT_EQ(pressIds, heard < 0 ? std::vector<int>{} : std::vector<int>{heard});
        EXPECT_EQ(g.current(), Coordinate(3, 2));
    }
    g.grid.removeCellListener(&log);
}

// Covers moves made without editing. The focus stops at the borders instead of wrapping, so Tab on
// the last column stays there, and hidden columns are passed over. With no current cell the arrows
// and Enter do nothing, but End picks the top row. Tab, Tab, Shift-Tab from column 1 passes
// through 2 and 3 and ends on 2.
TEST(TableViewInput, KeySequencesMoveTheFocus) {
    struct Key {
        int code;
        int modifiers = 0;
    };
    struct Case {
        const char* name;
        std::optional<Coordinate> start;
        std::vector<Key> keys;
        std::optional<Coordinate> current;
        std::vector<int> hidden = {};
    };
    const int SHIFT = InputEvent::SHIFT_MASK;
    const int CTRL = InputEvent::CTRL_MASK;
    const std::vector<Case> cases = {
        {"Down", Coordinate(1, 1), {{KeyEvent::VK_DOWN}}, Coordinate(2, 1)},
        {"Down on the last row", Coordinate(ROWS, 1), {{KeyEvent::VK_DOWN}}, Coordinate(ROWS, 1)},
        {"Up", Coordinate(3, 2), {{KeyEvent::VK_UP}, {KeyEvent::VK_UP}}, Coordinate(1, 2)},
        {"Up on the first row", Coordinate(1, 2), {{KeyEvent::VK_UP}}, Coordinate(1, 2)},
        {"Right and Left",
         Coordinate(1, 1),
         {{KeyEvent::VK_RIGHT}, {KeyEvent::VK_RIGHT}, {KeyEvent::VK_LEFT}},
         Coordinate(1, 2)},
        {"Right on the last column",
         Coordinate(2, COLS),
         {{KeyEvent::VK_RIGHT}},
         Coordinate(2, COLS)},
        {"Right skips a hidden column",
         Coordinate(1, 2),
         {{KeyEvent::VK_RIGHT}},
         Coordinate(1, 4),
         {3}},
        {"Left skips a hidden column",
         Coordinate(1, 4),
         {{KeyEvent::VK_LEFT}},
         Coordinate(1, 2),
         {3}},
        {"Right before only hidden columns",
         Coordinate(1, 2),
         {{KeyEvent::VK_RIGHT}},
         Coordinate(1, 2),
         {3, 4}},
        {"Tab and Shift-Tab",
         Coordinate(1, 1),
         {{KeyEvent::VK_TAB}, {KeyEvent::VK_TAB}, {KeyEvent::VK_TAB, SHIFT}},
         Coordinate(1, 2)},
        {"Tab on the last column", Coordinate(1, COLS), {{KeyEvent::VK_TAB}}, Coordinate(1, COLS)},
        {"Enter goes down, Shift-Enter up",
         Coordinate(2, 2),
         {{KeyEvent::VK_ENTER}, {KeyEvent::VK_ENTER}, {KeyEvent::VK_ENTER, SHIFT}},
         Coordinate(3, 2)},
        {"Home and End in the row", Coordinate(3, 2), {{KeyEvent::VK_END}}, Coordinate(3, COLS)},
        {"Home", Coordinate(3, 3), {{KeyEvent::VK_HOME}}, Coordinate(3, 1)},
        {"Ctrl-Home", Coordinate(3, 3), {{KeyEvent::VK_HOME, CTRL}}, Coordinate(1, 1)},
        {"Ctrl-End", Coordinate(2, 2), {{KeyEvent::VK_END, CTRL}}, Coordinate(ROWS, COLS)},
        {"End with the last column hidden",
         Coordinate(2, 1),
         {{KeyEvent::VK_END}},
         Coordinate(2, COLS - 1),
         {COLS}},
        {"Home with the first column hidden",
         Coordinate(2, 3),
         {{KeyEvent::VK_HOME}},
         Coordinate(2, 2),
         {1}},
        {"arrows without a current cell",
         std::nullopt,
         {{KeyEvent::VK_DOWN}, {KeyEvent::VK_RIGHT}, {KeyEvent::VK_ENTER}},
         std::nullopt},
        {"End without a current cell acts on the top row",
         std::nullopt,
         {{KeyEvent::VK_END}},
         Coordinate(1, COLS)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g;
        // Columns are hidden before the start cell is chosen, so the keys meet the final layout.
        for (int h : c.hidden)
            g.grid.showColumn(h, false);
        // Cases without a start leave the new grid as it is, with no current cell.
        if (c.start)
            g.grid.setCurrentCell(c.start->row, c.start->col);
        for (const Key& k : c.keys)
            g.key(k.code, k.modifiers);
        EXPECT_EQ(g.current(), c.current);
    }
}

TEST(TableViewInput, EditingKeysReachTheSource) {
    struct Case {
        const char* name;
        std::function<void(Grid&)> keys;
        std::string value; // of cell (2, 2) afterwards
        Coordinate current;
    };
    const std::vector<Case> cases = {
        {"typing then Enter commits and stays",
         [](Grid& g) {
             // Typing on a cell that is current but not being edited replaces its text: 2,2
             // becomes ab, not 2,2ab.
             g.type("ab");
             g.key(KeyEvent::VK_ENTER);
         },
         "ab", Coordinate(2, 2)},
        {"a second Enter moves down",
         [](Grid& g) {
             g.type("ab");
             g.key(KeyEvent::VK_ENTER);
             // The first Enter ended the edit, so this one is a plain move. One key thus has two
             // meanings, depending on whether an edit is open.
             g.key(KeyEvent::VK_ENTER);
         },
         "ab", Coordinate(3, 2)},
        {"arrows move the caret while editing",
         [](Grid& g) {
             g.type("ab");
             // The caret goes between a and b, so the x typed next gives axb. Down does not leave
             // the cell either while the edit is open.
             g.key(KeyEvent::VK_LEFT);
             g.type("x");
             g.key(KeyEvent::VK_DOWN);
             g.key(KeyEvent::VK_ENTER);
         },
         "axb", Coordinate(2, 2)},
        {"Escape undoes the edit",
         [](Grid& g) {
             g.type("zz");
             g.key(KeyEvent::VK_ESCAPE);
         },
         "2,2", Coordinate(2, 2)},
        {"Escape after Enter keeps the committed value",
         [](Grid& g) {
             g.type("ok");
             g.key(KeyEvent::VK_ENTER);
             // The edit is already committed, so Escape finds nothing to undo.
             g.key(KeyEvent::VK_ESCAPE);
         },
         "ok", Coordinate(2, 2)},
        {"Tab leaves an edited cell with its value",
         [](Grid& g) {
             g.type("t");
             // Unlike Enter, Tab commits and moves on with a single key.
             g.key(KeyEvent::VK_TAB);
         },
         "t", Coordinate(2, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g;
        g.click(g.cellX(2), g.cellY(2));
        c.keys(g);
        EXPECT_EQ(g.text(2, 2), c.value);
        EXPECT_EQ(g.current(), c.current);
        // The neighbour must keep its text. This catches characters or a commit that land in the
        // wrong cell, above all after Tab has moved there.
        EXPECT_EQ(g.text(2, 3), "2,3");
    }
}

TEST(TableViewInput, ARefusedFocusChangeLeavesEverythingWhereItWas) {
    Grid g;
    CellLog log;
    g.grid.addCellListener(&log);
    // The starting cell is set while commits still work, because this move could be refused as
    // well.
    g.grid.setCurrentCell(2, 2);
    g.source.currentRows.clear();
    g.source.failCommit = true;
    // The ways of leaving a cell by call, mouse and key. Each has to ask the source first, and the
    // exception must end inside the grid, since nothing here would catch it.
    const std::vector<std::pair<const char*, Steps>> attempts = {
        {"setCurrentCell", [](Grid& x) { x.grid.setCurrentCell(4, 3); }},
        {"press on another cell", [](Grid& x) { x.click(x.cellX(3), x.cellY(4)); }},
        {"Down", [](Grid& x) { x.key(KeyEvent::VK_DOWN); }},
        {"Tab", [](Grid& x) { x.key(KeyEvent::VK_TAB); }},
        {"press on a row label", [](Grid& x) { x.click(10, x.cellY(4)); }},
    };
    for (const auto& [name, attempt] : attempts) {
        SCOPED_TRACE(name);
        log.ids.clear();
        attempt(g);
        EXPECT_EQ(g.current(), Coordinate(2, 2));
        // The source must not hear of a new row before the old cell has let go, or it and the grid
        // would disagree about the current record.
        EXPECT_TRUE(g.source.currentRows.empty());
        // A refused press must not reach the cell it was aimed at, although other events may be
        // heard.
        for (int id : log.ids)
            EXPECT_NE(id, CellEvent::MOUSE_PRESSED);
    }
    // The same move now succeeds, which shows that the refusals left nothing blocked. The last row
    // reported is 3 for the grid's row 4.
    g.source.failCommit = false;
    g.grid.setCurrentCell(4, 3);
    EXPECT_EQ(g.current(), Coordinate(4, 3));
    EXPECT_FALSE(g.source.currentRows.empty());
    EXPECT_EQ(g.source.currentRows.back(), 3);
    g.grid.removeCellListener(&log);
}

TEST(TableViewInput, PointerShapeOverEdgesAndRowLines) {
    Grid g;
    const int W = host::Cursor::W_RESIZE_CURSOR;
    const int N = host::Cursor::N_RESIZE_CURSOR;
    const int D = host::Cursor::DEFAULT_CURSOR;
    struct Case {
        int x, y, cursor;
    };
    // The line between rows 1 and 2. It can be dragged from the row headings but not from inside
    // the data, so the shape changes only in the headings.
    const int line = g.hh() + 2 + g.ch();
    const std::vector<Case> cases = {
        {HEADINGS + 2, g.headingY(), W},                // the row-heading edge
        {HEADINGS + WIDTH - 3, g.headingY(), W},        // between columns 1 and 2
        {HEADINGS + WIDTH / 2, g.headingY(), D},        // the middle of a heading
        {HEADINGS + COLS * WIDTH + 2, g.headingY(), W}, // right of the last column
        {10, line + 2, N},                              // a row line in the row headings
        {10, line + g.ch() / 2, D},                     // the middle of a row label
        {g.cellX(2), line, D},                          // a row line inside the data
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        g.mouse(MouseEvent::MOUSE_MOVED, c.x, c.y);
        EXPECT_EQ(g.grid.getCursor().getType(), c.cursor);
    }
    // The pointer is first put on an edge, so that a resize shape is there for the exit to reset.
    g.mouse(MouseEvent::MOUSE_MOVED, HEADINGS, g.headingY());
    g.mouse(MouseEvent::MOUSE_EXITED, -1, -1);
    EXPECT_EQ(g.grid.getCursor().getType(), D);
}

TEST(TableViewInput, FocusListenerWithoutACurrentCellDoesNothing) {
    Grid g;
    host::Panel aux;
    aux.setPreferredSize(host::Dimension(40, 20));
    TableView& grid = g.grid;
    grid.setCurrentCell(2, 2);
    // The control is tied to cell (2, 2), which has to be current for it to be registered this
    // way.
    grid.registerAuxControl(&aux, grid.getCurrentCell());
    grid.showAuxControl();
    // The control stays visible while its cell is no longer current. This is the state in which
    // the listener used to hide it has no cell to work on.
    grid.clearCurrentCell();
    // The focus events are made by hand and passed directly to the listener methods, so the
    // outcome does not depend on the window system.
    host::FocusEvent lost(&grid, host::FocusEvent::FOCUS_LOST);
    grid.focusLost(lost);
    EXPECT_TRUE(grid.isAuxVisible());
    host::FocusEvent gained(&grid, host::FocusEvent::FOCUS_GAINED);
    grid.focusGained(gained);
    EXPECT_EQ(g.current(), std::nullopt);
    grid.setCurrentCell(2, 2);
    // The same event now finds a current cell and hides the control, which shows that the call
    // above was skipped for want of a cell.
    grid.focusLost(lost);
    EXPECT_FALSE(grid.isAuxVisible());
    // The panel is declared after the grid and destroyed before it, so the grid has to forget it
    // first.
    grid.unregisterAuxControl(grid.getCurrentCell());
}

TEST(TableViewInput, InputWhileAnotherThreadRedraws) {
    Grid g(HEADINGS + 2 * WIDTH, 80); // scrollbars both ways
    // Together with the five original rows this makes 45, far more than fit into 80 pixels, so
    // that paging and scrolling have somewhere to go.
    for (int r = 0; r < 40; ++r)
        g.source.appendRow();
    g.grid.redrawAsync();
    std::atomic<bool> stop{false};
    std::atomic<int> redraws{0};
    std::atomic<int> inputs{0};
    // The drawer starts a frame, then waits for the next input step before the following one:
    // the draw lock is not fair, and a drawer that never lets go would starve the input side on
    // a slow (sanitized) build. Frames and input still overlap.
    std::thread drawer([&] {
        // No count of inputs equals -1, so the first wait ends at once and the drawer gets two
        // frames in before it depends on the input side.
        int seen = -1;
        while (!stop) {
            g.grid.redrawAsync();
            ++redraws;
            int now;
            // The wait also watches the stop flag. Without that, the drawer would hang when no
            // further input comes, and the join below would not return.
            while ((now = inputs.load()) == seen && !stop)
                std::this_thread::yield();
            seen = now;
        }
    });
    g.grid.setCurrentCell(1, 1);
    const int keys[] = {KeyEvent::VK_DOWN, KeyEvent::VK_RIGHT, KeyEvent::VK_PAGE_DOWN,
                        KeyEvent::VK_TAB,  KeyEvent::VK_UP,    KeyEvent::VK_PAGE_UP,
                        KeyEvent::VK_END,  KeyEvent::VK_HOME};
    for (int round = 0; round < 20; ++round) {
        for (int k : keys) {
            g.key(k);
            ++inputs;
        }
        g.click(g.cellX(1), g.cellY(1));
        ++inputs;
        g.press(HEADINGS + WIDTH, g.headingY());
        // The drag goes at most 4 pixels past the standard edge. The next round presses at the
        // standard edge again and, within 4 pixels, still takes hold of it.
        g.drag(HEADINGS + WIDTH + (round % 5), g.headingY());
        g.release(HEADINGS + WIDTH + (round % 5), g.headingY());
        ++inputs;
        g.grid.scrollDownTo(round);
        ++inputs;
    }
    // No events are pumped while the drawer runs: the screen updates it posts are carried out
    // once it has ended, so only the grid's own state is shared between the threads.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (redraws < 5 && std::chrono::steady_clock::now() < deadline) {
        // Raising the count is what releases the drawer from its wait, so the loop makes progress
        // without real input. The deadline keeps it from running forever if drawing is stuck.
        ++inputs; // a fast input side may be done before the drawer has drawn enough
        std::this_thread::yield();
    }
    EXPECT_GE(redraws.load(), 5);
    stop = true;
    // The drawer must have ended before the queued events are handled and the grid is examined.
    drawer.join();
    guitest::pumpEvents();
    EXPECT_TRUE(g.current().has_value());
    // The last round is 19, and 19 % 5 is 4. The edge follows the pointer, so the width is 54 and
    // not the sum of all the drags.
    EXPECT_EQ(g.grid.getColumnWidth(1), WIDTH + 4);
}

TEST(TableViewInput, ThroughTheHostRobot) {
    Grid g;
    host::Robot robot;
    // The real path: the window system's events reach the grid through its peer.
    robot.mouseClick(g.grid, g.cellX(3), g.cellY(2));
    EXPECT_EQ(g.current(), Coordinate(2, 3));
    robot.typeText(g.grid, "hi");
    // Enter commits and ends the edit, so the following Down moves to row 3 instead of being taken
    // by the editor.
    robot.keyType(g.grid, KeyEvent::VK_ENTER);
    EXPECT_EQ(g.text(2, 3), "hi");
    robot.keyType(g.grid, KeyEvent::VK_DOWN);
    EXPECT_EQ(g.current(), Coordinate(3, 3));
    // From 80 to 95 the edge moves 15 pixels, as with the events made by hand.
    robot.mouseDrag(g.grid, HEADINGS + WIDTH, g.headingY(), HEADINGS + WIDTH + 15, g.headingY());
    EXPECT_EQ(g.grid.getColumnWidth(1), WIDTH + 15);
}

TEST(TableViewInput, HeadingPressesGoToTheHeadingUnlessOnAnEdge) {
    // Notes for each event whether it was aimed at a column heading, because the id alone does not
    // tell a press on a heading from one on a cell.
    struct Heard : db::awt::event::CellListener {
        std::vector<std::pair<int, bool>> events; // (id, aimed at a column heading)
        void cellEventPerformed(CellEvent& e) override {
            events.emplace_back(e.getID(), e.isTargetColumnHeading());
        }
    };
    struct Case {
        const char* name;
        int x;
        bool heard; // a press reached a column heading
        int width1;
    };
    const std::vector<Case> cases = {
        {"middle of heading 2", HEADINGS + WIDTH + WIDTH / 2, true, WIDTH},
        {"on the edge after column 1", HEADINGS + WIDTH + 2, false, WIDTH},
        {"right of the last heading", HEADINGS + COLS * WIDTH + 20, false, WIDTH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g;
        for (int col = 1; col <= COLS; ++col) {
            g.grid.setHeading("H" + std::to_string(col), col, 5);
            // The heading is given a size of its own, so the width is set once more: the positions
            // in the table count on 50 pixels for each column.
            g.grid.setColumnSize(col, WIDTH);
        }
        Heard heard;
        g.grid.addCellListener(&heard);
        // The release comes after the check, so what was heard stems from the press alone. At 105
        // it hits the middle of heading 2, while at 82 it is 2 pixels from the edge of column 1
        // and is taken as the start of a resize.
        g.press(c.x, g.headingY());
        bool pressed = false;
        for (const auto& [id, heading] : heard.events)
            pressed = pressed || (id == CellEvent::MOUSE_PRESSED && heading);
        EXPECT_EQ(pressed, c.heard);
        g.release(c.x, g.headingY());
        // Even the press on the edge changes no width, since no drag followed.
        EXPECT_EQ(g.grid.getColumnWidth(1), c.width1);
        EXPECT_EQ(g.current(), std::nullopt);
        g.grid.removeCellListener(&heard);
    }
}

// Columns going away under the current cell: hidden, or gone with a smaller column count. The
// focus moves to the nearest shown column of the row as the keys move it; an edit in a hidden
// column is written there first, an edit in a column that no longer exists is dropped. What is
// typed afterwards lands in the new current cell, never in a column nobody sees.
TEST(TableViewInput, TheCurrentCellLeavesAColumnThatGoes) {
    struct Case {
        const char* name;
        int col;          // current column (row 2)
        std::string edit; // typed there and left pending
        Steps change;
        std::optional<Coordinate> current;
        std::vector<std::string> row; // row 2 of the source afterwards, every column
    };
    auto hide = [](std::vector<int> cols) {
        return [cols](Grid& g) {
            for (int c : cols)
                g.grid.showColumn(c, false);
        };
    };
    auto shrink = [](int n) { return [n](Grid& g) { g.grid.createColumns(n); }; };
    const std::vector<std::string> untouched = {"2,1", "2,2", "2,3", "2,4"};
    const std::vector<Case> cases = {
        {"hidden: to the next column right", 2, "", hide({2}), Coordinate(2, 3), untouched},
        {"hidden with an edit: written first",
         2,
         "ab",
         hide({2}),
         Coordinate(2, 3),
         {"2,1", "ab", "2,3", "2,4"}},
        {"hidden, next one right hidden too", 2, "", hide({3, 2}), Coordinate(2, 4), untouched},
        {"hidden last column: to the left", 4, "", hide({4}), Coordinate(2, 3), untouched},
        {"hiding another column keeps it", 2, "", hide({3}), Coordinate(2, 2), untouched},
        {"every column hidden: none", 2, "", hide({1, 3, 4, 2}), std::nullopt, untouched},
        {"fewer columns: to the last that stays", 4, "", shrink(2), Coordinate(2, 2), untouched},
        {"fewer columns with an edit: dropped", 4, "zz", shrink(2), Coordinate(2, 2), untouched},
        {"no columns: none, edit dropped", 3, "zz", shrink(0), std::nullopt, untouched},
        {"fewer columns, the one that stays was hidden", 4, "",
         [](Grid& g) {
             g.grid.showColumn(2, false);
             g.grid.createColumns(2);
         },
         Coordinate(2, 2), untouched},
        {"its column stays", 2, "", shrink(3), Coordinate(2, 2), untouched},
        {"hidden, but the source refuses every commit: none, edit dropped", 2, "zz",
         [](Grid& g) {
             g.source.failCommit = true;
             g.grid.showColumn(2, false);
             g.source.failCommit = false;
         },
         std::nullopt, untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g;
        g.click(g.cellX(c.col), g.cellY(2));
        ASSERT_EQ(g.current(), Coordinate(2, c.col));
        g.type(c.edit);
        c.change(g);
        EXPECT_EQ(g.current(), c.current);
        for (int col = 1; col <= COLS; ++col)
            EXPECT_EQ(g.text(2, col), c.row[std::size_t(col - 1)]) << "column " << col;

        // Typing goes to the current cell's own column, or nowhere without one.
        for (int col = 1; col <= g.grid.cols(); ++col)
            g.grid.setColumnSize(col, WIDTH);
        g.type("q");
        g.key(KeyEvent::VK_ENTER);
        for (int col = 1; col <= COLS; ++col) {
            const bool target = c.current && c.current->col == col;
            EXPECT_EQ(g.text(2, col), target ? "q" : c.row[std::size_t(col - 1)])
                << "column " << col << " after typing";
        }
    }
}
