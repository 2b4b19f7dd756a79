// SPDX-License-Identifier: MIT
// TableView core: construction over the in-memory and a given data source, re-binding, columns,
// locked and hidden columns, headings and row labels, cells, rows and data, search, and the
// per-cell style resolution.
#include "db/awt/TableView.h"

#include "TableViewTestSupport.h"
#include "db/awt/BasicCell.h"
#include "db/awt/ButtonCell.h"
#include "db/awt/CellHints.h"
#include "db/awt/DataNotAvailable.h"
#include "db/awt/DataSource.h"
#include "db/awt/DefaultDataSource.h"
#include "db/awt/ImageStringData.h"
#include "db/awt/TypeNotSupported.h"
#include "host/Frame.h"
#include "host/Panel.h"
#include "rt/Exception.h"
#include "support/GuiTest.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace formwork;

using db::awt::ButtonCell;
using db::awt::CellHints;
using db::awt::Coordinate;
using db::awt::DataSource;
using db::awt::DefaultDataSource;
using db::awt::ImageStringData;
using db::awt::TableCell;
using db::awt::TableView;
using db::awt::test::GridOnScreen;
using db::awt::test::ProbeView;
using db::awt::test::standardHeight;
using host::Color;

namespace {

// The unit in which the expected column widths are given. Measuring it with the standard font
// keeps the expected numbers right on systems whose fonts have other metrics.
int widthOfW() {
    return host::FontMetrics(CellHints::stdFont()).stringWidth("W");
}

// Writes a text into each position that names it by 0-based row and column. Cell (4,3) of a grid,
// counted from 1, therefore reads "r3c2". The source takes over ownership of the data objects.
void fill(DataSource& ds, int rows, int cols) {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            ds.setData(r, c,
                       std::make_unique<ImageStringData>(&ds, "r" + std::to_string(r) + "c" +
                                                                  std::to_string(c)));
}

// A source that describes its own columns, as a database source does.
struct MetaSource : DefaultDataSource {
    // With fail set, the description throws before any column is made.
    explicit MetaSource(int columns, bool fail = false)
        : DefaultDataSource(nullptr), columns(columns), fail(fail) {}
    // The grid asks a source for its columns when this is true; a plain DefaultDataSource leaves a
    // new grid with none.
    bool supportsMeta() override { return true; }
    void setupTableView(db::awt::TableViewHost& host) override {
        if (fail)
            throw db::awt::TypeNotSupported("no columns here");
        // The cast to a reference throws std::bad_cast if the host is not a TableView, so this
        // source works with a real grid only.
        auto& grid = dynamic_cast<TableView&>(host);
        grid.createColumns(columns);
        for (int c = 1; c <= columns; ++c)
            grid.setHeading("M" + std::to_string(c), c, 4);
    }
    int columns;
    bool fail;
};

// A source that only marks deleted rows, as the database sources do until they save.
struct MarkingSource : DefaultDataSource {
    MarkingSource() : DefaultDataSource(nullptr) {}
    // Keeps the 0-based number and does not call the base class, so the row stays in the source
    // and the row count does not change. A second deletion replaces the first mark.
    void deleteRow(int row) override { marked = row; }
    int rowState(int row) override { return row == marked ? DELETED_ROW : CLEAN_ROW; }
    // Matches no row, so all rows are clean until one is deleted.
    int marked = -1;
};

} // namespace

// ---- Construction ----

