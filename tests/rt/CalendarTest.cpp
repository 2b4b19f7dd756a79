// SPDX-License-Identifier: MIT
// GregorianCalendar: weekdays on both sides of the 1582 change, leap years, lenient
// resolution, add(), week numbers and wall-clock time across an offset change.
#include "rt/Exception.h"
#include "rt/GregorianCalendar.h"
#include "rt/TimeZone.h"

#include <gtest/gtest.h>

using namespace formwork;

using rt::Calendar;
using rt::GregorianCalendar;

namespace {

// The fixture makes UTC the default zone, so calendars built without a zone give the same fields
// on every machine, and then goes back to the system zone. Tests set or add fields and compare the
// text from ymd(), whose get() calls make the calendar resolve whatever is still pending. Months
// passed as numbers count from 0. The TimeZone test at the end does not use the fixture and
// therefore resets the default itself.
class CalendarTest : public testing::Test {
protected:
    void SetUp() override { rt::TimeZone::setDefault(rt::TimeZone::getUTC()); }
    void TearDown() override { rt::TimeZone::setDefault(nullptr); }

    static std::string ymd(Calendar& c) {
        char buf[48];
        // MONTH counts from 0 and is raised by one for printing. Years before Christ come back as
        // positive numbers, so only the era tells them apart.
        std::snprintf(buf, sizeof buf, "%s%04d-%02d-%02d %02d:%02d:%02d",
                      c.get(Calendar::ERA) == GregorianCalendar::BC ? "BC " : "",
                      c.get(Calendar::YEAR), c.get(Calendar::MONTH) + 1,
                      c.get(Calendar::DAY_OF_MONTH), c.get(Calendar::HOUR_OF_DAY),
                      c.get(Calendar::MINUTE), c.get(Calendar::SECOND));
        return buf;
    }
};

} // namespace

TEST_F(CalendarTest, WeekdaysAcrossTheGregorianChange) {
    struct Case {
        int year, month0, day;
        int dayOfWeek;
        const char* resolved;
    };
    // Thursday 4 October 1582 is followed directly by Friday the 15th. A date in the gap, such as
    // the 10th, is counted by the Julian calendar, which lags ten days behind, and so comes out as
    // the 20th.
    const Case cases[] = {
        {1970, 0, 1, Calendar::THURSDAY, "1970-01-01 00:00:00"},
        {2000, 0, 1, Calendar::SATURDAY, "2000-01-01 00:00:00"},
        {2024, 1, 29, Calendar::THURSDAY, "2024-02-29 00:00:00"},
        {1900, 0, 1, Calendar::MONDAY, "1900-01-01 00:00:00"},
        {1582, 9, 15, Calendar::FRIDAY, "1582-10-15 00:00:00"},
        {1582, 9, 4, Calendar::THURSDAY, "1582-10-04 00:00:00"},   // Julian, the day before
        {1582, 9, 10, Calendar::WEDNESDAY, "1582-10-20 00:00:00"}, // skipped day rolls on
        {1000, 0, 1, Calendar::MONDAY, "1000-01-01 00:00:00"},     // Julian
        {1, 0, 1, Calendar::SATURDAY, "0001-01-01 00:00:00"},      // Julian
        {2024, 0, 32, Calendar::THURSDAY, "2024-02-01 00:00:00"},  // rolls into the next month
    };
    for (const Case& c : cases) {
        GregorianCalendar cal(c.year, c.month0, c.day);
        SCOPED_TRACE(c.resolved);
        EXPECT_EQ(cal.get(Calendar::DAY_OF_WEEK), c.dayOfWeek);
        EXPECT_EQ(ymd(cal), c.resolved);
    }

    GregorianCalendar change(1582, 9, 15);
    EXPECT_EQ(change.getTimeInMillis(), GregorianCalendar::DEFAULT_GREGORIAN_CUTOVER);
    // January to September have 273 days and four days of October follow, so the 4th is day 277
    // and the 15th is day 278. The year loses ten days: 365 - 10 = 355.
    EXPECT_EQ(change.get(Calendar::DAY_OF_YEAR), 278);
    EXPECT_EQ(change.getActualMaximum(Calendar::DAY_OF_YEAR), 355);
    // The maximum is the last date of the month, not the number of its days, which is only 21
    // here.
    EXPECT_EQ(change.getActualMaximum(Calendar::DAY_OF_MONTH), 31);
    change.add(Calendar::DAY_OF_MONTH, -1);
    EXPECT_EQ(ymd(change), "1582-10-04 00:00:00");
}

