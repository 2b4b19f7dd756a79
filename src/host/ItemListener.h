// SPDX-License-Identifier: MIT
/// \class formwork::host::ItemListener
/// ItemListener: hears items becoming selected or deselected.
#pragma once

#include "host/EventListener.h"

namespace formwork::host {

class ItemEvent;

class ItemListener : public virtual EventListener {
public:
    virtual void itemStateChanged(ItemEvent& e) = 0;
};

} // namespace formwork::host
