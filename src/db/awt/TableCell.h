// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::TableCell
/// TableCell: the contract of a grid cell: its 0-based position, its drawing with a resolved
/// style, and the cell events the grid routes to it. Kinds tell data cells from headings.
#pragma once

#include "db/ModelExport.h"
#include "db/awt/Coordinate.h"

#include <memory>
#include <string>

namespace formwork::host {
class Component;
class Graphics;
} // namespace formwork::host

namespace formwork::db::awt {

namespace event {
class CellEvent;
}

class CellHints;
class Data;
class DataSource;
class TableViewHost;

class FORMWORK_DB_MODEL_EXPORT TableCell {
public:
    static constexpr int CELL = 0;
    static constexpr int COL_HEADING = 1;
    static constexpr int ROW_HEADING = 2;
    static constexpr int CORNER_CELL = 3;

    virtual ~TableCell() = default;

    /// Both are referenced, not owned.
    virtual void setTableView(TableViewHost* view, DataSource* dataSource) = 0;
    virtual void setCoordinates(const Coordinate& coordinate) = 0;
    virtual Coordinate getCoordinates() = 0;
    virtual int row() = 0;
    virtual void setRow(int r) = 0;
    virtual int col() = 0;
    virtual void setCol(int c) = 0;
    virtual void drawCell(host::Graphics& g, CellHints& hints) = 0;
    virtual void mouseEvent(event::CellEvent& e) = 0;
    virtual void keyEvent(event::CellEvent& e) = 0;
    virtual void focusEvent(event::CellEvent& e) = 0;
    virtual void lostAuxControl() = 0;
    virtual bool canLoseFocus() = 0;
    virtual bool loseFocusOnArrow() = 0;
    virtual bool isCellTypeEditable() = 0;
    virtual void activateCursor() = 0;
    virtual void deactivateCursor() = 0;
    virtual std::string stats() = 0;
    /// The value to edit, shared with the data source.
    virtual std::shared_ptr<Data> getData() = 0;
    virtual std::unique_ptr<TableCell> cloneCell() = 0;
    virtual void reset() = 0;
    virtual int type(int kind) = 0;
    virtual int type() = 0;
    /// The auxiliary component (a drop-down, say), or null.
    virtual host::Component* auxControl() = 0;
    virtual void setDefaultFlag() = 0;
};

} // namespace formwork::db::awt
