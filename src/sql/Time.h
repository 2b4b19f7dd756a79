// SPDX-License-Identifier: MIT
/// \class formwork::sql::Time
/// Time: the host's SQL time of day, printed and parsed as "hh:mm:ss".
#pragma once

#include "rt/Value.h"
#include "sql/Export.h"

#include <compare>
#include <string>
#include <string_view>

namespace formwork::sql {

class FORMWORK_SQL_EXPORT Time {
public:
    Time() = default;
    /// IllegalArgumentException when a field is out of range.
    Time(int hour, int minute, int second);
    explicit Time(const rt::Time& civil);

    /// "hh:mm:ss"; IllegalArgumentException "Time format must be hh:mm:ss" otherwise.
    static Time valueOf(std::string_view text);

    int getHours() const { return m_civil.hour; }
    int getMinutes() const { return m_civil.minute; }
    int getSeconds() const { return m_civil.second; }
    const rt::Time& toCivil() const { return m_civil; }

    std::string toString() const;

    friend auto operator<=>(const Time&, const Time&) = default;

private:
    rt::Time m_civil;
};

} // namespace formwork::sql
