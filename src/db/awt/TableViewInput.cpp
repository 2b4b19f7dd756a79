// SPDX-License-Identifier: MIT
// TableView: what the mouse, the wheel and the keyboard do to the grid: hit testing, the current
// cell and how the focus moves, successive clicks, the capture, and resizing columns and rows by
// dragging. While a jump waits for its rows the grid takes none of it but Escape, which stops it.
//
// The grid only finds the cell and moves the focus; what a press or a key means inside a cell
// is the cell's business. Everything here runs under the draw lock, so a redraw running on
// another thread never sees the focus, the capture or the sizes half changed.
#include "db/awt/DataNotAvailable.h"
#include "db/awt/DataSource.h"
#include "db/awt/TableCell.h"
#include "db/awt/TableView.h"
#include "db/awt/TypeNotSupported.h"
#include "db/awt/awt/Scroller.h"
#include "db/awt/event/CellEvent.h"
#include "host/Cursor.h"
#include "host/Graphics.h"
#include "host/KeyEvent.h"
#include "host/MouseEvent.h"
#include "host/MouseWheelEvent.h"

#include <algorithm>
#include <cstdlib>

namespace formwork::db::awt {

using event::CellEvent;

// ---------------------------------------------------------------------------------------------
// Intake

void TableView::processMouseEvent(host::MouseEvent& e) {
    {
        DrawSection section(*this);
        switch (m_jump ? 0 : e.getID()) {
        case host::MouseEvent::MOUSE_PRESSED:
            mousePressed(e, e.getX(), e.getY());
            break;
        case host::MouseEvent::MOUSE_RELEASED:
            mouseReleased(e, e.getX(), e.getY());
            break;
        case host::MouseEvent::MOUSE_EXITED:
            mouseExited(e.getX(), e.getY());
            break;
        default:
            break;
        }
    }
    host::Panel::processMouseEvent(e);
}

void TableView::processMouseMotionEvent(host::MouseEvent& e) {
    {
        DrawSection section(*this);
        const int id = m_jump ? 0 : e.getID();
        if (id == host::MouseEvent::MOUSE_DRAGGED)
            mouseDragged(e, e.getX(), e.getY());
        else if (id == host::MouseEvent::MOUSE_MOVED)
            mouseMoved(e, e.getX(), e.getY());
    }
    host::Panel::processMouseMotionEvent(e);
}

void TableView::processMouseWheelEvent(host::MouseWheelEvent& e) {
    {
        DrawSection section(*this);
        if (!m_jump)
            mouseWheelMoved(e);
    }
    host::Panel::processMouseWheelEvent(e);
}

void TableView::processKeyEvent(host::KeyEvent& e) {
    {
        DrawSection section(*this);
        if (m_jump) {
            if (e.getID() == host::KeyEvent::KEY_PRESSED &&
                e.getKeyCode() == host::KeyEvent::VK_ESCAPE)
                stopFetching();
            e.consume();
        } else if (e.getID() == host::KeyEvent::KEY_PRESSED) {
            keyPressed(e);
        } else if (e.getID() == host::KeyEvent::KEY_RELEASED) {
            keyReleased(e);
        }
    }
    host::Panel::processKeyEvent(e);
}

// ---------------------------------------------------------------------------------------------
// Hit testing

int TableView::cellRow(int y) {
    // Inverse of the row position in getCellBounds. With heading height 20, cell height 18 and
    // m_topRow 5, y = 75 gives 53 / 18 = 2, so row 7. The result may lie past the data, which is
    // why callers check it with validRow or cellAt.
    return (y - m_headingHeight - 2) / m_cellHeight + m_topRow;
}

int TableView::columnClicked(int x) {
    // Row headings belong to no column, so the result is -1 there.
    if (x < rowHeadingOffset())
        return -1;
    const std::vector<int> starts = getColStartPositions();
    int last = -1;
    for (int c = 0; c < int(starts.size()); ++c) {
        if (starts[std::size_t(c)] == -1)
            continue;
        // The first column whose right edge lies beyond x wins. An x exactly on an edge belongs to
        // the next column: with starts 0 and 50 and widths 50 and 70, x = 50 gives column 1.
        if (starts[std::size_t(c)] + getColumnWidth(c + 1) > x)
            return c;
        last = c;
    }
    // Right of every column: the last one on screen (never a hidden one).
    return last;
}

bool TableView::resizeClick(int x, int y) {
    (void)x;
    const host::Rectangle b = getVisibleCellBoundary();
    if (y > b.height || m_cellHeight <= 0)
        return false;
    // Accepts a band of six pixels around the bottom edge of each row. With heading height 20 and
    // cell height 18 the first edge is at 40, and y from 37 to 42 gives v from 0 to 5. The edge
    // between heading and first row gives a negative v and is refused.
    const int v = y - (m_headingHeight + 2) + 3 - m_cellHeight;
    return v >= 0 && v % m_cellHeight < 6;
}

// ---------------------------------------------------------------------------------------------
// Mouse

void TableView::mousePressed(host::MouseEvent& e, int x, int y) {
    requestFocus();
    // In the heading strip the edges are tested before the heading cells, so a press close to a
    // border starts a resize instead of reaching a cell. The row-heading edge comes first, then
    // the corner, the column edges and finally the headings.
    if (y < m_headingHeight + 1) {
        const int edge = rowHeadingOffset();
        const bool onRowHeadingEdge =
            m_useRowHeadings && edge - m_clickMargin < x && x < edge + m_clickMargin;
        auto startRowHeadingDrag = [&] {
            // m_dragColumn tells what is dragged: 0 is the row-heading edge, a positive number the
            // right edge of that column counted from 1, and mouseReleased sets -1 for none.
            m_dragColumn = 0;
            m_isDragging = true;
            handleColDrag(x);
        };
        if (m_useRowHeadings && x <= m_rowHeadingWidth) {
            if (onRowHeadingEdge) {
                startRowHeadingDrag();
                return;
            }
            // The local pointer keeps the cell alive while its handlers run, even if they replace
            // the corner cell.
            std::shared_ptr<TableCell> corner = m_cornerCell;
            if (!corner)
                return;
            // The capture is set before the press is sent, so the drags and the release that
            // follow reach the same cell.
            setCapture(corner.get());
            CellEvent::generateMouseEvent(this, corner.get(), e, CellEvent::MOUSE_PRESSED);
            return;
        }
        if (onRowHeadingEdge) {
            startRowHeadingDrag();
            return;
        }
        const std::vector<int> starts = getColStartPositions();
        for (int c = 0; c < int(starts.size()); ++c) {
            const int start = starts[std::size_t(c)];
            if (start == -1)
                continue;
            // Tests the right edge of each column on screen. The number stored, c + 1, is also the
            // index of that edge in m_splitters, which adjustColumnSide relies on.
            if (std::abs(x - (start + getColumnWidth(c + 1))) < m_clickMargin) {
                // No line until the pointer moves: a release without a drag changes nothing.
                m_dragColumn = c + 1;
                m_isDragging = true;
                return;
            }
        }
        const int col = columnClicked(x);
        if (col < 0)
            return;
        std::shared_ptr<TableCell> heading = sharedAt(m_colHeadings, 0, col);
        if (!heading)
            return;
        // columnClicked gives the last column for any x to the right of it, so the rectangle
        // decides whether the press hit that heading or the empty space beside it.
        if (col == cols() - 1 && !getCellBounds(heading.get()).contains(x, y))
            return;
        setCapture(heading.get());
        CellEvent::generateMouseEvent(this, heading.get(), e, CellEvent::MOUSE_PRESSED);
        return;
    }

    if (!getTableBounds().contains(x, y))
        return;
    if (m_useRowHeadings && x < m_rowHeadingWidth) {
        if (resizeClick(x, y)) {
            // Remembers where the drag began; on release the distance from here is added to the
            // row height.
            m_resizeRowHeightFrom = y;
            m_isDraggingRowHeight = true;
            handleRowDrag(y);
            return;
        }
        // The current cell has to give up the focus before a row heading takes the press. If it
        // refuses, m_currSelectedCell is still set afterwards and the press ends here.
        if (m_currSelectedCell) {
            sendFocusEvents(m_currSelectedCell, nullptr);
            if (m_currSelectedCell)
                return; // the cell keeps the focus
        }
        const int row = cellRow(y);
        if (!validRow(row) || !m_headingCell)
            return;
        // All row headings share one cell, so a copy is made that carries the row which was
        // pressed. m_currHeadingCell holds it after this call returns, since later drags and the
        // release still need it.
        std::shared_ptr<TableCell> heading(m_headingCell->cloneCell());
        heading->setCoordinates(Coordinate(row, 0));
        lostCapture();
        m_currHeadingCell = heading;
        // A source that has no notion of a current row is no obstacle: the heading gets its press
        // all the same.
        try {
            dataSource->setCurrentRow(row);
        } catch (const TypeNotSupported&) {
        }
        setCapture(heading.get());
        CellEvent::generateMouseEvent(this, heading.get(), e, CellEvent::MOUSE_PRESSED);
        return;
    }
    if (x > m_width)
        return;
    const int row = cellRow(y);
    const int col = columnClicked(x);
    if (col < 0 || row < 0)
        return;
    std::shared_ptr<TableCell> current = m_currSelectedCell;
    if (current && current->row() == row && current->col() == col) {
        // A successive click: the second press is a single click, a third soon after a double.
        const std::int64_t speed = e.getWhen() - m_clickTime;
        CellEvent::generateMouseEvent(this, current.get(), e,
                                      speed < CLICKTHRESHOLD ? CellEvent::MOUSE_DOUBLE
                                                             : CellEvent::MOUSE_PRESSED);
        // This path stamps only presses on a cell that is already current, so the press that
        // brought the focus here does not count towards a double click.
        m_clickTime = e.getWhen();
        return;
    }
    // A row that neither holds a cell nor exists in the data gets no focus.
    if (!cellAt(m_cells, row, col) && !validRow(row))
        return;
    std::shared_ptr<TableCell> next = getUniqueCell(row, col);
    sendFocusEvents(current, next);
    // A refused focus change ends the press: the new cell must not hear a press it did not get.
    if (m_currSelectedCell != next)
        return;
    // The focus handlers may have ended the capture. Then the new cell is current but does not
    // hear the press.
    if (m_currCaptureCell)
        CellEvent::generateMouseEvent(this, next.get(), e, CellEvent::MOUSE_PRESSED);
}

void TableView::mouseDragged(host::MouseEvent& e, int x, int y) {
    // A resize that has begun takes all drags; only without one do they go to the cell that has
    // the capture.
    if (m_isDragging) {
        handleColDrag(x);
        return;
    }
    if (m_isDraggingRowHeight) {
        handleRowDrag(y);
        return;
    }
    if (!m_currCaptureCell)
        return;
    // Held for the call: the cell's own handling may move the capture away.
    std::shared_ptr<TableCell> holder = m_captureHolder;
    CellEvent::generateMouseEvent(this, m_currCaptureCell, e, CellEvent::MOUSE_DRAGGED);
}

namespace {

// The drag feedback: XOR lines in the off-screen image, so drawing a line twice erases it.
void xorLine(host::Graphics* g, const host::Color& background, const host::Color& alternate, int x1,
             int y1, int x2, int y2) {
    // There may be no off-screen image to draw into yet; the drag then goes on without a line.
    if (!g)
        return;
    g->setColor(background);
    g->setXORMode(alternate);
    g->drawLine(x1, y1, x2, y2);
    // The same graphics object draws the grid, so paint mode and colour are put back; left in XOR
    // mode, later drawing would mix with what is already there.
    g->setPaintMode();
    g->setColor(host::Color::black);
}

} // namespace

void TableView::handleColDrag(int x) {
    // The row-heading width changes during the drag itself, while a column keeps its edges until
    // the button is released.
    if (m_dragColumn == 0)
        m_rowHeadingWidth = x = std::max(x, 0);
    else if (m_dragColumn > 0)
        x = std::max(x, getColumnStartX(m_dragColumn - 1, true));
    const host::Color bg = getBackground();
    // A value of 0 or more means a line is in the image. It is erased by drawing it again with the
    // same colours before the new one is drawn, so exactly one line remains.
    if (m_xDragLast >= 0)
        xorLine(m_gg.get(), bg, host::Color::gray, m_xDragLast, 0, m_xDragLast, m_height);
    xorLine(m_gg.get(), bg, host::Color::gray, x, 0, x, m_height);
    m_xDragLast = x;
    requestScreenCopy();
}

void TableView::handleRowDrag(int y) {
    const host::Color bg = getBackground();
    // Works like the column line, but with black as the XOR colour; mouseReleased has to erase
    // with the same colour or traces would stay.
    if (m_yDragLast >= 0)
        xorLine(m_gg.get(), bg, host::Color::black, 0, m_yDragLast, m_width, m_yDragLast);
    xorLine(m_gg.get(), bg, host::Color::black, 0, y, m_width, y);
    m_yDragLast = y;
    requestScreenCopy();
}

void TableView::mouseReleased(host::MouseEvent& e, int x, int y) {
    (void)x;
    if (m_isDragging) {
        if (m_xDragLast >= 0)
            xorLine(m_gg.get(), getBackground(), host::Color::gray, m_xDragLast, 0, m_xDragLast,
                    m_height);
        // The drag state is copied and cleared before the grid is changed and redrawn, so the
        // redraw already finds the drag finished.
        const int column = m_dragColumn;
        const int last = m_xDragLast;
        m_xDragLast = -1;
        m_isDragging = false;
        m_dragColumn = -1;
        // For the row headings the new width is in place and only needs drawing. A column changes
        // only if a line was drawn, and its position goes on without the row-heading offset, as
        // adjustColumnSide expects.
        if (column == 0)
            redrawAsync();
        else if (column > 0 && last >= 0)
            adjustColumnSide(column, last - rowHeadingOffset());
        return;
    }
    if (m_isDraggingRowHeight) {
        if (m_yDragLast >= 0)
            xorLine(m_gg.get(), getBackground(), host::Color::black, 0, m_yDragLast, m_width,
                    m_yDragLast);
        m_yDragLast = -1;
        m_isDraggingRowHeight = false;
        // The row height grows by the distance dragged: pressed at 58 and released at 70, a height
        // of 18 becomes 30.
        setCellHeight(m_cellHeight + y - m_resizeRowHeightFrom);
        redrawAsync();
        return;
    }
    if (!m_currCaptureCell)
        return;
    std::shared_ptr<TableCell> holder = m_captureHolder;
    CellEvent::generateMouseEvent(this, m_currCaptureCell, e, CellEvent::MOUSE_RELEASED);
}

void TableView::adjustColumnSide(int col, int rightSide) {
    if (col < 1 || col > cols())
        return;
    // A hidden or scrolled-off column has no start on screen, so its edge cannot be moved.
    const int start = getColumnStartX(col - 1, false);
    if (start < 0)
        return;
    // Locked or not, the edge moves by the same amount: the column's start on screen leaves out
    // the hidden columns before it, its edge in the list does not.
    const int diff = rightSide - (start + getColumnWidth(col));
    {
        // A release already holds the draw section when it gets here, so the same thread must be
        // able to enter it twice.
        DrawSection section(*this);
        // All edges from this one on move together, so only this column changes its width. With
        // start 50, width 70 and rightSide 150, diff is 30 and the edges 120 and 200 become 150
        // and 230.
        for (int i = col; i <= cols(); ++i)
            m_splitters[std::size_t(i)] += diff;
    }
    redrawAsync();
}

void TableView::mouseMoved(host::MouseEvent& e, int x, int y) {
    (void)e;
    if (y < m_headingHeight + 1) {
        // Over the vertical scrollbar the cursor is left as it is.
        if (m_vsb && m_vsb->isVisible() && x >= m_vsb->getX())
            return;
        bool onEdge = m_useRowHeadings && std::abs(x - m_rowHeadingWidth) < m_clickMargin;
        const std::vector<int> starts = getColStartPositions();
        int last = -1;
        bool first = true;
        for (int c = 0; c < int(starts.size()) && !onEdge; ++c) {
            const int start = starts[std::size_t(c)];
            if (start == -1)
                continue;
            // The start of each further column is the right edge of the one before it. The first
            // start is skipped because no column on screen ends there; the row-heading edge has
            // its own test above.
            if (!first && std::abs(x - start) < m_clickMargin)
                onEdge = true;
            first = false;
            last = c;
        }
        // The last column has no successor whose start would stand for its right edge, so that
        // edge is tested separately.
        if (!onEdge && last >= 0 &&
            std::abs(x - (starts[std::size_t(last)] + getColumnWidth(last + 1))) < m_clickMargin)
            onEdge = true;
        setCursor(
            host::Cursor(onEdge ? host::Cursor::W_RESIZE_CURSOR : host::Cursor::DEFAULT_CURSOR));
        return;
    }
    if (m_useRowHeadings && x < m_rowHeadingWidth + m_clickMargin) {
        handleRowHeadingMove(x, y);
        return;
    }
    setCursor(host::Cursor(host::Cursor::DEFAULT_CURSOR));
}

void TableView::handleRowHeadingMove(int x, int y) {
    // Uses the same test as mousePressed, so the resize cursor appears where a press in the row
    // headings would start a row drag.
    setCursor(host::Cursor(resizeClick(x, y) ? host::Cursor::N_RESIZE_CURSOR
                                             : host::Cursor::DEFAULT_CURSOR));
}

void TableView::mouseExited(int, int) {
    // Keeps a resize cursor from staying on after the pointer has left the grid.
    setCursor(host::Cursor(host::Cursor::DEFAULT_CURSOR));
}

// ---------------------------------------------------------------------------------------------
// Keys

void TableView::keyPressed(host::KeyEvent& e) {
    std::shared_ptr<TableCell> current = m_currSelectedCell;
    const int row = current ? current->row() : m_topRow;
    const int col = current ? current->col() : 0;
    int dataRows = -1;
    try {
        dataRows = lastRowThrough(row + 2);
    } catch (const DataNotAvailable&) {
    }
    auto moveTo = [&](int r, int c) {
        if (r < 0 || c < 0 || c >= cols() || (!cellAt(m_cells, r, c) && !validRow(r)))
            return;
        sendFocusEvents(current, getUniqueCell(r, c));
    };
    // An editing cell keeps the arrows (and Enter) for its caret.
    auto cellKeepsKey = [&] {
        if (!current || current->loseFocusOnArrow())
            return false;
        CellEvent::generateKeyEvent(this, current.get(), e, CellEvent::KEY_PRESSED);
        return true;
    };
    auto visibleRightOf = [&](int c) {
        for (int i = c + 1; i < cols(); ++i)
            if (!isHidden(i))
                return i;
        return -1;
    };
    auto visibleLeftOf = [&](int c) {
        for (int i = c - 1; i >= 0; --i)
            if (!isHidden(i))
                return i;
        return -1;
    };
    auto down = [&] {
        if (row < m_cells.rows() - 1 || row < dataRows)
            moveTo(row + 1, col);
    };

    switch (e.getKeyCode()) {
    case host::KeyEvent::VK_ENTER:
        if (!current || cellKeepsKey())
            return;
        if (e.isShiftDown()) {
            if (row > 0)
                moveTo(row - 1, col);
        } else {
            down();
        }
        return;
    case host::KeyEvent::VK_DOWN:
        if (!current || cellKeepsKey())
            return;
        down();
        return;
    case host::KeyEvent::VK_UP:
        if (!current || cellKeepsKey())
            return;
        if (row > 0)
            moveTo(row - 1, col);
        return;
    case host::KeyEvent::VK_RIGHT:
        if (!current || cellKeepsKey())
            return;
        moveTo(row, visibleRightOf(col));
        return;
    case host::KeyEvent::VK_LEFT:
        if (!current || cellKeepsKey())
            return;
        moveTo(row, visibleLeftOf(col));
        return;
    case host::KeyEvent::VK_TAB:
        e.consume();
        if (e.isShiftDown()) {
            moveTo(row, visibleLeftOf(col));
            return;
        }
        if (col < cols() - 1) {
            const int next = visibleRightOf(col);
            if (next < 0)
                return;
            moveTo(row, next);
        }
        requestFocus();
        return;
    case host::KeyEvent::VK_PAGE_UP:
        scrollPageUp(); // which redraws when the rows moved
        return;
    case host::KeyEvent::VK_PAGE_DOWN:
        scrollPageDown();
        return;
    case host::KeyEvent::VK_END:
    case host::KeyEvent::VK_HOME: {
        const bool home = e.getKeyCode() == host::KeyEvent::VK_HOME;
        const bool keeps = current && !current->loseFocusOnArrow();
        if (!keeps) {
            // Without a current cell, Home and End act on the top row. Ctrl+End goes to the real
            // last row, fetched first.
            if (e.isControlDown() && !home) {
                gotoLastRow();
                return;
            }
            if (e.isControlDown())
                setCurrentCell(1, 1);
            else
                setCurrentCell(row + 1, home ? 1 : cols());
            if (!home)
                return;
            const int first =
                m_hsb && m_hsb->isVisible() ? m_hsb->getMinimum() : m_lockedColumn + 2;
            if (m_leftCol != first) {
                m_leftCol = m_hsbPosition = first;
                if (m_hsb)
                    m_hsb->setValue(first);
                redrawAsync();
            }
        }
        if (std::shared_ptr<TableCell> now = m_currSelectedCell)
            CellEvent::generateKeyEvent(this, now.get(), e, CellEvent::KEY_PRESSED);
        return;
    }
    case host::KeyEvent::VK_ESCAPE: {
        if (!current)
            return;
        const bool editing = !current->loseFocusOnArrow();
        CellEvent::generateKeyEvent(this, current.get(), e, CellEvent::KEY_PRESSED);
        // An editing cell undoes its own edit; otherwise the cell's pending value goes back.
        if (!editing && m_currSelectedCell == current)
            undoCurrentCell();
        return;
    }
    default:
        if (current)
            CellEvent::generateKeyEvent(this, current.get(), e, CellEvent::KEY_PRESSED);
        return;
    }
}

void TableView::mouseWheelMoved(host::MouseWheelEvent& e) {
    const int lines = e.getScrollType() == host::MouseWheelEvent::WHEEL_BLOCK_SCROLL
                          ? e.getWheelRotation() * std::max(getPageSize().height - 1, 1)
                          : e.getUnitsToScroll();
    if (lines > 0)
        scrollDownTo(m_topRow + lines);
    else if (lines < 0)
        scrollUpTo(m_topRow + lines);
    e.consume();
}

void TableView::keyReleased(host::KeyEvent& e) {
    if (std::shared_ptr<TableCell> current = m_currSelectedCell)
        CellEvent::generateKeyEvent(this, current.get(), e, CellEvent::KEY_RELEASED);
}

// ---------------------------------------------------------------------------------------------
// Focus by row, and forgetting the view

void TableView::setFocusToRow(int row) {
    // The row counts from 1. If it holds the current cell, that cell is asked to give up the
    // focus; any other row is only scrolled to the top, and no cell in it becomes current.
    if (m_currSelectedCell && m_currSelectedCell->row() == row - 1) {
        redrawRow(row);
        sendFocusEvents(m_currSelectedCell, nullptr);
        return;
    }
    if (row - 1 != m_topRow)
        scrollUpDownAbsolute(row - 1);
}

void TableView::moveCurrentToRow(int row) {
    if (row < 1 || cols() <= 0)
        return;
    DrawSection section(*this);
    const int col = m_currSelectedCell ? m_currSelectedCell->col() + 1 : 0;
    makeCellVisible(row, std::max(col, 1));
    // Without a current cell the grid shows no current row to move; the next click picks one.
    if (col > 0 && m_currSelectedCell->row() != row - 1)
        setCurrentCell(row, col);
}

void TableView::refreshView() {
    hideAuxControl();
    {
        DrawSection section(*this);
        // Drops the current cell directly and not through sendFocusEvents, the call that
        // mousePressed uses to let a cell refuse.
        setCurrent(nullptr);
        lostCapture();
        // The top row and the scrollbar's value have to change together, since setTopRow takes one
        // from the other.
        m_topRow = 0;
        if (m_vsb)
            m_vsb->setValue(0);
    }
    redrawAsync();
}

} // namespace formwork::db::awt