TEST_F(CalendarTest, ProlepticGregorianWhenTheChangeIsMovedAway) {
    GregorianCalendar cal;
    cal.setGregorianChange(GregorianCalendar::PROLEPTIC);
    // A default calendar holds the current time. Clearing it makes the fields not set below fall
    // back to midnight.
    cal.clear();
    cal.set(1582, Calendar::OCTOBER, 10);
    EXPECT_EQ(ymd(cal), "1582-10-10 00:00:00");
    EXPECT_EQ(cal.get(Calendar::DAY_OF_WEEK), Calendar::SUNDAY);
    cal.set(1, Calendar::JANUARY, 1);
    EXPECT_EQ(cal.get(Calendar::DAY_OF_WEEK), Calendar::MONDAY);
    // 1500 is a leap year in the Julian calendar only; by the Gregorian rule a century must be
    // divisible by 400.
    EXPECT_FALSE(cal.isLeapYear(1500));

    GregorianCalendar keepsInstant(2020, 5, 1, 12, 0, 0);
    std::int64_t t = keepsInstant.getTimeInMillis();
    keepsInstant.setGregorianChange(GregorianCalendar::PROLEPTIC);
    // Other calendar rules may change how an instant reads, but not the instant itself.
    EXPECT_EQ(keepsInstant.getTimeInMillis(), t);
}

TEST_F(CalendarTest, LeapYears) {
    GregorianCalendar cal;
    // 1500 counts as leap because it lies before the change, where every fourth year is one.
    for (int y : {4, 1500, 1580, 1600, 2000, 2024})
        EXPECT_TRUE(cal.isLeapYear(y)) << y;
    for (int y : {1583, 1700, 1900, 2023, 2100})
        EXPECT_FALSE(cal.isLeapYear(y)) << y;
}

