// SPDX-License-Identifier: MIT
/// \class formwork::host::KeyListener
/// KeyListener: receives typed, pressed and released keys.
#pragma once

#include "host/EventListener.h"
#include "host/Export.h"

namespace formwork::host {

class KeyEvent;

class FORMWORK_HOST_EXPORT KeyListener : public virtual EventListener {
public:
    virtual void keyTyped(KeyEvent& e) = 0;
    virtual void keyPressed(KeyEvent& e) = 0;
    virtual void keyReleased(KeyEvent& e) = 0;
};

} // namespace formwork::host
