// SPDX-License-Identifier: MIT
// Calendar: the field/stamp bookkeeping shared by calendars; the arithmetic is in subclasses.
#include "rt/Calendar.h"

#include "rt/Exception.h"
#include "rt/GregorianCalendar.h"

#include <climits>

namespace formwork::rt {

// Keeps an instant and its calendar fields in step, working out each side only when it is needed.
// Setting a field records its value with a rising stamp and marks both sides stale; the next read
// has the subclass's computeTime turn the fields into m_time, and computeFields turn m_time back
// into fields. Setting the instant goes the other way and fills the fields at once. Zone and
// week-rule changes leave m_time alone and make only the fields stale. A null zone is replaced by
// the default one.
Calendar::Calendar(std::shared_ptr<const TimeZone> zone)
    : m_zone(zone ? std::move(zone) : TimeZone::getDefault()) {}

std::unique_ptr<Calendar> Calendar::getInstance() {
    return std::make_unique<GregorianCalendar>();
}

void Calendar::checkField(int field) {
    if (field < 0 || field >= FIELD_COUNT)
        throw IndexOutOfBoundsException("field " + std::to_string(field));
}

const char* Calendar::getFieldName(int field) {
    static const char* const names[FIELD_COUNT] = {
        "ERA",          "YEAR",          "MONTH",
        "WEEK_OF_YEAR", "WEEK_OF_MONTH", "DAY_OF_MONTH",
        "DAY_OF_YEAR",  "DAY_OF_WEEK",   "DAY_OF_WEEK_IN_MONTH",
        "AM_PM",        "HOUR",          "HOUR_OF_DAY",
        "MINUTE",       "SECOND",        "MILLISECOND",
        "ZONE_OFFSET",  "DST_OFFSET"};
    if (field < 0 || field >= FIELD_COUNT)
        return "?";
    return names[field];
}

// The time must come first: computeFields reads m_time and overwrites the values and stamps that
// computeTime needs. If computeTime throws, both flags stay false, so the caller's fields survive
// and the next read tries again.
void Calendar::complete() {
    if (!m_timeValid) {
        computeTime();
        m_timeValid = true;
    }
    if (!m_fieldsValid) {
        computeFields();
        m_fieldsValid = true;
    }
}

int Calendar::get(int field) {
    checkField(field);
    complete();
    return m_fields[field];
}

void Calendar::set(int field, int value) {
    checkField(field);
    if (m_nextStamp == INT_MAX) {
        // Keep the relative order of the caller's stamps while freeing the range.
        int next = MINIMUM_USER_STAMP;
        for (int& s : m_stamp)
            if (s >= MINIMUM_USER_STAMP)
                s = next++;
        m_nextStamp = next;
    }
    m_fields[field] = value;
    // The larger stamp marks the newer field, which lets the subclass choose between conflicting
    // settings such as HOUR_OF_DAY and HOUR.
    m_stamp[field] = m_nextStamp++;
    m_timeValid = false;
    m_fieldsValid = false;
}

void Calendar::set(int year, int month, int date) {
    set(YEAR, year);
    set(MONTH, month);
    set(DAY_OF_MONTH, date);
}

void Calendar::set(int year, int month, int date, int hourOfDay, int minute) {
    set(year, month, date);
    set(HOUR_OF_DAY, hourOfDay);
    set(MINUTE, minute);
}

void Calendar::set(int year, int month, int date, int hourOfDay, int minute, int second) {
    set(year, month, date, hourOfDay, minute);
    set(SECOND, second);
}

void Calendar::clear() {
    for (int i = 0; i < FIELD_COUNT; ++i) {
        // The zero matters as well as the stamp: the subclass reads minutes, seconds and
        // milliseconds without checking whether they are set.
        m_fields[i] = 0;
        m_stamp[i] = UNSET;
    }
    m_timeValid = false;
    m_fieldsValid = false;
}

void Calendar::clear(int field) {
    checkField(field);
    m_fields[field] = 0;
    m_stamp[field] = UNSET;
    m_timeValid = false;
    m_fieldsValid = false;
}

bool Calendar::isSet(int field) const {
    checkField(field);
    return m_stamp[field] != UNSET;
}

// Leaves m_fieldsValid false after resolving, so the fields are recomputed only at the next get.
std::int64_t Calendar::getTimeInMillis() {
    if (!m_timeValid) {
        computeTime();
        m_timeValid = true;
    }
    return m_time;
}

void Calendar::setTimeInMillis(std::int64_t millis) {
    m_time = millis;
    m_timeValid = true;
    computeFields();
    m_fieldsValid = true;
}

void Calendar::setTimeZone(std::shared_ptr<const TimeZone> zone) {
    if (!zone)
        throw NullPointerException();
    m_zone = std::move(zone);
    m_fieldsValid = false;
}

void Calendar::setFirstDayOfWeek(int day) {
    if (day < SUNDAY || day > SATURDAY)
        throw IllegalArgumentException("DAY_OF_WEEK");
    m_firstDayOfWeek = day;
    m_fieldsValid = false;
}

void Calendar::setMinimalDaysInFirstWeek(int days) {
    if (days < 1 || days > 7)
        throw IllegalArgumentException("minimalDaysInFirstWeek");
    m_minimalDays = days;
    m_fieldsValid = false;
}

} // namespace formwork::rt
