// SPDX-License-Identifier: MIT
// Test stand-ins for the grid side of the table model: a TableViewHost that answers from a few
// settable fields and resolves styles by the grid's own rule, and a minimal TableCell.
#pragma once

#include "db/awt/CellHints.h"
#include "db/awt/Data.h"
#include "db/awt/DataSource.h"
#include "db/awt/TableCell.h"
#include "db/awt/TableViewHost.h"
#include "rt/Exception.h"
#include "rt/Object.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace formwork::db::awt::test {

class StubCell : public TableCell {
public:
    StubCell(DataSource* source, int row, int col, int kind = CELL)
        : m_source(source), m_coords(row, col), m_kind(kind) {}

    void setTableView(TableViewHost*, DataSource* ds) override { m_source = ds; }
    void setCoordinates(const Coordinate& c) override { m_coords = c; }
    Coordinate getCoordinates() override { return m_coords; }
    int row() override { return m_coords.row; }
    void setRow(int r) override { m_coords.row = r; }
    int col() override { return m_coords.col; }
    void setCol(int c) override { m_coords.col = c; }
    void drawCell(host::Graphics&, CellHints&) override {}
    void mouseEvent(event::CellEvent&) override { ++mouseEvents; }
    void keyEvent(event::CellEvent&) override { ++keyEvents; }
    void focusEvent(event::CellEvent&) override {}
    void lostAuxControl() override {}
    bool canLoseFocus() override { return true; }
    bool loseFocusOnArrow() override { return true; }
    bool isCellTypeEditable() override { return true; }
    void activateCursor() override {}
    void deactivateCursor() override {}
    std::string stats() override { return "StubCell"; }
    std::shared_ptr<Data> getData() override { return m_source->getData(m_coords); }
    std::unique_ptr<TableCell> cloneCell() override { return std::make_unique<StubCell>(*this); }
    void reset() override {}
    int type(int kind) override { return m_kind = kind; }
    int type() override { return m_kind; }
    host::Component* auxControl() override { return aux; }
    void setDefaultFlag() override {}

    host::Component* aux = nullptr;
    int mouseEvents = 0;
    int keyEvents = 0;

private:
    DataSource* m_source;
    Coordinate m_coords;
    int m_kind;
};

class StubView : public TableViewHost, public rt::Object {
public:
    rt::Object* eventSource() override { return this; }
    std::string toString() const override { return "StubView"; }

    // A row without an entry in the map is reported as NEW_ROW, so a test enters just the rows
    // that need another state.
    int rowState(int row) override {
        auto it = states.find(row);
        return it == states.end() ? DataSource::NEW_ROW : it->second;
    }
    // Keeps the failure as text for the test to inspect and does not rethrow. A failure "bad" at
    // row 2, column 1 is stored as "2,1: bad".
    void handleException(int row, int col, const std::exception& failure) override {
        exceptions.push_back(std::to_string(row) + "," + std::to_string(col) + ": " +
                             failure.what());
    }
    TableCell* getCurrentCell() override { return current; }

    // The null check matters because corner is null by default: without it, a null cell would
    // compare equal and pass for the corner.
    bool cornerCell(const TableCell* cell) override { return cell && cell == corner; }
    // type() is not a const member, so the const has to be cast away; the call just reads the
    // kind.
    bool colHeadingCell(const TableCell* cell) override {
        return cell && const_cast<TableCell*>(cell)->type() == TableCell::COL_HEADING;
    }
    bool rowHeadingCell(const TableCell* cell) override {
        return cell && const_cast<TableCell*>(cell)->type() == TableCell::ROW_HEADING;
    }
    // Gives the same rectangle for whichever cell is asked, both through r and as the result. r
    // may be null.
    host::Rectangle getCellBounds(TableCell*, host::Rectangle* r) override {
        if (r)
            *r = bounds;
        return bounds;
    }

    // The grid's rule for an ordinary cell: the column record cascades over the row and cell
    // records; lines through cascadeLineStyles.
    int getCellAlignment(TableCell*) override { return col.cascadeAlignment(row, cell); }
    host::Color getCellFG(TableCell*) override { return col.cascadeForeground(row, cell); }
    host::Color getCellBG(TableCell*) override { return col.cascadeBackground(row, cell); }
    bool getCellEditable(TableCell*) override { return col.cascadeEditable(row, cell); }
    bool getCellHighlighted(TableCell*) override { return highlighted; }
    host::Font getCellFont(TableCell*) override { return col.cascadeFont(row, cell); }
    rt::Object* getCellStorage(TableCell*) override { return col.cascadeStorage(row, cell); }
    host::Component* getCellControl(TableCell*) override { return col.cascadeControl(row, cell); }
    void putLineStyles(TableCell*, CellHints& h) override { h.cascadeLineStyles(row, cell, &col); }
    CellHints* getRowHeadingHints(int) override { return &rowHeadings; }
    bool isViewSelected() override { return viewSelected; }
    // What cells ask of the grid: nothing happens here (the cell tests record them).
    void routeEvent(event::CellEvent&) override {}
    void setCapture() override {}
    void setCapture(TableCell*) override {}
    void lostCapture() override {}
    void redrawCell(TableCell*) override {}
    void redrawAroundCell(TableCell*) override {}
    void redrawAsync() override {}
    host::FontMetrics getCellFontMetrics(TableCell* c) override {
        return host::FontMetrics(getCellFont(c));
    }
    bool printMode() override { return false; }
    // What a database store asks of the grid: the column count and the redraw switch are kept,
    // the rest is counted.
    void setAutoRedraw(bool on) override { autoRedraw = on; }
    bool getAutoRedraw() override { return autoRedraw; }
    void createColumns(int n) override { columns = n; }
    int cols() const override { return columns; }
    void showColumn(int, bool) override { ++columnSetups; }
    void setHeading(const std::string&, int, int) override { ++columnSetups; }
    void setRowLabelHeadingStyle(int) override {}
    void setColumnAlignment(int, int) override { ++columnSetups; }
    void setColEditable(int, bool) override { ++columnSetups; }
    void clear() override { ++clears; }
    void refreshView() override { ++redraws; }
    void redrawRow(int) override { ++redraws; }
    void makeCellVisible(int, int) override {}
    void setFocusToRow(int) override {}

    std::map<int, int> states; // 1-based grid rows
    std::vector<std::string> exceptions;
    TableCell* current = nullptr;
    TableCell* corner = nullptr;
    host::Rectangle bounds{10, 20, 30, 15};
    bool highlighted = false;
    bool viewSelected = false;
    CellHints col{this};
    CellHints* row = nullptr;
    CellHints* cell = nullptr;
    CellHints rowHeadings{this};
    bool autoRedraw = true;
    int columns = 0;
    int columnSetups = 0;
    int clears = 0;
    int redraws = 0;
};

} // namespace formwork::db::awt::test