TEST(TableViewConstruction, RowsAndColumnsMakeNumberedRowsAndHeadings) {
    ProbeView grid(std::int64_t(3), 2);
    EXPECT_EQ(grid.rows(), 3);
    EXPECT_EQ(grid.cols(), 2);
    EXPECT_EQ(grid.getHeading(1), "Column:1");
    EXPECT_EQ(grid.getHeading(2), "Column:2");
    // Both columns get a width of ten letters W, whatever the length of their heading.
    EXPECT_EQ(grid.getColumnSize(1), 10 * widthOfW());
    EXPECT_EQ(grid.getColumnSize(2), 10 * widthOfW());
    EXPECT_EQ(grid.getPreferredRowCount(), 3);
    EXPECT_EQ(grid.getRowLabelHeadingStyle(), TableView::AUTONUMBER);
    // rowLabel takes a 0-based row while the numbering starts at 1, so row 2 is labelled "3".
    EXPECT_EQ(grid.rowLabel(0), "1");
    EXPECT_EQ(grid.rowLabel(2), "3");
    EXPECT_EQ(grid.getCellText(2, 1), ""); // empty cells read through the source's default
    EXPECT_EQ(grid.getCellHeight(), standardHeight());
    EXPECT_EQ(grid.getHeadingHeight(), standardHeight());
    EXPECT_EQ(grid.getRowHeadingWidth(), 30);
    // Preferred size: the columns and row headings, (preferred rows + 1) rows high.
    EXPECT_EQ(grid.getPreferredSize(), host::Dimension(20 * widthOfW() + 30, 4 * standardHeight()));
}

TEST(TableViewConstruction, ColumnsAndBackgroundMakeBareColumns) {
    ProbeView grid(2, Color::blue);
    EXPECT_EQ(grid.cols(), 2);
    // Columns made this way have neither width nor heading; the application supplies both.
    EXPECT_EQ(grid.getColumnSize(1), 0);
    EXPECT_EQ(grid.getColumnSize(2), 0);
    EXPECT_EQ(grid.getHeading(1), "");
    EXPECT_EQ(grid.rows(), 0);
    EXPECT_EQ(grid.getBackground(), Color::blue);
    EXPECT_NE(grid.getEventHandler(), nullptr); // the default handler
    EXPECT_EQ(grid.getRowLabelHeadingStyle(), TableView::BLANK);
}

TEST(TableViewConstruction, OverASourceTakesItsColumnsWhenItDescribesThem) {
    MetaSource meta(3);
    // The source is filled before the grid is built over it, and the grid then reports the
    // source's 4 rows as its own.
    fill(meta, 4, 3);
    ProbeView grid(&meta);
    EXPECT_EQ(meta.getView(), &grid);
    EXPECT_EQ(grid.getDataSource(), &meta);
    EXPECT_EQ(grid.cols(), 3);
    EXPECT_EQ(grid.getHeading(3), "M3");
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.getCellText(4, 3), "r3c2");

    DefaultDataSource plain(nullptr);
    fill(plain, 2, 2);
    ProbeView bare(&plain);
    // Cell text can be read although the grid has no columns, because the lookup goes to the
    // source by position.
    EXPECT_EQ(bare.cols(), 0); // the application makes the columns
    EXPECT_EQ(bare.getCellText(2, 2), "r1c1");

    // A failing description does not stop the construction: the grid prints the failure and stays
    // bound to the source without columns. The output is captured to check that it was reported.
    testing::internal::CaptureStdout();
    MetaSource failing(3, true);
    ProbeView kept(&failing);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(kept.getDataSource(), &failing);
    EXPECT_EQ(kept.cols(), 0);
    EXPECT_NE(printed.find("no columns here"), std::string::npos);
}

TEST(TableViewConstruction, RebindingKeepsTheOldSourcesRowsAndFitsLockedColumns) {
    // Declared before the grid so that they are destroyed after it; the grid refers to both in
    // turn.
    MetaSource wide(5), narrow(2);
    fill(wide, 3, 5);
    fill(narrow, 2, 2);
    ProbeView grid(&wide);
    grid.setLockedColumn(4);
    GridOnScreen screen(grid, 200, 120);
    grid.setDataSource(&narrow);
    EXPECT_EQ(grid.cols(), 2);
    // Four columns were locked and the new source has two, so the lock is cut back to 2. The first
    // scrolling column is the one after the locked ones, 3, which here lies past the last column.
    EXPECT_EQ(grid.getLockedColumn(), 2);
    EXPECT_EQ(grid.m_leftCol, 3);
    EXPECT_EQ(wide.rows(), 3); // a replaced source is not wiped
    EXPECT_EQ(wide.toString(2, 4), "r2c4");
    EXPECT_EQ(narrow.getView(), &grid);
    // With all columns locked there is nothing left to scroll. The drawing must cope with that and
    // report no failure on standard output.
    testing::internal::CaptureStdout();
    grid.redrawAsync();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_TRUE(grid.image());

    grid.setDataSource(&wide, 7); // the two-argument form numbers the rows from `first`
    EXPECT_EQ(grid.cols(), 5);
    EXPECT_EQ(grid.getFirstAutoNumber(), 7);
    EXPECT_EQ(grid.rowLabel(0), "7");
}

