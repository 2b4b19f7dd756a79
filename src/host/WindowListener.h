// SPDX-License-Identifier: MIT
/// \class formwork::host::WindowListener
/// WindowListener: hears a window open, close, (de)iconify and (de)activate.
#pragma once

#include "host/EventListener.h"
#include "host/Export.h"

namespace formwork::host {

class WindowEvent;

class FORMWORK_HOST_EXPORT WindowListener : public virtual EventListener {
public:
    virtual void windowOpened(WindowEvent& e) = 0;
    virtual void windowClosing(WindowEvent& e) = 0;
    virtual void windowClosed(WindowEvent& e) = 0;
    virtual void windowIconified(WindowEvent& e) = 0;
    virtual void windowDeiconified(WindowEvent& e) = 0;
    virtual void windowActivated(WindowEvent& e) = 0;
    virtual void windowDeactivated(WindowEvent& e) = 0;
};

} // namespace formwork::host
