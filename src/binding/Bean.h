// SPDX-License-Identifier: MIT
/// \class formwork::binding::Bean
/// Bean: an object whose methods mediators call by name. Each bean class describes the methods it
/// offers once, in a BeanClass; getBeanClass() hands that description to the mediator.
#pragma once

#include "binding/Export.h"

namespace formwork::binding {

class BeanClass;

class FORMWORK_BINDING_EXPORT Bean {
public:
    virtual ~Bean() = default;
    /// The most derived class's method table (a subclass that adds no methods may inherit it).
    virtual const BeanClass& getBeanClass() const = 0;
};

} // namespace formwork::binding