TEST(TableViewConstruction, FrameIsTheEnclosingFrameOrNone) {
    ProbeView grid(std::int64_t(1), 1);
    EXPECT_EQ(grid.frame(), nullptr);
    host::Frame frame("f");
    host::Panel panel;
    frame.add(&panel);
    panel.add(&grid);
    // The frame is found through the panel in between, so the search goes up the chain of parents
    // and does not stop at the direct one.
    EXPECT_EQ(grid.frame(), &frame);
    // The containers hold plain pointers to their children, and the panel is destroyed before the
    // frame that holds it. Taking the tree apart first leaves no pointer to a destroyed component.
    panel.remove(&grid);
    frame.remove(&panel);
}

// ---- Columns ----

TEST(TableViewColumns, SizingHidingAndFillingTheLastColumn) {
    ProbeView grid(3, Color::white);
    for (int c = 1; c <= 3; ++c)
        grid.setColumnSize(c, 50);
    grid.setColumnSize(2, 80);
    // Holds the running right edges, beginning with 0: 50, then 50 + 80 = 130, then 130 + 50 =
    // 180. A column's width is the difference of two neighbouring entries, so widening column 2
    // has to shift the edge of column 3 to keep its width.
    EXPECT_EQ(grid.m_splitters, (std::vector<int>{0, 50, 130, 180}));
    EXPECT_EQ(grid.getColumnSize(2), 80);
    EXPECT_EQ(grid.getColumnSize(3), 50);

    grid.showColumn(2, false);
    EXPECT_FALSE(grid.isColumnVisible(2));
    EXPECT_EQ(grid.getColumnSize(2), 80);                   // a hidden column keeps its width
    EXPECT_EQ(grid.getPreferredSize().width, 30 + 50 + 50); // ... but takes no room
    grid.showColumn(2, true);
    EXPECT_EQ(grid.getPreferredSize().width, 30 + 180);

    grid.setSize(400, 100);
    grid.setFillLastColumn(true);
    // The last column reaches from its left edge at 130 to the view's width: 400 - 130 + 1 = 271.
    // The 30 pixels of the row headings are not subtracted.
    EXPECT_EQ(grid.getColumnSize(3), 400 - 130 + 1);
    EXPECT_EQ(grid.getColumnSize(2), 80);
}

TEST(TableViewColumns, LockedColumnStaysInsideTheColumnRange) {
    ProbeView grid(3, Color::white);
    grid.setLockedColumn(2);
    EXPECT_EQ(grid.getLockedColumn(), 2);
    EXPECT_TRUE(grid.isColumnLocked(2));
    EXPECT_FALSE(grid.isColumnLocked(3));
    grid.setLockedColumn(0);
    // Zero means that no column is locked and is kept as -1.
    EXPECT_EQ(grid.m_lockedColumn, -1);
    EXPECT_FALSE(grid.isColumnLocked(1));

    grid.setLockedColumn(9);
    // A number past the last column is cut back to the last one instead of being refused.
    EXPECT_EQ(grid.getLockedColumn(), 3);
    grid.createColumns(1);
    // The lock follows when columns are taken away, from 3 down to 1. The first scrolling column
    // becomes 2, one past the only column there is.
    EXPECT_EQ(grid.getLockedColumn(), 1);
    EXPECT_EQ(grid.m_leftCol, 2);
    grid.setColumnSize(1, 40);
    GridOnScreen screen(grid, 120, 80);
    testing::internal::CaptureStdout();
    grid.redrawAsync();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(grid.image());
}

// ---- Headings, row labels and heights ----

