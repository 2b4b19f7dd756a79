// SPDX-License-Identifier: MIT
// DateMaskFormatter: type and style checks and the pattern lookup.
#include "base/DateMaskFormatter.h"

#include "base/DateFormatSymbols.h"
#include "rt/Exception.h"

namespace formwork::base {

// Validates a type and a style, picks the locale's pattern for them and wraps it in a DateFormat.
// Both checks run before the lookup, because the symbol getters index their arrays unchecked.
void DateMaskFormatter::checkType(int type) {
    if (type != DATE && type != TIME && type != TIMESTAMP) {
        throw rt::IllegalArgumentException(std::string(INVALID_TYPE) + ": " + std::to_string(type));
    }
}

void DateMaskFormatter::checkStyle(int style) {
    if (style < FULL || style > SHORT) {
        throw rt::IllegalArgumentException(std::string(INVALID_STYLE) + ": " +
                                           std::to_string(style));
    }
}

// The type is checked first, so it is the one reported when both are wrong.
std::string DateMaskFormatter::getPattern(int type, int style, const rt::Locale& locale) {
    checkType(type);
    checkStyle(style);
    const DateFormatSymbols& sym = DateFormatSymbols::forLocale(locale);
    switch (type) {
    case DATE:
        return sym.getDatePattern(style);
    case TIME:
        return sym.getTimePattern(style);
    // Just TIMESTAMP gets here after checkType(); with SHORT and en_US it gives "M/d/yy h:mm a".
    default:
        return sym.getDatePattern(style) + " " + sym.getTimePattern(style);
    }
}

DateFormat DateMaskFormatter::getFormatter(int type, int style, const rt::Locale& locale) {
    // The locale goes in twice: it chooses the pattern, then the names DateFormat works with.
    return DateFormat(getPattern(type, style, locale), locale);
}

} // namespace formwork::base
