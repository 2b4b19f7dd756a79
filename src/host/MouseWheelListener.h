// SPDX-License-Identifier: MIT
/// \class formwork::host::MouseWheelListener
/// MouseWheelListener: receives wheel turns.
#pragma once

#include "host/EventListener.h"
#include "host/Export.h"

namespace formwork::host {

class MouseWheelEvent;

class FORMWORK_HOST_EXPORT MouseWheelListener : public virtual EventListener {
public:
    virtual void mouseWheelMoved(MouseWheelEvent& e) = 0;
};

} // namespace formwork::host
