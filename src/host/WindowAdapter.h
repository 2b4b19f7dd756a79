// SPDX-License-Identifier: MIT
/// \class formwork::host::WindowAdapter
/// WindowAdapter: a window listener that ignores everything; override what you need.
#pragma once

#include "host/WindowListener.h"

namespace formwork::host {

class WindowAdapter : public WindowListener {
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
