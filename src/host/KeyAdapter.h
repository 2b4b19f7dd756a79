// SPDX-License-Identifier: MIT
/// \class formwork::host::KeyAdapter
/// KeyAdapter: a key listener that ignores everything; override what you need.
#pragma once

#include "host/KeyListener.h"

namespace formwork::host {

class KeyAdapter : public KeyListener {
public:
    void keyTyped(KeyEvent&) override {}
    void keyPressed(KeyEvent&) override {}
    void keyReleased(KeyEvent&) override {}
};

} // namespace formwork::host
