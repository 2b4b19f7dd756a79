// SPDX-License-Identifier: MIT
// TableView: which rows, columns, cells and whether the whole view are selected, and the
// anchor-and-extent range of selected rows.
//
// Contents: bit layout - queries - toggles and row setting - clearing - lists of what is
// selected - ranges.
//
// One bit per (row, column), both counted from 1 with 0 for the heading: bit row * (cols + 1) +
// column. Bit 0 is the whole view, bit c (row 0) column c, bit r * (cols + 1) row r. The grid
// carries the bits over when the column count changes (createColumns), and the operations that
// cover "every row" cover the grid's rows, not the bit set's capacity.
#include "db/awt/DataSource.h"
#include "db/awt/TableView.h"

#include <cmath>

namespace formwork::db::awt {

// ---------------------------------------------------------------------------------------------
// Bit layout

int TableView::sxnRows(int columns) {
    return int(std::ceil(double(m_selected.size()) / double(columns + 1)));
}

void TableView::toggleBit(int bit) {
    if (bit < 0)
        return;
    m_selected.flip(bit);
    m_selectionMade = true;
}

// ---------------------------------------------------------------------------------------------
// Queries

namespace {

bool bitAt(const rt::BitSet& bits, int index) {
    return index >= 0 && bits.get(index);
}

} // namespace

bool TableView::isRowSelected(int row) {
    return row >= 0 && bitAt(m_selected, tx4Sxn(row));
}

bool TableView::isCellSelected(int row, int col) {
    return row >= 0 && col >= 0 && col <= cols() && bitAt(m_selected, tx4Sxn(row, col));
}

bool TableView::isColumnSelected(int col) {
    return col >= 0 && col <= cols() && bitAt(m_selected, col);
}

bool TableView::isViewSelected() {
    return m_selected.get(0);
}

// ---------------------------------------------------------------------------------------------
// Toggles and row setting

void TableView::toggleCell(int row, int col) {
    if (isRowSelected(row) || row < 0 || col < 0 || col > cols())
        return;
    toggleBit(tx4Sxn(row, col));
}

void TableView::setRow(int row, bool on) {
    if (row < 0)
        return;
    const int first = tx4Sxn(row);
    m_selected.set(first, first + cols() + 1, on);
    m_selectionMade = true;
    if (m_autoRedraw)
        redrawRow(row);
}

void TableView::toggleCol(int col) {
    if (col < 0 || col > cols())
        return;
    const int stride = cols() + 1;
    const int last = rows();
    for (int r = 0; r <= last; ++r)
        m_selected.flip(r * stride + col);
    m_selectionMade = true;
    autoRedraw();
}

void TableView::toggleAll() {
    if (isViewSelected()) {
        clearAllSelections();
        return;
    }
    m_selected.set(0, (rows() + 1) * (cols() + 1));
    m_selectionMade = true;
    autoRedraw();
}

// ---------------------------------------------------------------------------------------------
// Clearing

void TableView::clearSelectionBits() {
    m_selectionBase.reset();
    m_selectionLimit.reset();
    m_selectionMade = false;
    m_selected.clear();
}

void TableView::clearAllSelections() {
    if (!m_selectionMade)
        return;
    clearSelectionBits();
    autoRedraw();
}

// ---------------------------------------------------------------------------------------------
// Lists of what is selected

std::vector<Coordinate> TableView::getSelectedCells() {
    std::vector<Coordinate> out;
    const int stride = cols() + 1;
    const int heldRows = sxnRows(cols());
    for (int b = m_selected.nextSetBit(stride); b >= 0; b = m_selected.nextSetBit(b + 1)) {
        const int r = b / stride, c = b % stride;
        if (r >= heldRows)
            break;
        if (c >= 1)
            out.emplace_back(r, c);
    }
    return out;
}

int TableView::getFirstSelectedRow() {
    const int stride = cols() + 1;
    for (int b = m_selected.nextSetBit(stride); b >= 0; b = m_selected.nextSetBit(b + 1))
        if (b % stride == 0)
            return b / stride;
    return -1;
}

std::vector<int> TableView::getSelectedRows() {
    std::vector<int> out;
    const int stride = cols() + 1;
    const int last = dataSource ? dataSource->rows() : 0;
    for (int b = m_selected.nextSetBit(stride); b >= 0; b = m_selected.nextSetBit(b + 1)) {
        const int r = b / stride;
        if (r > last)
            break;
        if (b % stride == 0)
            out.push_back(r);
    }
    return out;
}

std::vector<int> TableView::getSelectedCols() {
    std::vector<int> out;
    for (int c = 1; c <= cols(); ++c)
        if (m_selected.get(c))
            out.push_back(c);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Ranges

void TableView::setRange(bool on) {
    if (!m_selectionBase)
        return;
    if (!m_selectionLimit)
        m_selectionLimit = m_selectionBase;
    const Coordinate base = *m_selectionBase, limit = *m_selectionLimit;
    if (base.col != 0 || limit.col != 0)
        return; // ranges of cells are recorded, not painted into the bits
    const bool redraw = m_autoRedraw;
    m_autoRedraw = false;
    for (int r = std::min(base.row, limit.row); r <= std::max(base.row, limit.row); ++r)
        setRow(r, on);
    m_autoRedraw = redraw;
    if (redraw)
        redrawAsync();
}

void TableView::clearRangeSelection() {
    eraseRangeSelection();
    m_selectionBase.reset();
    m_selectionLimit.reset();
}

void TableView::selectRange(int limitRow, int limitCol) {
    if (!m_selectionBase)
        m_selectionBase = Coordinate(limitRow, limitCol);
    const bool redraw = m_autoRedraw;
    m_autoRedraw = false;
    eraseRangeSelection();
    m_selectionLimit = Coordinate(limitRow, limitCol);
    setRange(true);
    m_autoRedraw = redraw;
    if (redraw)
        redrawAsync();
}

void TableView::selectRange(int baseRow, int baseCol, int limitRow, int limitCol) {
    clearRangeSelection();
    m_selectionBase = Coordinate(baseRow, baseCol);
    selectRange(limitRow, limitCol);
}

} // namespace formwork::db::awt
