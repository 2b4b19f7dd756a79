// SPDX-License-Identifier: MIT
/// \class formwork::sql::Timestamp
/// Timestamp: the host's SQL timestamp with nanoseconds, printed "yyyy-mm-dd hh:mm:ss.f" with the
/// fraction's trailing zeros dropped but at least one digit ("2001-02-03 04:05:06.0").
#pragma once

#include "rt/Value.h"
#include "sql/Date.h"
#include "sql/Export.h"
#include "sql/Time.h"

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace formwork::sql {

class FORMWORK_SQL_EXPORT Timestamp {
public:
    Timestamp() = default;
    /// IllegalArgumentException when a field is out of range.
    Timestamp(int year, int month, int day, int hour, int minute, int second,
              std::int32_t nanos = 0);
    Timestamp(const Date& date, const Time& time, std::int32_t nanos = 0);
    explicit Timestamp(const rt::Timestamp& civil);

    /// "yyyy-[m]m-[d]d hh:mm:ss[.f...]" (1 to 9 fraction digits); IllegalArgumentException
    /// "Timestamp format must be yyyy-mm-dd hh:mm:ss[.fffffffff]" otherwise.
    static Timestamp valueOf(std::string_view text);

    Date getDate() const { return Date(m_civil.date); }
    Time getTime() const { return Time(m_civil.time); }
    std::int32_t getNanos() const { return m_civil.nanos; }
    /// IllegalArgumentException "nanos > 999999999 or < 0" outside 0..999'999'999.
    void setNanos(std::int32_t nanos);
    const rt::Timestamp& toCivil() const { return m_civil; }

    std::string toString() const;

    friend auto operator<=>(const Timestamp&, const Timestamp&) = default;

private:
    rt::Timestamp m_civil;
};

} // namespace formwork::sql
