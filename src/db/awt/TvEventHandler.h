// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::TvEventHandler
/// TvEventHandler: the first stop of every event a grid routes: cell events by the kind of their
/// target cell, the grid's table events, and failures reported while handling a cell.
#pragma once

#include "db/ViewExport.h"

#include <exception>

namespace formwork::db::awt {

namespace event {
class CellEvent;
class TableEvent;
} // namespace event

struct Coordinate;
class TableCell;
class TableView;

class FORMWORK_DB_VIEW_EXPORT TvEventHandler {
public:
    virtual ~TvEventHandler() = default;

    /// The grid the handler serves (referenced).
    virtual void setupView(TableView& view) = 0;
    virtual void handleCellEvent(event::CellEvent& e, TableCell* cell) = 0;
    virtual void handleColHeadingEvent(event::CellEvent& e, TableCell* cell) = 0;
    virtual void handleRowHeadingEvent(event::CellEvent& e, TableCell* cell) = 0;
    virtual void handleCornerCellEvent(event::CellEvent& e, TableCell* cell) = 0;
    virtual void handleTableEvent(event::TableEvent& e) = 0;
    /// `pos` is the failing cell (0-based), or null when no cell is concerned.
    virtual void handleException(const Coordinate* pos, const std::exception& failure) = 0;
};

} // namespace formwork::db::awt
