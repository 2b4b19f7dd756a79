// SPDX-License-Identifier: MIT
// Grid: ordering the rows from a click on a column heading, and the arrow that shows the order.
#include "db/awt/CellHints.h"
#include "db/awt/DataSource.h"
#include "db/awt/Grid.h"
#include "db/awt/TableCell.h"
#include "db/awt/event/CellEvent.h"
#include "host/Graphics.h"

#include <array>
#include <exception>

namespace formwork::db::awt {

void Grid::setSortOnHeadingClick(bool on) {
    m_sortOnHeadingClick = on;
}

int Grid::getSortColumn() const {
    return m_sortSource == dataSource ? m_sortColumn : 0;
}

DataSource::SortDirection Grid::getSortDirection() const {
    return m_sortSource == dataSource ? m_sortDirection : DataSource::SortDirection::None;
}

bool Grid::sortByColumn(int col, DataSource::SortDirection direction) {
    if (!dataSource)
        return false;
    if (direction == DataSource::SortDirection::None)
        col = 0;
    else if (!validCol(col - 1))
        return false;
    const int before = getSortColumn();
    try {
        // The edit in the current cell belongs to its row before the rows are read again:
        // a database source then refuses the order rather than dropping it.
        commitCurrentCell();
    } catch (const std::exception& failure) {
        handleException(-1, col - 1, failure);
        return false;
    }
    if (!dataSource->sortRows(col - 1, direction))
        return false;
    m_sortSource = dataSource;
    m_sortColumn = col;
    m_sortDirection = direction;
    hideAuxControl(false, true);
    {
        DrawSection section(*this);
        setCurrent(nullptr);
        lostCapture();
        m_topRow = 0;
    }
    if (before > 0)
        redrawColHeadingCell(before - 1);
    redrawAsync();
    return true;
}

void Grid::routeEvent(event::CellEvent& e) {
    TableView::routeEvent(e);
    TableCell* cell = e.getCell();
    if (!m_sortOnHeadingClick || !cell || !colHeadingCell(cell) ||
        e.getID() != event::CellEvent::BUTTON_UP_EVENT || !e.isLeftMouseButtonDown())
        return;
    const int col = cell->col() + 1;
    using D = DataSource::SortDirection;
    D next = D::Ascending;
    if (getSortColumn() == col)
        next = getSortDirection() == D::Ascending ? D::Descending : D::None;
    sortByColumn(col, next);
}

void Grid::drawHeadings(int n) {
    DrawSection section(*this);
    TableView::drawHeadings(n);
    drawSortArrow();
}

void Grid::redrawColHeadingCell(int col) {
    DrawSection section(*this);
    TableView::redrawColHeadingCell(col);
    if (col == getSortColumn() - 1)
        drawSortArrow();
}

void Grid::redrawCell(TableCell* c, bool makeVisible, bool repaint) {
    DrawSection section(*this);
    TableView::redrawCell(c, makeVisible, repaint);
    if (c && colHeadingCell(c) && c->col() == getSortColumn() - 1)
        drawSortArrow();
}

void Grid::drawSortArrow() {
    const int col = getSortColumn() - 1;
    if (col < 0 || col >= cols() || isScrolledOff(col) || isHidden(col) || !m_gg ||
        m_disableDrawing)
        return;
    TableCell* cell = cellAt(m_colHeadings, 0, col);
    if (!cell)
        return;
    m_hints->setHints(cell);
    const host::Rectangle r = m_hints->bounds();
    // A small filled triangle in the heading's text colour, clear of the 3-D edge the button
    // draws.
    const int w = 7, h = 4;
    if (r.width < w + 10 || r.height < h + 4)
        return;
    // At the end the heading's text is not at: the right end, the left one for a right-aligned
    // heading.
    const int x = m_hints->alignment() == RIGHT ? r.x + 5 : r.x + r.width - w - 5;
    const int y = r.y + (r.height - h) / 2;
    std::unique_ptr<host::Graphics> g = m_gg->create();
    m_hints->clip(*g);
    g->setColor(m_hints->foreground());
    const bool up = getSortDirection() == DataSource::SortDirection::Ascending;
    std::array<int, 3> xs{x, x + w, x + w / 2};
    std::array<int, 3> ys =
        up ? std::array<int, 3>{y + h, y + h, y} : std::array<int, 3>{y, y, y + h};
    g->fillPolygon(xs, ys, 3);
}

} // namespace formwork::db::awt
