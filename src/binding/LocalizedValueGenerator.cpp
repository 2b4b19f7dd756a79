// SPDX-License-Identifier: MIT
// LocalizedValueGenerator: display texts of values.
#include "binding/LocalizedValueGenerator.h"

namespace formwork::binding {

std::string LocalizedValueGenerator::formatValue(const rt::Value& value) {
    return value.toString();
}

} // namespace formwork::binding
