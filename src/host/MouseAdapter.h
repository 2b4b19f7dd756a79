// SPDX-License-Identifier: MIT
/// \class formwork::host::MouseAdapter
/// MouseAdapter: a mouse listener that ignores everything; override what you need.
#pragma once

#include "host/Export.h"
#include "host/MouseListener.h"

namespace formwork::host {

class FORMWORK_HOST_EXPORT MouseAdapter : public MouseListener {
public:
    void mouseClicked(MouseEvent&) override {}
    void mousePressed(MouseEvent&) override {}
    void mouseReleased(MouseEvent&) override {}
    void mouseEntered(MouseEvent&) override {}
    void mouseExited(MouseEvent&) override {}
};

} // namespace formwork::host
