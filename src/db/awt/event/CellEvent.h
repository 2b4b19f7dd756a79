// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::event::CellEvent
/// CellEvent: something happened to one grid cell (mouse, key, focus, content change, undo). It
/// references the grid, the target cell and the toolkit event it wraps, all owned elsewhere.
#pragma once

#include "db/ModelExport.h"
#include "host/AWTEvent.h"

namespace formwork::host {
class KeyEvent;
class MouseEvent;
} // namespace formwork::host

namespace formwork::db::awt {
class TableCell;
class TableViewHost;
} // namespace formwork::db::awt

namespace formwork::db::awt::event {

class FORMWORK_DB_MODEL_EXPORT CellEvent : public host::AWTEvent {
public:
    static constexpr int CELL_EVENT = 50;
    static constexpr int BUTTON_DOWN_EVENT = 50;
    static constexpr int BUTTON_UP_EVENT = 51;
    static constexpr int BUTTON_FLICKER_DOWN_EVENT = 52;
    static constexpr int BUTTON_FLICKER_UP_EVENT = 53;
    static constexpr int UNDO_CELL_EVENT = 54;
    static constexpr int GOT_FOCUS = 55;
    static constexpr int LOST_FOCUS = 56;
    static constexpr int CELL_CONTENT_CHANGE = 57;
    static constexpr int KEY_PRESSED = 58;
    static constexpr int KEY_RELEASED = 59;
    static constexpr int MOUSE_RELEASED = 60;
    static constexpr int MOUSE_PRESSED = 61;
    static constexpr int MOUSE_DRAGGED = 62;
    static constexpr int MOUSE_DOUBLE = 63;
    /// The first id free for applications.
    static constexpr int USER_CELL_EVENT = 64;

    /// The grid is the event's source. A wrapped mouse event gives x and y, made cell-relative.
    CellEvent(TableViewHost* view, TableCell* cell, host::AWTEvent* event, int id);

    /// Makes the event and hands it to the cell's mouseEvent / keyEvent.
    static void generateMouseEvent(TableViewHost* view, TableCell* cell, host::MouseEvent& e,
                                   int id);
    static void generateKeyEvent(TableViewHost* view, TableCell* cell, host::KeyEvent& e, int id);

    int getID() const override { return m_id; }
    virtual bool isLeftMouseButtonDown() const;
    virtual bool isMiddleMouseButtonDown() const;
    virtual bool isRightMouseButtonDown() const;
    virtual bool isShiftDown() const;
    virtual bool isControlDown() const;
    virtual int getModifiers() const;
    virtual void setID(int id) { setIdField(id); }
    virtual TableViewHost* getView() const { return m_view; }
    virtual TableCell* getCell() const { return m_cell; }
    virtual void setCell(TableCell* cell) { m_cell = cell; }
    virtual bool isTargetColumnHeading() const;
    virtual bool isTargetRowHeading() const;
    virtual bool isTargetCornerCell() const;
    virtual void setXandY(const host::MouseEvent& e, bool translate);
    virtual void setXandY(int x, int y, bool translate);
    virtual int getX() const { return m_x; }
    virtual int getY() const { return m_y; }
    /// The wrapped key event's code; 0 for other events.
    virtual int getKeyCode() const;
    /// The wrapped event as a key or mouse event: null when nothing is wrapped, ClassCastException
    /// when it is of another kind.
    virtual host::KeyEvent* getAsKeyEvent() const;
    virtual host::MouseEvent* getAsMouseEvent() const;
    virtual host::AWTEvent* getAsAWTEvent() const { return m_event; }
    /// Makes x and y relative to the target cell's top-left corner.
    virtual void translateToCell();

    std::string paramString() const override;

private:
    TableCell* m_cell;
    TableViewHost* m_view;
    int m_x = 0;
    int m_y = 0;
    host::AWTEvent* m_event;
};

} // namespace formwork::db::awt::event
