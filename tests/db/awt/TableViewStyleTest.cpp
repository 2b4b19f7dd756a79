// SPDX-License-Identifier: MIT
// TableView style settings: which records each setter writes (the neighbour rules for shared
// borders as one table), marked and unmarked levels, fonts and heights, headings, attribute bits
// and the line-style check.
#include "TableViewTestSupport.h"
#include "db/awt/ButtonCell.h"
#include "db/awt/CellHints.h"
#include "db/awt/TableView.h"
#include "host/Font.h"
#include "host/FontMetrics.h"
#include "rt/Exception.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace formwork;

using db::awt::CellHints;
using db::awt::TableView;
using db::awt::test::ProbeView;
using host::Color;

namespace {

constexpr int NO = TableView::NO_LINE;
constexpr int THIN = TableView::THIN_LINE;
constexpr int THICK = TableView::THICK_LINE;
constexpr int DASHED = TableView::DASHED_LINE;

enum class Level { Column, Row, Cell };
// The order matters: styleBit adds the enumerator's number to the bit of the top side, so the
// sides must stay in the order of the bits in CellHints.
enum class Side { Top, Left, Bottom, Right };

// One side of one record after the operation: its style and colour, and whether the record
// marks them. A record that must not exist is `exists` false. Rows and columns are 1-based.
struct Side_ {
    Level level;
    // A column record is looked up by col alone and a row record by row alone. The tables write 0
    // for the number that is not used.
    int row, col;
    Side side;
    int style;
    Color color;
    bool marked;
    // When false, the record must be missing altogether, and style, colour and marked are not
    // compared.
    bool exists = true;
};

// Finds the record for a level, turning the table's 1-based numbers into the 0-based ones the
// getters take. Null means that the grid has no such record, also for a position outside it: cell
// (1,0) asks for column -1.
const CellHints* record(TableView& g, Level level, int row, int col) {
    switch (level) {
    case Level::Column:
        return g.getColHints(col - 1);
    case Level::Row:
        return g.getRowHints(row - 1);
    case Level::Cell:
        return g.getCellHints(row - 1, col - 1);
    }
    return nullptr;
}

int styleOf(const CellHints& h, Side s) {
    switch (s) {
    case Side::Top:
        return h.lineTopStyle();
    case Side::Left:
        return h.lineLeftStyle();
    case Side::Bottom:
        return h.lineBottomStyle();
    case Side::Right:
        return h.lineRightStyle();
    }
    // Not a valid line style, so a value outside the enum cannot be taken for a real one.
    return -1;
}

Color colorOf(const CellHints& h, Side s) {
    switch (s) {
    case Side::Top:
        return h.lineTopColor();
    case Side::Left:
        return h.lineLeftColor();
    case Side::Bottom:
        return h.lineBottomColor();
    case Side::Right:
        return h.lineRightColor();
    }
    return Color();
}

// The colour bit of a side lies four places after its style bit, after the style bits of all four
// sides. For Bottom, number 2, the style bit is the top bit + 2 and the colour bit is the top bit
// + 6.
int styleBit(Side s) {
    return CellHints::LINE_TOP_STYLE_BIT + int(s);
}

} // namespace

