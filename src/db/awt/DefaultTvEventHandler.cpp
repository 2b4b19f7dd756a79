// SPDX-License-Identifier: MIT
// DefaultTvEventHandler: row-heading selection and the row toolbar. Every toolbar function that
// touches rows switches autoRedraw off while it runs and, however it ends, clears the selection,
// redraws once and puts autoRedraw back.
#include "db/awt/DefaultTvEventHandler.h"

#include "db/awt/Coordinate.h"
#include "db/awt/TableCell.h"
#include "db/awt/TableView.h"
#include "db/awt/event/CellEvent.h"
#include "db/awt/event/TableEvent.h"
#include "host/Button.h"
#include "host/TextField.h"
#include "rt/Exception.h"
#include "rt/StringUtil.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <optional>
#include <vector>

namespace formwork::db::awt {

namespace {

// Holds autoRedraw off for one toolbar function; on every way out the selection is cleared,
// the grid redrawn once and autoRedraw restored, so a failure leaves no half-updated grid.
class RowAction {
public:
    // Remembers the setting found on entry, so a grid that already had autoRedraw off gets it back
    // off.
    explicit RowAction(TableView& view) : m_view(view), m_saved(view.getAutoRedraw()) {
        view.setAutoRedraw(false);
    }
    ~RowAction() {
        // An exception leaving a destructor would end the program, so a failed clear is printed
        // here and the redraw and restore below still take place.
        try {
            m_view.clearAllSelections();
        } catch (const std::exception& e) {
            rt::printException(e);
        }
        m_view.redrawAsync();
        m_view.setAutoRedraw(m_saved);
    }
    RowAction(const RowAction&) = delete;
    RowAction& operator=(const RowAction&) = delete;

private:
    TableView& m_view;
    bool m_saved;
};

// The project's own exceptions format themselves. Others become "name: message", or just the name
// when the message is empty.
std::string failureText(const std::exception& e) {
    if (auto* ours = dynamic_cast<const rt::Exception*>(&e))
        return ours->toString();
    std::string message = e.what();
    return rt::exceptionClassName(e) + (message.empty() ? "" : ": " + message);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Cell and row-heading events

void DefaultTvEventHandler::handleCellEvent(event::CellEvent& e, TableCell*) {
    // The view is null until setupView has been called; events that arrive before then are
    // ignored.
    if (!view)
        return;
    const int id = e.getID();
    if (id == event::CellEvent::KEY_RELEASED || id == event::CellEvent::LOST_FOCUS)
        return;
    view->clearAllSelections();
}

void DefaultTvEventHandler::handleRowHeadingEvent(event::CellEvent& e, TableCell* cell) {
    if (!view || !cell || e.getID() != event::CellEvent::BUTTON_UP_EVENT)
        return;
    // Heading cells count rows from 0, the view's selection calls from 1: the heading of cell row
    // 4 selects row 5.
    const int r = cell->row() + 1;
    const bool left = e.isLeftMouseButtonDown();
    if (!left)
        return;
    if (e.isShiftDown()) {
        // Shift extends from the selection base. With no earlier click to supply one, the clicked
        // row becomes its own base.
        if (!view->isSelectionBaseSet())
            view->setSelectionBase(r, 0);
        view->selectRange(r, 0);
        return;
    }
    if (e.isControlDown()) {
        // Ctrl toggles one row and keeps the others. The base is moved to this row only if no
        // range is selected.
        if (!view->isRangeSelected())
            view->setSelectionBase(r, 0);
        view->toggleRow(r);
        return;
    }
    // Read before the clear, which would always make it false. A plain click on a selected row
    // therefore deselects it along with the rest, while a click on an unselected row leaves just
    // that one. The base is set in both cases, so a following Shift click extends from here.
    const bool wasSet = view->isRowSet(r);
    view->clearAllSelections();
    view->setSelectionBase(r, 0);
    view->setRow(r, !wasSet);
}

// ---------------------------------------------------------------------------------------------
// Table events: the toolbar

void DefaultTvEventHandler::handleTableEvent(event::TableEvent& e) {
    // The control's type is tested before its name because the go-to text field and the go-to
    // button share gotoName: the field supplies its own text, the button the event's parameter.
    if (!view || e.getID() != event::TableEvent::TOOLBAR_EVENT)
        return;
    host::Component* comp = e.getToolbarSource();
    if (!comp)
        return;
    const std::string name = comp->getName();
    if (auto* field = dynamic_cast<host::TextField*>(comp)) {
        if (name == TableView::gotoName)
            gotoRow(field->getText());
        return;
    }
    if (!dynamic_cast<host::Button*>(comp))
        return;

    if (name == TableView::gotoName) {
        const rt::Value& p = e.getParamater();
        // A missing parameter becomes empty text, which gotoRow ignores.
        gotoRow(p.isNull() ? std::string() : p.toString());
    } else if (name == TableView::appendName) {
        // The try block sits inside the action's scope, so a failure is reported first and the
        // grid is restored afterwards, even if an overridden handleException throws.
        RowAction action(*view);
        try {
            appendRow(*view);
        } catch (const std::exception& ex) {
            handleException(nullptr, ex);
        }
    } else if (name == TableView::deleteName) {
        eachRow(RowStep::Delete);
    } else if (name == TableView::insertName) {
        insert();
    } else if (name == TableView::restartName) {
        try {
            view->restart();
        } catch (const std::exception& ex) {
            handleException(nullptr, ex);
        }
    } else if (name == TableView::saveName) {
        eachRow(RowStep::Save);
    } else if (name == TableView::undeleteName) {
        eachRow(RowStep::Undelete);
    } else if (name == TableView::undoName) {
        eachRow(RowStep::Undo);
    }
}

void DefaultTvEventHandler::gotoRow(const std::string& text) {
    const std::string typed = rt::trim(text);
    if (typed.empty())
        return;
    int row;
    try {
        // Read as a 32-bit number: a longer one is no row number, never wrapped round.
        row = rt::parseInt(typed);
    } catch (const std::exception&) {
        view->reportMessage(
            rt::NumberFormatException(TableView::bundleText("Grid_GotoNotARow", {typed})));
        return;
    }
    try {
        view->gotoRow(row);
    } catch (const std::exception& ex) {
        handleException(nullptr, ex);
    }
}

void DefaultTvEventHandler::insert() {
    RowAction action(*view);
    try {
        int row = view->getFirstSelectedRow();
        // A value below 1 means no selected row, as rows count from 1; the current cell's row is
        // used instead.
        if (row < 1) {
            std::optional<Coordinate> current = view->getCurrentCellCoordinates();
            // With neither a selection nor a current cell: before the first row.
            row = current ? current->row : 1;
        }
        insertRow(row, *view);
    } catch (const std::exception& ex) {
        handleException(nullptr, ex);
    }
}

void DefaultTvEventHandler::eachRow(RowStep step) {
    RowAction action(*view);
    try {
        std::vector<int> rows = view->getSelectedRows();
        if (rows.empty()) {
            // With nothing selected, Save still saves the whole view and needs no row. The other
            // steps fall back to the current cell's row, or do nothing if there is none.
            if (step == RowStep::Save) {
                saveView(*view);
                return;
            }
            if (std::optional<Coordinate> current = view->getCurrentCellCoordinates())
                runStep(step, current->row);
            return;
        }
        // Reset for each Save, so that the first saveRow of this loop saves again after an earlier
        // Save has set the flag.
        m_viewSaved = false;
        // From the last to the first, so the numbers of the rows still to do stay valid.
        std::sort(rows.begin(), rows.end(), std::greater<int>());
        // With rows 2, 5 and 7 selected, Delete runs 7, 5, 2; starting with 2 would turn the old
        // row 5 into row 4. A failure at 5 leaves 7 done and 2 untouched.
        for (int row : rows)
            runStep(step, row);
    } catch (const std::exception& ex) {
        handleException(nullptr, ex);
    }
}

// Each step goes through a virtual hook, so a subclass can change the work on one row and keep the
// order, redraw and failure handling of eachRow.
void DefaultTvEventHandler::runStep(RowStep step, int row) {
    switch (step) {
    case RowStep::Delete:
        deleteRow(row, *view);
        break;
    case RowStep::Undelete:
        undeleteRow(row, *view);
        break;
    case RowStep::Undo:
        undoRow(row, *view);
        break;
    case RowStep::Save:
        saveRow(row, *view);
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Per-row hooks

void DefaultTvEventHandler::saveView(TableView& v) {
    v.save();
}

void DefaultTvEventHandler::saveRow(int, TableView& v) {
    if (m_viewSaved)
        return;
    // Set before saving, so one Save makes a single attempt. With rows 4 and 2 selected, row 4
    // saves the view and row 2 returns early. Only eachRow clears the flag, so a call from
    // elsewhere after a Save does nothing.
    m_viewSaved = true;
    saveView(v);
}

void DefaultTvEventHandler::appendRow(TableView& v) {
    v.appendRow();
}

void DefaultTvEventHandler::insertRow(int row, TableView& v) {
    v.insertRow(row);
}

void DefaultTvEventHandler::deleteRow(int row, TableView& v) {
    v.deleteRow(row);
}

void DefaultTvEventHandler::undeleteRow(int row, TableView& v) {
    v.undeleteRow(row);
}

void DefaultTvEventHandler::undoRow(int row, TableView& v) {
    v.undoRow(row);
}

// ---------------------------------------------------------------------------------------------
// Failures

void DefaultTvEventHandler::handleException(const Coordinate* pos, const std::exception& ex) {
    // The toolbar functions pass a null position, as their failures belong to no single cell; only
    // the failure text is then printed.
    if (pos)
        std::cout << "Error occurred at row=" << pos->row << " col=" << pos->col << std::endl;
    std::cout << failureText(ex) << std::endl;
}

} // namespace formwork::db::awt
