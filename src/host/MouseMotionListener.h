// SPDX-License-Identifier: MIT
/// \class formwork::host::MouseMotionListener
/// MouseMotionListener: receives mouse moves and drags.
#pragma once

#include "host/EventListener.h"
#include "host/Export.h"

namespace formwork::host {

class MouseEvent;

class FORMWORK_HOST_EXPORT MouseMotionListener : public virtual EventListener {
public:
    virtual void mouseDragged(MouseEvent& e) = 0;
    virtual void mouseMoved(MouseEvent& e) = 0;
};

} // namespace formwork::host