TEST(TableViewStyle, LineSettersWriteTheirRecordAndTheNeighbourSharingTheBorder) {
    // Gray is the line colour expected where an operation sets only a style. In the same way THIN
    // is the style expected where it sets only a colour.
    const Color g = Color::gray, red = Color::red, blue = Color::blue;
    using L = Level;
    using S = Side;
    struct Case {
        const char* name;
        std::function<void(TableView&)> op;
        std::vector<Side_> expect;
    };
    // Two neighbours share a border, so a setter writes both sides of it. setCellLineStyles(2, 2,
    // THICK, DASHED, NO, THIN) takes top, left, bottom, right: THICK also goes to the bottom of
    // (1,2), DASHED to the right of (2,1), NO to the top of (3,2) and THIN to the left of (2,3).
    // Cases at the grid's edge check that nothing is written where there is no neighbour.
    const std::vector<Case> cases = {
        {"row top of row 1: no row above",
         [](TableView& t) { t.setRowTopLineStyle(1, THICK); },
         {{L::Row, 1, 0, S::Top, THICK, g, true}, {L::Row, 2, 0, S::Top, 0, g, false, false}}},
        {"row top of row 3 and bottom of row 2",
         [](TableView& t) { t.setRowTopLineStyle(3, THICK); },
         {{L::Row, 3, 0, S::Top, THICK, g, true},
          {L::Row, 2, 0, S::Bottom, THICK, g, true},
          {L::Row, 2, 0, S::Top, THIN, g, false}}},
        {"row bottom colour of row 2 and top of row 3",
         [&](TableView& t) { t.setRowBottomLineColor(2, red); },
         {{L::Row, 2, 0, S::Bottom, THIN, red, true}, {L::Row, 3, 0, S::Top, THIN, red, true}}},
        {"row vertical lines",
         [](TableView& t) { t.setRowVerticalLineStyle(2, DASHED); },
         {{L::Row, 2, 0, S::Left, DASHED, g, true},
          {L::Row, 2, 0, S::Right, DASHED, g, true},
          {L::Row, 1, 0, S::Left, 0, g, false, false}}},
        {"left of column 1: no column to the left",
         [](TableView& t) { t.setColumnLeftLineStyle(1, DASHED); },
         {{L::Column, 0, 1, S::Left, DASHED, g, false},
          {L::Column, 0, 2, S::Left, THIN, g, false}}},
        {"right of the last column: no column to the right",
         [](TableView& t) { t.setColumnRightLineStyle(3, DASHED); },
         {{L::Column, 0, 3, S::Right, DASHED, g, false},
          {L::Column, 0, 2, S::Right, THIN, g, false}}},
        {"left of column 2 and right of column 1",
         [](TableView& t) { t.setColumnLeftLineStyle(2, THICK); },
         {{L::Column, 0, 2, S::Left, THICK, g, false},
          {L::Column, 0, 1, S::Right, THICK, g, false},
          {L::Column, 0, 3, S::Left, THIN, g, false}}},
        {"right colour of column 1 and left of column 2",
         [&](TableView& t) { t.setColumnRightLineColor(1, blue); },
         {{L::Column, 0, 1, S::Right, THIN, blue, false},
          {L::Column, 0, 2, S::Left, THIN, blue, false}}},
        {"horizontal lines of one column",
         [](TableView& t) { t.setColumnHorizontalLineStyle(2, NO); },
         {{L::Column, 0, 2, S::Top, NO, g, false},
          {L::Column, 0, 2, S::Bottom, NO, g, false},
          {L::Column, 0, 1, S::Top, THIN, g, false}}},
        {"horizontal lines of every column",
         [](TableView& t) { t.setHorizontalLineStyle(THICK); },
         {{L::Column, 0, 1, S::Top, THICK, g, false},
          {L::Column, 0, 3, S::Bottom, THICK, g, false},
          {L::Column, 0, 2, S::Left, THIN, g, false}}},
        {"side lines of every column",
         [](TableView& t) { t.setSideLineStyle(NO); },
         {{L::Column, 0, 1, S::Left, NO, g, false},
          {L::Column, 0, 3, S::Right, NO, g, false},
          {L::Column, 0, 2, S::Top, THIN, g, false}}},
        {"cell lines and the four neighbours",
         [](TableView& t) { t.setCellLineStyles(2, 2, THICK, DASHED, NO, THIN); },
         {{L::Cell, 2, 2, S::Top, THICK, g, true},
          {L::Cell, 2, 2, S::Left, DASHED, g, true},
          {L::Cell, 2, 2, S::Bottom, NO, g, true},
          {L::Cell, 2, 2, S::Right, THIN, g, true},
          {L::Cell, 1, 2, S::Bottom, THICK, g, true},
          {L::Cell, 2, 1, S::Right, DASHED, g, true},
          {L::Cell, 3, 2, S::Top, NO, g, true},
          {L::Cell, 2, 3, S::Left, THIN, g, true},
          {L::Cell, 1, 1, S::Top, 0, g, false, false}}},
        {"cell lines of the first cell: no cell above or left",
         [](TableView& t) { t.setCellLineStyles(1, 1, THICK, THICK, THICK, THICK); },
         {{L::Cell, 1, 1, S::Left, THICK, g, true},
          {L::Cell, 2, 1, S::Top, THICK, g, true},
          {L::Cell, 1, 2, S::Left, THICK, g, true},
          {L::Column, 0, 1, S::Bottom, THIN, g, false}, // no cell above to write into
          {L::Cell, 1, 0, S::Right, 0, g, false, false}}},
        {"cell line colours and the neighbours",
         [&](TableView& t) { t.setCellLineStyles(2, 2, red, blue, red, blue); },
         {{L::Cell, 2, 2, S::Left, THIN, blue, true},
          {L::Cell, 1, 2, S::Bottom, THIN, red, true},
          {L::Cell, 2, 3, S::Left, THIN, blue, true}}},
    };
    for (const Case& c : cases) {
        // A new grid of 4 rows and 3 columns for each case, so that a record found afterwards can
        // come only from that case's operation. Cell (2,2) has a neighbour on all four sides.
        ProbeView grid(std::int64_t(4), 3);
        c.op(grid);
        for (const Side_& e : c.expect) {
            SCOPED_TRACE(std::string(c.name) + ": record " + std::to_string(e.row) + "," +
                         std::to_string(e.col) + " side " + std::to_string(int(e.side)));
            const CellHints* h = record(grid, e.level, e.row, e.col);
            if (!e.exists) {
                EXPECT_EQ(h, nullptr);
                continue;
            }
            // The record is dereferenced next, so a missing one has to end the test here.
            ASSERT_NE(h, nullptr);
            EXPECT_EQ(styleOf(*h, e.side), e.style);
            EXPECT_EQ(colorOf(*h, e.side), e.color);
            // Either mark is enough, because a style setter and a colour setter mark different
            // bits. Column records are expected to stay unmarked even after they have been
            // written.
            EXPECT_EQ(h->get(styleBit(e.side)) || h->get(styleBit(e.side) + 4), e.marked);
        }
    }
}

