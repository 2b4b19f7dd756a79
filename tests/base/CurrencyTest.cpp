// SPDX-License-Identifier: MIT
// Currency formatting per locale (symbol and place, separators, fraction digits, rounding,
// negatives) and the currency field: shown formatted, handed back plain, edited plain while it
// has the focus, and keys that make no amount refused.
#include "base/CurrencyFormat.h"
#include "base/CurrencyTextField.h"
#include "host/FocusEvent.h"
#include "host/KeyEvent.h"
#include "rt/Exception.h"
#include "rt/Locale.h"
#include "support/GuiTest.h"

#include <gtest/gtest.h>
#include <string>

using namespace formwork;

using base::CurrencyFormat;
using base::CurrencyTextField;

namespace {

const std::string NBSP = "\u00A0";

void focus(CurrencyTextField& f, int id) {
    host::FocusEvent e(&f, id);
    f.dispatchEvent(e);
}

void type(CurrencyTextField& f, const std::string& keys) {
    for (const char c : keys) {
        host::KeyEvent e(&f, host::KeyEvent::KEY_TYPED, 0, 0, host::KeyEvent::VK_UNDEFINED,
                         char32_t(c));
        f.dispatchEvent(e);
    }
}

// Sets the default locale for one test and puts the old one back.
class DefaultLocale {
public:
    explicit DefaultLocale(const rt::Locale& l) : m_old(rt::Locale::getDefault()) {
        rt::Locale::setDefault(l);
    }
    ~DefaultLocale() { rt::Locale::setDefault(m_old); }

private:
    rt::Locale m_old;
};

} // namespace

