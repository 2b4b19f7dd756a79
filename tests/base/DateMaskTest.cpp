// SPDX-License-Identifier: MIT
// Date masks per locale and style: the pattern, the mask the translator makes of it, the
// formatted date fitted into that mask, a masked field that takes exactly that text, and the
// value read back from what the field shows; plus the failures of bad types, styles and dates.
#include "base/DateFormat.h"
#include "base/DateMaskFormatter.h"
#include "base/DateMaskHelper.h"
#include "base/DateMaskTranslator.h"
#include "base/MaskedTextField.h"
#include "host/KeyEvent.h"
#include "rt/Exception.h"
#include "rt/Locale.h"
#include "rt/StringUtil.h"

#include <gtest/gtest.h>
#include <string>

using namespace formwork;

using base::DateFormat;
using base::DateMaskFormatter;
using base::DateMaskHelper;
using base::DateMaskTranslator;

namespace {

// Tuesday 5 March 2024, 14:07:09.
const rt::Timestamp kWhen{{2024, 3, 5}, {14, 7, 9}, 0};

// One row of the table. The type and style go to getFormatter for the locale; the other three
// texts are what the pattern, the mask and the fitted date must be. Type 91 is a date, 92 a time
// and 93 both.
struct Case {
    rt::Locale locale;
    int type;
    int style;
    const char* pattern;
    // In a mask 9 is a digit slot, A a letter slot, and / makes the next character a literal. So
    // "99//99//99" is three pairs of digits with real slashes between them, and "99/.99" has a
    // literal point.
    const char* mask;
    // Name slots are as many as the longest name needs, ten for Donnerstag and nine for Wednesday
    // or September. A shorter name leaves the rest as underscores: March fills five of nine and
    // shows as "March____".
    const char* matched;
};

// A single d, M or h in a pattern still gets two digit slots, so numbers are fitted with a leading
// zero while names are filled up on the right: "M/d/yy" shows 03/05/24. Quoted pattern text, as in
// the Japanese rows, turns into escaped literals.
const Case kCases[] = {
    {rt::Locale::US, 91, 0, "EEEE, MMMM d, yyyy", "AAAAAAAAA/,/ AAAAAAAAA/ 99/,/ 9999",
     "Tuesday__, March____ 05, 2024"},
    {rt::Locale::US, 91, 1, "MMMM d, yyyy", "AAAAAAAAA/ 99/,/ 9999", "March____ 05, 2024"},
    {rt::Locale::US, 91, 2, "MMM d, yyyy", "AAA/ 99/,/ 9999", "Mar 05, 2024"},
    {rt::Locale::US, 91, 3, "M/d/yy", "99//99//99", "03/05/24"},
    {rt::Locale::US, 92, 2, "h:mm:ss a", "99/:99/:99/ AA", "02:07:09 PM"},
    {rt::Locale::US, 93, 3, "M/d/yy h:mm a", "99//99//99/ 99/:99/ AA", "03/05/24 02:07 PM"},
    {rt::Locale::UK, 91, 0, "EEEE, d MMMM yyyy", "AAAAAAAAA/,/ 99/ AAAAAAAAA/ 9999",
     "Tuesday__, 05 March____ 2024"},
    {rt::Locale::UK, 91, 3, "dd/MM/yyyy", "99//99//9999", "05/03/2024"},
    {rt::Locale::UK, 92, 3, "HH:mm", "99/:99", "14:07"},
    {rt::Locale::FRANCE, 91, 0, "EEEE d MMMM yyyy", "AAAAAAAA/ 99/ AAAAAAAAA/ 9999",
     "mardi___ 05 mars_____ 2024"},
    {rt::Locale::FRANCE, 91, 1, "d MMMM yyyy", "99/ AAAAAAAAA/ 9999", "05 mars_____ 2024"},
    {rt::Locale::FRANCE, 91, 2, "d MMM yyyy", "99/ AAAA/ 9999", "05 mars 2024"},
    {rt::Locale::FRANCE, 91, 3, "dd/MM/yyyy", "99//99//9999", "05/03/2024"},
    {rt::Locale::GERMANY, 91, 0, "EEEE, d. MMMM yyyy", "AAAAAAAAAA/,/ 99/./ AAAAAAAAA/ 9999",
     "Dienstag__, 05. M\u00E4rz_____ 2024"},
    {rt::Locale::GERMANY, 91, 1, "d. MMMM yyyy", "99/./ AAAAAAAAA/ 9999",
     "05. M\u00E4rz_____ 2024"},
    {rt::Locale::GERMANY, 91, 2, "dd.MM.yyyy", "99/.99/.9999", "05.03.2024"},
    {rt::Locale::GERMANY, 91, 3, "dd.MM.yy", "99/.99/.99", "05.03.24"},
    {rt::Locale::GERMANY, 93, 2, "dd.MM.yyyy HH:mm:ss", "99/.99/.9999/ 99/:99/:99",
     "05.03.2024 14:07:09"},
    {rt::Locale::JAPAN, 91, 0, "yyyy'\u5E74'M'\u6708'd'\u65E5' EEEE",
     "9999/\u5E7499/\u670899/\u65E5/ AAA", "2024\u5E7403\u670805\u65E5 \u706B\u66DC\u65E5"},
    {rt::Locale::JAPAN, 91, 1, "yyyy'\u5E74'M'\u6708'd'\u65E5'", "9999/\u5E7499/\u670899/\u65E5",
     "2024\u5E7403\u670805\u65E5"},
    {rt::Locale::JAPAN, 91, 2, "yyyy/MM/dd", "9999//99//99", "2024/03/05"},
    {rt::Locale::JAPAN, 91, 3, "yy/MM/dd", "99//99//99", "24/03/05"},
    {rt::Locale::JAPAN, 92, 0, "H'\u6642'mm'\u5206'ss'\u79D2'", "99/\u664299/\u520699/\u79D2",
     "14\u664207\u520609\u79D2"},
};

} // namespace

