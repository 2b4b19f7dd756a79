// SPDX-License-Identifier: MIT
/// \class formwork::host::WindowAdapter
/// WindowAdapter: a window listener that ignores everything; override what you need.
#pragma once

#include "host/Export.h"
#include "host/WindowListener.h"

namespace formwork::host {

class FORMWORK_HOST_EXPORT WindowAdapter : public WindowListener {
public:
    void windowOpened(WindowEvent&) override {}
    void windowClosing(WindowEvent&) override {}
    void windowClosed(WindowEvent&) override {}
    void windowIconified(WindowEvent&) override {}
    void windowDeiconified(WindowEvent&) override {}
    void windowActivated(WindowEvent&) override {}
    void windowDeactivated(WindowEvent&) override {}
};

} // namespace formwork::host
