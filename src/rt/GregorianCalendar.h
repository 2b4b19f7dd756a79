// SPDX-License-Identifier: MIT
/// \class formwork::rt::GregorianCalendar
/// GregorianCalendar: the host's default calendar. Like the host's it is Julian before the
/// change date (default 1582-10-15, so 1582-10-04 is followed by 1582-10-15); set the change to
/// an early instant (getGregorianChange(), or PROLEPTIC) for a proleptic Gregorian calendar.
#pragma once

#include "rt/Calendar.h"
#include "rt/Export.h"

#include <limits>

namespace formwork::rt {

class FORMWORK_RT_EXPORT GregorianCalendar : public Calendar {
public:
    static constexpr int BC = 0;
    static constexpr int AD = 1;
    /// 1582-10-15T00:00:00Z, the host's default change date.
    static constexpr std::int64_t DEFAULT_GREGORIAN_CUTOVER = -12219292800000LL;
    static constexpr std::int64_t PROLEPTIC = std::numeric_limits<std::int64_t>::min();

    /// Now, in the default zone.
    GregorianCalendar();
    explicit GregorianCalendar(std::shared_ptr<const TimeZone> zone);
    /// Local date and time in the default zone; month 0-based.
    GregorianCalendar(int year, int month, int dayOfMonth, int hourOfDay = 0, int minute = 0,
                      int second = 0);

    void add(int field, int amount) override;
    int getActualMaximum(int field) override;

    void setGregorianChange(std::int64_t millis);
    std::int64_t getGregorianChange() const { return m_cutover; }
    /// Julian rule up to the change year, Gregorian after it (years AD).
    bool isLeapYear(int year) const;

protected:
    void computeTime() override;
    void computeFields() override;

private:
    struct Civil {
        std::int64_t year; // proleptic: 0 is 1 BC
        int month;         // 1..12
        int day;
    };

    std::int64_t choose(std::int64_t gregorianDay, std::int64_t julianDay) const;
    std::int64_t firstOfMonth(std::int64_t year, int month0) const;
    std::int64_t jan1(std::int64_t year) const;
    Civil civilOf(std::int64_t epochDay) const;
    std::int64_t weekOneStart(std::int64_t firstDay) const;
    int weekNumber(std::int64_t firstDay, std::int64_t day) const;
    std::int64_t resolveDay(std::int64_t year, int month0) const;
    void fieldsFor(std::int64_t time, int* fields) const;
    void setYearFields(std::int64_t prolepticYear);

    std::int64_t m_cutover = DEFAULT_GREGORIAN_CUTOVER;
    std::int64_t m_cutoverDay = 0; // epoch day of the change
    std::int64_t m_cutoverYear = 1582;
};

} // namespace formwork::rt
