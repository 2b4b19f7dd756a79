// SPDX-License-Identifier: MIT
/// \class formwork::host::ItemListener
/// ItemListener: hears items becoming selected or deselected.
#pragma once

#include "host/EventListener.h"
#include "host/Export.h"

namespace formwork::host {

class ItemEvent;

class FORMWORK_HOST_EXPORT ItemListener : public virtual EventListener {
public:
    virtual void itemStateChanged(ItemEvent& e) = 0;
};

} // namespace formwork::host