TEST(TableViewHeadings, HeightsLabelStylesAndAlignment) {
    ProbeView grid(std::int64_t(6), 1);
    grid.setCellHeight(3);
    // A height of 3 is too small for the text, so the standard height is used; a larger value such
    // as 40 is taken as it is.
    EXPECT_EQ(grid.getCellHeight(), standardHeight());
    grid.setCellHeight(40);
    EXPECT_EQ(grid.getCellHeight(), 40);

    struct Case {
        // A pointer to the member function lets one table drive two setters with the same
        // signature.
        void (TableView::*set)(int);
        int value;
        const char* message;
    };
    for (const Case& c :
         {Case{&TableView::setRowLabelHeadingStyle, 3, "Illegal heading label style"},
          Case{&TableView::setRowLabelHeadingStyle, -1, "Illegal heading label style"},
          Case{&TableView::setRowHeadingAlignment, -1, "Illegal alignment style"},
          Case{&TableView::setRowHeadingAlignment, 3, "Illegal alignment style"}}) {
        try {
            (grid.*c.set)(c.value);
            ADD_FAILURE() << "no failure for " << c.value;
        } catch (const rt::IllegalArgumentException& e) {
            EXPECT_EQ(e.getMessage(), c.message);
        }
    }
    // The refused values above must leave the style that the constructor chose.
    EXPECT_EQ(grid.getRowLabelHeadingStyle(), TableView::AUTONUMBER);
    grid.setRowHeadingAlignment(TableView::RIGHT);
    EXPECT_EQ(grid.getRowHeadingAlignment(), TableView::RIGHT);

    // Starts the labels at 5, so the 0-based row 3 is labelled 5 + 3 = 8. The call also turns the
    // row headings on.
    grid.setupAutonumbering(5);
    EXPECT_EQ(grid.getFirstAutoNumber(), 5);
    EXPECT_TRUE(grid.isUsingRowHeadings());
    EXPECT_EQ(grid.rowLabel(0), "5");
    EXPECT_EQ(grid.rowLabel(3), "8");
    // Blank labels are blank, not the last number drawn.
    grid.setRowLabelHeadingStyle(TableView::BLANK);
    EXPECT_EQ(grid.rowLabel(3), "");
    EXPECT_EQ(grid.rowLabel(0), "");
}

// ---- Cells ----