TEST(CurrencyFormatTest, FormatsPerLocale) {
    struct Case {
        rt::Locale locale;
        const char* plain;
        std::string shown;
    };
    const Case cases[] = {
        {rt::Locale::US, "1234.5", "$1,234.50"},
        {rt::Locale::US, "-1234567.891", "-$1,234,567.89"},
        {rt::Locale::US, "0.005", "$0.01"},  // half up
        {rt::Locale::US, "9.995", "$10.00"}, // the carry runs into the whole part
        {rt::Locale::US, "-0.001", "$0.00"}, // no negative zero
        {rt::Locale::UK, "1234.5", "\u00A31,234.50"},
        {rt::Locale::FRANCE, "1234.5", "1" + NBSP + "234,50" + NBSP + "\u20AC"},
        {rt::Locale::GERMANY, "1234567.5", "1.234.567,50" + NBSP + "\u20AC"},
        {rt::Locale::GERMANY, "-12", "-12,00" + NBSP + "\u20AC"},
        {rt::Locale::JAPAN, "1234.5", "\uFFE51,235"},              // no fraction digits in yen
        {rt::Locale("fr", "CA"), "1.5", "1,50" + NBSP + "\u20AC"}, // the language's table
        {rt::Locale("sv", "SE"), "1.5", "$1.50"},                  // no table: en_US
        {rt::Locale::US, "12345678901234567890.125", "$12,345,678,901,234,567,890.13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.toString() + " " + c.plain);
        const CurrencyFormat f(c.locale);
        EXPECT_EQ(f.format(c.plain), c.shown);
        // What is shown reads back as the rounded amount.
        EXPECT_EQ(f.parse(c.shown), f.canonical(c.plain));
    }
}

TEST(CurrencyFormatTest, GroupsWholeNumbersAsAmountsAre) {
    EXPECT_EQ(CurrencyFormat(rt::Locale::US).grouped(1000000), "1,000,000");
    EXPECT_EQ(CurrencyFormat(rt::Locale::US).grouped(999), "999");
    EXPECT_EQ(CurrencyFormat(rt::Locale::US).grouped(-1234), "-1,234");
    EXPECT_EQ(CurrencyFormat(rt::Locale::US).grouped(0), "0");
    EXPECT_EQ(CurrencyFormat(rt::Locale::GERMANY).grouped(1234567), "1.234.567");
    EXPECT_EQ(CurrencyFormat(rt::Locale::FRANCE).grouped(10000), "10" + NBSP + "000");
}

TEST(CurrencyFormatTest, ParsesWhatUsersWrite) {
    const CurrencyFormat us(rt::Locale::US);
    EXPECT_EQ(us.parse("1,234.5"), "1234.50");
    EXPECT_EQ(us.parse(" $ 12 "), "12.00");
    EXPECT_EQ(us.parse("($12.00)"), "-12.00");
    EXPECT_EQ(us.parse(".5"), "0.50");
    EXPECT_EQ(us.parse("12.3.4"), std::nullopt);
    EXPECT_EQ(us.parse("12a"), std::nullopt);
    EXPECT_EQ(us.parse(""), std::nullopt);
    const CurrencyFormat de(rt::Locale::GERMANY);
    EXPECT_EQ(de.parse("1.234,5"), "1234.50");
    EXPECT_EQ(de.parse("1.234,5 \u20AC"), "1234.50");
    EXPECT_EQ(de.editText("1234.5"), "1234,50");
    EXPECT_THROW(us.format("twelve"), rt::NumberFormatException);
    CurrencyFormat three(rt::Locale::US);
    three.setFractionDigits(3);
    EXPECT_EQ(three.format("1.23456"), "$1.235");
    EXPECT_THROW(three.setFractionDigits(-1), rt::IllegalArgumentException);
}

TEST(CurrencyTextFieldTest, ShowsFormattedAndHandsBackPlainUnderTwoLocales) {
    struct Case {
        rt::Locale locale;
        std::string shown;
        std::string edited;
    };
    const Case cases[] = {
        {rt::Locale::US, "$1,234.50", "1234.50"},
        {rt::Locale::GERMANY, "1.234,50" + NBSP + "\u20AC", "1234,50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.toString());
        DefaultLocale scope(c.locale);
        CurrencyTextField f;
        EXPECT_EQ(f.getLocale(), c.locale);
        f.setFormattedText("1234.5"); // values arrive in plain form, whatever the locale
        EXPECT_EQ(f.getText(), c.shown);
        EXPECT_EQ(f.getDataText(), "1234.50");
        EXPECT_EQ(f.getText(), c.shown); // reading the value keeps the display
        f.format();
        EXPECT_EQ(f.getText(), c.shown);

        focus(f, host::FocusEvent::FOCUS_GAINED);
        EXPECT_EQ(f.getText(), c.edited);
        f.setCaretPosition(0);
        type(f, "-9x"); // a sign at the start, a digit, and a letter that is refused
        f.setCaretPosition(int(f.getText().size()));
        type(f, ".,"); // a second decimal separator is refused
        focus(f, host::FocusEvent::FOCUS_LOST);
        EXPECT_EQ(f.getDataText(), "-91234.50");
    }
}

TEST(CurrencyTextFieldTest, EmptyAndNonAmounts) {
    CurrencyTextField f(rt::Locale::US);
    f.setFormattedText("");
    EXPECT_EQ(f.getText(), "");
    EXPECT_EQ(f.getDataText(), "");
    f.setFormattedText("n/a"); // shown as it is, and handed back, never silently dropped
    EXPECT_EQ(f.getText(), "n/a");
    EXPECT_EQ(f.getDataText(), "n/a");
    f.setFormattedText("$5"); // a formatted text is taken too
    EXPECT_EQ(f.getText(), "$5.00");
    EXPECT_EQ(f.getDigitsAfterDecimal(), 2);
    f.setDigitsAfterDecimal(0);
    EXPECT_EQ(f.getText(), "$5");
    f.setLocale(rt::Locale::JAPAN);
    EXPECT_EQ(f.getText(), "\uFFE55");
    EXPECT_EQ(f.getCurrencySymbol(), "\uFFE5");
    EXPECT_EQ(f.getDigitsAfterDecimal(), 0);
}
