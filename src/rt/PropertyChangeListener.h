// SPDX-License-Identifier: MIT
/// \class formwork::rt::PropertyChangeListener
/// PropertyChangeListener: told about changes of bound properties.
#pragma once

#include "rt/Export.h"

namespace formwork::rt {

class PropertyChangeEvent;

class FORMWORK_RT_EXPORT PropertyChangeListener {
public:
    virtual ~PropertyChangeListener() = default;
    virtual void propertyChange(const PropertyChangeEvent& event) = 0;
};

} // namespace formwork::rt
