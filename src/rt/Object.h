// SPDX-License-Identifier: MIT
/// \class formwork::rt::Object
/// Object: the common polymorphic base for things that are event sources or are passed around
/// without a more precise type (components, navigators, data sources).
#pragma once

#include "rt/Export.h"

#include <string>

namespace formwork::rt {

class FORMWORK_RT_EXPORT Object {
public:
    Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
    virtual ~Object() = default;

    /// A short description for diagnostics; subclasses name themselves.
    virtual std::string toString() const;
};

} // namespace formwork::rt