TEST(TableViewCells, PrototypesUniqueCellsAndTheCurrentCell) {
    ProbeView grid(std::int64_t(4), 2);
    auto button = std::make_shared<ButtonCell>(&grid, grid.getDataSource());
    grid.setColDefaultCell(2, button);
    EXPECT_EQ(grid.getColDefaultCell(2), button.get());
    // Positions are 0-based here, so column 1 is the second column, the one that was given the
    // button. The prototype itself is returned.
    EXPECT_EQ(grid.getDefaultCell(1, 1), button.get());
    EXPECT_EQ(button->getCoordinates(), Coordinate(1, 1)); // moved to the position it serves
    // The first column has no prototype of its own and falls back to the grid's. That cell too is
    // moved to the position asked for, so its coordinates hold only until it serves another
    // position.
    TableCell* plain = grid.getDefaultCell(3, 0);
    EXPECT_NE(plain, button.get());
    EXPECT_EQ(plain->getCoordinates(), Coordinate(3, 0));

    // A position without a unique cell gives a fresh copy marked as default; it is not stored.
    std::shared_ptr<TableCell> copy = grid.getUniqueCell(2, 0);
    EXPECT_NE(copy.get(), plain);
    // getCell falls back to the shared prototype, the same object that served (3,0) a moment ago.
    EXPECT_EQ(grid.getCell(2, 0), plain);

    db::awt::BasicCell unique(&grid, grid.getDataSource());
    unique.setCoordinates(Coordinate(2, 1));
    // The position comes from the cell's own coordinates, which must be set beforehand. (2,1) is
    // 0-based and is read back below as row 3, column 2.
    grid.addCell(unique, "own");
    TableCell* stored = grid.getCell(2, 1);
    EXPECT_NE(stored, &unique); // a copy is stored
    EXPECT_EQ(grid.getUniqueCell(2, 1).get(), stored);
    EXPECT_EQ(grid.getCellText(3, 2), "own");

    grid.setCurrentCell(1, 1);
    TableCell* current = grid.getCurrentCell();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(grid.getCurrentCellCoordinates(), Coordinate(1, 1));
    // setCurrentCell counts from 1, so this is the same position, and the lookup gives the current
    // cell itself.
    EXPECT_EQ(grid.getCell(0, 0), current);
    // The capture is taken before the current cell is replaced, so that the check further down
    // shows it surviving the exchange.
    grid.setCapture();
    grid.addCellFromDefault(current); // the cell now keeps state of its own
    TableCell* kept = grid.getCurrentCell();
    // A stored cell has taken the place of the former current cell, which is compared here by
    // address alone.
    EXPECT_NE(kept, current);
    EXPECT_EQ(grid.getUniqueCell(0, 0).get(), kept);
    EXPECT_TRUE(grid.cellHasCapture());
    grid.clearCurrentCell();
    EXPECT_EQ(grid.getCurrentCell(), nullptr);
    // Without a current cell the coordinates come back empty.
    EXPECT_FALSE(grid.getCurrentCellCoordinates());

    // A capture cell that is replaced is not left behind: a heading gives the capture up, a
    // unique cell stays alive while it holds it.
    auto heading = std::make_shared<ButtonCell>(1, 1);
    grid.setHeading(heading, "A", 1, 4);
    grid.setCapture(heading.get());
    EXPECT_TRUE(grid.captureByHeading());
    grid.setHeading("B", 1, 4);
    EXPECT_FALSE(grid.cellHasCapture());
    grid.setCapture(stored);
    grid.addCell(unique, "again"); // replaces the stored cell at (2, 1)
    EXPECT_TRUE(grid.cellHasCapture());
    EXPECT_EQ(grid.getCellText(3, 2), "again");
    // Ends the capture, which was what kept the replaced cell alive.
    grid.lostCapture();
}

TEST(TableViewCells, StoreAndRowValidity) {
    ProbeView grid(std::int64_t(2), 2);
    TableCell* cell = grid.getDefaultCell(1, 1);
    // Asks whether a store exists. getStore throws for a cell without one, so this is the way to
    // find out beforehand.
    EXPECT_FALSE(grid.isStored(*cell));
    try {
        grid.getStore(*cell);
        ADD_FAILURE() << "no failure";
    } catch (const rt::NullPointerException& e) {
        EXPECT_EQ(e.getMessage(), "No object store for cell row=1 col=1");
    }
    rt::Object thing;
    grid.setStore(*cell, &thing);
    // The cell is asked for again, and the grid gives back the same object and not a copy.
    EXPECT_EQ(grid.getStore(*grid.getDefaultCell(1, 1)), &thing);

    EXPECT_FALSE(grid.validRow(-1));
    // Rows are 0-based here: with two rows, 0 and 1 are valid and 2 is the first one outside. The
    // columns follow the same rule.
    EXPECT_TRUE(grid.validRow(1));
    EXPECT_FALSE(grid.validRow(2));
    EXPECT_TRUE(grid.validCol(1));
    EXPECT_FALSE(grid.validCol(2));
}

// ---- Rows and data ----

