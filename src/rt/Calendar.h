// SPDX-License-Identifier: MIT
/// \class formwork::rt::Calendar
/// Calendar: the host's calendar fields over an instant. Fields set by the caller are resolved
/// leniently (out-of-range values roll into the larger fields) when a field or the time is read.
#pragma once

#include "rt/Export.h"
#include "rt/TimeZone.h"

#include <cstdint>
#include <memory>
#include <string>

namespace formwork::rt {

class FORMWORK_RT_EXPORT Calendar {
public:
    /// Field numbers, as the host numbers them.
    static constexpr int ERA = 0;
    static constexpr int YEAR = 1;
    static constexpr int MONTH = 2; // 0-based: JANUARY is 0
    static constexpr int WEEK_OF_YEAR = 3;
    static constexpr int WEEK_OF_MONTH = 4;
    static constexpr int DATE = 5;
    static constexpr int DAY_OF_MONTH = 5;
    static constexpr int DAY_OF_YEAR = 6;
    static constexpr int DAY_OF_WEEK = 7; // SUNDAY is 1
    static constexpr int DAY_OF_WEEK_IN_MONTH = 8;
    static constexpr int AM_PM = 9;
    static constexpr int HOUR = 10; // 0..11
    static constexpr int HOUR_OF_DAY = 11;
    static constexpr int MINUTE = 12;
    static constexpr int SECOND = 13;
    static constexpr int MILLISECOND = 14;
    static constexpr int ZONE_OFFSET = 15;
    static constexpr int DST_OFFSET = 16;
    static constexpr int FIELD_COUNT = 17;

    static constexpr int JANUARY = 0, FEBRUARY = 1, MARCH = 2, APRIL = 3, MAY = 4, JUNE = 5,
                         JULY = 6, AUGUST = 7, SEPTEMBER = 8, OCTOBER = 9, NOVEMBER = 10,
                         DECEMBER = 11;
    static constexpr int SUNDAY = 1, MONDAY = 2, TUESDAY = 3, WEDNESDAY = 4, THURSDAY = 5,
                         FRIDAY = 6, SATURDAY = 7;
    static constexpr int AM = 0, PM = 1;

    virtual ~Calendar() = default;

    /// A Gregorian calendar at the current time in the default zone.
    static std::unique_ptr<Calendar> getInstance();

    /// Completes the fields first (resolving what was set since the last read).
    int get(int field);
    void set(int field, int value);
    void set(int year, int month, int date);
    void set(int year, int month, int date, int hourOfDay, int minute);
    void set(int year, int month, int date, int hourOfDay, int minute, int second);
    /// All fields unset: resolving then starts from 1970-01-01 00:00:00.000 local time.
    void clear();
    void clear(int field);
    bool isSet(int field) const;

    std::int64_t getTimeInMillis();
    void setTimeInMillis(std::int64_t millis);

    /// Adds a signed amount to a field with the host's rules: YEAR and MONTH keep the day of
    /// month where it fits and pin it to the month's end otherwise; day and week fields keep the
    /// local time of day; time fields add elapsed time.
    virtual void add(int field, int amount) = 0;
    virtual int getActualMaximum(int field) = 0;

    /// Non-lenient calendars reject, with IllegalArgumentException, a set field outside its
    /// range (message: the field name, "MONTH") or one that resolution would change
    /// (February 30 set as fields gives "MONTH: 1 -> 2", the first field that moved).
    void setLenient(bool lenient) { m_lenient = lenient; }
    bool isLenient() const { return m_lenient; }

    const std::shared_ptr<const TimeZone>& getTimeZone() const { return m_zone; }
    void setTimeZone(std::shared_ptr<const TimeZone> zone);

    int getFirstDayOfWeek() const { return m_firstDayOfWeek; }
    void setFirstDayOfWeek(int day);
    int getMinimalDaysInFirstWeek() const { return m_minimalDays; }
    void setMinimalDaysInFirstWeek(int days);

    bool before(Calendar& other) { return getTimeInMillis() < other.getTimeInMillis(); }
    bool after(Calendar& other) { return getTimeInMillis() > other.getTimeInMillis(); }

    static const char* getFieldName(int field);

protected:
    static constexpr int UNSET = 0;
    static constexpr int COMPUTED = 1;
    static constexpr int MINIMUM_USER_STAMP = 2;

    explicit Calendar(std::shared_ptr<const TimeZone> zone);

    /// Fields (with their stamps) -> m_time.
    virtual void computeTime() = 0;
    /// m_time -> every field, each stamped COMPUTED.
    virtual void computeFields() = 0;
    void complete();
    static void checkField(int field);

    int m_fields[FIELD_COUNT] = {};
    int m_stamp[FIELD_COUNT] = {};
    std::int64_t m_time = 0;
    bool m_timeValid = false;
    bool m_fieldsValid = false;
    int m_nextStamp = MINIMUM_USER_STAMP;
    bool m_lenient = true;
    std::shared_ptr<const TimeZone> m_zone;
    int m_firstDayOfWeek = SUNDAY;
    int m_minimalDays = 1;
};

} // namespace formwork::rt