// Each step works on the result of the step before it, not on the expected text of the row. A
// wrong pattern can therefore show up again as a wrong mask and a wrong fitted text; the first
// failure of a row is the one to look at.
TEST(DateMaskTest, PatternMaskAndFittedTextPerLocaleAndStyle) {
    for (const Case& c : kCases) {
        // Adds the row to every failure message below, since all rows fail on the same source
        // lines.
        SCOPED_TRACE(c.locale.toString() + " type " + std::to_string(c.type) + " style " +
                     std::to_string(c.style));
        const DateFormat f = DateMaskFormatter::getFormatter(c.type, c.style, c.locale);
        EXPECT_EQ(f.getPattern(), c.pattern);
        const DateMaskTranslator xlator(c.locale);
        const std::string mask = xlator.getMaskForDateFormat(f.getPattern());
        EXPECT_EQ(mask, c.mask);
        // The digit, letter and escape characters come from the translator that wrote the mask, so
        // the helper reads the mask by the same rules.
        const std::string matched =
            DateMaskHelper::getMatchedText(f.format(kWhen), mask, xlator.getDigitChar(),
                                           xlator.getLetterChar(), xlator.getEscapeChar());
        EXPECT_EQ(matched, c.matched);

        // The masked field takes the fitted text unchanged: the mask accepts what the locale
        // writes, names included.
        base::MaskedTextField field;
        // The mask has to be set before the text, because setMaskedText fits the text into the
        // mask then in force.
        field.setMask(mask);
        field.setMaskedText(matched);
        EXPECT_EQ(field.getMaskedText(), matched);

        // What the field shows, with its empty slots as blanks, reads back as the value.
        const std::string shown = rt::replace(field.getMaskedText(), "_", " ");
        // Blanks from unused slots join the literal space, so "March____ 05, 2024" is read with
        // five blanks after the month. The parser has to accept such a run where the pattern has
        // one space.
        const rt::Timestamp back = DateMaskHelper::parseDateValue(shown, c.type, f);
        // A time alone carries no date to compare. For short styles this also checks the century:
        // 24 must be read as 2024.
        if (c.type != DateMaskFormatter::TIME) {
            EXPECT_EQ(back.date, kWhen.date);
        }
        // Only hour and minute are compared, because short patterns such as "HH:mm" drop the
        // seconds and cannot give back the 9.
        if (c.type != DateMaskFormatter::DATE) {
            EXPECT_EQ(back.time.hour, kWhen.time.hour);
            EXPECT_EQ(back.time.minute, kWhen.time.minute);
        }
    }
}