TEST(TableViewRows, DeletingMovesTheCurrentCellOnlyWhenTheRowLeaves) {
    ProbeView grid(std::int64_t(5), 2);
    grid.addTextCell(4, 2, "below");
    ButtonCell button(&grid, grid.getDataSource());
    // These coordinates are 0-based, while setCurrentCell and deleteRow count from 1. Row 4 here
    // is the fifth row, one below the current cell.
    button.setCoordinates(Coordinate(4, 0));
    grid.addCell(button, "five"); // a cell with state of its own in row 5
    grid.setCurrentCell(4, 2);
    // Deleting row 2 moves rows 4 and 5 up to 3 and 4. The text, the cell with its own state and
    // the current cell must all move with them.
    grid.deleteRow(2);
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.getCurrentCellCoordinates(), Coordinate(3, 2)); // followed its row up
    EXPECT_EQ(grid.getCellText(3, 2), "below");
    TableCell* moved = grid.getCell(3, 0); // the unique cell went up with its data
    EXPECT_EQ(moved->getCoordinates(), Coordinate(3, 0));
    EXPECT_EQ(moved->type(), TableCell::CELL);
    EXPECT_NE(dynamic_cast<ButtonCell*>(moved), nullptr);
    EXPECT_EQ(grid.getCellText(4, 1), "five");
    grid.deleteRow(3);
    // This time the deleted row held the current cell, so there is none afterwards.
    EXPECT_EQ(grid.getCurrentCell(), nullptr);

    MarkingSource marking;
    fill(marking, 4, 2);
    ProbeView db(&marking);
    // This source does not describe its columns, so the test makes them.
    db.createColumns(2);
    db.setCurrentCell(3, 1);
    db.deleteRow(2); // only marked: row 3 is still row 3
    // The grid was given row 2 counted from 1; the source receives the 0-based 1.
    EXPECT_EQ(marking.marked, 1);
    EXPECT_EQ(db.getCurrentCellCoordinates(), Coordinate(3, 1));
    db.deleteRow(3);
    // Even deleting the current cell's own row leaves it in place, because the source still has
    // the row and merely reports it as deleted.
    EXPECT_EQ(db.getCurrentCellCoordinates(), Coordinate(3, 1));
    EXPECT_EQ(db.rowState(3), DataSource::DELETED_ROW);
}

// A value taken from the grid is the caller's to keep: deleting its row, replacing the cell's
// value and reading every row label again leave it reading as it did.
TEST(TableViewRows, ValuesTakenFromTheGridOutliveDeletionAndReplacement) {
    ProbeView grid(std::int64_t(5), 2);
    grid.addTextCell(2, 1, "kept");
    grid.addTextCell(3, 1, "replaced");
    const std::shared_ptr<db::awt::Data> kept = grid.getCellData(2, 1);
    const std::shared_ptr<db::awt::Data> replaced = grid.getCellData(3, 1);
    const std::shared_ptr<db::awt::Data> label = grid.rowLabelValue(1);
    ASSERT_EQ(label->toString(), "2");
    grid.deleteRow(2);
    grid.addTextCell(2, 1, "new"); // the row that moved up gets a value of its own
    for (int row = 0; row < grid.rows(); ++row)
        grid.rowLabel(row);
    grid.redraw();
    EXPECT_EQ(kept->toString(), "kept");
    EXPECT_EQ(replaced->toString(), "replaced");
    EXPECT_EQ(label->toString(), "2");
    EXPECT_EQ(grid.getCellText(2, 1), "new");
    EXPECT_EQ(grid.rowLabel(3), "4");
}

TEST(TableViewRows, AppendInsertAndSourceFailures) {
    ProbeView grid(std::int64_t(2), 1);
    // The result is the 1-based number of the new row.
    EXPECT_EQ(grid.appendRow(), 3);
    grid.addTextCell(1, 1, "first");
    grid.insertRow(1);
    // The new row goes in before row 1, so the text that was there is now in row 2.
    EXPECT_EQ(grid.getCellText(2, 1), "first");
    EXPECT_EQ(grid.rowState(1), DataSource::NEW_ROW);
    // The in-memory source cannot undo anything. Its refusal reaches the caller as an exception
    // and is not swallowed by the grid.
    EXPECT_THROW(grid.undeleteRow(1), db::awt::TypeNotSupported);
    EXPECT_THROW(grid.undoRow(1), db::awt::TypeNotSupported);
}

