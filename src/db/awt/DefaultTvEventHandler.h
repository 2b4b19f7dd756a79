// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::DefaultTvEventHandler
/// DefaultTvEventHandler: the standard behaviour of a grid: row selection by clicks on row
/// headings, and the row toolbar (append, insert, delete, save, restart, undelete, undo, go to).
/// Subclasses change what one toolbar function does to one row through the protected hooks.
#pragma once

#include "db/ViewExport.h"
#include "db/awt/TvEventHandler.h"

#include <string>

namespace formwork::db::awt {

class FORMWORK_DB_VIEW_EXPORT DefaultTvEventHandler : public TvEventHandler {
public:
    void setupView(TableView& view) override { this->view = &view; }
    /// Every event but a key release or a focus loss clears the selection.
    void handleCellEvent(event::CellEvent& e, TableCell* cell) override;
    void handleColHeadingEvent(event::CellEvent&, TableCell*) override {}
    /// Plain, Shift and Ctrl releases of the left button select rows.
    void handleRowHeadingEvent(event::CellEvent& e, TableCell* cell) override;
    void handleCornerCellEvent(event::CellEvent&, TableCell*) override {}
    /// The toolbar functions, chosen by the component name of the toolbar control used.
    void handleTableEvent(event::TableEvent& e) override;
    /// Prints "Error occurred at row=.. col=.." (when a cell is concerned) and the failure's text
    /// on standard output.
    void handleException(const Coordinate* pos, const std::exception& ex) override;

protected:
    /// The per-row steps of the toolbar functions; rows are 1-based.
    virtual void saveView(TableView& view);
    /// The view's pending changes are saved once per Save, however many rows are selected: the
    /// grid can only save them all, and a Save that saved nothing must not look as if it worked.
    virtual void saveRow(int row, TableView& view);
    virtual void appendRow(TableView& view);
    virtual void insertRow(int row, TableView& view);
    virtual void deleteRow(int row, TableView& view);
    virtual void undeleteRow(int row, TableView& view);
    /// Discards the row's edits.
    virtual void undoRow(int row, TableView& view);

    /// Moves to the 1-based row a go-to text names (TableView::gotoRow); empty text does nothing,
    /// a text that is not a 32-bit decimal number is refused with a message to the user
    /// (TableView::reportMessage) and moves nothing.
    virtual void gotoRow(const std::string& text);

    TableView* view = nullptr;

private:
    enum class RowStep { Delete, Undelete, Undo, Save };
    /// Runs `step` on the selected rows from the last to the first, or else on the current
    /// cell's row; a failure ends the loop and is reported.
    void eachRow(RowStep step);
    void runStep(RowStep step, int row);
    void insert();

    /// Set by the first saveRow of one Save.
    bool m_viewSaved = false;
};

} // namespace formwork::db::awt
