// SPDX-License-Identifier: MIT
/// \class formwork::host::PaintEvent
/// PaintEvent: a request to paint (exposed) or update (asked by repaint) an area of a component.
#pragma once

#include "host/ComponentEvent.h"
#include "host/Export.h"
#include "host/Rectangle.h"

namespace formwork::host {

class FORMWORK_HOST_EXPORT PaintEvent : public ComponentEvent {
public:
    static constexpr int PAINT_FIRST = 800;
    static constexpr int PAINT_LAST = 801;
    static constexpr int PAINT = 800;
    static constexpr int UPDATE = 801;

    PaintEvent(Component* source, int id, Rectangle updateRect)
        : ComponentEvent(source, id), m_rect(updateRect) {}

    Rectangle getUpdateRect() const { return m_rect; }
    void setUpdateRect(const Rectangle& r) { m_rect = r; }

    std::string paramString() const override {
        std::string kind = getID() == PAINT    ? "PAINT"
                           : getID() == UPDATE ? "UPDATE"
                                               : "unknown type";
        return kind + ",updateRect=" + m_rect.toString();
    }

private:
    Rectangle m_rect;
};

} // namespace formwork::host
