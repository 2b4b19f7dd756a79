// SPDX-License-Identifier: MIT
/// \class formwork::rt::Character
/// Character: the host's character categories and tests on code points (not bytes), from a
/// compiled-in table of the Unicode general categories.
#pragma once

#include "rt/Export.h"

#include <cstdint>

namespace formwork::rt {

class FORMWORK_RT_EXPORT Character {
public:
    /// getType() values, numbered as the host numbers them.
    static constexpr int UNASSIGNED = 0;
    static constexpr int UPPERCASE_LETTER = 1;
    static constexpr int LOWERCASE_LETTER = 2;
    static constexpr int TITLECASE_LETTER = 3;
    static constexpr int MODIFIER_LETTER = 4;
    static constexpr int OTHER_LETTER = 5;
    static constexpr int NON_SPACING_MARK = 6;
    static constexpr int ENCLOSING_MARK = 7;
    static constexpr int COMBINING_SPACING_MARK = 8;
    static constexpr int DECIMAL_DIGIT_NUMBER = 9;
    static constexpr int LETTER_NUMBER = 10;
    static constexpr int OTHER_NUMBER = 11;
    static constexpr int SPACE_SEPARATOR = 12;
    static constexpr int LINE_SEPARATOR = 13;
    static constexpr int PARAGRAPH_SEPARATOR = 14;
    static constexpr int CONTROL = 15;
    static constexpr int FORMAT = 16;
    static constexpr int PRIVATE_USE = 18;
    static constexpr int SURROGATE = 19;
    static constexpr int DASH_PUNCTUATION = 20;
    static constexpr int START_PUNCTUATION = 21;
    static constexpr int END_PUNCTUATION = 22;
    static constexpr int CONNECTOR_PUNCTUATION = 23;
    static constexpr int OTHER_PUNCTUATION = 24;
    static constexpr int MATH_SYMBOL = 25;
    static constexpr int CURRENCY_SYMBOL = 26;
    static constexpr int MODIFIER_SYMBOL = 27;
    static constexpr int OTHER_SYMBOL = 28;
    static constexpr int INITIAL_QUOTE_PUNCTUATION = 29;
    static constexpr int FINAL_QUOTE_PUNCTUATION = 30;

    static constexpr char32_t MAX_CODE_POINT = 0x10FFFF;

    /// Values beyond MAX_CODE_POINT are UNASSIGNED.
    static int getType(char32_t cp);

    static bool isDefined(char32_t cp) { return getType(cp) != UNASSIGNED; }
    static bool isLetter(char32_t cp);
    static bool isDigit(char32_t cp) { return getType(cp) == DECIMAL_DIGIT_NUMBER; }
    static bool isLetterOrDigit(char32_t cp) { return isLetter(cp) || isDigit(cp); }
    static bool isUpperCase(char32_t cp) { return getType(cp) == UPPERCASE_LETTER; }
    static bool isLowerCase(char32_t cp) { return getType(cp) == LOWERCASE_LETTER; }
    /// U+0000..U+001F and U+007F..U+009F.
    static bool isISOControl(char32_t cp) { return cp <= 0x1F || (cp >= 0x7F && cp <= 0x9F); }
    /// Space, line and paragraph separators.
    static bool isSpaceChar(char32_t cp);
    /// The host's whitespace: separators other than the no-break spaces, and the ASCII
    /// controls TAB, LF, VT, FF, CR and U+001C..U+001F.
    static bool isWhitespace(char32_t cp);
    /// Everything but control, format, line and paragraph separators, non-spacing marks,
    /// private use, unassigned and surrogates: what a text cell accepts as typed input.
    static bool isPrintable(char32_t cp);

    /// Simple one-to-one case mappings; code points without one are returned unchanged.
    static char32_t toUpperCase(char32_t cp);
    static char32_t toLowerCase(char32_t cp);

    /// The digit's value in radix 2..36 (ASCII letters and Unicode decimal digits), else -1.
    static int digit(char32_t cp, int radix);
};

} // namespace formwork::rt
