// SPDX-License-Identifier: MIT
// Object: default diagnostics text.
#include "rt/Object.h"

#include <cstdio>

namespace formwork::rt {

std::string Object::toString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Object@%p", static_cast<const void*>(this));
    return buf;
}

} // namespace formwork::rt
