// SPDX-License-Identifier: MIT
// Time: validation and text forms (shared with rt's civil types).
#include "sql/Time.h"

#include "rt/Exception.h"

namespace formwork::sql {

Time::Time(int hour, int minute, int second) : Time(rt::Time{hour, minute, second}) {}

Time::Time(const rt::Time& civil) : m_civil(civil) {
    if (!rt::isValid(civil))
        throw rt::IllegalArgumentException("Time format must be hh:mm:ss");
}

Time Time::valueOf(std::string_view text) {
    return Time(rt::parseTime(text));
}

std::string Time::toString() const {
    return rt::toString(m_civil);
}

} // namespace formwork::sql
