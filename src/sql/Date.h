// SPDX-License-Identifier: MIT
/// \class formwork::sql::Date
/// Date: the host's SQL date, a civil day printed and parsed as "yyyy-mm-dd".
#pragma once

#include "rt/Value.h"
#include "sql/Export.h"

#include <compare>
#include <string>
#include <string_view>

namespace formwork::sql {

class FORMWORK_SQL_EXPORT Date {
public:
    Date() = default;
    /// month and day 1-based; IllegalArgumentException when the day does not exist.
    Date(int year, int month, int day);
    explicit Date(const rt::Date& civil);

    /// "yyyy-[m]m-[d]d"; IllegalArgumentException "Date format must be yyyy-mm-dd" otherwise.
    static Date valueOf(std::string_view text);

    int getYear() const { return m_civil.year; }
    int getMonth() const { return m_civil.month; }
    int getDay() const { return m_civil.day; }
    const rt::Date& toCivil() const { return m_civil; }

    std::string toString() const;

    friend auto operator<=>(const Date&, const Date&) = default;

private:
    rt::Date m_civil;
};

} // namespace formwork::sql