TEST(TableViewRows, FindSubstringSearchesOneColumn) {
    ProbeView grid(std::int64_t(5), 2);
    grid.addTextCell(2, 1, "xaBy");
    grid.addTextCell(4, 1, "AB");
    grid.addTextCell(5, 2, "ab");
    struct Case {
        const char* query;
        int col;
        bool forward, useCase;
        int expected;
    };
    // Without a current cell the search starts at the end that suits its direction: "ab" in column
    // 1 matches rows 2 and 4, so forward gives 2 and backward gives 4. With case respected, "AB"
    // passes over "xaBy" and finds row 4. The result is a 1-based row, or -1 for no match.
    for (const Case& c : {Case{"ab", 1, true, false, 2}, Case{"ab", 1, false, false, 4},
                          Case{"AB", 1, true, true, 4}, Case{"ab", 1, true, true, -1},
                          Case{"ab", 2, true, true, 5}, Case{"zz", 1, true, false, -1}})
        EXPECT_EQ(grid.findSubstring(c.query, c.col, c.forward, c.useCase), c.expected)
            << c.query << " col " << c.col << (c.forward ? " forward" : " backward");
    // From the current cell on.
    grid.setCurrentCell(2, 2);
    // Row 2 matches as well but holds the current cell, and the search begins beyond it. Forward
    // it reaches row 4; backward only row 1 is left, which has no match.
    EXPECT_EQ(grid.findSubstring("ab", 1, true, false), 4);
    EXPECT_EQ(grid.findSubstring("ab", 1, false, false), -1);
    // The numbers just outside the two columns on either side. They are refused with an exception,
    // so a wrong column cannot be confused with a search that found nothing.
    for (int col : {0, 3}) {
        try {
            grid.findSubstring("ab", col, true, false);
            ADD_FAILURE() << "no failure for " << col;
        } catch (const rt::IllegalArgumentException& e) {
            EXPECT_EQ(e.getMessage(), "col=" + std::to_string(col) + " is not in view");
        }
    }
}

// ---- Per-cell style resolution ----

TEST(TableViewStyleResolution, EachKindOfCellReadsItsOwnRecords) {
    ProbeView grid(std::int64_t(3), 2);
    grid.setColBgColor(1, Color::red);
    grid.setRowBgColor(2, Color::green);
    grid.setCellBgColor(2, 1, Color::blue);
    grid.setHeadingColors(1, Color::yellow, Color::magenta);
    grid.setColumnAlignment(1, TableView::RIGHT);
    grid.setRowHeadingAlignment(TableView::CENTER);

    ButtonCell heading(1, 1);
    // The kind decides which records are read: a column heading uses the heading's own record, and
    // a row heading uses the one shared by the row labels. The cell's position alone would not
    // tell them apart from data cells.
    heading.type(TableCell::COL_HEADING);
    ButtonCell label(1, 1);
    label.type(TableCell::ROW_HEADING);
    // Row and column (0-based) of a data cell, or a heading cell.
    struct Case {
        int row, col;
        TableCell* special;
        Color bg;
        int align;
    };
    // Each attribute is resolved by itself. The cell at (1,0) takes blue from its own record but
    // RIGHT from its column, since its record sets no alignment. The one at (1,1) takes green from
    // row 2 and LEFT from the second column, whose alignment was not changed. The column heading
    // is RIGHT because aligning a column also aligns its heading.
    for (const Case& c : {Case{0, 0, nullptr, Color::red, TableView::RIGHT},
                          Case{1, 1, nullptr, Color::green, TableView::LEFT},
                          Case{1, 0, nullptr, Color::blue, TableView::RIGHT},
                          Case{0, 0, &heading, Color::magenta, TableView::RIGHT},
                          Case{0, 0, &label, Color::lightGray, TableView::CENTER}}) {
        TableCell* cell = c.special ? c.special : grid.getDefaultCell(c.row, c.col);
        EXPECT_EQ(grid.getCellBG(cell), c.bg) << c.row << "," << c.col;
        EXPECT_EQ(grid.getCellAlignment(cell), c.align) << c.row << "," << c.col;
    }
    EXPECT_EQ(grid.getCellFG(&heading), Color::yellow);
    // A column the grid does not have resolves to a fresh record's defaults, not a crash.
    EXPECT_EQ(grid.getCellBG(grid.getDefaultCell(0, 7)), Color::white);
    try {
        // Reading the style of an unknown column is tolerated, but writing to one is refused, with
        // the 1-based number in the message.
        grid.setColBgColor(3, Color::red);
        ADD_FAILURE() << "no failure";
    } catch (const rt::IllegalArgumentException& e) {
        EXPECT_EQ(e.getMessage(), "col=3 is not in view");
    }
}
