// SPDX-License-Identifier: MIT
// Clock: std::chrono clocks in the host's units.
#include "rt/Clock.h"

#include <chrono>

namespace formwork::rt {

std::int64_t currentTimeMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t nanoTime() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace formwork::rt