TEST_F(CalendarTest, AddAndLenientNormalisation) {
    struct Case {
        const char* start; // y m0 d h mi s
        int y, m0, d, h, mi, s;
        int field, amount;
        const char* expected;
    };
    // Adding months or years pins the day to the end of a shorter month, while smaller units carry
    // over: 49 hours are two days and one hour, and 3661 seconds are 1:01:01. There is no year 0,
    // so two years before year 2 is 1 BC.
    const Case cases[] = {
        {"month end pinned", 2023, 0, 31, 10, 0, 0, Calendar::MONTH, 1, "2023-02-28 10:00:00"},
        {"leap month end", 2024, 0, 31, 0, 0, 0, Calendar::MONTH, 1, "2024-02-29 00:00:00"},
        {"month backwards over year", 2024, 0, 15, 0, 0, 0, Calendar::MONTH, -13,
         "2022-12-15 00:00:00"},
        {"leap day plus a year", 2024, 1, 29, 0, 0, 0, Calendar::YEAR, 1, "2025-02-28 00:00:00"},
        {"day over year end", 2023, 11, 31, 23, 0, 0, Calendar::DAY_OF_MONTH, 1,
         "2024-01-01 23:00:00"},
        {"hours roll days", 2023, 0, 1, 0, 0, 0, Calendar::HOUR_OF_DAY, 49, "2023-01-03 01:00:00"},
        {"minutes back over midnight", 2023, 2, 1, 0, 30, 0, Calendar::MINUTE, -31,
         "2023-02-28 23:59:00"},
        {"weeks", 2023, 0, 1, 0, 0, 0, Calendar::WEEK_OF_YEAR, 2, "2023-01-15 00:00:00"},
        {"seconds", 2023, 0, 1, 0, 0, 0, Calendar::SECOND, 3661, "2023-01-01 01:01:01"},
        {"year into BC", 2, 0, 1, 0, 0, 0, Calendar::YEAR, -2, "BC 0001-01-01 00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        GregorianCalendar cal(c.y, c.m0, c.d, c.h, c.mi, c.s);
        cal.add(c.field, c.amount);
        EXPECT_EQ(ymd(cal), c.expected);
    }

    GregorianCalendar cal(2023, 0, 1);
    // Month 13 counted from 0 is February of the next year. Each ymd() below resolves the
    // calendar, so the next set() starts from the date just checked.
    cal.set(Calendar::MONTH, 13);
    EXPECT_EQ(ymd(cal), "2024-02-01 00:00:00");
    // Day 0 is the day before the 1st, here the last of January.
    cal.set(Calendar::DAY_OF_MONTH, 0);
    EXPECT_EQ(ymd(cal), "2024-01-31 00:00:00");
    cal.set(Calendar::HOUR_OF_DAY, 24);
    EXPECT_EQ(ymd(cal), "2024-02-01 00:00:00");
    // The fields set last win: HOUR and AM_PM replace the earlier HOUR_OF_DAY, giving 3 + 12 = 15.
    cal.set(Calendar::HOUR, 3);
    cal.set(Calendar::AM_PM, Calendar::PM);
    EXPECT_EQ(cal.get(Calendar::HOUR_OF_DAY), 15);
    // 31 days of January and 29 of February make day 60 the leap day.
    cal.set(Calendar::DAY_OF_YEAR, 60);
    EXPECT_EQ(ymd(cal), "2024-02-29 15:00:00");
    // 29 February 2024 is a Thursday, and the Sunday that opens its week is the 25th.
    cal.set(Calendar::DAY_OF_WEEK, Calendar::SUNDAY); // same week
    EXPECT_EQ(ymd(cal), "2024-02-25 15:00:00");
}

TEST_F(CalendarTest, NonLenientRejectsOutOfRangeFields) {
    GregorianCalendar cal(2023, 0, 1);
    cal.setLenient(false);
    struct Case {
        int field, value;
        const char* message;
    };
    const Case cases[] = {{Calendar::MONTH, 12, "MONTH"},
                          {Calendar::DAY_OF_MONTH, 30, "MONTH: 1 -> 2"}}; // the first changed field
    cal.set(Calendar::MONTH, Calendar::FEBRUARY);
    for (const Case& c : cases) {
        GregorianCalendar copy(2023, Calendar::FEBRUARY, 1);
        copy.setLenient(false);
        // set() itself accepts the bad value; the exception comes when the time is computed. 30
        // February 2023 would become 2 March, so the month is reported as changed from 1 to 2.
        copy.set(c.field, c.value);
        try {
            copy.getTimeInMillis();
            ADD_FAILURE() << c.message;
        } catch (const rt::IllegalArgumentException& e) {
            EXPECT_EQ(e.getMessage(), c.message);
        }
    }
    // The 28th exists in February 2023, so a strict calendar takes it.
    cal.set(Calendar::DAY_OF_MONTH, 28);
    EXPECT_EQ(cal.get(Calendar::DAY_OF_MONTH), 28);
}

TEST_F(CalendarTest, TimeAndWeekFields) {
    GregorianCalendar cal;
    cal.setTimeInMillis(0);
    EXPECT_EQ(ymd(cal), "1970-01-01 00:00:00");
    // One millisecond before the epoch must round down to the previous day, with 999 milliseconds
    // and not a negative remainder.
    cal.setTimeInMillis(-1);
    EXPECT_EQ(ymd(cal), "1969-12-31 23:59:59");
    EXPECT_EQ(cal.get(Calendar::MILLISECOND), 999);
    EXPECT_EQ(cal.get(Calendar::AM_PM), Calendar::PM);
    EXPECT_EQ(cal.get(Calendar::HOUR), 11);

    GregorianCalendar sunday(2023, 11, 31); // belongs to week 1 of 2024 (weeks start Sunday)
    EXPECT_EQ(sunday.get(Calendar::WEEK_OF_YEAR), 1);
    GregorianCalendar iso(2021, 0, 3);
    // 3 January 2021 is a Sunday. Its week, counted from Monday, has only three days in 2021,
    // fewer than the four required, so it is still week 53 of 2020.
    iso.setFirstDayOfWeek(Calendar::MONDAY);
    iso.setMinimalDaysInFirstWeek(4);
    EXPECT_EQ(iso.get(Calendar::WEEK_OF_YEAR), 53);
    GregorianCalendar mid(2024, 4, 15);
    // 1 May 2024 is a Wednesday, so week 1 covers the 1st to the 4th and week 3 the 12th to the
    // 18th. The 15th is also the third Wednesday.
    EXPECT_EQ(mid.get(Calendar::WEEK_OF_MONTH), 3);
    EXPECT_EQ(mid.get(Calendar::DAY_OF_WEEK_IN_MONTH), 3);
}

namespace {
// One hour ahead from a fixed instant on, like a spring-forward change.
class SpringForward : public rt::TimeZone {
public:
    explicit SpringForward(std::int64_t at) : rt::TimeZone("Test/Spring"), m_at(at) {}
    int getOffset(std::int64_t utc) const override { return utc >= m_at ? 3600000 : 0; }
    // The raw offset stays 0, so the extra hour shows up as DST_OFFSET.
    int getRawOffset() const override { return 0; }
    bool useDaylightTime() const override { return true; }

private:
    std::int64_t m_at;
};
} // namespace

TEST_F(CalendarTest, AddingDaysKeepsWallClockAcrossAnOffsetChange) {
    // Built in the fixture's UTC, this gives the instant of midnight on 31 March, when the test
    // zone jumps ahead.
    GregorianCalendar utc(2024, 2, 31, 0, 0, 0);
    auto zone = std::make_shared<SpringForward>(utc.getTimeInMillis());
    GregorianCalendar cal(zone);
    cal.clear();
    cal.set(2024, Calendar::MARCH, 30, 12, 0, 0);
    std::int64_t before = cal.getTimeInMillis();
    cal.add(Calendar::DAY_OF_MONTH, 1);
    EXPECT_EQ(ymd(cal), "2024-03-31 12:00:00");
    // Noon on the 30th is 12:00 UTC, but noon on the 31st is 11:00 UTC, so the day lasts 23 hours.
    EXPECT_EQ(cal.getTimeInMillis() - before, 23 * 3600000LL);
    EXPECT_EQ(cal.get(Calendar::DST_OFFSET), 3600000);
}

TEST(TimeZone, IdsAndDefault) {
    auto z = rt::TimeZone::getTimeZone("GMT+05:30");
    EXPECT_EQ(z->getID(), "GMT+05:30");
    EXPECT_EQ(z->getOffset(0), (5 * 60 + 30) * 60000);
    EXPECT_EQ(rt::TimeZone::getTimeZone("GMT-8")->getRawOffset(), -8 * 3600000);
    // An unknown id gives GMT and no error.
    EXPECT_EQ(rt::TimeZone::getTimeZone("Nowhere/Atlantis")->getID(), "GMT");
    rt::TimeZone::setDefault(z);
    EXPECT_EQ(rt::TimeZone::getDefault()->getID(), "GMT+05:30");
    // Null brings back the system zone, so later tests do not inherit this one.
    rt::TimeZone::setDefault(nullptr);
    EXPECT_EQ(rt::TimeZone::getDefault(), rt::TimeZone::getSystemZone());
}
