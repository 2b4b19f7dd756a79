// SPDX-License-Identifier: MIT
/// \class formwork::host::MouseEvent
/// MouseEvent: a mouse press, release, click, move, drag, enter or exit at a position relative
/// to the source component.
#pragma once

#include "host/Export.h"
#include "host/InputEvent.h"
#include "host/Point.h"

namespace formwork::host {

class FORMWORK_HOST_EXPORT MouseEvent : public InputEvent {
public:
    static constexpr int MOUSE_FIRST = 500;
    static constexpr int MOUSE_LAST = 507;
    static constexpr int MOUSE_CLICKED = 500;
    static constexpr int MOUSE_PRESSED = 501;
    static constexpr int MOUSE_RELEASED = 502;
    static constexpr int MOUSE_MOVED = 503;
    static constexpr int MOUSE_ENTERED = 504;
    static constexpr int MOUSE_EXITED = 505;
    static constexpr int MOUSE_DRAGGED = 506;
    static constexpr int MOUSE_WHEEL = 507;

    static constexpr int NOBUTTON = 0;
    static constexpr int BUTTON1 = 1;
    static constexpr int BUTTON2 = 2;
    static constexpr int BUTTON3 = 3;

    MouseEvent(Component* source, int id, std::int64_t when, int modifiers, int x, int y,
               int clickCount, bool popupTrigger, int button = NOBUTTON)
        : InputEvent(source, id, when, modifiers), m_x(x), m_y(y), m_clickCount(clickCount),
          m_popupTrigger(popupTrigger), m_button(button) {}

    int getX() const { return m_x; }
    int getY() const { return m_y; }
    Point getPoint() const { return {m_x, m_y}; }
    /// Moves the position, e.g. into a child's or an ancestor's coordinates.
    void translatePoint(int dx, int dy) {
        m_x += dx;
        m_y += dy;
    }
    int getClickCount() const { return m_clickCount; }
    bool isPopupTrigger() const { return m_popupTrigger; }
    /// Which button changed state (NOBUTTON for moves, drags, enters and exits).
    int getButton() const { return m_button; }

    std::string paramString() const override;

private:
    int m_x;
    int m_y;
    int m_clickCount;
    bool m_popupTrigger;
    int m_button;
};

} // namespace formwork::host
