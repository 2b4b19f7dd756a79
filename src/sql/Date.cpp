// SPDX-License-Identifier: MIT
// Date: validation and text forms (shared with rt's civil types).
#include "sql/Date.h"

#include "rt/Exception.h"

namespace formwork::sql {

Date::Date(int year, int month, int day) : Date(rt::Date{year, month, day}) {}

Date::Date(const rt::Date& civil) : m_civil(civil) {
    if (!rt::isValid(civil))
        throw rt::IllegalArgumentException("Date format must be yyyy-mm-dd");
}

Date Date::valueOf(std::string_view text) {
    return Date(rt::parseDate(text));
}

std::string Date::toString() const {
    return rt::toString(m_civil);
}

} // namespace formwork::sql
