// SPDX-License-Identifier: MIT
// TableView: where things are on screen.
//
// Contents: column positions - cell, heading and row-heading rectangles - what is displayed -
// table and client areas, page size - scrollbars and spacer - visible rows and scrolling a cell
// into view - the auxiliary control's place.
//
// Rows share one height and columns are cumulative edges, so every position here is computed
// from a few fields, never searched: the cost does not depend on how many rows the source has.
#include "db/awt/DataNotAvailable.h"
#include "db/awt/DataSource.h"
#include "db/awt/TableCell.h"
#include "db/awt/TableView.h"
#include "db/awt/awt/Scroller.h"
#include "db/awt/awt/Spacer.h"

#include <algorithm>

namespace formwork::db::awt {

// ---------------------------------------------------------------------------------------------
// Column positions

std::vector<int> TableView::getColStartPositions() {
    // Fills one slot per column with its screen x; a column that is hidden or scrolled off keeps
    // the marker -1, which mousePressed, mouseMoved and columnClicked test for.
    const int n = cols();
    std::vector<int> positions(std::size_t(std::max(n, 0)), -1);
    // Shift for the scrollable columns: it moves the first of them on screen against the locked
    // block. With edges 0, 50, 120, 200, column 0 locked and m_leftCol 3, adjust is -120 + 50 =
    // -70, so column 2 starts at 120 - 70 = 50. m_leftCol counts from 1 and must never be 0 here.
    int adjust = -m_splitters[std::size_t(m_leftCol - 1)];
    if (m_lockedColumn >= 0)
        adjust += m_splitters[std::size_t(m_lockedColumn + 1)];
    int totalHidden = 0;
    for (int c = 0; c < n; ++c) {
        if (isScrolledOff(c))
            continue;
        // A hidden column closes up: its width is taken off the columns that follow it.
        // Scrolled-off columns are skipped before this test because adjust already leaves them
        // out.
        if (m_colHidden[std::size_t(c)]) {
            totalHidden += edgeWidth(c);
            continue;
        }
        positions[std::size_t(c)] = c <= m_lockedColumn
                                        ? m_splitters[std::size_t(c)] - totalHidden
                                        : m_splitters[std::size_t(c)] + adjust - totalHidden;
    }
    // The row-heading offset is added last and only to real positions, so that -1 stays
    // recognisable as "not on screen".
    const int offset = rowHeadingOffset();
    for (int& p : positions)
        if (p != -1)
            p += offset;
    return positions;
}

// Start of one column, or -1 when it is hidden or scrolled off to the left. It must agree with
// getColStartPositions: with the edges 0, 50, 120, 200 and column 1 scrolled off, column 2 gives
// 120 - 70 = 50 here too. A column beyond the right border still gets its position;
// isColumnDisplayed tests for that.
int TableView::getColumnStartX(int col, bool includeRowHeadings) {
    if (col < 0 || col >= cols() || isHidden(col) || isScrolledOff(col))
        return -1;
    int x = m_splitters[std::size_t(col)];
    if (includeRowHeadings)
        x += rowHeadingOffset();
    for (int c = 0; c < col; ++c)
        if (isHidden(c) || isScrolledOff(c))
            x -= edgeWidth(c);
    return x;
}

// ---------------------------------------------------------------------------------------------
// Rectangles

int TableView::maxCellWidth() {
    // The grid's width (the image's while drawing), also for queries before the first image.
    int w = getSize().width - rowHeadingOffset();
    if (m_vsb && m_vsb->isVisible())
        w -= m_vsb->getWidth();
    return w;
}

// Corner and row-heading cells are sorted out first, since their rectangles do not come from a
// column position; other cells go by their coordinates. The result is returned and, when b is
// given, stored there as well.
host::Rectangle TableView::getCellBounds(TableCell* c, host::Rectangle* b) {
    host::Rectangle r;
    if (cornerCell(c))
        r = host::Rectangle(0, 0, m_rowHeadingWidth + 1, m_headingHeight + 2);
    else if (rowHeadingCell(c))
        r = getRowHeadingBounds(c, nullptr);
    else if (c->type() == TableCell::COL_HEADING)
        r = getHeadingCellBounds(c->getCoordinates(), nullptr);
    else
        r = getCellBounds(c->getCoordinates(), nullptr);
    if (b)
        *b = r;
    return r;
}

// Rectangle of a data cell from 0-based coordinates. The column must exist and not be hidden, or
// this throws; the row is not checked, so a row above m_topRow gets a y above the data area.
host::Rectangle TableView::getCellBounds(const Coordinate& p, host::Rectangle* b) {
    const int c = p.col;
    if (c < 0 || c >= cols())
        throw rt::IllegalArgumentException("col=" + std::to_string(c + 1) + " is not in view");
    if (m_colHidden[std::size_t(c)])
        throw rt::IllegalArgumentException("Column # " + std::to_string(c) + " is hidden");
    int x = getColumnStartX(c, true);
    int w = getColumnWidth(c + 1);
    // Both branches end on the same pixel. With start 50 and width 70 the first scrollable column
    // on screen becomes x 51, width 70, and another one x 50, width 71; both reach up to 121.
    if (c == m_leftCol - 1)
        x += 1;
    else
        w += 1;
    w = std::min(w, maxCellWidth());
    // Rows overlap by one pixel, so neighbours share their border line. With heading height 20,
    // cell height 18 and m_topRow 5, row 7 starts at 20 + 2 + 2 * 18 = 58 and is 19 high, its last
    // pixel being the first of row 8. cellRow is the inverse of this formula.
    host::Rectangle r(x, m_headingHeight + 2 + (p.row - m_topRow) * m_cellHeight, w,
                      m_cellHeight + 1);
    if (b)
        *b = r;
    return r;
}

host::Rectangle TableView::getHeadingCellBounds(const Coordinate& p, host::Rectangle* b) {
    const int c = p.col;
    host::Rectangle r(0, 0, 0, m_headingHeight + 2);
    // Unlike getCellBounds, a column out of range does not throw here: the rectangle keeps zero
    // width.
    if (c >= 0 && c < cols()) {
        int x = getColumnStartX(c, true);
        int w = getColumnWidth(c + 1);
        if (c == 0)
            x += 1;
        else
            w += 1;
        r.x = x;
        r.width = std::min(w, maxCellWidth());
    }
    if (b)
        *b = r;
    return r;
}

// Uses the same y and height as the data cells, so a heading lines up with its row; change both
// together.
host::Rectangle TableView::getRowHeadingBounds(TableCell* c, host::Rectangle* b) {
    host::Rectangle r(0, m_headingHeight + 2 + (c->row() - m_topRow) * m_cellHeight,
                      m_rowHeadingWidth + 1, m_cellHeight + 1);
    if (b)
        *b = r;
    return r;
}

// The row counts from 1 here, so row m_topRow + 1 gives the top of the data area.
int TableView::getRowStartY(int row) {
    return m_headingHeight + 2 + (row - 1 - m_topRow) * m_cellHeight;
}

// ---------------------------------------------------------------------------------------------
// What is displayed

bool TableView::isRowDisplayed(int row) {
    // Without a visible vertical bar every row counts as displayed: showScrollbars hides the bar
    // only when all rows fit, and then sets m_topRow to 0.
    if (!m_vsb || !m_vsb->isVisible())
        return true;
    // Only whole rows count. With m_topRow 10 and a page of 5 rows, rows 11 to 15 (counted from 1)
    // pass.
    return m_topRow <= row - 1 && row - 1 <= m_topRow + getPageSize().height - 1;
}

// A column that is cut off at the right border still counts as displayed, since only its start has
// to lie inside.
bool TableView::isColumnDisplayed(int col) {
    const int c = col - 1;
    if (c < 0 || c >= cols() || isScrolledOff(c) || isHidden(c))
        return false;
    return getColumnStartX(c, false) < getSize().width - rowHeadingOffset();
}

// Uses up the width column by column and returns the 0-based column at which it runs out, possibly
// a partly shown one. When all columns fit, the result is the last column, or -1 if there are
// none.
int TableView::lastVisibleCol() {
    int rest = getSize().width - rowHeadingOffset();
    if (rest < 0)
        rest = -1;
    for (int c = 0; c < cols(); ++c) {
        if (isHidden(c) || isScrolledOff(c))
            continue;
        rest -= getColumnWidth(c + 1);
        if (rest <= 0)
            return c;
    }
    return cols() - 1;
}

// ---------------------------------------------------------------------------------------------
// Areas and page size

host::Rectangle TableView::getClientArea() {
    // Works with preferred sizes, where getTableBounds takes the actual ones of the laid-out
    // scrollbar and bottom panel.
    const host::Dimension size = getSize();
    const int vsb = m_vsb ? m_vsb->getPreferredSize().width : 0;
    const int bottom = m_bottomPanel ? m_bottomPanel->getPreferredSize().height : 0;
    return host::Rectangle(0, 0, size.width - vsb, size.height - bottom);
}

host::Rectangle TableView::getTableBounds(host::Rectangle& r) {
    const host::Dimension size = getSize();
    const int vsbWidth = m_vsb && m_vsb->isVisible() ? m_vsb->getWidth() : 0;
    const int bottom = m_bottomPanel ? m_bottomPanel->getHeight() : 0;
    r = host::Rectangle(0, 0, size.width - vsbWidth, size.height - bottom);
    // The width is that of the columns, not of the window: from the first scrollable column on
    // screen to the last edge, plus the locked block, less the hidden columns. mousePressed uses
    // the result to ignore presses beside or below the table.
    int w = m_splitters.back() - m_splitters[std::size_t(m_leftCol - 1)] + 1 + rowHeadingOffset();
    if (m_lockedColumn >= 0)
        w += m_splitters[std::size_t(m_lockedColumn + 1)];
    for (int c = 0; c < cols(); ++c)
        if (m_colHidden[std::size_t(c)] && !isScrolledOff(c))
            w -= edgeWidth(c);
    r.width = w;
    const int onScreen = (r.height - 2) / m_cellHeight;
    const int dataRows = dataSource ? dataSource->rows() : 0;
    // When the data ends on screen, the height ends with it. Three rows of 18 under a heading of
    // 20, from m_topRow 0, give 54 + 20 + 4 = 78. Without a data source the row count is 0 and
    // only the heading part remains.
    if (m_topRow + onScreen > dataRows)
        r.height = (dataRows - m_topRow) * m_cellHeight + m_headingHeight + 4;
    return r;
}

host::Rectangle TableView::getTableBounds() {
    host::Rectangle r;
    return getTableBounds(r);
}

// resizeClick reads only the height of this, to refuse row edges below the last data row.
host::Rectangle TableView::getVisibleCellBoundary() {
    host::Rectangle r(0, 0, 0, getSize().height);
    const int onScreen = (r.height - 2) / m_cellHeight;
    const int dataRows = dataSource ? dataSource->rows() : 0;
    if (m_topRow + onScreen > dataRows)
        r.height = (dataRows - m_topRow) * m_cellHeight + m_headingHeight + 4;
    r.width = m_splitters.back() - m_splitters[std::size_t(m_leftCol - 1)] + 1 + rowHeadingOffset();
    return r;
}

// The result counts columns (width) and rows (height), not pixels. Only whole ones count, and only
// scrollable columns that are not hidden.
host::Dimension TableView::getPageSize() {
    const host::Dimension size = getSize();
    // The scrollable columns start right of the row headings and the (shown) locked block.
    int origin = rowHeadingOffset();
    for (int c = 0; c <= m_lockedColumn && c < cols(); ++c)
        if (!isHidden(c))
            origin += edgeWidth(c);
    int available = size.width - origin;
    if (m_vsb && m_vsb->isVisible())
        available -= m_vsb->getWidth();
    const int base = m_splitters[std::size_t(m_leftCol - 1)];
    int i = m_leftCol;
    int hidden = 0;
    int hiddenWidth = 0;
    // i counts from 1, so m_splitters[i] is the right edge of column i. With edges 0, 50, 120,
    // 200, 300, m_leftCol 2 and 160 pixels available, 70 and 150 fit but 250 does not, which gives
    // 2 columns.
    while (i <= cols() && m_splitters[std::size_t(i)] - base - hiddenWidth <= available) {
        if (isHidden(i - 1)) {
            ++hidden;
            hiddenWidth += edgeWidth(i - 1);
        }
        ++i;
    }
    const int bottom = m_bottomPanel ? m_bottomPanel->getHeight() : 0;
    return host::Dimension(i - m_leftCol - hidden,
                           (size.height - bottom - m_headingHeight) / m_cellHeight);
}

// ---------------------------------------------------------------------------------------------
// Scrollbars and spacer

void TableView::showScrollbars() {
    if (!m_vsb || !m_hsb)
        return;
    DrawSection section(*this);
    normalizeColumns();
    const host::Dimension size = getSize();
    const int pageRows = getPageSize().height;
    int requiredRows = m_cells.rows();
    try {
        lastRowThrough(m_topRow + pageRows + 2);
        requiredRows = std::max(requiredRows, dataSource->rows());
    } catch (const DataNotAvailable&) {
    }
    int availHeight = size.height - m_headingHeight - 3 - m_bottomPanel->getHeight();
    int availWidth = size.width - rowHeadingOffset();
    const long long requiredHeight = (long long)m_cellHeight * requiredRows;
    int requiredWidth = m_splitters.back();
    if (m_lockedColumn >= 0) {
        availWidth -= m_splitters[std::size_t(m_lockedColumn + 1)];
        requiredWidth -= m_splitters[std::size_t(m_lockedColumn + 1)];
    }
    int scrollable = cols() - (m_lockedColumn + 1);
    int firstScrollable = -1;
    for (int c = 0; c < cols(); ++c) {
        if (m_colHidden[std::size_t(c)]) {
            if (c <= m_lockedColumn) {
                availWidth += edgeWidth(c);
            } else {
                requiredWidth -= edgeWidth(c);
                --scrollable;
            }
        } else if (c > m_lockedColumn && firstScrollable < 0) {
            firstScrollable = c;
        }
    }
    if (firstScrollable < 0)
        firstScrollable = m_lockedColumn + 1;
    const int bottomPreferred = m_bottomPanel->getPreferredSize().height;
    // What a vertical scrollbar would take once shown (a hidden one asks for nothing).
    const int vsbPreferred = m_vsb->getButtonHeight();
    if (requiredWidth > availWidth)
        availHeight -= bottomPreferred;
    else if (availWidth - vsbPreferred < requiredWidth &&
             availHeight - bottomPreferred < requiredHeight)
        availHeight -= bottomPreferred;

    const bool vsbWasVisible = m_vsb->isVisible();
    const bool hsbWasVisible = m_hsb->isVisible();
    bool shown = false;
    if (requiredHeight > availHeight) {
        // The scroller keeps its value within minimum ... maximum - visible: with the row count
        // as maximum the top row reaches rows - page rows, so the last row can be shown fully.
        m_vsb->setValues(m_topRow, pageRows, 0, requiredRows);
        m_vsb->setPageIncrement(std::max(pageRows, 1));
        m_vsb->setVisible(true);
        availWidth -= m_vsb->getPreferredSize().width;
        shown = true;
    } else {
        m_topRow = 0;
        m_vsb->setVisible(false);
    }
    if (requiredWidth > availWidth) {
        const int slider = requiredWidth > 0
                               ? int(float(availWidth) / float(requiredWidth) * float(scrollable))
                               : 0;
        m_hsb->setValues(m_hsbPosition, slider, firstScrollable + 1, scrollable + firstScrollable);
        m_hsb->setPageIncrement(std::max(slider, 1));
        m_hsb->setVisible(true);
        shown = true;
    } else {
        m_leftCol = m_hsbPosition = m_lockedColumn + 2;
        m_hsb->setVisible(false);
    }
    // The grid lays itself out again (and then the bottom panel it resized), also when a
    // scrollbar went away and gives its room back. Nothing is laid out when nothing changed.
    if (shown || vsbWasVisible != m_vsb->isVisible() || hsbWasVisible != m_hsb->isVisible()) {
        setupSpacer();
        validate();
    }
}

void TableView::setupSpacer() {
    if (!m_spacer)
        return;
    // The spacer fills the square where both bars meet, so it has a size only when both are
    // visible. showScrollbars calls this after it has settled the visibility of both.
    if (m_vsb->isVisible() && m_hsb->isVisible()) {
        const int w = m_vsb->getPreferredSize().width;
        m_spacer->setSize(w, w);
        m_spacer->setVisible(true);
    } else {
        m_spacer->setSize(0, 0);
        m_spacer->setVisible(false);
    }
}

// ---------------------------------------------------------------------------------------------
// Visible rows and scrolling a cell into view

void TableView::setTopRow(int row) {
    if (row >= 1) {
        if (m_vsb && m_vsb->isVisible()) {
            m_vsb->setValue(row - 1);
            m_topRow = m_vsb->getValue();
        } else {
            m_topRow = row - 1;
        }
    }
    try {
        lastRowThrough(m_topRow + 1);
    } catch (const DataNotAvailable&) {
        if (m_topRow >= m_cells.rows())
            m_topRow = 0;
    }
}

int TableView::getNumberOfVisibleRows() {
    setTopRow();
    // An upper bound that includes a partly shown row; the heading height is not taken off. The
    // rows that exist then limit it: with last valid row 24 and m_topRow 20, at most 24 - 20 + 1 =
    // 5 remain.
    int count = (m_height - 3) / m_cellHeight + 1;
    try {
        const int dataRows = dataSource->validDataRowRange(m_topRow, m_topRow + count);
        count = std::min(count, std::max(dataRows, m_cells.rows() - 1) - m_topRow + 1);
    } catch (const DataNotAvailable&) {
        if (m_cells.rows() < count)
            count = m_cells.rows() - m_topRow;
    }
    return std::max(count, 0);
}

bool TableView::isCellVisible(const Coordinate* p) {
    return p && isCellVisible(p->row + 1, p->col + 1);
}

bool TableView::isCellVisible(int row, int col) {
    int rc = m_cells.rows();
    try {
        rc = std::max(rc, lastRowThrough(row) + 1);
    } catch (const DataNotAvailable&) {
    }
    const int r = std::clamp(row - 1, 0, std::max(rc - 1, 0));
    const int c = std::clamp(col - 1, 0, std::max(cols() - 1, 0));
    return m_topRow <= r && r <= m_topRow + getPageSize().height && isColumnDisplayed(c + 1);
}

void TableView::makeCellVisible(int row, int col) {
    if (cols() <= 0)
        return;
    int rc = m_cells.rows();
    try {
        rc = std::max(rc, lastRowThrough(row) + 1);
    } catch (const DataNotAvailable&) {
    }
    const int r = std::clamp(row - 1, 0, std::max(rc - 1, 0));
    const int c = std::clamp(col, 1, cols()); // 1-based
    const int pageRows = getPageSize().height;
    bool changed = false;
    auto setTop = [&](int top) {
        if (m_vsb->isVisible()) {
            // The scrollbar's range is the row count of its last layout; the rows fetched just
            // now for this cell count too, or the value would be clamped short of them.
            if (m_vsb->getMaximum() < rc)
                m_vsb->setMaximum(rc);
            m_vsb->setValue(top);
            top = m_vsb->getValue();
        }
        top = std::max(top, 0);
        if (top != m_topRow) {
            m_topRow = top;
            changed = true;
        }
    };
    // Without a whole row of room (no size yet) there is nothing to scroll for.
    if (pageRows > 0) {
        if (r < m_topRow)
            setTop(r);
        else if (r > m_topRow + pageRows - 1)
            setTop(r - pageRows + 1);
    }

    const bool scrollable = c > m_lockedColumn + 1 && !isHidden(c - 1);
    auto firstOnScreen = [&] {
        m_leftCol = m_hsbPosition = c;
        for (int i = m_hsb->getMinimum() + 1; i <= c - 2; ++i)
            if (isHidden(i))
                --m_hsbPosition;
        m_hsb->setValue(m_hsbPosition);
        changed = true;
    };
    if (scrollable && c < m_leftCol) {
        firstOnScreen();
    } else if (scrollable) {
        const int start = getColumnStartX(c - 1, true);
        const int limit = getSize().width - m_vsb->getPreferredSize().width;
        if (start >= 0 && start + getColumnWidth(c) > limit && c != m_leftCol)
            firstOnScreen();
    }
    if (changed)
        redrawAsync();
}

void TableView::moveAuxControl() {
    // The control follows its owner cell, and waits hidden while the owner is off screen.
    if (!m_auxControl || !m_auxShowing || !m_auxOwnerPos)
        return;
    // Hidden only for the time being: m_auxShowing stays true, so a later call shows the control
    // again once its cell is back in view. The grid takes the focus meanwhile.
    if (!isCellVisible(&*m_auxOwnerPos)) {
        hideAuxControl(true, true);
        return;
    }
    const host::Rectangle r = getAuxControlRegion();
    m_auxControl->setVisible(true);
    m_auxControl->setBounds(r.x, r.y, r.width, r.height);
    m_auxControl->validate();
}

// With tempHide the control still counts as showing, which lets moveAuxControl bring it back;
// otherwise it stays hidden until something sets m_auxShowing again.
void TableView::hideAuxControl(bool tempHide, bool keepFocus) {
    if (!m_auxControl)
        return;
    m_auxControl->setVisible(false);
    if (keepFocus)
        requestFocus();
    if (!tempHide)
        m_auxShowing = false;
}

} // namespace formwork::db::awt
