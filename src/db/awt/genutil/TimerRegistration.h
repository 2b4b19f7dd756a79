// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::genutil::TimerRegistration
/// TimerRegistration: one observer's entry in the shared timer: its interval, when it was last
/// called back (or activated) and whether it is running.
#pragma once

#include "db/ModelExport.h"

#include <cstdint>

namespace formwork::rt {
class Observer;
}

namespace formwork::db::awt::genutil {

struct FORMWORK_DB_MODEL_EXPORT TimerRegistration {
    rt::Observer* caller = nullptr;
    std::int32_t interval = 0; // milliseconds
    std::int64_t last = 0;     // monotonic milliseconds
    bool active = false;

    TimerRegistration() = default;
    TimerRegistration(rt::Observer* c, std::int32_t i, std::int64_t now)
        : caller(c), interval(i), last(now) {}

    std::int64_t next() const { return last + interval; }
};

} // namespace formwork::db::awt::genutil
