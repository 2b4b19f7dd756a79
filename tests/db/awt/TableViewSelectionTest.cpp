// SPDX-License-Identifier: MIT
// TableView selection: rows, columns, cells, ranges, toggles and the selection base as a table of
// operations and answers; the bit layout across a change of column count; toggles covering the
// grid's rows; and the highlight colours in the image.
#include "TableViewTestSupport.h"
#include "db/awt/TableView.h"
#include "support/GuiTest.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace formwork;

using db::awt::Coordinate;
using db::awt::TableView;
using db::awt::test::at;
using db::awt::test::GridOnScreen;
using db::awt::test::ProbeView;
using db::awt::test::redrawAndGrab;
using db::awt::test::standardHeight;
using host::Color;

namespace {

// Rows and columns 1-based, as the selection operations take them.
struct Answers {
    std::vector<int> rows;
    std::vector<int> cols;
    std::vector<Coordinate> cells;
    bool view = false;
    bool base = false;
    bool range = false;
};

// Checks one grid against one set of answers from both directions: the lists the grid returns,
// then the yes-or-no questions for each row, cell and column. Walking the whole grid means a
// position missing from the lists must answer false, so a stray selection is noticed as well as a
// lost one.
void expectAnswers(TableView& g, const Answers& a, const std::string& name) {
    SCOPED_TRACE(name);
    EXPECT_EQ(g.getSelectedRows(), a.rows);
    EXPECT_EQ(g.getSelectedCols(), a.cols);
    EXPECT_EQ(g.getSelectedCells(), a.cells);
    EXPECT_EQ(g.isViewSelected(), a.view);
    EXPECT_EQ(g.isSelectionBaseSet(), a.base);
    EXPECT_EQ(g.isRangeSelected(), a.range);
    // With no row selected the answer is -1. Otherwise it is the front of the expected list, so
    // the lists in the cases must start with the lowest row.
    EXPECT_EQ(g.getFirstSelectedRow(), a.rows.empty() ? -1 : a.rows.front());
    for (int r = 1; r <= g.rows(); ++r) {
        bool row = std::find(a.rows.begin(), a.rows.end(), r) != a.rows.end();
        // The two row questions are held to the same answer. A row counts as selected only if the
        // expected list names it; cells selected singly in that row do not make it so, as in the
        // "single cells" case.
        EXPECT_EQ(g.isRowSelected(r), row) << "row " << r;
        EXPECT_EQ(g.isRowSet(r), row) << "row " << r;
        for (int c = 1; c <= g.cols(); ++c) {
            bool cell =
                std::find(a.cells.begin(), a.cells.end(), Coordinate(r, c)) != a.cells.end();
            EXPECT_EQ(g.isCellSelected(r, c), cell) << "cell " << r << "," << c;
        }
    }
    for (int c = 1; c <= g.cols(); ++c) {
        bool col = std::find(a.cols.begin(), a.cols.end(), c) != a.cols.end();
        EXPECT_EQ(g.isColumnSelected(c), col) << "column " << c;
    }
}

// Lists the cells of whole rows in row order, then by column. The comparison is between vectors,
// so the order matters as much as the content: rowCells({2}, 3) is (2,1), (2,2), (2,3).
std::vector<Coordinate> rowCells(std::initializer_list<int> rows, int cols) {
    std::vector<Coordinate> out;
    for (int r : rows)
        for (int c = 1; c <= cols; ++c)
            out.emplace_back(r, c);
    return out;
}

// Lists one column's cells from the top row down, the order in which the grid is expected to
// report them.
std::vector<Coordinate> columnCells(int col, int rows) {
    std::vector<Coordinate> out;
    for (int r = 1; r <= rows; ++r)
        out.emplace_back(r, col);
    return out;
}

} // namespace