// Row and cell records override what lies beneath them only where a bit says so, which is why
// their setters mark. The column record is the base of the cascade and needs no mark to count.
TEST(TableViewStyle, RowAndCellLevelsMarkWhatTheySetColumnLevelsDoNot) {
    ProbeView grid(std::int64_t(5), 3);
    grid.setRowBgColor(4, Color::yellow);
    grid.setColBgColor(2, Color::blue);
    EXPECT_TRUE(grid.isRowHintSet(4, CellHints::BG_BIT));
    // The background was written to column 2, yet its record has no bits set.
    EXPECT_EQ(grid.getColHints(1)->getBits(), 0);
    EXPECT_EQ(grid.getCellBG(grid.getDefaultCell(3, 1)), Color::yellow); // row 4 wins
    // The default cell is asked for with 0-based numbers, so this is row 3, column 2. Row 3 has no
    // record and the column's blue shows through.
    EXPECT_EQ(grid.getCellBG(grid.getDefaultCell(2, 1)), Color::blue);

    grid.setCellFgColor(2, 2, Color::red);
    grid.setCellEditable(2, 2, false);
    grid.setRowFont(1, host::Font("Serif", host::Font::BOLD, 14));
    EXPECT_TRUE(grid.isCellHintSet(2, 2, CellHints::FG_BIT));
    EXPECT_TRUE(grid.isCellHintSet(2, 2, CellHints::EDITABLE_BIT));
    EXPECT_TRUE(grid.isRowHintSet(1, CellHints::FONT_BIT));
    // This is cell (2,2) counted from 1. Its own record forbids editing while the column still
    // allows it.
    EXPECT_FALSE(grid.getCellEditable(grid.getDefaultCell(1, 1)));
    grid.clearCellHint(2, 2, CellHints::EDITABLE_BIT); // the level stops overriding
    // With the mark gone the column's answer applies again.
    EXPECT_TRUE(grid.getCellEditable(grid.getDefaultCell(1, 1)));
    EXPECT_FALSE(grid.isCellHintSet(3, 3, CellHints::FG_BIT)); // no record
    grid.clearRowHint(5, CellHints::BG_BIT);                   // no record: nothing happens
    // Row 5 counted from 1. Clearing a hint must not create a record as a side effect.
    EXPECT_EQ(grid.getRowHints(4), nullptr);

    grid.setColEditable(3, false);
    EXPECT_FALSE(grid.getColEditable(3));
    grid.setColumnAlignment(3, TableView::RIGHT);
    EXPECT_EQ(grid.getColHints(2)->alignment(), TableView::RIGHT);
    // Aligning a column aligns its heading too. The heading is looked up with the 1-based column
    // number, while getColHints takes the 0-based one.
    EXPECT_EQ(grid.getHeadingHints(0, 3)->alignment(), TableView::RIGHT);

    auto proto = std::make_shared<db::awt::ButtonCell>(&grid, grid.getDataSource());
    grid.setRowDefaultCell(3, proto);
    EXPECT_TRUE(grid.isRowHintSet(3, CellHints::DEFAULT_BIT));
    // The grid hands out the prototype itself and not a copy, so the pointers can be compared.
    EXPECT_EQ(grid.getDefaultCell(2, 0), proto.get());
}

