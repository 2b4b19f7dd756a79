// SPDX-License-Identifier: MIT
/// \class formwork::binding::LocalizedValueGenerator
/// LocalizedValueGenerator: the display text of a cell value a navigator hands out: numbers,
/// dates and times in their standard text forms, booleans as "true"/"false", bytes as hex.
#pragma once

#include "binding/Export.h"
#include "rt/Value.h"

#include <string>

namespace formwork::binding {

class FORMWORK_BINDING_EXPORT LocalizedValueGenerator {
public:
    static std::string formatValue(const rt::Value& value);
};

} // namespace formwork::binding