TEST(TableViewSelection, OperationsAndTheirAnswers) {
    struct Case {
        const char* name;
        std::function<void(TableView&)> op;
        Answers answers;
    };
    // Answers are filled by position: rows, columns, cells, view, base, range. What a case leaves
    // out keeps its default, so {} expects an empty selection with neither base nor range set.
    const std::vector<Case> cases = {
        {"nothing selected", [](TableView&) {}, {}},
        {"a row with all its cells",
         [](TableView& t) { t.setRow(2, true); },
         {{2}, {}, rowCells({2}, 3)}},
        {"a cell of a selected row cannot be toggled",
         [](TableView& t) {
             t.setRow(2, true);
             // Cell (2,1) is already covered by its row, so the toggle must change nothing and all
             // three cells of row 2 stay selected.
             t.toggleCell(2, 1);
         },
         {{2}, {}, rowCells({2}, 3)}},
        {"single cells",
         [](TableView& t) {
             t.toggleCell(1, 3);
             t.toggleCell(4, 2);
             t.toggleCell(4, 1);
             // The second toggle of (4,1) undoes the first, which leaves (1,3) and (4,2).
             t.toggleCell(4, 1);
         },
         {{}, {}, {{1, 3}, {4, 2}}}},
        {"toggled rows",
         [](TableView& t) {
             t.toggleRow(1);
             t.toggleRow(3);
             t.toggleRow(1);
         },
         {{3}, {}, rowCells({3}, 3)}},
        {"a column, on the grid's rows",
         [](TableView& t) { t.toggleCol(2); },
         {{}, {2}, columnCells(2, 5)}},
        {"a column toggled twice",
         [](TableView& t) {
             t.toggleCol(2);
             t.toggleCol(2);
         },
         {}},
        {"everything",
         [](TableView& t) { t.toggleAll(); },
         {{1, 2, 3, 4, 5}, {1, 2, 3}, rowCells({1, 2, 3, 4, 5}, 3), true}},
        {"everything twice",
         [](TableView& t) {
             t.toggleAll();
             t.toggleAll();
         },
         {}},
        {"a row range",
         [](TableView& t) { t.selectRange(1, 0, 3, 0); },
         {{1, 2, 3}, {}, rowCells({1, 2, 3}, 3), false, true, true}},
        {"a row range pulled back keeps its base",
         [](TableView& t) {
             t.selectRange(1, 0, 3, 0);
             // The two-argument form moves the far end and leaves the base at row 1. The range 1
             // to 3 shrinks to 1 to 2, so row 3 must be deselected again.
             t.selectRange(2, 0);
         },
         {{1, 2}, {}, rowCells({1, 2}, 3), false, true, true}},
        {"a range extended from a base alone",
         [](TableView& t) {
             t.setSelectionBase(4, 0);
             // The new end lies above the base. The range then runs from 2 to 4, and the rows are
             // still reported in ascending order.
             t.selectRange(2, 0);
         },
         {{2, 3, 4}, {}, rowCells({2, 3, 4}, 3), false, true, true}},
        {"a cell range records its ends and sets no bits",
         [](TableView& t) { t.selectRange(1, 1, 3, 2); },
         {{}, {}, {}, false, true, true}},
        {"a cleared range",
         [](TableView& t) {
             t.selectRange(2, 0, 4, 0);
             // Clearing the range takes the selection base with it, since the expected answers
             // have both flags false.
             t.clearRangeSelection();
         },
         {}},
        {"clearing everything",
         [](TableView& t) {
             t.setRow(1, true);
             t.toggleCol(3);
             t.setSelectionBase(1, 0);
             // A row, a column and a base are set beforehand because one call has to remove all
             // three.
             t.clearAllSelections();
         },
         {}},
        {"clearing after a toggled cell only",
         [](TableView& t) {
             t.toggleCell(2, 2);
             t.clearAllSelections();
         },
         {}},
    };
    for (const Case& c : cases) {
        // A fresh grid of 5 rows and 3 columns keeps one case's selection out of the next. In this
        // constructor the first argument, a std::int64_t, is the number of rows; in the form that
        // takes a plain int and a colour it is the number of columns.
        ProbeView grid(std::int64_t(5), 3);
        c.op(grid);
        expectAnswers(grid, c.answers, c.name);
    }
}

