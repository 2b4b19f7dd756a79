// SPDX-License-Identifier: MIT
/// \class formwork::host::ContainerListener
/// ContainerListener: hears children added to and removed from a container.
#pragma once

#include "host/EventListener.h"
#include "host/Export.h"

namespace formwork::host {

class ContainerEvent;

class FORMWORK_HOST_EXPORT ContainerListener : public virtual EventListener {
public:
    virtual void componentAdded(ContainerEvent& e) = 0;
    virtual void componentRemoved(ContainerEvent& e) = 0;
};

} // namespace formwork::host
