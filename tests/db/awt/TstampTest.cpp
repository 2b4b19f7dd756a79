// SPDX-License-Identifier: MIT
// Tstamp: its patterns, the sample patterns, the field text, and the conversions to and from the
// host's date and SQL timestamp values in a fixed default zone.
#include "db/awt/Tstamp.h"

#include "rt/Clock.h"
#include "rt/Exception.h"
#include "rt/TimeZone.h"

#include <gtest/gtest.h>
#include <iostream>
#include <sstream>

using namespace formwork;

using db::awt::Tstamp;

namespace {

using Ms = std::chrono::milliseconds;

// Exposes the protected parts a subclass sees.
class OpenTstamp : public Tstamp {
public:
    using Tstamp::exTstamp;
    using Tstamp::raiseException;
    using Tstamp::readDate;
    using Tstamp::Tstamp;
    int nanos() const { return nanosec; }
    void setNanos(int n) { nanosec = n; }
};

// Every test here runs under a fixed default zone, so the expected local times do not depend on
// the machine.
class TstampTest : public ::testing::Test {
protected:
    // Two hours east of UTC, so the zone shows in every conversion.
    void SetUp() override {
        rt::TimeZone::setDefault(rt::TimeZone::createFixed("GMT+02:00", 2 * 3600000));
    }
    // The default zone is shared by the whole process, so the fixed one must not stay behind for
    // later tests.
    void TearDown() override { rt::TimeZone::setDefault(nullptr); }

    // 2001-03-05 13:45:30 local time, that is 11:45:30 UTC.
    static constexpr std::int64_t MONDAY_MS = 983792730000;
};

} // namespace

// One value, 5 March 2001, goes through samples 0 to 13. A two-digit year is not padded, so 2001
// shows as 1, and each text ends in a space. Adding a sample means extending the table, the loop
// bound and the first index expected to throw.
TEST_F(TstampTest, SampleWaysFormatTheirPatterns) {
    Tstamp t(sql::Timestamp(2001, 3, 5, 13, 45, 30, 123'000'000));
    const char* expected[] = {"05031 ",
                              "5 3 1 ",
                              "5/3/2001 ",
                              "2001-03-05 ",
                              "05/03/1 ",
                              "5-Mar.-1 ",
                              "5 March 2001 ",
                              "Mon. 5 Mar. 2001 ",
                              "Monday 5 Mar. 2001 ",
                              "March 5 1 ",
                              "Monday March 5 2001 ",
                              "<< 3.5.1 >> ",
                              "Today is Monday the 5 th of March 2001 ",
                              "05 -- 03 -- 2001 "};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(t.getTstamp(i), expected[i]) << i;
    EXPECT_THROW(t.getTstamp(14), rt::IndexOutOfBoundsException);
    EXPECT_THROW(t.getTstamp(-1), rt::IndexOutOfBoundsException);
    EXPECT_EQ(t.getTstamp("Y*-MM-DD-hh-mm-ss-n9"), "2001-03-05-13-45-30-123000000 ");
}

// The link runs one way: setting the display format replaces the entry format, while setting the
// entry format leaves the display format alone.
TEST_F(TstampTest, DisplayFormatAlsoSetsTheEntryFormat) {
    Tstamp t(sql::Timestamp(1999, 1, 22, 15, 7, 9, 5'000'000));
    EXPECT_EQ(t.getDisplayFormat(), "");
    EXPECT_EQ(t.getTstamp(), " ");
    t.setDisplayFormat("D* M* D%TH, Y* H%:m%:s%,n3 AM");
    EXPECT_EQ(t.getEntryFormat(), "D* M* D%TH, Y* H%:m%:s%,n3 AM");
    EXPECT_EQ(t.getTstamp(), "Friday January 22nd, 1999 3:7:9,005 PM ");

    t.setEntryFormat("MDY");
    EXPECT_EQ(t.getDisplayFormat(), "D* M* D%TH, Y* H%:m%:s%,n3 AM");
    // Read as MDY, the text changes only the date; 15:07:09 and the 5 milliseconds stay.
    t.setTstamp("12/31/99");
    EXPECT_EQ(t.getTstamp(), "Friday December 31st, 1999 3:7:9,005 PM ");
    // Makes the display format the entry format again, in place of MDY, so the next text is read
    // with its time as well.
    t.setinequalout();
    EXPECT_EQ(t.getEntryFormat(), t.getDisplayFormat());

    // The field's text is the display text, with its trailing space.
    t.printTstamp();
    EXPECT_EQ(t.getText(), "Friday December 31st, 1999 3:7:9,005 PM ");
    // Read through the display pattern: 1:45 with pm is stored as 13:45, and ,123 as 123
    // milliseconds.
    t.setTstamp("Mar 5 2001 1:45:30,123 pm");
    t.printTstamp();
    EXPECT_EQ(t.getText(), "Monday March 5th, 2001 1:45:30,123 PM ");
}

