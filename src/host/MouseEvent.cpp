// SPDX-License-Identifier: MIT
// MouseEvent: diagnostic text.
#include "host/MouseEvent.h"

namespace formwork::host {

// Builds a one-line description of the event from its id and fields, for diagnostics; an id
// outside the eight known ones is still described, as an unknown type.
std::string MouseEvent::paramString() const {
    std::string kind;
    switch (getID()) {
    case MOUSE_CLICKED:
        kind = "MOUSE_CLICKED";
        break;
    case MOUSE_PRESSED:
        kind = "MOUSE_PRESSED";
        break;
    case MOUSE_RELEASED:
        kind = "MOUSE_RELEASED";
        break;
    case MOUSE_MOVED:
        kind = "MOUSE_MOVED";
        break;
    case MOUSE_ENTERED:
        kind = "MOUSE_ENTERED";
        break;
    case MOUSE_EXITED:
        kind = "MOUSE_EXITED";
        break;
    case MOUSE_DRAGGED:
        kind = "MOUSE_DRAGGED";
        break;
    case MOUSE_WHEEL:
        kind = "MOUSE_WHEEL";
        break;
    default:
        kind = "unknown type";
    }
    // A plain move at (10,20) gives "MOUSE_MOVED,(10,20),button=0,mods=0,clickCount=0"; the
    // position is the current one, after any translatePoint.
    return kind + ",(" + std::to_string(m_x) + "," + std::to_string(m_y) +
           "),button=" + std::to_string(m_button) + ",mods=" + std::to_string(getModifiers()) +
           ",clickCount=" + std::to_string(m_clickCount);
}

} // namespace formwork::host
