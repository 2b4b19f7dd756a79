// SPDX-License-Identifier: MIT
/// \class formwork::host::AdjustmentListener
/// AdjustmentListener: hears value changes of adjustables (scrollbars).
#pragma once

#include "host/EventListener.h"

namespace formwork::host {

class AdjustmentEvent;

class AdjustmentListener : public virtual EventListener {
public:
    virtual void adjustmentValueChanged(AdjustmentEvent& e) = 0;
};

} // namespace formwork::host
