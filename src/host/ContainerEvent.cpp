// SPDX-License-Identifier: MIT
// ContainerEvent: typed access to the container and its diagnostic text.
#include "host/ContainerEvent.h"

#include "host/Container.h"

namespace formwork::host {

Container* ContainerEvent::getContainer() const {
    return dynamic_cast<Container*>(getSource());
}

std::string ContainerEvent::paramString() const {
    std::string kind;
    switch (getID()) {
    case COMPONENT_ADDED:
        kind = "COMPONENT_ADDED";
        break;
    case COMPONENT_REMOVED:
        kind = "COMPONENT_REMOVED";
        break;
    default:
        kind = "unknown type";
    }
    return kind + ",child=" + (m_child ? m_child->getName() : std::string("null"));
}

} // namespace formwork::host