// Repeats the chain without expected texts, for 6 locales, 3 types and 4 styles, 72 combinations
// in all. It checks only that the field keeps the fitted text and that the value comes back, which
// also covers Italy, a locale the table has no row for.
TEST(DateMaskTest, EveryLocaleStyleAndTypeRoundTrips) {
    for (const rt::Locale& locale : {rt::Locale::US, rt::Locale::UK, rt::Locale::FRANCE,
                                     rt::Locale::GERMANY, rt::Locale::JAPAN, rt::Locale::ITALY}) {
        for (int type : {91, 92, 93}) {
            for (int style = 0; style <= 3; ++style) {
                SCOPED_TRACE(locale.toString() + " " + std::to_string(type) + " " +
                             std::to_string(style));
                const DateFormat f = DateMaskFormatter::getFormatter(type, style, locale);
                const DateMaskTranslator x(locale);
                const std::string mask = x.getMaskForDateFormat(f.getPattern());
                const std::string fitted = DateMaskHelper::getMatchedText(
                    f.format(kWhen), mask, x.getDigitChar(), x.getLetterChar(), x.getEscapeChar());
                base::MaskedTextField field;
                field.setMask(mask);
                field.setMaskedText(fitted);
                // A fatal check: the parse below is pointless for a text the field did not keep,
                // so the test ends at the first mismatch.
                ASSERT_EQ(field.getMaskedText(), fitted);
                const rt::Timestamp back =
                    DateMaskHelper::parseDateValue(rt::replace(fitted, "_", " "), type, f);
                if (type != 92) {
                    EXPECT_EQ(back.date, kWhen.date);
                }
                // Style 3 is left out because its times have no seconds. The other styles must
                // return the whole time, 14:07:09.
                if (type != 91 && style != 3) {
                    EXPECT_EQ(back.time, kWhen.time);
                }
            }
        }
    }
}

// The formatter here has the pattern "MMM d, yyyy", so a text in any other shape that still parses
// was taken by one of the SQL forms.
TEST(DateMaskTest, ValueTextsAndFailures) {
    const DateFormat us = DateMaskFormatter::getFormatter(91, 2, rt::Locale::US);
    // The SQL forms come first; a timestamp serves a date and a date a timestamp.
    EXPECT_EQ(DateMaskHelper::parseDateValue("2024-03-05", 91, us).date, kWhen.date);
    EXPECT_EQ(DateMaskHelper::parseDateValue("2024-03-05 14:07:09.0", 91, us).date, kWhen.date);
    // A date read as a timestamp gets midnight as its time.
    EXPECT_EQ(DateMaskHelper::parseDateValue("2024-03-05", 93, us).time, (rt::Time{0, 0, 0}));
    // The formatter has no time fields at all, so this value can come only from the SQL time form.
    EXPECT_EQ(DateMaskHelper::parseDateValue("14:07:09", 92, us).time, kWhen.time);
    // The formatter's own pattern comes next; it takes the month name in any case and a day of one
    // digit.
    EXPECT_EQ(DateMaskHelper::parseDateValue("mar 5, 2024", 91, us).date, kWhen.date);
    // The type picks which part of the timestamp is written, in the same SQL form that
    // parseDateValue reads.
    EXPECT_EQ(DateMaskHelper::toValueText(kWhen, 91), "2024-03-05");
    EXPECT_EQ(DateMaskHelper::toValueText(kWhen, 92), "14:07:09");

    struct Bad {
        const char* text;
    };
    // February 2024 has 29 days, so the 30th must fail in both the pattern and the SQL form. The
    // others lack the year, have day and month swapped, are no date, or go on after a complete
    // one.
    for (const char* text :
         {"Feb 30, 2024", "2024-02-30", "Mar 5", "5 Mar 2024", "tomorrow", "Mar 5, 2024 extra"}) {
        SCOPED_TRACE(text);
        try {
            DateMaskHelper::parseDateValue(text, 91, us);
            // Reached only if nothing was thrown. ADD_FAILURE does not end the test, so the
            // remaining texts are still tried.
            ADD_FAILURE() << "parsed";
        } catch (const rt::IllegalArgumentException& e) {
            EXPECT_EQ(e.getMessage(), std::string("Invalid date: \"") + text + "\"");
        }
    }
    try {
        // The style is valid here, so the type alone must cause the failure; the next block does
        // the reverse.
        DateMaskFormatter::getFormatter(4, 2);
        ADD_FAILURE() << "type 4 accepted";
    } catch (const rt::IllegalArgumentException& e) {
        EXPECT_EQ(e.getMessage(), "Invalid date type: 4");
    }
    try {
        // Styles run from 0 to 3, so 4 is the first value past the end.
        DateMaskFormatter::getFormatter(91, 4);
        ADD_FAILURE() << "style 4 accepted";
    } catch (const rt::IllegalArgumentException& e) {
        EXPECT_EQ(e.getMessage(), "Invalid date style: 4");
    }
    // A bad pattern fails in the constructor, before any date is formatted: first an unsupported
    // letter, then a quote that is never closed.
    EXPECT_THROW(DateFormat("yyyy-MM-dd z"), rt::IllegalArgumentException);
    EXPECT_THROW(DateFormat("yyyy 'at"), rt::IllegalArgumentException);
}

