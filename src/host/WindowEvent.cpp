// SPDX-License-Identifier: MIT
// WindowEvent: typed source and diagnostic text.
#include "host/WindowEvent.h"

#include "host/Window.h"

namespace formwork::host {

// Carries a window and an id through the base event, from which getWindow recovers the window and
// paramString names the id for diagnostics.
WindowEvent::WindowEvent(Window* source, int id) : ComponentEvent(source, id) {}

Window* WindowEvent::getWindow() const {
    // The source is stored under a more general type, so a source that is not a Window yields
    // null.
    return dynamic_cast<Window*>(getSource());
}

std::string WindowEvent::paramString() const {
    switch (getID()) {
    case WINDOW_OPENED:
        return "WINDOW_OPENED";
    case WINDOW_CLOSING:
        return "WINDOW_CLOSING";
    case WINDOW_CLOSED:
        return "WINDOW_CLOSED";
    case WINDOW_ICONIFIED:
        return "WINDOW_ICONIFIED";
    case WINDOW_DEICONIFIED:
        return "WINDOW_DEICONIFIED";
    case WINDOW_ACTIVATED:
        return "WINDOW_ACTIVATED";
    case WINDOW_DEACTIVATED:
        return "WINDOW_DEACTIVATED";
    default:
        return "unknown type";
    }
}

} // namespace formwork::host
