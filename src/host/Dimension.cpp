// SPDX-License-Identifier: MIT
// Dimension: text form.
#include "host/Dimension.h"

namespace formwork::host {

std::string Dimension::toString() const {
    return "Dimension[width=" + std::to_string(width) + ",height=" + std::to_string(height) + "]";
}

} // namespace formwork::host
