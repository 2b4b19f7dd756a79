// SPDX-License-Identifier: MIT
/// \class formwork::host::MouseMotionAdapter
/// MouseMotionAdapter: a motion listener that ignores everything; override what you need.
#pragma once

#include "host/Export.h"
#include "host/MouseMotionListener.h"

namespace formwork::host {

class FORMWORK_HOST_EXPORT MouseMotionAdapter : public MouseMotionListener {
public:
    void mouseDragged(MouseEvent&) override {}
    void mouseMoved(MouseEvent&) override {}
};

} // namespace formwork::host
