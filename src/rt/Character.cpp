// SPDX-License-Identifier: MIT
// Character: binary searches over the run tables of CharacterData.cpp.
#include "rt/Character.h"

#include "rt/CharacterData.h"

#include <algorithm>

namespace formwork::rt {

namespace {

// Answers category, case and digit questions by searching sorted tables of code point runs. Each
// lookup uses upper_bound to find the first run starting past the code point, then steps back one
// to the only run that could hold it. The category tests build on getType, while both case
// conversions share mapCase, where a code point outside a run, or off its step, comes back
// unchanged.
char32_t mapCase(char32_t cp, const detail::CaseRun* runs, std::size_t count) {
    const detail::CaseRun* end = runs + count;
    const detail::CaseRun* it =
        std::upper_bound(runs, end, static_cast<std::uint32_t>(cp),
                         [](std::uint32_t c, const detail::CaseRun& r) { return c < r.first; });
    if (it == runs)
        return cp;
    --it;
    // With first 0x100 and step 2, 0x102 is mapped but 0x101 is left alone, so one run can cover
    // alternating letters.
    if (cp > it->last || (cp - it->first) % it->step != 0)
        return cp;
    return static_cast<char32_t>(static_cast<std::int64_t>(cp) + it->delta);
}

} // namespace

int Character::getType(char32_t cp) {
    if (cp > MAX_CODE_POINT)
        return UNASSIGNED;
    const std::uint32_t* begin = detail::kCategoryRuns;
    const std::uint32_t* end = begin + detail::kCategoryRunCount;
    // An entry holds a run's first code point above an 8-bit category. The 0xFF low byte sorts the
    // key after an entry starting exactly at cp: 0x41 becomes 0x41FF. The table must start at code
    // point 0, or it - 1 could fall before it.
    const std::uint32_t key = (static_cast<std::uint32_t>(cp) << 8) | 0xFF;
    const std::uint32_t* it = std::upper_bound(begin, end, key);
    return static_cast<int>(*(it - 1) & 0xFF);
}

bool Character::isLetter(char32_t cp) {
    int t = getType(cp);
    return t >= UPPERCASE_LETTER && t <= OTHER_LETTER;
}

bool Character::isSpaceChar(char32_t cp) {
    int t = getType(cp);
    return t == SPACE_SEPARATOR || t == LINE_SEPARATOR || t == PARAGRAPH_SEPARATOR;
}

bool Character::isWhitespace(char32_t cp) {
    if ((cp >= 0x09 && cp <= 0x0D) || (cp >= 0x1C && cp <= 0x1F))
        return true;
    // Must come before isSpaceChar, which would accept these as space separators.
    if (cp == 0xA0 || cp == 0x2007 || cp == 0x202F)
        return false;
    return isSpaceChar(cp);
}

bool Character::isPrintable(char32_t cp) {
    switch (getType(cp)) {
    case CONTROL:
    case FORMAT:
    case LINE_SEPARATOR:
    case NON_SPACING_MARK:
    case PARAGRAPH_SEPARATOR:
    case PRIVATE_USE:
    case UNASSIGNED:
    case SURROGATE:
        return false;
    default:
        return true;
    }
}

char32_t Character::toUpperCase(char32_t cp) {
    return mapCase(cp, detail::kUpperRuns, detail::kUpperRunCount);
}

char32_t Character::toLowerCase(char32_t cp) {
    return mapCase(cp, detail::kLowerRuns, detail::kLowerRunCount);
}

int Character::digit(char32_t cp, int radix) {
    if (radix < 2 || radix > 36)
        return -1;
    int value = -1;
    if (cp >= 'a' && cp <= 'z')
        value = static_cast<int>(cp - 'a') + 10;
    else if (cp >= 'A' && cp <= 'Z')
        value = static_cast<int>(cp - 'A') + 10;
    else if (isDigit(cp)) {
        // Decimal digits come in contiguous runs of whole sets of ten, each starting at zero.
        const std::uint32_t* begin = detail::kCategoryRuns;
        const std::uint32_t* end = begin + detail::kCategoryRunCount;
        const std::uint32_t* it =
            std::upper_bound(begin, end, (static_cast<std::uint32_t>(cp) << 8) | 0xFF);
        value = static_cast<int>((cp - (*(it - 1) >> 8)) % 10);
    }
    // In radix 16, 'f' is 15 and passes, while 'g' is 16 and gives -1.
    return value < radix ? value : -1;
}

} // namespace formwork::rt
