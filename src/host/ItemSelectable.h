// SPDX-License-Identifier: MIT
/// \class formwork::host::ItemSelectable
/// ItemSelectable: something that holds items of which some are selected (check box, choice,
/// list); the source of item events.
#pragma once

#include "host/Export.h"
#include "rt/Value.h"

#include <vector>

namespace formwork::host {

class ItemListener;

class FORMWORK_HOST_EXPORT ItemSelectable {
public:
    virtual ~ItemSelectable() = default;

    /// The selected items (labels or item texts); empty when none is selected.
    virtual std::vector<rt::Value> getSelectedObjects() const = 0;
    virtual void addItemListener(ItemListener* l) = 0;
    virtual void removeItemListener(ItemListener* l) = 0;
};

} // namespace formwork::host
