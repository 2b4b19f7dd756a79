// SPDX-License-Identifier: MIT
/// \class formwork::host::AdjustmentListener
/// AdjustmentListener: hears value changes of adjustables (scrollbars).
#pragma once

#include "host/EventListener.h"
#include "host/Export.h"

namespace formwork::host {

class AdjustmentEvent;

class FORMWORK_HOST_EXPORT AdjustmentListener : public virtual EventListener {
public:
    virtual void adjustmentValueChanged(AdjustmentEvent& e) = 0;
};

} // namespace formwork::host
