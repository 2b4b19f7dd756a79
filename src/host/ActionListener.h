// SPDX-License-Identifier: MIT
/// \class formwork::host::ActionListener
/// ActionListener: hears a component's main action.
#pragma once

#include "host/EventListener.h"

namespace formwork::host {

class ActionEvent;

class ActionListener : public virtual EventListener {
public:
    virtual void actionPerformed(ActionEvent& e) = 0;
};

} // namespace formwork::host
