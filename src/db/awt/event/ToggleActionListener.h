// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::event::ToggleActionListener
/// ToggleActionListener: told when a Toggler opens or closes.
#pragma once

#include "db/ModelExport.h"
#include "host/EventListener.h"

namespace formwork::db::awt::event {

class ToggleActionEvent;

class FORMWORK_DB_MODEL_EXPORT ToggleActionListener : public host::EventListener {
public:
    virtual void toggleActionPerformed(ToggleActionEvent& e) = 0;
};

} // namespace formwork::db::awt::event