TEST(DateMaskTest, DateFormatEdges) {
    // The year, month and day have no separators, so parsing must split them by field width. Two
    // quotes inside quoted text stand for one apostrophe.
    const DateFormat f("yyyyMMdd HH:mm:ss.SSS 'o''clock' a", rt::Locale::US);
    // The last number is in nanoseconds: 7000000 is 7 milliseconds, which SSS writes as 007.
    const rt::Timestamp t{{2024, 12, 31}, {23, 59, 58}, 7000000};
    EXPECT_EQ(f.format(t), "20241231 23:59:58.007 o'clock PM");
    EXPECT_EQ(f.parse("20241231 23:59:58.007 o'clock PM"), t);
    // Twelve-hour clocks: 12 AM is midnight, 12 PM noon.
    const DateFormat h("h a", rt::Locale::US);
    EXPECT_EQ(h.parse("12 AM").time.hour, 0);
    EXPECT_EQ(h.parse("12 pm").time.hour, 12);
    // With h the hour runs from 1 to 12; 13 is refused and not carried over.
    EXPECT_THROW(h.parse("13 PM"), rt::IllegalArgumentException);
    // Leap days exist in leap years only.
    const DateFormat d("dd.MM.yyyy", rt::Locale::GERMANY);
    EXPECT_EQ(d.parse("29.02.2024").date, (rt::Date{2024, 2, 29}));
    // February 2023 ends on the 28th, and the extra day does not roll over to 1 March.
    EXPECT_THROW(d.parse("29.02.2023"), rt::IllegalArgumentException);
}

// The mask is three letters, two digits and four digits. The 1 is refused at the first letter slot
// and the 2 at the third; M, a and r fill the name. Then 0 and 5 fill the day, with x refused
// between them, and the year stays empty.
TEST(DateMaskTest, NameSlotsRefuseDigitsAndDigitSlotsLetters) {
    const DateMaskTranslator x(rt::Locale::US);
    base::MaskedTextField field;
    field.setMask(x.getMaskForDateFormat("MMM d, yyyy"));
    for (const char32_t c : std::u32string(U"1Ma2r0x5")) {
        // A typed key carries its character and no key code. It is dispatched straight to the
        // field, so no window or focus is needed.
        host::KeyEvent e(&field, host::KeyEvent::KEY_TYPED, 0, 0, host::KeyEvent::VK_UNDEFINED, c);
        field.dispatchEvent(e);
    }
    EXPECT_EQ(field.getMaskedText(), "Mar 05, ____");
}
