// SPDX-License-Identifier: MIT
/// \class formwork::host::MouseWheelEvent
/// MouseWheelEvent: the wheel turned over a component, in notches (negative away from the user,
/// up; positive towards the user, down) with the lines one notch scrolls by, as the desktop sets
/// it. Delivered to the deepest component under the pointer that takes wheel events (a wheel
/// listener or MOUSE_WHEEL_EVENT_MASK); the others leave it to their parents.
#pragma once

#include "host/Export.h"
#include "host/MouseEvent.h"

namespace formwork::host {

class FORMWORK_HOST_EXPORT MouseWheelEvent : public MouseEvent {
public:
    /// Scroll types: by lines (units) or by pages (blocks).
    static constexpr int WHEEL_UNIT_SCROLL = 0;
    static constexpr int WHEEL_BLOCK_SCROLL = 1;
    /// The lines a notch scrolls by where the desktop does not say.
    static constexpr int DEFAULT_SCROLL_AMOUNT = 3;

    MouseWheelEvent(Component* source, std::int64_t when, int modifiers, int x, int y,
                    int scrollType, int scrollAmount, int wheelRotation)
        : MouseEvent(source, MOUSE_WHEEL, when, modifiers, x, y, 0, false), m_type(scrollType),
          m_amount(scrollAmount), m_rotation(wheelRotation) {}

    int getScrollType() const { return m_type; }
    /// Lines per notch (WHEEL_UNIT_SCROLL only).
    int getScrollAmount() const { return m_amount; }
    /// Whole notches turned; positive scrolls down.
    int getWheelRotation() const { return m_rotation; }
    /// Lines to scroll: rotation times amount (positive down).
    int getUnitsToScroll() const { return m_amount * m_rotation; }

    std::string paramString() const override;

private:
    int m_type;
    int m_amount;
    int m_rotation;
};

} // namespace formwork::host
