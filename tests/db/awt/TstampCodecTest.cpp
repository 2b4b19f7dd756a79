// SPDX-License-Identifier: MIT
// TstampCodec: formatting and parsing tables, the weekday reckoning on both sides of the 1582
// change, the mended edges (n without a digit, long fractions, names at the end of the text) and
// the compiled codec against a plain transcription of the language.
#include "db/awt/TstampCodec.h"

#include "db/awt/TstampReference.h"
#include "rt/Calendar.h"
#include "rt/Exception.h"
#include "rt/GregorianCalendar.h"
#include "rt/TimeZone.h"

#include <gtest/gtest.h>
#include <random>

using namespace formwork;

using db::awt::TstampCodec;
using db::awt::TstampEntry;
using db::awt::TstampFields;
using db::awt::TstampFormat;

namespace {

std::string format(const TstampFields& f, const std::string& pattern) {
    return TstampCodec::displayFormat(pattern)->format(f);
}

TstampFields parse(TstampFields f, const std::string& text, const std::string& pattern) {
    TstampCodec::entryFormat(pattern)->parse(f, text);
    return f;
}

// 22 January 1999, 15:07:09 and 5 milliseconds: a Friday afternoon.
constexpr TstampFields FRIDAY{22, 0, 1999, 15, 7, 9, 5'000'000};
// 5 March 2001 13:45:30.123: a Monday.
constexpr TstampFields MONDAY{5, 2, 2001, 13, 45, 30, 123'000'000};

std::string show(const TstampFields& f) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%09d", f.year, f.month + 1, f.day,
                  f.hour, f.minute, f.second, f.nanosec);
    return buf;
}

} // namespace

