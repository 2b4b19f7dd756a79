// SPDX-License-Identifier: MIT
/// \class formwork::host::ActionListener
/// ActionListener: hears a component's main action.
#pragma once

#include "host/EventListener.h"
#include "host/Export.h"

namespace formwork::host {

class ActionEvent;

class FORMWORK_HOST_EXPORT ActionListener : public virtual EventListener {
public:
    virtual void actionPerformed(ActionEvent& e) = 0;
};

} // namespace formwork::host
