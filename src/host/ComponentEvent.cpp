// SPDX-License-Identifier: MIT
// ComponentEvent: typed access to the source and its diagnostic text.
#include "host/ComponentEvent.h"

#include "host/Component.h"

namespace formwork::host {

ComponentEvent::ComponentEvent(Component* source, int id) : AWTEvent(source, id) {}

Component* ComponentEvent::getComponent() const {
    return dynamic_cast<Component*>(getSource());
}

std::string ComponentEvent::paramString() const {
    switch (getID()) {
    case COMPONENT_MOVED:
        return "COMPONENT_MOVED";
    case COMPONENT_RESIZED:
        return "COMPONENT_RESIZED";
    case COMPONENT_SHOWN:
        return "COMPONENT_SHOWN";
    case COMPONENT_HIDDEN:
        return "COMPONENT_HIDDEN";
    default:
        return "unknown type";
    }
}

} // namespace formwork::host
