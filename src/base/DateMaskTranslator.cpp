// SPDX-License-Identifier: MIT
// DateMaskTranslator: pattern tokens to mask slots.
#include "base/DateMaskTranslator.h"

#include "base/DateFormat.h"
#include "base/DateFormatSymbols.h"
#include "base/Mask.h"
#include "rt/Utf8.h"

#include <algorithm>

namespace formwork::base {

namespace {

// Parses a date pattern with DateFormat and writes mask slots for each token in order. Numeric
// fields get a fixed or minimum width, while names are measured with longest() over the locale's
// own symbols, so the same pattern can give masks of different lengths in two locales. The
// characters used are the ones the three getters return, which lets a caller take the mask apart
// again.
template <class List> std::size_t longest(const List& names) {
    std::size_t n = 0;
    for (const auto& name : names) {
        n = std::max(n, rt::Utf8::length(name));
    }
    return n;
}

} // namespace

std::string DateMaskTranslator::getMaskForDateFormat(const std::string& pattern) const {
    // Read once, so that the format and the symbols agree even if the default locale changes
    // meanwhile.
    const rt::Locale locale = getLocale();
    const DateFormat format(pattern, locale);
    const DateFormatSymbols& sym = DateFormatSymbols::forLocale(locale);
    std::u32string mask;
    for (const DateFormat::Token& t : format.tokens()) {
        std::size_t digits = 0;
        std::size_t letters = 0;
        switch (t.letter) {
        case 0:
            for (const char32_t c : t.literal) {
                // Escaped one by one, so a literal that is also a mask symbol does not turn into a
                // slot.
                mask.push_back(Mask::ESCAPE);
                mask.push_back(c);
            }
            continue;
        case U'y':
            // "yy" takes two slots, "y" and "yyyy" four, "yyyyy" five.
            digits = t.count == 2 ? 2 : std::max(4, t.count);
            break;
        case U'M':
            if (t.count >= 4) {
                letters = longest(sym.getMonths());
            } else if (t.count == 3) {
                // Four slots in French, where "janv" is among the longest, and three in English.
                letters = longest(sym.getShortMonths());
            } else {
                digits = 2;
            }
            break;
        case U'E':
            letters = t.count >= 4 ? longest(sym.getWeekdays()) : longest(sym.getShortWeekdays());
            break;
        case U'a':
            letters = longest(sym.getAmPmStrings());
            break;
        case U'S':
            digits = std::max(3, t.count);
            break;
        default:
            // One letter still gets two slots, since "d" or "H" can print two digits.
            digits = std::max(2, t.count);
            break;
        }
        mask.append(digits, Mask::DIGIT);
        mask.append(letters, Mask::LETTER);
    }
    return rt::Utf8::fromUtf32(mask);
}

char32_t DateMaskTranslator::getDigitChar() const {
    return Mask::DIGIT;
}

char32_t DateMaskTranslator::getLetterChar() const {
    return Mask::LETTER;
}

char32_t DateMaskTranslator::getEscapeChar() const {
    return Mask::ESCAPE;
}

} // namespace formwork::base
