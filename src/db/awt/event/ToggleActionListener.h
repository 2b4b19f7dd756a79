// ToggleActionListener: told when a Toggler opens or closes.
#pragma once

#include "host/EventListener.h"

namespace db::awt::event {

class ToggleActionEvent;

class ToggleActionListener : public host::EventListener {
public:
    virtual void toggleActionPerformed(ToggleActionEvent& e) = 0;
};

} // namespace db::awt::event
