// SPDX-License-Identifier: MIT
// Insets: text form.
#include "host/Insets.h"

namespace formwork::host {

// Writes the four sides on one line, in the constructor's order: top, left, bottom, right.
std::string Insets::toString() const {
    return "Insets[top=" + std::to_string(top) + ",left=" + std::to_string(left) +
           ",bottom=" + std::to_string(bottom) + ",right=" + std::to_string(right) + "]";
}

} // namespace formwork::host
