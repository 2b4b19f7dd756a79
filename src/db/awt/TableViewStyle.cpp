// SPDX-License-Identifier: MIT
// TableView: the public style settings per column, row, cell and column heading.
//
// Contents: style records - colours, fonts, editability, alignment, prototypes - attribute
// bits - column headings - line styles and colours.
//
// Column and heading records always exist and are the base of the cascade, so their setters
// write plain fields. Row and cell records are made on first use, and their setters mark the
// attribute so the record wins over the levels below. Line setters also write the matching side
// of the neighbour that shares the border, so both records agree.
#include "db/awt/CellHints.h"
#include "db/awt/TableView.h"
#include "rt/Exception.h"

namespace formwork::db::awt {

namespace {

// The four sides of a record, for setters that treat them alike.
enum class Side { Top, Left, Bottom, Right };

// Plain dispatch to the record's own line style setter. Row and cell setters that need the
// attribute to stay marked call the CellHints setters directly; column records go through
// setBaseStyle, which puts the marks back as they were.
void setStyle(CellHints& h, Side side, int style) {
    switch (side) {
    case Side::Top:
        h.setTopLineStyle(style);
        break;
    case Side::Left:
        h.setLeftLineStyle(style);
        break;
    case Side::Bottom:
        h.setBottomLineStyle(style);
        break;
    case Side::Right:
        h.setRightLineStyle(style);
        break;
    }
}

// The colour twin of setStyle; setBaseColor wraps it for column records in the same way.
void setColor(CellHints& h, Side side, const host::Color& color) {
    switch (side) {
    case Side::Top:
        h.setTopLineColor(color);
        break;
    case Side::Left:
        h.setLeftLineColor(color);
        break;
    case Side::Bottom:
        h.setBottomLineColor(color);
        break;
    case Side::Right:
        h.setRightLineColor(color);
        break;
    }
}

// A base record's value counts whether marked or not; its setters leave the bits alone.
void setBaseStyle(CellHints& h, Side side, int style) {
    // The bits are read before the setter runs, because afterwards a mark that was there already
    // can't be told from one the setter has just made.
    const int bits = h.getBits();
    setStyle(h, side, style);
    // Walks the whole run of line bits, styles and colours, and clears those that were clear
    // before. If only the left style was marked and the top style is now set, the top mark goes
    // again and the left one stays. The constants are bit positions, not masks, hence the shift in
    // the test and the plain number passed to clear.
    for (int bit = CellHints::LINE_TOP_STYLE_BIT; bit <= CellHints::LINE_RIGHT_COLOR_BIT; ++bit)
        if ((bits & (1 << bit)) == 0)
            h.clear(bit);
}

// Same save-and-restore of the marks as setBaseStyle, around a colour.
void setBaseColor(CellHints& h, Side side, const host::Color& color) {
    const int bits = h.getBits();
    setColor(h, side, color);
    // Covers all the line bits and not just the one for this side, so the loop needs no mapping
    // from side to bit.
    for (int bit = CellHints::LINE_TOP_STYLE_BIT; bit <= CellHints::LINE_RIGHT_COLOR_BIT; ++bit)
        if ((bits & (1 << bit)) == 0)
            h.clear(bit);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Style records

CellHints& TableView::colRecord(int col) {
    // Takes a column counted from 0, while the public setters count from 1 and pass col - 1; the
    // message adds the 1 back. With three columns, setColBgColor(4, c) arrives here as 3 and
    // throws "col=4 is not in view".
    if (col < 0 || col >= cols())
        throw rt::IllegalArgumentException("col=" + std::to_string(col + 1) + " is not in view");
    if (CellHints* h = getColHints(col))
        return *h;
    // A grid re-bound without new columns keeps its columns but not their records.
    auto made = std::make_unique<CellHints>(this);
    // The reference is taken before the move, since made is null afterwards; the record itself
    // stays at the same address.
    CellHints& ref = *made;
    // Column records are filed in row 0 of the attribute grid, one place to the right of the
    // 0-based index: column index 2 is stored at (0, 3).
    m_cellAttributes.updateElement(0, col + 1, std::move(made));
    return ref;
}

// Unlike colRecord this takes the column number unshifted, and 0 is valid, so with three columns
// it accepts 0 to 3. Callers must not subtract 1.
CellHints& TableView::headingRecord(int col) {
    if (col < 0 || col > cols())
        throw rt::IllegalArgumentException("col=" + std::to_string(col) + " is not in view");
    if (CellHints* h = getHeadingHints(0, col))
        return *h;
    // A new record for a real column starts with a light grey background; the one for column 0
    // keeps the background CellHints gives it.
    auto made = std::make_unique<CellHints>(this);
    if (col > 0)
        made->setBg(host::Color::lightGray);
    CellHints& ref = *made;
    m_headingAttributes.updateElement(0, col, std::move(made));
    return ref;
}

CellHints& TableView::rowRecord(int row) {
    assert(row >= 0 && "row records are for data rows, 0-based");
    if (CellHints* h = getRowHints(row))
        return *h;
    auto made = std::make_unique<CellHints>(this);
    CellHints& ref = *made;
    addRowHint(row, std::move(made));
    return ref;
}

CellHints& TableView::cellRecord(int row, int col) {
    assert(row >= 0 && col >= 0 && col < cols() && "cell records are for cells the grid has");
    if (CellHints* h = getCellHints(row, col))
        return *h;
    auto made = std::make_unique<CellHints>(this);
    CellHints& ref = *made;
    addCellHint(row, col, std::move(made));
    return ref;
}

// ---------------------------------------------------------------------------------------------
// Colours, fonts, editability, alignment, prototypes

void TableView::setColBgColor(int col, const host::Color& c) {
    colRecord(col - 1).setBg(c);
}

// The row is looked up as row - 1, and asking for it creates the record, so even one colour leaves
// a row record behind.
void TableView::setRowBgColor(int row, const host::Color& c) {
    CellHints& h = rowRecord(row - 1);
    h.set(CellHints::BG_BIT);
    h.setBg(c);
}

void TableView::setCellBgColor(int row, int col, const host::Color& c) {
    CellHints& h = cellRecord(row - 1, col - 1);
    h.set(CellHints::BG_BIT);
    h.setBg(c);
}

void TableView::setColFgColor(int col, const host::Color& c) {
    colRecord(col - 1).setFg(c);
}

void TableView::setRowFgColor(int row, const host::Color& c) {
    CellHints& h = rowRecord(row - 1);
    h.set(CellHints::FG_BIT);
    h.setFg(c);
}

void TableView::setCellFgColor(int row, int col, const host::Color& c) {
    CellHints& h = cellRecord(row - 1, col - 1);
    h.set(CellHints::FG_BIT);
    h.setFg(c);
}

// The cell height is a single value for the whole view, taken as font height plus 4, so the column
// font set last decides it. A font 15 high gives cells 19 high; setting another column to a font
// 12 high then gives 16.
void TableView::setColFont(int col, const host::Font& f) {
    colRecord(col - 1).setFont(f);
    m_cellHeight = host::FontMetrics(f).getHeight() + 4;
    autoRedraw();
}

// Changes only the record; the shared cell height stays as setColFont left it.
void TableView::setRowFont(int row, const host::Font& f) {
    CellHints& h = rowRecord(row - 1);
    h.set(CellHints::FONT_BIT);
    h.setFont(f);
}

void TableView::setCellFont(int row, int col, const host::Font& f) {
    CellHints& h = cellRecord(row - 1, col - 1);
    h.set(CellHints::FONT_BIT);
    h.setFont(f);
}

// Reading goes through colRecord too, so it throws for a column outside the view and may create a
// missing record, in which case the font is whatever a new CellHints starts with.
host::Font TableView::getColFont(int col) {
    return colRecord(col - 1).font();
}

void TableView::setColDefaultCell(int col, std::shared_ptr<TableCell> cell) {
    colRecord(col - 1).setDefaultCell(std::move(cell));
    autoRedraw();
}

void TableView::setRowDefaultCell(int row, std::shared_ptr<TableCell> cell) {
    rowRecord(row - 1).setDefaultCell(std::move(cell));
}

// Returns a plain pointer that carries no ownership, although the setter takes a shared one.
TableCell* TableView::getColDefaultCell(int col) {
    return colRecord(col - 1).defaultCell();
}

void TableView::setColEditable(int col, bool on) {
    colRecord(col - 1).setEditable(on);
}

// The bit is marked for false as well as true, so a read-only row can win over an editable column;
// leaving the bit clear would mean "no opinion", not "not editable".
void TableView::setRowEditable(int row, bool on) {
    CellHints& h = rowRecord(row - 1);
    h.set(CellHints::EDITABLE_BIT);
    h.setEditable(on);
}

// As for rows, marking and value are separate: clearCellHint with EDITABLE_BIT withdraws the
// cell's say without choosing a value.
void TableView::setCellEditable(int row, int col, bool on) {
    CellHints& h = cellRecord(row - 1, col - 1);
    h.set(CellHints::EDITABLE_BIT);
    h.setEditable(on);
}

bool TableView::getColEditable(int col) {
    return colRecord(col - 1).editable();
}

// The same column has two indexes: column 3 is colRecord(2) but headingRecord(3). The column
// record is fetched first, so column 0, which has a heading but no column record, throws before
// its heading is touched.
void TableView::setColumnAlignment(int col, int a) {
    colRecord(col - 1).setAlignment(a);
    headingRecord(col).setAlignment(a);
}

// ---------------------------------------------------------------------------------------------
// Attribute bits

void TableView::clearCellHint(int row, int col, int bit) {
    // Uses the lookup and not cellRecord, because a cell without a record has no mark to clear and
    // should not gain a record from this.
    if (CellHints* h = getCellHints(row - 1, col - 1))
        h->clear(bit);
}

void TableView::clearRowHint(int row, int bit) {
    if (CellHints* h = getRowHints(row - 1))
        h->clear(bit);
}

// The bit is a position such as CellHints::BG_BIT. A cell without a record answers false, and
// asking creates nothing.
bool TableView::isCellHintSet(int row, int col, int bit) {
    const CellHints* h = getCellHints(row - 1, col - 1);
    return h && h->get(bit);
}

bool TableView::isRowHintSet(int row, int bit) {
    const CellHints* h = getRowHints(row - 1);
    return h && h->get(bit);
}

// ---------------------------------------------------------------------------------------------
// Column headings

void TableView::setHeadingFont(const host::Font& f, int col) {
    // One heading height serves all headings, so the font set last decides it; here the font
    // height is used without the 4 that setColFont adds.
    headingRecord(col).setFont(f);
    m_headingHeight = host::FontMetrics(f).getHeight();
    autoRedraw();
}

host::Font TableView::getHeadingFont(int col) {
    return headingRecord(col).font();
}

// Both colours are written before the one redraw, so the heading is not painted with a new
// foreground on the old background.
void TableView::setHeadingColors(int col, const host::Color& fg, const host::Color& bg) {
    CellHints& h = headingRecord(col);
    h.setFg(fg);
    h.setBg(bg);
    autoRedraw();
}

host::Color TableView::getHeadingFg(int col) {
    return headingRecord(col).foreground();
}

host::Color TableView::getHeadingBg(int col) {
    return headingRecord(col).background();
}

void TableView::setHeadingEditable(int col, bool on) {
    headingRecord(col).setEditable(on);
}

bool TableView::getHeadingEditable(int col) {
    return headingRecord(col).editable();
}

// ---------------------------------------------------------------------------------------------
// Line styles and colours

void TableView::checkLineStyle(int style) {
    // A range test, so it relies on the style constants running without gaps from NO_LINE to
    // DASHED_LINE. The setters call it before they fetch or create a record, so a bad style
    // changes nothing.
    if (style < NO_LINE || style > DASHED_LINE)
        throw rt::IllegalArgumentException("Line style " + std::to_string(style) + " is not valid");
}

// Top and bottom are written together, which is why getColumnHorizontalLineStyle can read the top
// alone and answer for both.
void TableView::setColumnHorizontalLineStyle(int col, int style) {
    checkLineStyle(style);
    CellHints& h = colRecord(col - 1);
    setBaseStyle(h, Side::Top, style);
    setBaseStyle(h, Side::Bottom, style);
}

int TableView::getColumnHorizontalLineStyle(int col) {
    return colRecord(col - 1).lineTopStyle();
}

void TableView::setColumnHorizontalLineColor(int col, const host::Color& c) {
    CellHints& h = colRecord(col - 1);
    setBaseColor(h, Side::Top, c);
    setBaseColor(h, Side::Bottom, c);
}

host::Color TableView::getColumnHorizontalLineColor(int col) {
    return colRecord(col - 1).lineTopColor();
}

// The left border of a column is also the right border of the one before it. For column 3 this
// writes the left side of record 2 and the right side of record 1; column 1 has no neighbour
// there, and asking for record -1 would throw.
void TableView::setColumnLeftLineStyle(int col, int style) {
    checkLineStyle(style);
    CellHints& h = colRecord(col - 1);
    setBaseStyle(h, Side::Left, style);
    if (col > 1)
        setBaseStyle(colRecord(col - 2), Side::Right, style);
}

int TableView::getColumnLeftLineStyle(int col) {
    return colRecord(col - 1).lineLeftStyle();
}

void TableView::setColumnLeftLineColor(int col, const host::Color& c) {
    setBaseColor(colRecord(col - 1), Side::Left, c);
    if (col > 1)
        setBaseColor(colRecord(col - 2), Side::Right, c);
}

host::Color TableView::getColumnLeftLineColor(int col) {
    return colRecord(col - 1).lineLeftColor();
}

// Because records count from 0, colRecord(col) is already the next column. With four columns,
// column 2 writes the right side of record 1 and the left side of record 2, while column 4 stops
// at its own record, as record 4 would throw.
void TableView::setColumnRightLineStyle(int col, int style) {
    checkLineStyle(style);
    setBaseStyle(colRecord(col - 1), Side::Right, style);
    if (col < cols())
        setBaseStyle(colRecord(col), Side::Left, style);
}

int TableView::getRightLineStyle(int col) {
    return colRecord(col - 1).lineRightStyle();
}

void TableView::setColumnRightLineColor(int col, const host::Color& c) {
    setBaseColor(colRecord(col - 1), Side::Right, c);
    if (col < cols())
        setBaseColor(colRecord(col), Side::Left, c);
}

host::Color TableView::getColumnRightLineColor(int col) {
    return colRecord(col - 1).lineRightColor();
}

// Changes column records only. Row and cell records that have marked a horizontal line style still
// win over it.
void TableView::setHorizontalLineStyle(int style) {
    checkLineStyle(style);
    for (int c = 0; c < cols(); ++c) {
        CellHints& h = colRecord(c);
        setBaseStyle(h, Side::Top, style);
        setBaseStyle(h, Side::Bottom, style);
    }
}

// Every column gets both sides, so shared borders agree without the neighbour step of
// setColumnLeftLineStyle.
void TableView::setSideLineStyle(int style) {
    checkLineStyle(style);
    for (int c = 0; c < cols(); ++c) {
        CellHints& h = colRecord(c);
        setBaseStyle(h, Side::Left, style);
        setBaseStyle(h, Side::Right, style);
    }
}

// Calls the record's setter directly and not through setBaseStyle, so a mark it makes is kept. For
// row 5 the top goes into record 4 and the matching bottom into record 3; row 1 has nothing above
// it.
void TableView::setRowTopLineStyle(int row, int style) {
    checkLineStyle(style);
    rowRecord(row - 1).setTopLineStyle(style);
    if (row > 1)
        rowRecord(row - 2).setBottomLineStyle(style);
}

void TableView::setRowTopLineColor(int row, const host::Color& c) {
    rowRecord(row - 1).setTopLineColor(c);
    if (row > 1)
        rowRecord(row - 2).setBottomLineColor(c);
}

// rowRecord(row) is the following row, as records count from 0. There is no check against the last
// row, so setting the bottom of that row also creates a record one past it.
void TableView::setRowBottomLineStyle(int row, int style) {
    checkLineStyle(style);
    rowRecord(row - 1).setBottomLineStyle(style);
    rowRecord(row).setTopLineStyle(style);
}

void TableView::setRowBottomLineColor(int row, const host::Color& c) {
    rowRecord(row - 1).setBottomLineColor(c);
    rowRecord(row).setTopLineColor(c);
}

// Left and right get the same style, so the getter below reads only the left.
void TableView::setRowVerticalLineStyle(int row, int style) {
    checkLineStyle(style);
    CellHints& h = rowRecord(row - 1);
    h.setLeftLineStyle(style);
    h.setRightLineStyle(style);
}

// Looks the record up without creating one; -1 means the row has no record of its own.
int TableView::getRowVerticalLineStyle(int row, int style) {
    checkLineStyle(style);
    const CellHints* h = getRowHints(row - 1);
    return h ? h->lineLeftStyle() : -1;
}

void TableView::setRowVerticalLineColor(int row, const host::Color& c) {
    CellHints& h = rowRecord(row - 1);
    h.setLeftLineColor(c);
    h.setRightLineColor(c);
}

// An empty result means the row has no record. A row whose record was made for another attribute,
// such as a font, returns that record's left colour even if no line colour was ever set.
std::optional<host::Color> TableView::getRowVerticalLineColor(int row, int) {
    const CellHints* h = getRowHints(row - 1);
    if (!h)
        return std::nullopt;
    return h->lineLeftColor();
}

// All four styles are checked before any record is touched, so one bad value leaves the cell and
// its neighbours as they were.
void TableView::setCellLineStyles(int row, int col, int top, int left, int bottom, int right) {
    checkLineStyle(top);
    checkLineStyle(left);
    checkLineStyle(bottom);
    checkLineStyle(right);
    CellHints& h = cellRecord(row - 1, col - 1);
    h.setTopLineStyle(top);
    h.setLeftLineStyle(left);
    h.setBottomLineStyle(bottom);
    h.setRightLineStyle(right);
    // Each neighbour gets the side that faces this cell. For cell (2, 3), stored as (1, 2), the
    // bottom of (0, 2), the right of (1, 1), the top of (2, 2) and the left of (1, 3) are written.
    // The cells above and to the left are skipped in row 1 or column 1.
    if (row > 1)
        cellRecord(row - 2, col - 1).setBottomLineStyle(top);
    if (col > 1)
        cellRecord(row - 1, col - 2).setRightLineStyle(left);
    cellRecord(row, col - 1).setTopLineStyle(bottom);
    cellRecord(row - 1, col).setLeftLineStyle(right);
}

// This overload sets line colours, not styles, on the cell and the same four neighbours. Colours
// have no range to check.
void TableView::setCellLineStyles(int row, int col, const host::Color& top, const host::Color& left,
                                  const host::Color& bottom, const host::Color& right) {
    CellHints& h = cellRecord(row - 1, col - 1);
    h.setTopLineColor(top);
    h.setLeftLineColor(left);
    h.setBottomLineColor(bottom);
    h.setRightLineColor(right);
    if (row > 1)
        cellRecord(row - 2, col - 1).setBottomLineColor(top);
    if (col > 1)
        cellRecord(row - 1, col - 2).setRightLineColor(left);
    cellRecord(row, col - 1).setTopLineColor(bottom);
    cellRecord(row - 1, col).setLeftLineColor(right);
}

} // namespace formwork::db::awt