TEST(TableViewSelection, BitLayoutAndCoverage) {
    ProbeView grid(std::int64_t(3), 3);
    EXPECT_EQ(grid.tx4Sxn(2), 8); // row 2 is bits 8 to 11 on a 3-column grid
    // A row takes one bit more than there are columns, here 3 + 1 = 4. Row 2 therefore starts at 2
    // * 4 = 8, and its column 3 is at 8 + 3 = 11.
    EXPECT_EQ(grid.tx4Sxn(2, 3), 11);
    EXPECT_EQ(grid.sxnRows(3), 16); // 64 bits of capacity in rows of 4

    // A grid with more rows than the bit set's first capacity holds: every row is covered.
    ProbeView tall(std::int64_t(200), 2);
    // With 2 columns a row takes 3 bits, so cell (200, 2) is bit 200 * 3 + 2 = 602, far beyond 64
    // bits. Selecting it works only if the bit set grows.
    tall.toggleAll();
    EXPECT_TRUE(tall.isCellSelected(200, 2));
    EXPECT_EQ(tall.getSelectedRows().size(), 200u);
    // This empties the selection first. Toggling column 1 on a fully selected grid would switch
    // the column off instead of on.
    tall.toggleAll();
    tall.toggleCol(1);
    EXPECT_TRUE(tall.isCellSelected(200, 1));
    EXPECT_FALSE(tall.isCellSelected(200, 2));
    EXPECT_EQ(tall.getSelectedCols(), std::vector<int>{1});
}

TEST(TableViewSelection, SurvivesAChangeOfColumnCount) {
    ProbeView grid(std::int64_t(4), 3);
    grid.setRow(2, true);
    grid.toggleCell(3, 1);
    grid.toggleCell(4, 3);
    grid.toggleCol(2);
    // Going from 3 to 5 columns widens a row from 4 bits to 6, so the set bits have to move. Cell
    // (4,3) goes from 4 * 4 + 3 = 19 to 4 * 6 + 3 = 27; left in place, bit 19 would be read as
    // cell (3,1).
    grid.createColumns(5);
    EXPECT_EQ(grid.getSelectedRows(), std::vector<int>{2});
    EXPECT_TRUE(grid.isCellSelected(3, 1));
    EXPECT_TRUE(grid.isCellSelected(4, 3));
    // Column 4 is new, so it must come up unselected even beside a selected cell.
    EXPECT_FALSE(grid.isCellSelected(4, 4));
    EXPECT_EQ(grid.getSelectedCols(), std::vector<int>{2});
    grid.createColumns(2); // what lay in columns that went is dropped
    // Row 2 still counts as a selected row although its cell in column 2 is off. The row's own
    // state is therefore not worked out from its cells.
    EXPECT_EQ(grid.getSelectedRows(), std::vector<int>{2});
    EXPECT_TRUE(grid.isCellSelected(3, 1));
    // Column 2's toggle flipped row 2's cell in that column off.
    EXPECT_EQ(grid.getSelectedCells(),
              (std::vector<Coordinate>{{1, 2}, {2, 1}, {3, 1}, {3, 2}, {4, 2}}));
}

TEST(TableViewSelection, SelectedCellsAreDrawnHighlighted) {
    ProbeView grid(std::int64_t(4), 3);
    for (int c = 1; c <= 3; ++c)
        grid.setColumnSize(c, 60);
    GridOnScreen screen(grid, 300, 150);
    const int h = standardHeight();
    // Gives the y of a row's top edge for a 0-based row: one heading height and 2 pixels, then one
    // cell height per row. rowY(1) is therefore row 2.
    auto rowY = [&](int row) { return h + 2 + row * h; };
    grid.setRow(2, true);
    grid.toggleCol(3);
    auto image = guitest::grab(grid);
    ASSERT_TRUE(image);
    // The row labels are 30 pixels wide and the columns 60, so column 1 starts at about x = 30,
    // column 2 at 90 and column 3 at 150. That places x = 80, 145 and 200 in columns 1, 2 and 3.
    EXPECT_EQ(at(*image, 80, rowY(1) + 17), Color::blue);  // row 2, column 1
    EXPECT_EQ(at(*image, 25, rowY(1) + 10), Color::blue);  // its row label
    EXPECT_EQ(at(*image, 80, rowY(0) + 17), Color::white); // row 1, column 1
    EXPECT_EQ(at(*image, 200, rowY(3) + 17), Color::blue); // column 3, row 4
    EXPECT_EQ(at(*image, 205, 3), Color::blue);            // column 3's heading
    EXPECT_EQ(at(*image, 145, 3), Color::lightGray);       // column 2's heading
    grid.clearAllSelections();
    // The image is grabbed again after clearing, to show that the highlight leaves the drawing and
    // not just the selection state. The two points checked are ones that were blue before.
    auto cleared = guitest::grab(grid);
    EXPECT_EQ(at(*cleared, 80, rowY(1) + 17), Color::white);
    EXPECT_EQ(at(*cleared, 200, rowY(3) + 17), Color::white);
}
