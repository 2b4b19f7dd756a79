// SPDX-License-Identifier: MIT
/// \class formwork::host::MouseListener
/// MouseListener: receives presses, releases, clicks, enters and exits.
#pragma once

#include "host/EventListener.h"
#include "host/Export.h"

namespace formwork::host {

class MouseEvent;

class FORMWORK_HOST_EXPORT MouseListener : public virtual EventListener {
public:
    virtual void mouseClicked(MouseEvent& e) = 0;
    virtual void mousePressed(MouseEvent& e) = 0;
    virtual void mouseReleased(MouseEvent& e) = 0;
    virtual void mouseEntered(MouseEvent& e) = 0;
    virtual void mouseExited(MouseEvent& e) = 0;
};

} // namespace formwork::host