TEST(TstampCodec, FormatsEachCode) {
    struct Case {
        TstampFields fields;
        const char* pattern;
        const char* text;
    };
    const Case cases[] = {
        {FRIDAY, "D* M* D%TH, Y*", "Friday January 22nd, 1999 "},
        {FRIDAY, "D* M* D%TH, Y* H%:m%:s%,n3 AM", "Friday January 22nd, 1999 3:7:9,005 PM "},
        {FRIDAY, "Y*-MM-DD-hh-mm-ss-n9", "1999-01-22-15-07-09-005000000 "},
        {FRIDAY, "D+ M+ YY HH h% n1n0n2", "Fri. Jan. 99 03 15 000 "},
        {{22, 0, 1999, 0, 30, 0, 0}, "H%:m%:s% AM", "0:30:0 AM "},
        {{22, 0, 1999, 12, 30, 0, 0}, "H%:m%:s% AM", "0:30:0 PM "},
        {{22, 0, 1999, 11, 59, 0, 0}, "HH AM", "11 AM "},
        {{5, 2, 2005, 9, 5, 3, 0}, "DD.MM.YY hh:mm:ss", "05.03.5 09:05:03 "},
        {{5, 4, 2001, 0, 0, 0, 0}, "M+|M*", "May |May "},
        {{5, 2, 2001, 0, 0, 0, 123'456'789}, "n9 n3 n1", "123456789 123 1 "},
        // Codes are found inside words; a lower-case th is text.
        {{5, 2, 2001, 15, 0, 0, 0}, "MAMA the", "MPMA the "},
        {{5, 2, 2001, 15, 0, 0, 0}, "Année Y*", "Année 2001 "},
        // After a code the scan stands on its last character, where the later codes still apply.
        {FRIDAY, "DD%", "2222 "},
        {FRIDAY, "DDD", "22D "},
        {FRIDAY, "", " "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(format(c.fields, c.pattern), c.text) << c.pattern;
}

TEST(TstampCodec, OrdinalSuffixFollowsTheDay) {
    const std::pair<int, const char*> cases[] = {
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {10, "10th"}, {11, "11th"},
        {12, "12th"}, {13, "13th"}, {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {31, "31st"}};
    for (auto [day, text] : cases)
        EXPECT_EQ(format({day, 0, 1999, 0, 0, 0, 0}, "D%TH"), std::string(text) + " ");
}

// An n without a digit is text like any other letter, wherever it stands; n0 writes nothing.
TEST(TstampCodec, FormatNWithoutDigitIsText) {
    EXPECT_EQ(format(FRIDAY, "Month M*"), "Month January ");
    EXPECT_EQ(format(FRIDAY, "Y* n"), "1999 n ");
    EXPECT_EQ(format(FRIDAY, "n"), "n ");
    EXPECT_EQ(format(FRIDAY, "nx"), "nx ");
    EXPECT_EQ(format(FRIDAY, "s%n0s%"), "99 ");
}

TEST(TstampCodec, ParsesTheEntryPatterns) {
    // The fields the text does not name keep these values.
    constexpr TstampFields BASE{15, 5, 1980, 7, 8, 9, 42};
    struct Case {
        const char* pattern;
        const char* text;
        TstampFields expected;
    };
    const Case cases[] = {
        {"MDY", "12/31/99", {31, 11, 1999, 7, 8, 9, 42}},
        {"MDY", "1/2/3", {2, 0, 1903, 7, 8, 9, 42}},
        {"MDY", "2/30/2000", {29, 1, 2000, 7, 8, 9, 42}},
        {"MDY", "2/30/1900", {28, 1, 1900, 7, 8, 9, 42}},
        {"MDY", "4/31/2000", {30, 3, 2000, 7, 8, 9, 42}},
        {"MDY", "13/40/2001", {31, 11, 2001, 7, 8, 9, 42}},
        {"MDY", "3/5/01", {5, 2, 1901, 7, 8, 9, 42}},
        {"MDY", "1/1/100", {1, 0, 2000, 7, 8, 9, 42}},
        {"MDY", "1/1/101", {1, 0, 101, 7, 8, 9, 42}},
        {"DDMMYY", "311299", {31, 11, 1999, 7, 8, 9, 42}},
        {"YMDhmsn", "2001-03-05-13-45-30-123", {5, 2, 2001, 13, 45, 30, 123'000'000}},
        {"YMDhmsn", "2001-03-05 13:45:30.5", {5, 2, 2001, 13, 45, 30, 500'000'000}},
        {"YMDhmsn", "2001-03-05-13-45-30-123456789", {5, 2, 2001, 13, 45, 30, 123'456'789}},
        {"MDYhmsn", "Mar 5 2001 3:30:15 pm", {5, 2, 2001, 15, 30, 15, 0}},
        {"MDYhmsn", "DEC 24 2001 11:00:00 PM", {24, 11, 2001, 23, 0, 0, 0}},
        {"hms", "12:10:00 AM", {15, 5, 1980, 12, 10, 0, 42}},
        {"hm", "3:30 pm", {15, 5, 1980, 15, 30, 9, 42}},
        {"", "12/31/99 PM", BASE},
        // The default display patterns read as their entry patterns.
        {"D* M* D%TH, Y*", "Friday January 22nd, 1999 ", {22, 0, 1999, 7, 8, 9, 42}},
        {"D* M* D%TH, Y* H%:m%:s%,n3 AM",
         "Friday January 22nd, 1999 3:7:9,005 PM ",
         {22, 0, 1999, 15, 7, 9, 5'000'000}},
        {"H%:m%:s% AM", "0:30:0 PM ", {15, 5, 1980, 12, 30, 0, 42}},
        {"Y*-MM-DD-hh-mm-ss-n9",
         "1999-01-22-15-07-09-005000000 ",
         {22, 0, 1999, 15, 7, 9, 5'000'000}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(show(parse(BASE, c.text, c.pattern)), show(c.expected))
            << c.pattern << " / " << c.text;
}

TEST(TstampCodec, CompactsPatternsToTheirElements) {
    const std::pair<const char*, const char*> cases[] = {
        {"D* M* D%TH, Y*", "MDY"},
        {"D* M* D%TH, Y* H%:m%:s%,n3 AM", "MDYhmsn"},
        {"H%:m%:s% AM", "hms"},
        {"Y*-MM-DD-hh-mm-ss-n9", "YMDhmsn"},
        {"DDMMYY", "DMY"},
        {"hh-mm-ss", "hms"},
        {"MDY", "MDY"},
        {"hmsn", "hmsn"},
        {"Month M*", "nM"},
    };
    for (auto [pattern, elements] : cases)
        EXPECT_EQ(TstampEntry(pattern).elements(), elements) << pattern;
}

// Mended: a fraction reads nine digits at most and skips the rest; month names and PM are only
// compared inside the text.
TEST(TstampCodec, ParseStaysInsideTheTextAndTheRanges) {
    constexpr TstampFields BASE{15, 5, 1980, 7, 8, 9, 42};
    EXPECT_EQ(show(parse(BASE, "2001-03-05-13-45-30-1234567891234567", "YMDhmsn")),
              show({5, 2, 2001, 13, 45, 30, 123'456'789}));
    EXPECT_EQ(show(parse(BASE, "30-99999999999999999999 pm", "sn")),
              show({15, 5, 1980, 19, 8, 30, 999'999'999}));
    // Digits of an element that names no field are skipped however many there are.
    EXPECT_EQ(show(parse(BASE, "99999999999999999999999/7", "xD")),
              show({7, 5, 1980, 7, 8, 9, 42}));
    // "Ma", "P" at the very end: no name and no afternoon.
    EXPECT_EQ(parse(BASE, "5 Ma", "DM").month, 0);
    EXPECT_EQ(parse(BASE, "5 May", "DM").month, 4);
    EXPECT_EQ(parse(BASE, "7:1 P", "hm").hour, 7);
}

// Before 1582-10-15 the host's default calendar is Julian: 1500 has a 29 February and the day
// before the change was a Thursday.
TEST(TstampCodec, CalendarIsJulianBeforeTheChange) {
    EXPECT_EQ(TstampCodec::calculday(4, 9, 1582), 5);  // Thursday, Julian
    EXPECT_EQ(TstampCodec::calculday(15, 9, 1582), 6); // Friday, Gregorian
    EXPECT_EQ(TstampCodec::calculday(22, 0, 1999), 6);
    EXPECT_EQ(TstampCodec::calculday(29, 1, 2001), TstampCodec::calculday(1, 2, 2001));
    constexpr TstampFields BASE{};
    EXPECT_EQ(parse(BASE, "2/30/1500", "MDY").day, 29);
    EXPECT_EQ(parse(BASE, "2/30/1700", "MDY").day, 28);
    EXPECT_EQ(format({4, 9, 1582, 0, 0, 0, 0}, "D* Y*-MM-DD"), "Thursday 1582-10-04 ");
    EXPECT_EQ(format({15, 9, 1582, 0, 0, 0, 0}, "D* Y*-MM-DD"), "Friday 1582-10-15 ");
}

TEST(TstampCodec, WeekdayMatchesTheHostCalendar) {
    struct UtcDefault {
        UtcDefault() { rt::TimeZone::setDefault(rt::TimeZone::getUTC()); }
        ~UtcDefault() { rt::TimeZone::setDefault(nullptr); }
    } utc;
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> years(-400, 2600), months(-14, 26), days(-40, 70);
    for (int i = 0; i < 4000; ++i) {
        // Half the dates near the change, where the two reckonings meet.
        const int y = i % 2 ? 1582 + i % 3 - 1 : years(rng);
        const int m = months(rng), d = days(rng);
        rt::GregorianCalendar cal(y, m, d);
        ASSERT_EQ(TstampCodec::calculday(d, m, y), cal.get(rt::Calendar::DAY_OF_WEEK))
            << y << "/" << m << "/" << d;
    }
}

TEST(TstampCodec, CompiledPatternsAreSharedByText) {
    auto a = TstampCodec::displayFormat("Y*-MM-DD");
    EXPECT_EQ(a, TstampCodec::displayFormat(std::string("Y*-MM-") + "DD"));
    EXPECT_NE(a, TstampCodec::displayFormat("Y*-MM-DD "));
    EXPECT_EQ(TstampCodec::entryFormat("MDY"), TstampCodec::entryFormat("MDY"));
    // The cache stays bounded; a pattern in use outlives its eviction.
    for (int i = 0; i < 1000; ++i)
        TstampCodec::displayFormat("Y* " + std::to_string(i));
    EXPECT_EQ(a->format(MONDAY), "2001-03-05 ");
}

TEST(TstampCodec, MonthOutsideTheTableFailsWhenNamed) {
    EXPECT_THROW(format({1, 12, 2001, 0, 0, 0, 0}, "M*"), rt::IndexOutOfBoundsException);
    EXPECT_EQ(format({1, 12, 2001, 0, 0, 0, 0}, "M%"), "13 ");
    std::string out = "kept";
    EXPECT_THROW(TstampCodec::displayFormat("D% M+")->format({1, -1, 2001, 0, 0, 0, 0}, out),
                 rt::IndexOutOfBoundsException);
    EXPECT_EQ(out, "kept");
}

// The compiled codec against the plain transcription, on patterns and texts built from the
// pieces that matter (codes, their halves, digits, separators, names, a multi-byte letter).
TEST(TstampCodec, CompiledCodecAgreesWithTheLanguage) {
    const char* pieces[] = {"D",  "D%", "D+", "D*", "TH", "M",  "MM",  "M+", "M*",  "Y",
                            "Y*", "YY", "H",  "HH", "h",  "hh", "h%",  "AM", "PM",  "m",
                            "m%", "s",  "ss", "n",  "n3", "n9", "n0",  "%",  " ",   "-",
                            "/",  ":",  "é",  "1",  "12", "99", "Mar", "pm", "Dec", "x"};
    std::mt19937 rng(11);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 9), year(-50, 2400), month(0, 11), day(1, 31),
        hour(0, 23), minute(0, 59), nanos(0, 999'999'999);
    auto build = [&] {
        std::string s;
        for (int n = length(rng); n > 0; --n)
            s += pieces[piece(rng)];
        return s;
    };
    for (int i = 0; i < 20000; ++i) {
        const TstampFields f{day(rng),    month(rng),  year(rng), hour(rng),
                             minute(rng), minute(rng), nanos(rng)};
        const std::string pattern = build();
        ASSERT_EQ(format(f, pattern), tstamp_reference::format(f, pattern)) << pattern;
        const std::string text = build();
        TstampFields expected = f;
        tstamp_reference::parse(expected, text, pattern);
        ASSERT_EQ(show(parse(f, text, pattern)), show(expected))
            << "pattern " << pattern << " text " << text;
    }
}
