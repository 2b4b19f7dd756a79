// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::ButtonCell
/// ButtonCell: a push-button cell (column headings, row labels, button columns). It draws a 3-D
/// button with its value's text and image and turns presses, drags and releases into button
/// events for the grid's routing; it takes no typing.
#pragma once

#include "db/ViewExport.h"
#include "db/awt/Coordinate.h"
#include "db/awt/TableCell.h"
#include "host/ImageObserver.h"

#include <memory>
#include <string>

namespace formwork::host {
class AWTEvent;
class FontMetrics;
class Rectangle;
} // namespace formwork::host

namespace formwork::db::awt {

class FORMWORK_DB_VIEW_EXPORT ButtonCell : public TableCell, public host::ImageObserver {
public:
    /// The inner margin, in pixels, between the cell edge and its text.
    static constexpr int PADSIDES = 5;

    ButtonCell() = default;
    /// Both are referenced, not owned.
    ButtonCell(TableViewHost* view, DataSource* dataSource);
    /// Counted from 1: the coordinate becomes (row - 1, col - 1).
    ButtonCell(int row, int col);
    ~ButtonCell() override;

    void setTableView(TableViewHost* view, DataSource* dataSource) override;
    void setCoordinates(const Coordinate& coordinate) override { m_coords = coordinate; }
    /// The cell's position, 0-based as for every TableCell.
    Coordinate getCoordinates() override { return m_coords; }
    int row() override { return m_coords.row; }
    void setRow(int r) override { m_coords.row = r; }
    int col() override { return m_coords.col; }
    void setCol(int c) override { m_coords.col = c; }

    void drawCell(host::Graphics& g, CellHints& hints) override;
    void mouseEvent(event::CellEvent& e) override;
    void keyEvent(event::CellEvent&) override {}
    void focusEvent(event::CellEvent& e) override;
    void lostAuxControl() override {}
    bool canLoseFocus() override { return true; }
    /// A button has no caret: arrow keys always move the grid's focus on.
    bool loseFocusOnArrow() override { return true; }
    bool isCellTypeEditable() override { return false; }
    void activateCursor() override {}
    void deactivateCursor() override {}
    std::string stats() override;
    /// Fails as the data source does (DataNotAvailable).
    std::shared_ptr<Data> getData() override;
    std::unique_ptr<TableCell> cloneCell() override;
    /// Drops the pressed state.
    void reset() override;
    /// Kinds CELL … CORNER_CELL; anything else throws IllegalArgumentException "Invalid cell type".
    int type(int kind) override;
    int type() override { return m_type; }
    host::Component* auxControl() override { return nullptr; }
    void setDefaultFlag() override { m_defaultFlag = true; }

    virtual bool actionEvent(host::AWTEvent&) { return true; }
    virtual bool auxControlEvent(host::AWTEvent&) { return true; }

    bool imageUpdate(host::Image* img, int infoflags, int x, int y, int width, int height) override;

    /// The value's text, or "ERROR getting data".
    virtual std::string toString();

    bool isPressed() const { return m_pressed; }
    bool isDrawUp() const { return m_drawUp; }
    bool isDefaultFlag() const { return m_defaultFlag; }
    TableViewHost* getView() const { return m_view; }
    DataSource* getDataSource() const { return m_dataSource; }

protected:
    /// The raised or lowered button face and edges inside hints.bounds().
    virtual void drawButton(host::Graphics& g, CellHints& hints);
    /// The longest prefix of `text` narrower than `r.width - 10`.
    virtual std::string chopString(const std::string& text, const host::Rectangle& r,
                                   const host::FontMetrics& fm);

    void route(event::CellEvent& e, int id);
    void redraw();

    TableViewHost* m_view = nullptr;
    DataSource* m_dataSource = nullptr;
    Coordinate m_coords;
    bool m_pressed = false;
    /// Drawn raised; cleared while the pointer holds the button down.
    bool m_drawUp = true;
    bool m_defaultFlag = false;
    int m_type = CELL;
};

} // namespace formwork::db::awt
