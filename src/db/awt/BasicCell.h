// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::BasicCell
/// BasicCell: the grid's text cell. It draws its value with the resolved style and edits the text
/// in place (caret, selection, horizontal scrolling), always through the value its data source
/// hands out; every event it handles goes on to the grid's routing.
#pragma once

#include "db/ViewExport.h"
#include "db/awt/Coordinate.h"
#include "db/awt/TableCell.h"
#include "host/ImageObserver.h"

#include <exception>
#include <memory>
#include <string>

namespace formwork::host {
class FontMetrics;
class KeyEvent;
class Rectangle;
} // namespace formwork::host

namespace formwork::db::awt {

class FORMWORK_DB_VIEW_EXPORT BasicCell : public TableCell, public host::ImageObserver {
public:
    /// The inner margin, in pixels, between the cell edge and its text.
    static constexpr int PADSIDES = 5;

    BasicCell() = default;
    /// Both are referenced, not owned.
    BasicCell(TableViewHost* view, DataSource* dataSource);
    ~BasicCell() override;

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
    void keyEvent(event::CellEvent& e) override;
    void focusEvent(event::CellEvent& e) override;
    void lostAuxControl() override {}
    bool canLoseFocus() override;
    bool loseFocusOnArrow() override;
    bool isCellTypeEditable() override { return true; }
    void activateCursor() override;
    void deactivateCursor() override;
    std::string stats() override;
    /// Fails as the data source does (DataNotAvailable).
    std::shared_ptr<Data> getData() override;
    std::unique_ptr<TableCell> cloneCell() override;
    void reset() override;
    /// Kinds CELL … CORNER_CELL; anything else throws IllegalArgumentException "Invalid cell type".
    int type(int kind) override;
    int type() override { return m_type; }
    host::Component* auxControl() override { return nullptr; }
    void setDefaultFlag() override { m_defaultCell = true; }

    bool imageUpdate(host::Image* img, int infoflags, int x, int y, int width, int height) override;

    /// The value read afresh from the data source (what drawing shows).
    virtual std::shared_ptr<Data> readData();
    /// The text shown for a value: a mapped value's display text, else its text.
    virtual std::string getDataString(Data& data);
    /// The value allows editing and so does the grid for this cell.
    virtual bool isEditable(Data& data);
    /// As above on getData(); a failure goes to the grid and answers false.
    virtual bool isEditable();
    /// The caret index under x (relative to the cell's left edge).
    virtual int findCursorPos(int x);
    /// The value's text, or "ERROR getting data".
    virtual std::string toString();

    bool isSelected() const { return m_selected; }
    bool isKeyPressedYet() const { return m_keyPressedYet; }
    bool isSelectionMade() const { return m_selectionMade; }
    int getCursorPos() const { return m_cursorPos; }
    int getHlFirst() const { return m_hlFirst; }
    int getHlLast() const { return m_hlLast; }
    int getOffset() const { return m_offset; }
    int getChopIndex() const { return m_chopIndex; }
    int getToLeftOfCell() const { return m_toLeftOfCell; }
    int getStartX() const { return m_startX; }
    bool isDefaultCell() const { return m_defaultCell; }
    TableViewHost* getView() const { return m_view; }
    DataSource* getDataSource() const { return m_dataSource; }

protected:
    /// Draws the chopped text inside `area` (its x is where the text starts).
    virtual void drawText(host::Graphics& g, CellHints& hints, const std::string& text,
                          const host::Rectangle& area, const host::FontMetrics& fm);
    /// The part of `text` shown in `area` of a column `columnWidth` wide: sets offset,
    /// toLeftOfCell and chopIndex.
    virtual std::u32string chopString(const std::u32string& text, const host::Rectangle& area,
                                      const host::FontMetrics& fm, int columnWidth);
    /// Horizontal scroll that keeps the caret inside `area`.
    virtual void setOffset(const std::u32string& text, const host::Rectangle& area,
                           const host::FontMetrics& fm);
    /// Deletes from min(hlFirst, hlLast) to max(...) and leaves the caret at the left end.
    virtual void deleteSelection(Data& data, int length);

    /// Routes `e` on under the given id.
    void route(event::CellEvent& e, int id);
    /// Passes a failure to the grid with this cell's coordinates.
    void report(const std::exception& failure);
    void redraw();
    /// Where drawCell starts a text `textWidth` wide in a cell `width` wide, relative to the
    /// cell's left edge; imageWidth is -1 without an image.
    static int textLeft(int align, int textWidth, int imageWidth, int width);

    TableViewHost* m_view = nullptr;
    DataSource* m_dataSource = nullptr;
    Coordinate m_coords;
    /// The cell has the focus and is editable.
    bool m_selected = false;
    /// Editing has begun (a key was typed or the text was clicked into).
    bool m_keyPressedYet = false;
    bool m_loseFocusOnArrow = false;
    /// Caret and selection ends count characters (code points) left of them.
    int m_cursorPos = 0;
    int m_hlFirst = 0;
    int m_hlLast = 0;
    bool m_selectionMade = false;
    /// Horizontal scroll of the text in pixels while editing.
    int m_offset = 0;
    int m_chopIndex = 0;
    int m_toLeftOfCell = 0;
    int m_startX = 0;
    bool m_defaultCell = false;
    int m_type = CELL;

private:
    void actionKey(event::CellEvent& e, const host::KeyEvent& key, int length);
    void firstKey(event::CellEvent& e, Data& data, const host::KeyEvent& key);
    void editingKey(event::CellEvent& e, Data& data, const host::KeyEvent& key, int length);
};

} // namespace formwork::db::awt