TEST(TableViewStyle, FontsSetTheHeightsAndHeadingsKeepTheirOwnRecords) {
    ProbeView grid(std::int64_t(2), 2);
    const host::Font big("Dialog", host::Font::PLAIN, 20);
    grid.setColFont(1, big);
    EXPECT_EQ(grid.getColFont(1), big);
    // A cell is 4 pixels higher than its font, whereas the heading height checked below is the
    // bare font height.
    EXPECT_EQ(grid.getCellHeight(), host::FontMetrics(big).getHeight() + 4);
    grid.setHeadingFont(big, 2);
    EXPECT_EQ(grid.getHeadingFont(2), big);
    EXPECT_EQ(grid.getHeadingHeight(), host::FontMetrics(big).getHeight());

    EXPECT_EQ(grid.getHeadingBg(1), Color::lightGray);
    grid.setHeadingColors(1, Color::white, Color::black);
    EXPECT_EQ(grid.getHeadingFg(1), Color::white);
    EXPECT_EQ(grid.getHeadingBg(1), Color::black);
    // Heading 2 keeps its colour after heading 1 was changed, so the two do not share a record.
    EXPECT_EQ(grid.getHeadingBg(2), Color::lightGray);
    grid.setHeadingEditable(2, false);
    EXPECT_FALSE(grid.getHeadingEditable(2));
    EXPECT_TRUE(grid.getHeadingEditable(1));
}

TEST(TableViewStyle, InvalidLineStylesFailBeforeAnythingIsWritten) {
    // One grid serves all the cases on purpose: anything written by a failing call would still be
    // there for the checks after the loop.
    ProbeView grid(std::int64_t(6), 3);
    struct Case {
        std::function<void(TableView&)> op;
        int style;
    };
    // In the setCellLineStyles case only the last of the four styles is wrong, so all of them have
    // to be checked before the first is written. The getter is included because it checks its
    // second argument as a line style too.
    const std::vector<Case> cases = {
        {[](TableView& t) { t.setHorizontalLineStyle(7); }, 7},
        {[](TableView& t) { t.setSideLineStyle(-1); }, -1},
        {[](TableView& t) { t.setColumnLeftLineStyle(2, 4); }, 4},
        {[](TableView& t) { t.setRowTopLineStyle(3, 9); }, 9},
        {[](TableView& t) { t.getRowVerticalLineStyle(5, 9); }, 9},
        {[](TableView& t) { t.setCellLineStyles(2, 2, THIN, THIN, THIN, 5); }, 5},
    };
    for (const Case& c : cases) {
        try {
            c.op(grid);
            // Reached if the call did not throw. The failure is recorded and the remaining cases
            // still run.
            ADD_FAILURE() << "no failure for style " << c.style;
        } catch (const rt::IllegalArgumentException& e) {
            EXPECT_EQ(e.getMessage(), "Line style " + std::to_string(c.style) + " is not valid");
        }
    }
    for (int col = 1; col <= 3; ++col) {
        EXPECT_EQ(grid.getColumnHorizontalLineStyle(col), THIN);
        EXPECT_EQ(grid.getColumnLeftLineStyle(col), THIN);
    }
    // These are row 3 and cell (2,2) counted from 1, the targets of two failed calls. Null means
    // that not even an empty record was created for them.
    EXPECT_EQ(grid.getRowHints(2), nullptr);
    EXPECT_EQ(grid.getCellHints(1, 1), nullptr);
    // Row 5 has no record yet, which the style getter reports as -1 and the colour getter as an
    // empty result. Setting a colour then creates the record.
    EXPECT_EQ(grid.getRowVerticalLineStyle(5, 0), -1);
    EXPECT_FALSE(grid.getRowVerticalLineColor(5, 0));
    grid.setRowVerticalLineColor(5, Color::red);
    EXPECT_EQ(grid.getRowVerticalLineColor(5, 0), Color::red);
}
