// SPDX-License-Identifier: MIT
// Point: text form.
#include "host/Point.h"

namespace formwork::host {

std::string Point::toString() const {
    return "Point[x=" + std::to_string(x) + ",y=" + std::to_string(y) + "]";
}

} // namespace formwork::host
