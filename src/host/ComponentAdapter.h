// SPDX-License-Identifier: MIT
/// \class formwork::host::ComponentAdapter
/// ComponentAdapter: a component listener that ignores everything; override what you need.
#pragma once

#include "host/ComponentListener.h"
#include "host/Export.h"

namespace formwork::host {

class FORMWORK_HOST_EXPORT ComponentAdapter : public ComponentListener {
public:
    void componentResized(ComponentEvent&) override {}
    void componentMoved(ComponentEvent&) override {}
    void componentShown(ComponentEvent&) override {}
    void componentHidden(ComponentEvent&) override {}
};

} // namespace formwork::host
