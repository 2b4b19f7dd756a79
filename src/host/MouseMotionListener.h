// SPDX-License-Identifier: MIT
/// \class formwork::host::MouseMotionListener
/// MouseMotionListener: receives mouse moves and drags.
#pragma once

#include "host/EventListener.h"

namespace formwork::host {

class MouseEvent;

class MouseMotionListener : public virtual EventListener {
public:
    virtual void mouseDragged(MouseEvent& e) = 0;
    virtual void mouseMoved(MouseEvent& e) = 0;
};

} // namespace formwork::host
