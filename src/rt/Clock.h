// SPDX-License-Identifier: MIT
/// \file
/// Clock: wall-clock milliseconds (for dates) and a monotonic nanosecond clock (for intervals).
#pragma once

#include "rt/Export.h"

#include <cstdint>

namespace formwork::rt {

/// Milliseconds since 1970-01-01T00:00:00Z.
FORMWORK_RT_EXPORT std::int64_t currentTimeMillis();
/// Monotonic nanoseconds from an arbitrary origin; only differences mean anything.
FORMWORK_RT_EXPORT std::int64_t nanoTime();

} // namespace formwork::rt