TEST_F(TstampTest, ReadsWithTheGivenPatternOrTheEntryFormat) {
    OpenTstamp t(sql::Timestamp(1980, 6, 15, 7, 8, 9, 42));
    // A pattern passed along with the text serves that call only and does not become the entry
    // format, as the next read shows.
    t.setTstamp("2001-03-05-13-45-30-123", "YMDhmsn");
    EXPECT_EQ(t.getTimestamp(), sql::Timestamp(2001, 3, 5, 13, 45, 30, 123'000'000));
    // The entry format is still empty: nothing is read.
    t.setTstamp("12/31/99 PM");
    EXPECT_EQ(t.getTimestamp(), sql::Timestamp(2001, 3, 5, 13, 45, 30, 123'000'000));
    // No separators are needed, since day and month take two digits each. The time of day is kept
    // from the earlier read.
    t.readDate("311299", "DDMMYY");
    EXPECT_EQ(t.getTimestamp(), sql::Timestamp(1999, 12, 31, 13, 45, 30, 123'000'000));
    EXPECT_EQ(t.exTstamp("D%/M%/Y*"), "31/12/1999 ");
}

TEST_F(TstampTest, ConstructorsTakeTheirValues) {
    // Text without a pattern is not read: the value stays at 1 January of year 0, and the text
    // does not appear in the field either.
    Tstamp fromText("12/31/99");
    EXPECT_EQ(fromText.getTimestamp(), sql::Timestamp(0, 1, 1, 0, 0, 0, 0));
    EXPECT_EQ(fromText.getText(), "");
    Tstamp withPattern("12/31/99", "MDY");
    EXPECT_EQ(withPattern.getTimestamp(), sql::Timestamp(1999, 12, 31, 0, 0, 0, 0));

    // The 250 milliseconds are dropped; a value built from a date starts on the whole second.
    Tstamp fromDate(Tstamp::Instant(Ms(MONDAY_MS + 250)));
    EXPECT_EQ(fromDate.getTimestamp(), sql::Timestamp(2001, 3, 5, 13, 45, 30, 0));

    // Cut to the whole second because the widget drops the milliseconds too: built at 10.900 s it
    // shows 10.000 s, which would lie below an uncut lower bound.
    const std::int64_t before = rt::currentTimeMillis() / 1000 * 1000;
    Tstamp now;
    const std::int64_t after = rt::currentTimeMillis();
    const std::int64_t shown = now.getDate().time_since_epoch().count();
    EXPECT_GE(shown, before);
    EXPECT_LE(shown, after);
}

TEST_F(TstampTest, DateValuesUseTheDefaultZoneAndKeepNanoseconds) {
    OpenTstamp t(sql::Timestamp(1999, 1, 22, 15, 7, 9, 5'000'000));
    // The date sets the fields down to the second, while the 5 milliseconds already held stay.
    // getDate leaves them out, so it returns exactly MONDAY_MS.
    t.setTstamp(Tstamp::Instant(Ms(MONDAY_MS)));
    EXPECT_EQ(t.getTimestamp(), sql::Timestamp(2001, 3, 5, 13, 45, 30, 5'000'000));
    EXPECT_EQ(t.getDate().time_since_epoch().count(), MONDAY_MS);

    // Across the day boundary of the zone, and before the era (1 BC is year 0).
    const std::int64_t firstHour =
        Tstamp(sql::Timestamp(1, 1, 1, 1, 0, 0, 0)).getDate().time_since_epoch().count();
    t.setTstamp(Tstamp::Instant(Ms(firstHour)));
    EXPECT_EQ(t.getTstamp("Y*-MM-DD hh"), "1-01-01 01 ");
    // Two hours before 01:00 on 1 January of year 1 is 23:00 on 31 December of year 0. In UTC both
    // moments fall on that 31 December, so the change of day comes from the zone.
    t.setTstamp(Tstamp::Instant(Ms(firstHour - 2 * 3600000)));
    EXPECT_EQ(t.getTstamp("Y*-MM-DD hh"), "0-12-31 23 ");
    EXPECT_EQ(t.getDate().time_since_epoch().count(), firstHour - 2 * 3600000);
}

// The host's default calendar is Julian before 1582-10-15: both sides, through the widget.
TEST_F(TstampTest, DatesBeforeTheChangeAreJulian) {
    Tstamp t(sql::Timestamp(1582, 10, 4, 12, 0, 0, 0));
    EXPECT_EQ(t.getTstamp("D* Y*-MM-DD"), "Thursday 1582-10-04 ");
    // Months count from 0 here but from 1 in sql::Timestamp, so 9 is October. The result 5 is
    // Thursday, with Sunday as 1.
    EXPECT_EQ(t.calculday(4, 9, 1582), 5);
    // The next day of the host's calendar is the first Gregorian one.
    const std::int64_t noon = t.getDate().time_since_epoch().count();
    // Exactly 24 hours later the date jumps from the 4th to the 15th, while the weekday simply
    // moves on from Thursday to Friday.
    t.setTstamp(Tstamp::Instant(Ms(noon + 86400000)));
    EXPECT_EQ(t.getTstamp("D* Y*-MM-DD"), "Friday 1582-10-15 ");
}

TEST_F(TstampTest, RaiseExceptionPrintsClassMessageAndTrace) {
    OpenTstamp t;
    std::ostringstream out;
    // The report goes to std::cout, so its buffer is swapped for the length of the call.
    auto* old = std::cout.rdbuf(out.rdbuf());
    t.raiseException(rt::IllegalArgumentException("bad pattern"));
    // Put back before the check, so that a failure message reaches the console, and before out is
    // destroyed, so that std::cout is not left with a dead buffer.
    std::cout.rdbuf(old);
    EXPECT_EQ(out.str(), "Exception class [IllegalArgumentException]\n"
                         "Exception message [bad pattern]\n"
                         "IllegalArgumentException: bad pattern\n");
}
