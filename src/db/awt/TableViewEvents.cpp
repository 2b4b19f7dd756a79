// SPDX-License-Identifier: MIT
// TableView: how events leave the grid, and the toolkit hooks that are not drawing.
//
// Contents: cell and table event routing - listeners - focus and scrollbar listeners - toolkit
// overrides (show, layout, peer creation).
//
// Every event goes the same way: the event handler, then the data source, then the registered
// listeners. The toolbar that raises table events is in TableViewToolbar.cpp; the default
// handler is DefaultTvEventHandler.
#include "db/awt/DataSource.h"
#include "db/awt/DefaultTvEventHandler.h"
#include "db/awt/TableCell.h"
#include "db/awt/TableView.h"
#include "db/awt/TvEventHandler.h"
#include "db/awt/event/CellEvent.h"
#include "db/awt/event/CellListener.h"
#include "db/awt/event/TableEvent.h"
#include "db/awt/event/TableListener.h"
#include "host/AdjustmentEvent.h"
#include "host/FocusEvent.h"
#include "rt/Exception.h"

#include <algorithm>
#include <exception>
#include <iostream>

namespace formwork::db::awt {

// ---------------------------------------------------------------------------------------------
// Routing

void TableView::routeEvent(event::CellEvent& e) {
    if (m_eventHandler) {
        TableCell* cell = e.getCell();
        if (rowHeadingCell(cell))
            m_eventHandler->handleRowHeadingEvent(e, cell);
        else if (colHeadingCell(cell))
            m_eventHandler->handleColHeadingEvent(e, cell);
        else if (cornerCell(cell))
            m_eventHandler->handleCornerCellEvent(e, cell);
        else
            m_eventHandler->handleCellEvent(e, cell);
    }
    if (dataSource)
        dataSource->handleCellEvent(e);
    processEvent(e);
}

void TableView::routeTableEvent(event::TableEvent& e) {
    if (m_eventHandler) {
        m_eventHandler->handleTableEvent(e);
    } else if (!m_handlerInstalled && e.getID() == event::TableEvent::TOOLBAR_EVENT) {
        // A grid made over a data source has no handler, but its row toolbar must still act (and
        // report what fails) as on every other grid, until the application chooses a handler.
        if (!m_toolbarHandler) {
            m_toolbarHandler = std::make_unique<DefaultTvEventHandler>();
            m_toolbarHandler->setupView(*this);
        }
        m_toolbarHandler->handleTableEvent(e);
    }
    if (dataSource)
        dataSource->handleTableEvent(e);
    processEvent(e);
}

void TableView::processEvent(host::AWTEvent& e) {
    if (e.getID() == REBUILD_EVENT && e.getSource() == this) {
        rebuildImage();
        return;
    }
    if (e.getID() == FETCH_EVENT && e.getSource() == this) {
        continueJump();
        return;
    }
    if (auto* cell = dynamic_cast<event::CellEvent*>(&e)) {
        processCellEvent(*cell);
        return;
    }
    if (auto* table = dynamic_cast<event::TableEvent*>(&e)) {
        processTableEvent(*table);
        return;
    }
    // The edit in the current cell becomes part of its row before anyone hears of the focus
    // loss; a commit that fails keeps the event here, so no listener acts on a row that did not
    // take the edit.
    if (e.getID() == host::FocusEvent::FOCUS_LOST && m_currSelectedCell) {
        try {
            commitCurrentCell();
        } catch (const std::exception& failure) {
            // Reported, not swallowed: without a handler the grid has nobody else to tell.
            if (m_eventHandler && m_currSelectedCell)
                handleException(m_currSelectedCell->row(), m_currSelectedCell->col(), failure);
            else
                rt::printException(failure);
            return;
        }
    }
    host::Panel::processEvent(e);
}

// ---------------------------------------------------------------------------------------------
// Listeners

namespace {

template <class L, class Call> void deliver(const std::vector<L*>& listeners, Call call) {
    // A copy: a listener may add or remove listeners while it is told.
    const std::vector<L*> now = listeners;
    for (L* l : now) {
        try {
            call(*l);
        } catch (const std::exception& e) {
            std::cerr << "Error occured during event processing" << std::endl;
            rt::printException(e, std::cerr);
        }
    }
}

template <class L> void addOnce(std::vector<L*>& listeners, L* l) {
    if (l && std::find(listeners.begin(), listeners.end(), l) == listeners.end())
        listeners.push_back(l);
}

template <class L> void removeFrom(std::vector<L*>& listeners, L* l) {
    listeners.erase(std::remove(listeners.begin(), listeners.end(), l), listeners.end());
}

} // namespace

void TableView::processCellEvent(event::CellEvent& e) {
    deliver(m_cellListeners, [&](event::CellListener& l) { l.cellEventPerformed(e); });
}

void TableView::processTableEvent(event::TableEvent& e) {
    deliver(m_tableListeners, [&](event::TableListener& l) { l.tableEventPerformed(e); });
}

void TableView::addCellListener(event::CellListener* l) {
    addOnce(m_cellListeners, l);
}

void TableView::removeCellListener(event::CellListener* l) {
    removeFrom(m_cellListeners, l);
}

void TableView::addTableListener(event::TableListener* l) {
    addOnce(m_tableListeners, l);
}

void TableView::removeTableListener(event::TableListener* l) {
    removeFrom(m_tableListeners, l);
}

// ---------------------------------------------------------------------------------------------
// Focus and scrollbar listeners

void TableView::focusGained(host::FocusEvent&) {
    if (m_currSelectedCell)
        m_currSelectedCell->activateCursor();
}

void TableView::focusLost(host::FocusEvent&) {
    // Without a current cell there is nothing the focus loss ends.
    if (!m_currSelectedCell)
        return;
    m_currSelectedCell->deactivateCursor();
    lostCapture();
    hideAuxControl(true, false);
}

// adjustmentValueChanged (the scrollbars scrolling the grid) is in TableViewScroll.cpp.

// ---------------------------------------------------------------------------------------------
// Toolkit overrides

void TableView::show() {
    host::Panel::show();
}

void TableView::doLayout() {
    host::Panel::doLayout();
    moveAuxControl();
}

void TableView::addNotify() {
    host::Panel::addNotify();
    repaint();
}

} // namespace formwork::db::awt
