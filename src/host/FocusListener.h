// SPDX-License-Identifier: MIT
/// \class formwork::host::FocusListener
/// FocusListener: hears when a component gains or loses the keyboard focus.
#pragma once

#include "host/EventListener.h"
#include "host/Export.h"

namespace formwork::host {

class FocusEvent;

class FORMWORK_HOST_EXPORT FocusListener : public virtual EventListener {
public:
    virtual void focusGained(FocusEvent& e) = 0;
    virtual void focusLost(FocusEvent& e) = 0;
};

} // namespace formwork::host
