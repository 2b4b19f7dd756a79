// SPDX-License-Identifier: MIT
/// \class formwork::host::ContainerEvent
/// ContainerEvent: a child was added to or removed from a container.
#pragma once

#include "host/ComponentEvent.h"
#include "host/Export.h"

namespace formwork::host {

class Container;

class FORMWORK_HOST_EXPORT ContainerEvent : public ComponentEvent {
public:
    static constexpr int CONTAINER_FIRST = 300;
    static constexpr int CONTAINER_LAST = 301;
    static constexpr int COMPONENT_ADDED = 300;
    static constexpr int COMPONENT_REMOVED = 301;

    ContainerEvent(Component* source, int id, Component* child)
        : ComponentEvent(source, id), m_child(child) {}

    Container* getContainer() const;
    /// Only referenced: a removed child may be gone once the event has been handled.
    Component* getChild() const { return m_child; }

    std::string paramString() const override;

private:
    Component* m_child;
};

} // namespace formwork::host
