// SPDX-License-Identifier: MIT
/// \class formwork::host::ComponentListener
/// ComponentListener: hears a component move, resize, show and hide.
#pragma once

#include "host/EventListener.h"
#include "host/Export.h"

namespace formwork::host {

class ComponentEvent;

class FORMWORK_HOST_EXPORT ComponentListener : public virtual EventListener {
public:
    virtual void componentResized(ComponentEvent& e) = 0;
    virtual void componentMoved(ComponentEvent& e) = 0;
    virtual void componentShown(ComponentEvent& e) = 0;
    virtual void componentHidden(ComponentEvent& e) = 0;
};

} // namespace formwork::host
