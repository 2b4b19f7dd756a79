// SPDX-License-Identifier: MIT
// TableView: scrolling by lines, pages and absolute rows, the scrollbars' adjustments, and the
// auxiliary control a cell borrows and the grid keeps placed beside it. Going to a row is in
// TableViewJump.cpp.
//
// Every scroll keeps the top row within 0 ... rows - page rows, as the vertical scrollbar does,
// so the last page is always a full one. Scroll state is changed under the draw lock: a redraw
// running on another thread never sees a half-made move.
#include "db/awt/DataNotAvailable.h"
#include "db/awt/DataSource.h"
#include "db/awt/TableCell.h"
#include "db/awt/TableView.h"
#include "db/awt/awt/Scroller.h"
#include "host/AdjustmentEvent.h"
#include "rt/Exception.h"

#include <algorithm>

namespace formwork::db::awt {

// ---------------------------------------------------------------------------------------------
// Scrolling

void TableView::scrollUpTo(int newTop) {
    DrawSection section(*this);
    newTop = std::max(0, newTop);
    if (newTop == m_topRow)
        return;
    if (m_vsb)
        m_vsb->setValue(newTop);
    m_topRow = newTop;
    redrawAsync();
}

void TableView::scrollDownTo(int nextTop) {
    DrawSection section(*this);
    const int page = std::max(getPageSize().height, 1);
    int last = dataSource->rows();
    try {
        // A fetching source reads the rows of the new page first, so a page down over rows not
        // read yet moves a whole page.
        last = std::max(lastRowThrough(std::max(nextTop, 0) + page - 1) + 1, dataSource->rows());
    } catch (const DataNotAvailable&) {
        last = std::max(last, m_cells.rows());
    }
    const int lastTop = std::max(0, last - page);
    nextTop = std::min(nextTop, lastTop);
    if (nextTop < m_topRow || nextTop == m_topRow)
        return;
    if (m_vsb)
        m_vsb->setValue(nextTop);
    m_topRow = nextTop;
    redrawAsync();
}

void TableView::scrollUpDownAbsolute(int row) {
    if (row < m_topRow)
        scrollUpTo(row);
    else
        scrollDownTo(row);
}

void TableView::scrollLineUp() {
    scrollUpTo(m_topRow - 1);
}

void TableView::scrollLineDown() {
    scrollDownTo(m_topRow + 1);
}

void TableView::scrollPageUp() {
    scrollUpTo(m_topRow - getPageSize().height + 1);
}

void TableView::scrollPageDown() {
    scrollDownTo(m_topRow + getPageSize().height - 1);
}

void TableView::adjustmentValueChanged(host::AdjustmentEvent& e) {
    DrawSection section(*this);
    host::Adjustable* source = e.getAdjustable();
    if (m_jump) {
        // A jump is waiting for its rows: the bars stay where the rows are.
        if (m_vsb && source == m_vsb)
            m_vsb->setValue(m_topRow);
        return;
    }
    if (m_vsb && source == m_vsb) {
        if (m_vsb->getValue() == m_topRow)
            return;
        switch (e.getAdjustmentType()) {
        case host::AdjustmentEvent::UNIT_INCREMENT:
            scrollLineDown();
            break;
        case host::AdjustmentEvent::UNIT_DECREMENT:
            scrollLineUp();
            break;
        case host::AdjustmentEvent::BLOCK_DECREMENT:
            scrollPageUp();
            break;
        case host::AdjustmentEvent::BLOCK_INCREMENT:
            scrollPageDown();
            break;
        case host::AdjustmentEvent::TRACK:
            // The slider at the end of the track shows the real last page, fetched first.
            if (m_vsb->getValue() >= m_vsb->getMaximum() - m_vsb->getVisibleAmount())
                scrollToLastPage();
            else
                scrollUpDownAbsolute(m_vsb->getValue());
            break;
        default:
            break;
        }
        return;
    }
    if (!m_hsb || source != m_hsb || m_hsb->getValue() == m_hsbPosition)
        return;
    const int n = cols();
    m_leftCol = m_hsbPosition = m_hsb->getValue();
    // Hidden columns take no scroll position: each one up to the new left column pushes it one
    // further, but never past the last column.
    for (int i = m_hsb->getMinimum() + 1; i < m_leftCol && i < n; ++i)
        if (isHidden(i))
            ++m_leftCol;
    m_leftCol = std::clamp(m_leftCol, m_lockedColumn + 2, std::max(m_lockedColumn + 2, n));
    while (m_leftCol > m_lockedColumn + 2 && isHidden(m_leftCol - 1))
        --m_leftCol;
    redrawAsync();
}

// ---------------------------------------------------------------------------------------------
// Auxiliary control

host::Component* TableView::registerAuxControl(host::Component* aux, TableCell* owner) {
    if (!aux || !owner)
        return nullptr;
    if (m_auxControl) {
        if (TableCell* previous = getAuxOwner())
            unregisterAuxControl(previous);
    }
    add(aux);
    aux->setVisible(false);
    m_auxControl = aux;
    m_auxOwnerPos = owner->getCoordinates();
    m_auxShowing = false;
    getAuxControlRegion();
    return aux;
}

host::Component* TableView::registerAuxControl(TableCell* owner) {
    if (!owner)
        return nullptr;
    return registerAuxControl(getCellControl(owner), owner);
}

host::Component* TableView::getAuxControl(TableCell* owner) {
    if (!isAuxOwner(owner))
        throw rt::IllegalArgumentException("Only control owner may unregister the aux control");
    return m_auxControl;
}

TableCell* TableView::getAuxOwner() {
    if (!m_auxControl || !m_auxOwnerPos)
        return nullptr;
    return getCell(*m_auxOwnerPos);
}

void TableView::unregisterAuxControl(TableCell* owner) {
    if (!isAuxOwner(owner))
        throw rt::IllegalArgumentException("Only control owner may unregister the aux control");
    host::Component* aux = m_auxControl;
    m_auxShowing = false;
    m_auxControl = nullptr;
    if (aux)
        remove(aux);
    owner->lostAuxControl();
    m_auxOwnerPos.reset();
}

bool TableView::isAuxOwner(TableCell* c) {
    return c && m_auxOwnerPos && c->getCoordinates().equals(*m_auxOwnerPos);
}

void TableView::showAuxControl() {
    if (!m_auxControl)
        return;
    m_auxShowing = true;
    if (!m_auxOwnerPos || !isCellVisible(&*m_auxOwnerPos))
        return;
    moveAuxControl();
    m_auxControl->setVisible(true);
    m_auxControl->requestFocus();
}

bool TableView::isAuxVisible() {
    return m_auxControl && m_auxControl->isVisible();
}

host::Rectangle TableView::bestFitBelow(const host::Rectangle& b, host::Dimension p,
                                        const host::Dimension& size) {
    const int y = b.y + b.height;
    if (b.x + p.width < size.width)
        return setAuxArea(b.x, y, p.width, p.height);
    if (b.x + b.width - p.width > 0)
        return setAuxArea(b.x + b.width - p.width, y, p.width, p.height);
    p.width = std::min(p.width, size.width);
    return setAuxArea(size.width - p.width, y, p.width, p.height);
}

host::Rectangle TableView::bestFitAbove(const host::Rectangle& b, host::Dimension p,
                                        const host::Dimension& size) {
    const int y = b.y - p.height + 2;
    if (b.x + p.width < size.width)
        return setAuxArea(b.x, y, p.width, p.height);
    if (b.x + b.width - p.width > 0)
        return setAuxArea(b.x + b.width - p.width, y, p.width, p.height);
    p.width = std::min(p.width, size.width);
    return setAuxArea(size.width - p.width, b.y - p.height, p.width, p.height);
}

host::Rectangle TableView::bestFit(const host::Rectangle& b, host::Dimension p,
                                   const host::Dimension& size, int tb) {
    const int above = b.y;
    const int below = size.height - b.y - b.height - tb;
    p.height = std::min(p.height, std::max(above, below));
    const bool fitsBeside = b.x + p.width < size.width || b.x + b.width - p.width > 0;
    if (above > below) {
        if (fitsBeside)
            return bestFitAbove(b, p, size);
        p.width = std::min(p.width, size.width);
        return setAuxArea(size.width - p.width, 0, p.width, above);
    }
    if (fitsBeside)
        return bestFitBelow(b, p, size);
    p.width = std::min(p.width, size.width);
    return setAuxArea(size.width - p.width, b.y + b.height, p.width, below);
}

host::Rectangle TableView::getAuxControlRegion() {
    if (!m_auxControl)
        throw rt::NullPointerException("AuxControl not set");
    const host::Dimension size = getSize();
    host::Rectangle b;
    if (TableCell* owner = getAuxOwner()) {
        try {
            b = getCellBounds(owner);
        } catch (const rt::IllegalArgumentException&) {
            // The owner's column is hidden: the control goes to the grid's corner.
        }
    }
    const int tb = m_toolbar ? m_toolbar->getSize().height : 0;
    host::Dimension p = m_auxControl->getPreferredSize();
    p.width = std::max(p.width, b.width);
    if (b.y + b.height + p.height < size.height - tb)
        return bestFitBelow(b, p, size);
    if (b.y - p.height > 0)
        return bestFitAbove(b, p, size);
    return bestFit(b, p, size, tb);
}

} // namespace formwork::db::awt
