// SPDX-License-Identifier: MIT
// Utf8 and Character: code-point positions in mixed scripts, edits at a code-point index, and
// the character categories behind the printable-character rule.
#include "rt/Utf8.h"

#include "rt/Character.h"
#include "rt/Exception.h"

#include <gtest/gtest.h>

using namespace formwork;

using rt::Utf8;

TEST(Utf8, IndexAndOffsetTable) {
    // "aé日😀b": 1, 2, 3, 4 and 1 bytes
    const std::string s = "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80"
                          "b";
    struct Case {
        std::size_t index, offset;
        char32_t cp;
    };
    const Case cases[] = {
        {0, 0, U'a'}, {1, 1, 0xE9}, {2, 3, 0x65E5}, {3, 6, 0x1F600}, {4, 10, U'b'}};
    EXPECT_EQ(Utf8::length(s), 5u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(Utf8::offsetOf(s, c.index), c.offset);
        EXPECT_EQ(Utf8::indexOf(s, c.offset), c.index);
        EXPECT_EQ(Utf8::at(s, c.index), c.cp);
        EXPECT_EQ(Utf8::encode(c.cp),
                  s.substr(c.offset, Utf8::offsetOf(s, c.index + 1) - c.offset));
    }
    EXPECT_EQ(Utf8::offsetOf(s, 5), s.size());
    EXPECT_EQ(Utf8::indexOf(s, 8), 3u); // inside the emoji
    EXPECT_THROW(Utf8::offsetOf(s, 6), rt::IndexOutOfBoundsException);

    EXPECT_EQ(Utf8::substr(s, 1, 3), "\xC3\xA9\xE6\x97\xA5");
    EXPECT_EQ(Utf8::substr(s, 3), "\xF0\x9F\x98\x80"
                                  "b");
    EXPECT_EQ(Utf8::insert(s, 3, "\xE3\x83\xBB"),
              "a\xC3\xA9\xE6\x97\xA5\xE3\x83\xBB\xF0\x9F\x98\x80"
              "b");
    EXPECT_EQ(Utf8::erase(s, 1, 2), "a\xF0\x9F\x98\x80"
                                    "b");
    EXPECT_EQ(Utf8::erase(s, 4, 10), "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80");
    try {
        Utf8::substr(s, 4, 2);
        FAIL();
    } catch (const rt::IndexOutOfBoundsException& e) {
        EXPECT_EQ(e.getMessage(), "begin 4, end 2, length 5");
    }
}

TEST(Utf8, MalformedBytesCountAsOneEach) {
    const std::string bad = "a\xC3(\xED\xA0\x80z"; // truncated é, then an encoded surrogate
    EXPECT_FALSE(Utf8::isValid(bad));
    EXPECT_EQ(Utf8::length(bad), 7u);
    std::size_t at = 1;
    EXPECT_EQ(Utf8::decode(bad, at), Utf8::REPLACEMENT);
    EXPECT_EQ(at, 2u);
    EXPECT_EQ(Utf8::encode(0xD800), "\xEF\xBF\xBD");
    EXPECT_TRUE(Utf8::isValid("\xE3\x83\xBB\xF0\x9F\x98\x80"));
}

TEST(Character, CategoriesAndPrintable) {
    using C = rt::Character;
    struct Case {
        char32_t cp;
        int type;
        bool printable;
    };
    const Case cases[] = {
        {U'A', C::UPPERCASE_LETTER, true},
        {U'z', C::LOWERCASE_LETTER, true},
        {U'7', C::DECIMAL_DIGIT_NUMBER, true},
        {U' ', C::SPACE_SEPARATOR, true},
        {U'-', C::DASH_PUNCTUATION, true},
        {U'(', C::START_PUNCTUATION, true},
        {U'$', C::CURRENCY_SYMBOL, true},
        {U'+', C::MATH_SYMBOL, true},
        {0x00E9, C::LOWERCASE_LETTER, true},
        {0x20AC, C::CURRENCY_SYMBOL, true},
        {0x65E5, C::OTHER_LETTER, true},
        {0xFF76, C::OTHER_LETTER, true}, // half-width katakana
        {0x30FC, C::MODIFIER_LETTER, true},
        {0x1F600, C::OTHER_SYMBOL, true},
        {0x00AB, C::INITIAL_QUOTE_PUNCTUATION, true},
        {0x0008, C::CONTROL, false},
        {0x007F, C::CONTROL, false},
        {0x200B, C::FORMAT, false},
        {0x2028, C::LINE_SEPARATOR, false},
        {0x2029, C::PARAGRAPH_SEPARATOR, false},
        {0x0301, C::NON_SPACING_MARK, false},
        {0xE000, C::PRIVATE_USE, false},
        {0xD800, C::SURROGATE, false},
        {0x0378, C::UNASSIGNED, false},
        {0x10FFFF, C::UNASSIGNED, false},
        {0x110000, C::UNASSIGNED, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.cp));
        EXPECT_EQ(C::getType(c.cp), c.type);
        EXPECT_EQ(C::isPrintable(c.cp), c.printable);
    }
}

TEST(Character, PredicatesAndCase) {
    using C = rt::Character;
    EXPECT_TRUE(C::isWhitespace(U'\t'));
    EXPECT_TRUE(C::isWhitespace(0x3000));
    EXPECT_FALSE(C::isWhitespace(0x00A0)); // no-break space
    EXPECT_TRUE(C::isISOControl(0x85));
    EXPECT_TRUE(C::isLetter(0x65E5));
    EXPECT_TRUE(C::isDigit(0x0664)); // Arabic-Indic four
    EXPECT_EQ(C::digit(0x0664, 10), 4);
    EXPECT_EQ(C::digit(0x1D7D8, 10), 0); // second run of mathematical digits
    EXPECT_EQ(C::digit(U'f', 16), 15);
    EXPECT_EQ(C::digit(U'g', 16), -1);
    EXPECT_EQ(C::toUpperCase(U'a'), U'A');
    EXPECT_EQ(C::toUpperCase(0x00E9), 0x00C9u);
    EXPECT_EQ(C::toUpperCase(0x00FF), 0x0178u);
    EXPECT_EQ(C::toUpperCase(0x00DF), 0x00DFu); // ß has no one-letter capital
    EXPECT_EQ(C::toLowerCase(0x0130 + 1), 0x0131u);
    EXPECT_EQ(C::toLowerCase(0x0100), 0x0101u);
    EXPECT_EQ(C::toLowerCase(0x0101), 0x0101u);
    EXPECT_EQ(C::toLowerCase(0x0416), 0x0436u); // Cyrillic Zhe
}
