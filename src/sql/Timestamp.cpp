// SPDX-License-Identifier: MIT
// Timestamp: validation and text forms (shared with rt's civil types).
#include "sql/Timestamp.h"

#include "rt/Exception.h"

namespace formwork::sql {

// Keeps a date, a time of day and nanoseconds as one checked value. The constructors here and
// valueOf() all end in the one taking rt::Timestamp, which checks date and time itself and leaves
// the nanoseconds to setNanos().
Timestamp::Timestamp(int year, int month, int day, int hour, int minute, int second,
                     std::int32_t nanos)
    : Timestamp(rt::Timestamp{{year, month, day}, {hour, minute, second}, nanos}) {}

Timestamp::Timestamp(const Date& date, const Time& time, std::int32_t nanos)
    : Timestamp(rt::Timestamp{date.toCivil(), time.toCivil(), nanos}) {}

Timestamp::Timestamp(const rt::Timestamp& civil) : m_civil(civil) {
    if (!rt::isValid(civil.date) || !rt::isValid(civil.time))
        throw rt::IllegalArgumentException(
            "Timestamp format must be yyyy-mm-dd hh:mm:ss[.fffffffff]");
    // The nanoseconds are already copied into m_civil; this call is made for its range check.
    setNanos(civil.nanos);
}

Timestamp Timestamp::valueOf(std::string_view text) {
    return Timestamp(rt::parseTimestamp(text));
}

void Timestamp::setNanos(std::int32_t nanos) {
    // Checked before the assignment, so a rejected value leaves the object unchanged.
    if (nanos < 0 || nanos > 999'999'999)
        throw rt::IllegalArgumentException("nanos > 999999999 or < 0");
    m_civil.nanos = nanos;
}

std::string Timestamp::toString() const {
    return rt::toString(m_civil);
}

} // namespace formwork::sql
