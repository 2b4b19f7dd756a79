// SPDX-License-Identifier: MIT
/// \class formwork::host::ContainerAdapter
/// ContainerAdapter: a container listener that ignores everything; override what you need.
#pragma once

#include "host/ContainerListener.h"
#include "host/Export.h"

namespace formwork::host {

class FORMWORK_HOST_EXPORT ContainerAdapter : public ContainerListener {
public:
    void componentAdded(ContainerEvent&) override {}
    void componentRemoved(ContainerEvent&) override {}
};

} // namespace formwork::host
