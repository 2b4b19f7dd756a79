// SPDX-License-Identifier: MIT
// GregorianCalendar: all arithmetic is on epoch days (0 = 1970-01-01) in both the Julian and the
// Gregorian reckoning; a date is Gregorian from the change day on and Julian before it.
#include "rt/GregorianCalendar.h"

#include "rt/Clock.h"
#include "rt/Exception.h"

#include <algorithm>

namespace formwork::rt {

namespace {

// Converts between an instant and calendar fields by way of a local day number. Reading goes from
// m_time plus the zone offset to a day and a time of day, then to a date and its week numbers in
// fieldsFor. Writing goes the other way in computeTime, where resolveDay picks the day fields set
// last and choose picks the reckoning. The change day in m_cutoverDay steers both directions, so
// the constructors set it before any field is computed. add resolves pending fields first, then
// either sets new fields or moves the instant.
constexpr std::int64_t DAY_MS = 86400000;

// Rounds toward negative infinity, where C++ division truncates toward zero. Times before 1970
// depend on it: -1 ms falls on day -1, not 0, and floorMod then gives 86399999 ms into that day.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

constexpr std::int64_t floorMod(std::int64_t a, std::int64_t b) {
    return a - floorDiv(a, b) * b;
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12; day may overflow).
constexpr std::int64_t gregorianDays(std::int64_t y, int m, std::int64_t d) {
    // Counting years from March puts the leap day last, so one formula fits the months: (153 * mp
    // + 2) / 5 gives 0, 31 and 61 days before March, April and May. For 1970-01-01, y is 1969, era
    // 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (m + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The same count for the Julian reckoning, before shifting to the common epoch.
constexpr std::int64_t julianDaysRaw(std::int64_t y, int m, std::int64_t d) {
    y -= m <= 2;
    // Every fourth year is leap in this reckoning, so the cycle is 4 years or 1461 days, with no
    // century correction.
    const std::int64_t era = floorDiv(y, 4);
    const std::int64_t yoe = y - era * 4;
    const std::int64_t mp = (m + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + d - 1;
    return era * 1461 + yoe * 365 + doy;
}

// Julian 1582-10-04 is the day before Gregorian 1582-10-15.
constexpr std::int64_t JULIAN_SHIFT =
    julianDaysRaw(1582, 10, 4) - (gregorianDays(1582, 10, 15) - 1);

// After the shift both reckonings give the same number to the same day, so their results can be
// compared and subtracted.
constexpr std::int64_t julianDays(std::int64_t y, int m, std::int64_t d) {
    return julianDaysRaw(y, m, d) - JULIAN_SHIFT;
}

static_assert(gregorianDays(1970, 1, 1) == 0);
static_assert(julianDays(1970, 1, 1) == 13); // the reckonings are 13 days apart since 1900

struct Ymd {
    std::int64_t y;
    int m;
    int d;
};

Ymd gregorianFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // The quotients take out the leap days so that dividing by 365 gives 0 to 399. For z = 0 on
    // entry, doe is 135080 and (135080 - 92 + 3 - 0) / 365 = 369; doy is then 306 and mp 10, which
    // leads to 1970-01-01.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

Ymd julianFromDays(std::int64_t z) {
    z += JULIAN_SHIFT;
    const std::int64_t era = floorDiv(z, 1461);
    const std::int64_t doe = z - era * 1461;
    // doe / 1460 is 1 only on the cycle's last day, 29 February; without it 1460 / 365 would give
    // year 4 instead of 3.
    const std::int64_t yoe = (doe - doe / 1460) / 365;
    const std::int64_t doy = doe - 365 * yoe;
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 4 + (m <= 2), m, d};
}

// 1 = Sunday ... 7 = Saturday; 1970-01-01 was a Thursday.
int dayOfWeek(std::int64_t epochDay) {
    return static_cast<int>(floorMod(epochDay + 4, 7)) + 1;
}

// Day 0 is a Thursday (5); for Monday (2) the difference is 3, giving day -3, 1969-12-29. floorMod
// keeps the step within 0 to 6 even when dow is the larger number.
std::int64_t dayOfWeekOnOrBefore(std::int64_t epochDay, int dow) {
    return epochDay - floorMod(dayOfWeek(epochDay) - dow, 7);
}

int clampInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

} // namespace

GregorianCalendar::GregorianCalendar() : GregorianCalendar(TimeZone::getDefault()) {}

GregorianCalendar::GregorianCalendar(std::shared_ptr<const TimeZone> zone)
    : Calendar(std::move(zone)) {
    // Neither validity flag is set yet, so this stores the change day without computing fields.
    setGregorianChange(DEFAULT_GREGORIAN_CUTOVER);
    setTimeInMillis(currentTimeMillis());
}

GregorianCalendar::GregorianCalendar(int year, int month, int dayOfMonth, int hourOfDay, int minute,
                                     int second)
    : Calendar(TimeZone::getDefault()) {
    setGregorianChange(DEFAULT_GREGORIAN_CUTOVER);
    clear();
    set(year, month, dayOfMonth, hourOfDay, minute, second);
}

void GregorianCalendar::setGregorianChange(std::int64_t millis) {
    // The instant is kept; its fields are re-read under the new rule.
    bool hadTime = m_timeValid || m_fieldsValid;
    // When caller-set fields are still pending, hadTime is false and they are left to be resolved
    // under the new rule.
    std::int64_t time = hadTime ? getTimeInMillis() : 0;
    m_cutover = millis;
    m_cutoverDay = floorDiv(millis, DAY_MS);
    m_cutoverYear = gregorianFromDays(m_cutoverDay).y;
    if (hadTime)
        setTimeInMillis(time);
}

bool GregorianCalendar::isLeapYear(int year) const {
    if (floorMod(year, 4) != 0)
        return false;
    // Century years are where the rules differ: after the change 1900 is not a leap year, while
    // before it 1500 is.
    if (year > m_cutoverYear)
        return year % 100 != 0 || year % 400 == 0;
    if (year < m_cutoverYear)
        return true;
    // In the change year itself February is Gregorian only when the change precedes March.
    bool gregorianFebruary = m_cutoverDay < gregorianDays(year, 3, 1);
    return gregorianFebruary ? (year % 100 != 0 || year % 400 == 0) : true;
}

std::int64_t GregorianCalendar::choose(std::int64_t gregorianDay, std::int64_t julianDay) const {
    // Gregorian when that reading lands on or after the change; else the Julian reading, which
    // also carries dates that fall in the skipped days past the change.
    return gregorianDay >= m_cutoverDay ? gregorianDay : julianDay;
}

std::int64_t GregorianCalendar::firstOfMonth(std::int64_t year, int month0) const {
    return choose(gregorianDays(year, month0 + 1, 1), julianDays(year, month0 + 1, 1));
}

std::int64_t GregorianCalendar::jan1(std::int64_t year) const {
    return firstOfMonth(year, 0);
}

GregorianCalendar::Civil GregorianCalendar::civilOf(std::int64_t epochDay) const {
    Ymd r = epochDay >= m_cutoverDay ? gregorianFromDays(epochDay) : julianFromDays(epochDay);
    return {r.y, r.m, r.d};
}

// Finds the first day of week one, which may fall before firstDay. start is first the week start
// within firstDay to firstDay + 6; the days ahead of it count as week one if there are at least
// m_minimalDays of them. For 1 January 1970, a Thursday, with weeks from Monday and a minimum of
// 4, start is day 4, and 4 >= 4 moves it back to day -3.
std::int64_t GregorianCalendar::weekOneStart(std::int64_t firstDay) const {
    std::int64_t start = dayOfWeekOnOrBefore(firstDay + 6, m_firstDayOfWeek);
    if (start - firstDay >= m_minimalDays)
        start -= 7;
    return start;
}

int GregorianCalendar::weekNumber(std::int64_t firstDay, std::int64_t day) const {
    return static_cast<int>(floorDiv(day - weekOneStart(firstDay), 7) + 1);
}

// Writes to f rather than to m_fields so that computeTime can test a candidate time without
// disturbing the caller's fields.
void GregorianCalendar::fieldsFor(std::int64_t time, int* f) const {
    const int offset = m_zone->getOffset(time);
    const int raw = m_zone->getRawOffset();
    const std::int64_t local = time + offset;
    const std::int64_t day = floorDiv(local, DAY_MS);
    const std::int64_t msInDay = local - day * DAY_MS;
    const Civil c = civilOf(day);

    // The era fields have no year 0: internal year 0 is 1 BC and -1 is 2 BC, hence 1 - year.
    f[ERA] = c.year > 0 ? AD : BC;
    f[YEAR] = clampInt(c.year > 0 ? c.year : 1 - c.year);
    f[MONTH] = c.month - 1;
    f[DAY_OF_MONTH] = c.day;
    f[DAY_OF_WEEK] = dayOfWeek(day);
    const std::int64_t first = jan1(c.year);
    f[DAY_OF_YEAR] = static_cast<int>(day - first + 1);
    f[DAY_OF_WEEK_IN_MONTH] = (c.day - 1) / 7 + 1;

    // Week 0 means the day still belongs to the previous year's last week. At the other end, with
    // weeks from Sunday and a minimum of 1, 1969-12-31 first gets week 53, but week one of 1970
    // starts on 1969-12-28, so it becomes 1.
    int week = weekNumber(first, day);
    if (week == 0) {
        week = weekNumber(jan1(c.year - 1), day);
    } else if (week >= 52) {
        if (day >= weekOneStart(jan1(c.year + 1)))
            week = 1;
    }
    f[WEEK_OF_YEAR] = week;
    // Not carried over into the neighbouring month, so days before the month's week one give 0.
    f[WEEK_OF_MONTH] = weekNumber(firstOfMonth(c.year, c.month - 1), day);

    const int ms = static_cast<int>(msInDay);
    f[HOUR_OF_DAY] = ms / 3600000;
    f[AM_PM] = f[HOUR_OF_DAY] / 12;
    f[HOUR] = f[HOUR_OF_DAY] % 12;
    f[MINUTE] = ms / 60000 % 60;
    f[SECOND] = ms / 1000 % 60;
    f[MILLISECOND] = ms % 1000;
    f[ZONE_OFFSET] = raw;
    f[DST_OFFSET] = offset - raw;
}

void GregorianCalendar::computeFields() {
    fieldsFor(m_time, m_fields);
    // COMPUTED ranks below the stamps of caller-set fields, so a field set later outranks the
    // values derived here.
    for (int& s : m_stamp)
        s = COMPUTED;
}

std::int64_t GregorianCalendar::resolveDay(std::int64_t year, int month0) const {
    auto stampOf = [&](int field) { return m_stamp[field]; };
    auto agg = [&](int a, int b) { return std::max(stampOf(a), stampOf(b)); };
    auto valueOr = [&](int field, int fallback) {
        return m_stamp[field] == UNSET ? fallback : m_fields[field];
    };

    // The newest group of day fields decides; ties go to the earlier group, as in the host.
    enum Pattern { DOM, WOM, DOWIM, DOY, WOY };
    // A group is as new as its newest member, so setting DAY_OF_WEEK alone renews three groups, of
    // which WOM comes first and wins. After a read the stamps are all COMPUTED and DOM wins, which
    // keeps the date when only the hour is then changed.
    const int stamps[] = {stampOf(DAY_OF_MONTH), agg(WEEK_OF_MONTH, DAY_OF_WEEK),
                          agg(DAY_OF_WEEK_IN_MONTH, DAY_OF_WEEK), stampOf(DAY_OF_YEAR),
                          agg(WEEK_OF_YEAR, DAY_OF_WEEK)};
    int best = DOM;
    for (int p = WOM; p <= WOY; ++p)
        if (stamps[p] > stamps[best])
            best = p;

    const int dow = valueOr(DAY_OF_WEEK, m_firstDayOfWeek);
    // With weeks from Monday (2), Sunday (1) gives floorMod(-1, 7) = 6, the week's last day.
    const std::int64_t intoWeek = floorMod(dow - m_firstDayOfWeek, 7);
    switch (best) {
    case WOM: {
        std::int64_t start = weekOneStart(firstOfMonth(year, month0));
        return start + 7 * (static_cast<std::int64_t>(valueOr(WEEK_OF_MONTH, 1)) - 1) + intoWeek;
    }
    case DOWIM: {
        std::int64_t n = valueOr(DAY_OF_WEEK_IN_MONTH, 1);
        // For the second Monday of a month starting on a Sunday, first + 13 is a Saturday, and the
        // Monday on or before it is first + 8, the 9th.
        if (n > 0)
            return dayOfWeekOnOrBefore(firstOfMonth(year, month0) + 7 * n - 1, dow);
        // Negative counts run back from the month's last day: -1 searches from last itself, -2
        // from a week earlier.
        std::int64_t last = firstOfMonth(year + (month0 == 11), (month0 + 1) % 12) - 1;
        return dayOfWeekOnOrBefore(last + 7 * (n + 1), dow);
    }
    case DOY: {
        std::int64_t off = static_cast<std::int64_t>(valueOr(DAY_OF_YEAR, 1)) - 1;
        return choose(gregorianDays(year, 1, 1) + off, julianDays(year, 1, 1) + off);
    }
    case WOY: {
        std::int64_t start = weekOneStart(jan1(year));
        return start + 7 * (static_cast<std::int64_t>(valueOr(WEEK_OF_YEAR, 1)) - 1) + intoWeek;
    }
    default: {
        std::int64_t off = static_cast<std::int64_t>(valueOr(DAY_OF_MONTH, 1)) - 1;
        // The offset is added before choosing, so the day itself decides, not the 1st. With the
        // change at 1582-10-15, 20 October is read as Gregorian, while the skipped 10 October
        // takes the Julian reading and becomes 20 October.
        return choose(gregorianDays(year, month0 + 1, 1) + off,
                      julianDays(year, month0 + 1, 1) + off);
    }
    }
}

void GregorianCalendar::computeTime() {
    const int era = m_stamp[ERA] == UNSET ? AD : m_fields[ERA];
    const std::int64_t yearInEra = m_stamp[YEAR] == UNSET ? 1970 : m_fields[YEAR];
    std::int64_t year = era == BC ? 1 - yearInEra : yearInEra;
    std::int64_t month = m_stamp[MONTH] == UNSET ? JANUARY : m_fields[MONTH];
    // Month 14 of 2020 becomes month 2 (March) of 2021, and month -1 becomes December of the year
    // before.
    year += floorDiv(month, 12);
    const int month0 = static_cast<int>(floorMod(month, 12));

    const std::int64_t day = resolveDay(year, month0);

    std::int64_t hourOfDay;
    const int hourStamp = std::max(m_stamp[HOUR], m_stamp[AM_PM]);
    // After a read the stamps tie and HOUR_OF_DAY is used. Setting HOUR or AM_PM later makes that
    // pair newer: HOUR 3 with AM_PM 1 gives 15.
    if (m_stamp[HOUR_OF_DAY] != UNSET && m_stamp[HOUR_OF_DAY] >= hourStamp)
        hourOfDay = m_fields[HOUR_OF_DAY];
    else
        hourOfDay = static_cast<std::int64_t>(m_fields[HOUR]) + 12 * m_fields[AM_PM];
    // Out-of-range values simply add up, so minute 90 is an hour and a half. The 64-bit factors
    // are needed: 40000 minutes are 2400000000 ms, beyond a 32-bit int.
    const std::int64_t msInDay = hourOfDay * 3600000 + m_fields[MINUTE] * std::int64_t{60000} +
                                 m_fields[SECOND] * std::int64_t{1000} + m_fields[MILLISECOND];
    const std::int64_t local = day * DAY_MS + msInDay;

    std::int64_t time;
    // Offsets that were only computed are ignored, since they belong to the previous instant and
    // the new one may need a different offset.
    const bool zoneSet = m_stamp[ZONE_OFFSET] >= MINIMUM_USER_STAMP;
    const bool dstSet = m_stamp[DST_OFFSET] >= MINIMUM_USER_STAMP;
    if (zoneSet && dstSet) {
        time = local - m_fields[ZONE_OFFSET] - m_fields[DST_OFFSET];
    } else {
        const int raw = zoneSet ? m_fields[ZONE_OFFSET] : m_zone->getRawOffset();
        // The offset depends on the instant being sought, so with neither field set it is looked
        // up at local time minus the raw offset. With a raw offset of one hour and one hour of
        // daylight time, local 12:00 is looked up at 11:00 UTC and becomes 10:00 UTC.
        time = local - m_zone->getOffset(local - raw);
    }

    if (!m_lenient) {
        static const int minimum[FIELD_COUNT] = {
            0, 1, 0, 1, 0, 1, 1, 1, -1, 0, 0, 0, 0, 0, 0, -13 * 3600000, 0};
        static const int maximum[FIELD_COUNT] = {
            1, 292278994, 11, 53, 6,  31,  366,          7,          6,
            1, 11,        23, 59, 59, 999, 14 * 3600000, 2 * 3600000};
        for (int field = 0; field < FIELD_COUNT; ++field)
            if (m_stamp[field] >= MINIMUM_USER_STAMP &&
                (m_fields[field] < minimum[field] || m_fields[field] > maximum[field]))
                throw IllegalArgumentException(getFieldName(field));
        // In range but not a real date (February 30): the resolved fields differ.
        int check[FIELD_COUNT];
        fieldsFor(time, check);
        // A caller-set field that lost in resolveDay is compared too, so contradictory settings
        // are rejected. Fields go in index order, so MONTH is reported ahead of DAY_OF_MONTH.
        for (int field = 0; field < FIELD_COUNT; ++field) {
            if (m_stamp[field] < MINIMUM_USER_STAMP || check[field] == m_fields[field])
                continue;
            throw IllegalArgumentException(std::string(getFieldName(field)) + ": " +
                                           std::to_string(m_fields[field]) + " -> " +
                                           std::to_string(check[field]));
        }
    }
    // Stored only after the checks, so rejected fields leave the previous m_time in place.
    m_time = time;
}

void GregorianCalendar::setYearFields(std::int64_t prolepticYear) {
    if (prolepticYear > 0) {
        set(ERA, AD);
        set(YEAR, clampInt(prolepticYear));
    } else {
        set(ERA, BC);
        set(YEAR, clampInt(1 - prolepticYear));
    }
}

int GregorianCalendar::getActualMaximum(int field) {
    checkField(field);
    complete();
    const std::int64_t year = m_fields[ERA] == BC ? 1 - m_fields[YEAR] : m_fields[YEAR];
    const int month0 = m_fields[MONTH];
    switch (field) {
    case DAY_OF_MONTH: {
        // The day before the next month's first is this month's last; for December the next month
        // is January of year + 1.
        std::int64_t next = firstOfMonth(year + (month0 == 11), (month0 + 1) % 12);
        return civilOf(next - 1).day;
    }
    case DAY_OF_YEAR:
        // Day numbers take account of skipped days: with the change at 1582-10-15, 1582 has 355
        // days.
        return static_cast<int>(jan1(year + 1) - jan1(year));
    case MONTH:
        return DECEMBER;
    case DAY_OF_WEEK:
        return SATURDAY;
    case HOUR_OF_DAY:
        return 23;
    case HOUR:
        return 11;
    case AM_PM:
        return PM;
    case MINUTE:
    case SECOND:
        return 59;
    case MILLISECOND:
        return 999;
    case ERA:
        return AD;
    default:
        throw UnsupportedOperationException(getFieldName(field));
    }
}

void GregorianCalendar::add(int field, int amount) {
    checkField(field);
    if (amount == 0)
        return;
    // Folds pending settings into m_time and leaves the fields stamped COMPUTED, so those set
    // below are the newest and decide the result.
    complete();

    std::int64_t elapsed = 0;
    std::int64_t days = 0;
    switch (field) {
    case ERA: {
        set(ERA, std::clamp(m_fields[ERA] + amount, BC, AD));
        complete();
        return;
    }
    case YEAR:
    case MONTH: {
        std::int64_t year = m_fields[ERA] == BC ? 1 - m_fields[YEAR] : m_fields[YEAR];
        std::int64_t month = m_fields[MONTH];
        if (field == YEAR)
            year += amount;
        else
            month += amount;
        year += floorDiv(month, 12);
        const int month0 = static_cast<int>(floorMod(month, 12));
        const int dom = m_fields[DAY_OF_MONTH];
        setYearFields(year);
        set(MONTH, month0);
        // The day of month stays where it fits, else it is pinned to the new month's end.
        std::int64_t next = firstOfMonth(year + (month0 == 11), (month0 + 1) % 12);
        // 31 January plus one month gives month0 1 and, in a common year, lastDay 28, so the
        // result is 28 February.
        int lastDay = civilOf(next - 1).day;
        set(DAY_OF_MONTH, std::min(dom, lastDay));
        complete();
        return;
    }
    case WEEK_OF_YEAR:
    case WEEK_OF_MONTH:
    case DAY_OF_WEEK_IN_MONTH:
        days = std::int64_t{7} * amount;
        break;
    case DAY_OF_MONTH:
    case DAY_OF_YEAR:
    case DAY_OF_WEEK:
        days = amount;
        break;
    case AM_PM:
        elapsed = std::int64_t{43200000} * amount;
        break;
    case HOUR:
    case HOUR_OF_DAY:
        elapsed = std::int64_t{3600000} * amount;
        break;
    case MINUTE:
        elapsed = std::int64_t{60000} * amount;
        break;
    case SECOND:
        elapsed = std::int64_t{1000} * amount;
        break;
    case MILLISECOND:
        elapsed = amount;
        break;
    default:
        throw IllegalArgumentException(getFieldName(field));
    }

    // amount is not 0 here, so days is 0 only for the time fields. They move the instant itself,
    // and the local hour may shift across an offset change.
    if (days == 0) {
        setTimeInMillis(m_time + elapsed);
        return;
    }
    // Day arithmetic keeps the wall-clock time across offset changes.
    const std::int64_t local = m_time + m_zone->getOffset(m_time) + days * DAY_MS;
    // The offset is looked up afresh for the new date: if clocks go forward an hour overnight,
    // noon plus one day is noon again, only 23 hours later.
    setTimeInMillis(local - m_zone->getOffset(local - m_zone->getRawOffset()));
}

} // namespace formwork::rt
