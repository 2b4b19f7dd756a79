// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::TableViewHost
/// TableViewHost: what the table model (data sources, cell events, style records) and the database
/// stores need of the grid they serve. The grid (TableView) implements it; they see the grid only
/// through it.
/// Rows and columns are 0-based unless a comment says otherwise.
#pragma once

#include "db/ModelExport.h"
#include "host/Color.h"
#include "host/Font.h"
#include "host/FontMetrics.h"
#include "host/Rectangle.h"

#include <exception>
#include <string>
#include <vector>

namespace formwork::rt {
class Object;
}
namespace formwork::host {
class Component;
}

namespace formwork::db::awt {

namespace event {
class CellEvent;
}

class CellHints;
class TableCell;

class FORMWORK_DB_MODEL_EXPORT TableViewHost {
public:
    /// Column alignment (CENTER also vertically, between the grid's TOP and BOTTOM).
    static constexpr int LEFT = 0;
    static constexpr int CENTER = 1;
    static constexpr int RIGHT = 2;

    virtual ~TableViewHost() = default;

    /// The object that events about this grid carry as their source (the grid component itself).
    virtual rt::Object* eventSource() = 0;

    /// State of the grid's row `row`, counted from 1 (a DataSource row-state constant).
    virtual int rowState(int row) = 0;
    /// A failure while handling cell (row, col); reported, processing goes on.
    virtual void handleException(int row, int col, const std::exception& failure) = 0;
    /// The focused cell, or null.
    virtual TableCell* getCurrentCell() = 0;

    /// Cell classification.
    virtual bool cornerCell(const TableCell* cell) = 0;
    virtual bool colHeadingCell(const TableCell* cell) = 0;
    virtual bool rowHeadingCell(const TableCell* cell) = 0;

    /// The cell's rectangle in grid coordinates, stored into `r` as well when it is given.
    virtual host::Rectangle getCellBounds(TableCell* cell, host::Rectangle* r) = 0;

    /// Per-cell style resolution (cell over row over column).
    virtual int getCellAlignment(TableCell* cell) = 0;
    virtual host::Color getCellFG(TableCell* cell) = 0;
    virtual host::Color getCellBG(TableCell* cell) = 0;
    virtual bool getCellEditable(TableCell* cell) = 0;
    virtual bool getCellHighlighted(TableCell* cell) = 0;
    virtual host::Font getCellFont(TableCell* cell) = 0;
    virtual rt::Object* getCellStorage(TableCell* cell) = 0;
    virtual host::Component* getCellControl(TableCell* cell) = 0;
    virtual void putLineStyles(TableCell* cell, CellHints& hints) = 0;
    /// The record all row headings share.
    virtual CellHints* getRowHeadingHints(int row) = 0;
    virtual bool isViewSelected() = 0;

    /// What cells ask of their grid while they handle events and draw.
    /// Hands a cell event on to the event handler, the data source and the cell listeners.
    virtual void routeEvent(event::CellEvent& e) = 0;
    /// The capture cell gets the drags and releases: the current cell, or `cell` (referenced).
    virtual void setCapture() = 0;
    virtual void setCapture(TableCell* cell) = 0;
    virtual void lostCapture() = 0;
    /// Redraws one cell (scrolled into view) and puts it on screen.
    virtual void redrawCell(TableCell* cell) = 0;
    /// The cell and its neighbours, which the current-cell frame reaches into.
    virtual void redrawAroundCell(TableCell* cell) = 0;
    /// A full redraw, done at once on the calling thread.
    virtual void redrawAsync() = 0;
    /// Metrics of the cell's effective font.
    virtual host::FontMetrics getCellFontMetrics(TableCell* cell) = 0;
    /// True while the grid prints (cells then draw plainly).
    virtual bool printMode() = 0;

    /// What a database store asks of its grid: set up the columns from the column description,
    /// and show a change of the rows. Rows and columns count as in the grid's own operations.
    virtual void setAutoRedraw(bool on) = 0;
    virtual bool getAutoRedraw() = 0;
    virtual void createColumns(int n) = 0;
    virtual int cols() const = 0;
    virtual void showColumn(int col, bool show) = 0;
    virtual void setHeading(const std::string& text, int col, int chars) = 0;
    virtual void setRowLabelHeadingStyle(int s) = 0;
    /// LEFT, CENTER or RIGHT.
    virtual void setColumnAlignment(int col, int a) = 0;
    virtual void setColEditable(int col, bool on) = 0;
    /// Drops every row (and empties the grid's data source) and redraws.
    virtual void clear() = 0;
    virtual void refreshView() = 0;
    virtual void redrawRow(int row) = 0;
    /// The rows (counted from 1) drawn again, reaching the screen together.
    virtual void redrawRows(const std::vector<int>& rows) {
        for (int row : rows)
            redrawRow(row);
    }
    virtual void makeCellVisible(int row, int col) = 0;
    virtual void setFocusToRow(int row) = 0;
    /// The row (counted from 1) became the current one elsewhere: the grid's current cell moves
    /// to it, in the same column, and the row is scrolled into view.
    virtual void moveCurrentToRow(int row) { makeCellVisible(row, 1); }
};

} // namespace formwork::db::awt
