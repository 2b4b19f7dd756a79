// SPDX-License-Identifier: MIT
/// \class formwork::host::KeyAdapter
/// KeyAdapter: a key listener that ignores everything; override what you need.
#pragma once

#include "host/Export.h"
#include "host/KeyListener.h"

namespace formwork::host {

class FORMWORK_HOST_EXPORT KeyAdapter : public KeyListener {
public:
    void keyTyped(KeyEvent&) override {}
    void keyPressed(KeyEvent&) override {}
    void keyReleased(KeyEvent&) override {}
};

} // namespace formwork::host
