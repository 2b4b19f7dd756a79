// SPDX-License-Identifier: MIT
// Mask: parsing the mask language, fitting texts into it and the per-key editing rules.
#include "base/Mask.h"

#include "rt/Character.h"
#include "rt/Exception.h"
#include "rt/Utf8.h"

#include <algorithm>

namespace formwork::base {

// Parses a mask into slots and applies the editing rules to content strings that hold one code
// point per slot. The mask keeps no content: callers hold the string, start it with emptyContent
// or fit, and pass it back with a caret to type, backspace or erase. It must have been made for
// the same mask, since slots index it directly. Plain masks are edited in place, slot by slot. In
// a decimal mask the integer part is read out with integerDigits, changed and written back
// right-aligned with placeInteger, while the fraction is edited like a plain mask.
Mask::Mask(std::string_view pattern) : m_pattern(pattern) {
    const std::u32string cps = rt::Utf8::toUtf32(pattern);
    std::vector<int> points;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        const char32_t c = cps[i];
        if (c == ESCAPE) {
            if (i + 1 == cps.size()) {
                throw rt::IllegalArgumentException("Mask ends with an escape character: " +
                                                   m_pattern);
            }
            // The escaped character goes straight in as a literal, so "/." is never recorded in
            // points and does not make the mask decimal.
            m_slots.push_back({SlotKind::Literal, cps[++i]});
            continue;
        }
        switch (c) {
        case DIGIT:
            m_slots.push_back({SlotKind::Digit, 0});
            break;
        case LETTER:
            m_slots.push_back({SlotKind::Letter, 0});
            break;
        case ALPHANUMERIC:
            m_slots.push_back({SlotKind::Alphanumeric, 0});
            break;
        case ANY:
            m_slots.push_back({SlotKind::Any, 0});
            break;
        case DECIMAL_POINT:
            points.push_back(int(m_slots.size()));
            m_slots.push_back({SlotKind::Literal, c});
            break;
        default:
            m_slots.push_back({SlotKind::Literal, c});
        }
    }
    // Two points ("99.99.9999") make a dotted literal mask, not a number.
    if (points.size() == 1) {
        // "99.99" has its point at slot 2, so m_decimal is 2. The slot keeps its literal, which
        // emptyContent copies like that of other fixed slots.
        m_decimal = points.front();
        m_slots[std::size_t(m_decimal)].kind = SlotKind::DecimalPoint;
    }
}

bool Mask::isPlaceholder(int i) const {
    const SlotKind k = slot(i).kind;
    return k != SlotKind::Literal && k != SlotKind::DecimalPoint;
}

int Mask::placeholderCount() const {
    int n = 0;
    for (int i = 0; i < size(); ++i) {
        n += isPlaceholder(i) ? 1 : 0;
    }
    return n;
}

int Mask::getDigitsAfterDecimal() const {
    if (!isDecimal()) {
        return 0;
    }
    int n = 0;
    for (int i = m_decimal + 1; i < size(); ++i) {
        n += isPlaceholder(i) ? 1 : 0;
    }
    return n;
}

// Digits of other scripts are stored as ASCII in digit and alphanumeric slots; an Any slot keeps
// the character as it came. Literal slots and the decimal point accept nothing, and an index out
// of range is refused too.
std::optional<char32_t> Mask::accept(int i, char32_t c) const {
    if (i < 0 || i >= size()) {
        return std::nullopt;
    }
    const int d = rt::Character::isDigit(c) ? rt::Character::digit(c, 10) : -1;
    switch (slot(i).kind) {
    case SlotKind::Digit:
        if (d >= 0) {
            return char32_t(U'0' + d);
        }
        return std::nullopt;
    case SlotKind::Letter:
        if (rt::Character::isLetter(c)) {
            return c;
        }
        return std::nullopt;
    case SlotKind::Alphanumeric:
        if (d >= 0) {
            return char32_t(U'0' + d);
        }
        if (rt::Character::isLetter(c)) {
            return c;
        }
        return std::nullopt;
    case SlotKind::Any:
        if (!rt::Character::isISOControl(c) && rt::Character::isDefined(c)) {
            return c;
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// ---- Content ----

std::u32string Mask::emptyContent() const {
    std::u32string content(m_slots.size(), U'\0');
    for (int i = 0; i < size(); ++i) {
        if (!isPlaceholder(i)) {
            content[std::size_t(i)] = slot(i).literal;
        }
    }
    return content;
}

std::u32string Mask::fit(std::string_view text, char32_t placeholder) const {
    std::u32string content = emptyContent();
    const std::u32string cps = rt::Utf8::toUtf32(text);
    if (isDecimal()) {
        fitDecimal(content, cps, placeholder);
    } else {
        fitPlain(content, cps, placeholder, 0, size());
    }
    return content;
}

// Tries each character in a fixed order: the literal at pos, the empty-slot mark, the next
// placeholder, then a jump to the next literal; otherwise it is dropped. In "99-99" the text
// "1-23" puts 1 in slot 0, jumps over the dash to slot 3 and ends as "1_-23", while "1223" passes
// the dash unasked and gives "12-23".
void Mask::fitPlain(std::u32string& content, std::u32string_view text, char32_t placeholder,
                    int begin, int end) const {
    int pos = begin;
    for (const char32_t c : text) {
        if (pos >= end) {
            break;
        }
        // Comes before the placeholders: in "4-99" the text "4-12" opens with the literal 4, which
        // would otherwise land in the first digit slot.
        if (!isPlaceholder(pos) && slot(pos).literal == c) {
            ++pos;
            continue;
        }
        const int q = nextPlaceholder(pos, end);
        // Tested before accept, because an Any slot would take the mark as a typed character.
        if (c == placeholder) {
            if (q >= 0) {
                content[std::size_t(q)] = U'\0';
                pos = q + 1;
            }
            continue;
        }
        if (q >= 0) {
            if (const auto stored = accept(q, c)) {
                content[std::size_t(q)] = *stored;
                pos = q + 1;
                continue;
            }
        }
        const int r = nextLiteral(pos);
        if (r >= 0 && r < end && slot(r).literal == c) {
            pos = r + 1;
        }
    }
}

void Mask::fitDecimal(std::u32string& content, std::u32string_view text,
                      char32_t placeholder) const {
    // Without a point, the whole text is the integer part and the fraction stays empty.
    const std::size_t point = text.find(DECIMAL_POINT);
    const std::u32string_view left = text.substr(0, point);
    const std::u32string_view right =
        point == std::u32string_view::npos ? std::u32string_view() : text.substr(point + 1);

    // The first integer placeholder decides for all characters of the integer part. What it
    // refuses, such as grouping commas, drops out: "1,234.5" in "99999.99" shows as "_1234.5_". A
    // mask like ".99" has no such placeholder, and the integer part is lost.
    const int first = nextPlaceholder(0, m_decimal);
    std::u32string digits;
    if (first >= 0) {
        for (const char32_t c : left) {
            if (c == placeholder) {
                continue;
            }
            if (const auto stored = accept(first, c)) {
                digits.push_back(*stored);
            }
        }
    }
    const std::size_t room = std::size_t(integerPlaceholders());
    // Leading zeros say nothing in a number (the unmasked text writes "0" before a bare point).
    while (!digits.empty() && digits.front() == U'0') {
        // Done before cutting to the room: with three slots "00012" keeps 12, where cutting first
        // would leave only zeros.
        digits.erase(digits.begin());
    }
    if (digits.size() > room) {
        digits.resize(room); // as typing would: the keys past the room are refused
    }
    placeInteger(content, digits);
    // The fraction fills from the point rightwards and is cut, not rounded: "1.239" in "9.99"
    // becomes "1.23".
    fitPlain(content, right, placeholder, m_decimal + 1, size());
}

std::string Mask::display(const std::u32string& content, char32_t placeholder) const {
    std::string out;
    for (int i = 0; i < size() && i < int(content.size()); ++i) {
        const char32_t c = content[std::size_t(i)];
        rt::Utf8::append(out, c == U'\0' ? placeholder : c);
    }
    return out;
}

// Empty slots leave no trace in a plain mask: "1_-23" gives "123". A decimal mask gives "12" for
// "12.__" and "0.5" for "_.5_", always with "." as its point.
std::string Mask::unmasked(const std::u32string& content) const {
    std::u32string out;
    if (!isDecimal()) {
        for (int i = 0; i < size(); ++i) {
            if (isPlaceholder(i) && content[std::size_t(i)] != U'\0') {
                out.push_back(content[std::size_t(i)]);
            }
        }
        return rt::Utf8::fromUtf32(out);
    }
    const std::u32string whole = integerDigits(content);
    std::u32string fraction;
    for (int i = m_decimal + 1; i < size(); ++i) {
        if (isPlaceholder(i) && content[std::size_t(i)] != U'\0') {
            fraction.push_back(content[std::size_t(i)]);
        }
    }
    if (whole.empty() && fraction.empty()) {
        return {};
    }
    out = whole.empty() ? std::u32string(U"0") : whole;
    if (!fraction.empty()) {
        out += U'.';
        out += fraction;
    }
    return rt::Utf8::fromUtf32(out);
}

// A mask without placeholders is both blank and complete, as neither loop finds a slot to object
// to.
bool Mask::isBlank(const std::u32string& content) const {
    for (int i = 0; i < size(); ++i) {
        if (isPlaceholder(i) && content[std::size_t(i)] != U'\0') {
            return false;
        }
    }
    return true;
}

bool Mask::isComplete(const std::u32string& content) const {
    for (int i = 0; i < size(); ++i) {
        if (isPlaceholder(i) && content[std::size_t(i)] == U'\0') {
            return false;
        }
    }
    return true;
}

// ---- Editing ----

std::optional<int> Mask::type(std::u32string& content, int caret, char32_t c) const {
    caret = std::clamp(caret, 0, size());
    if (isDecimal()) {
        if (c == DECIMAL_POINT || c == U',') {
            // Either point key moves from the integer part to the first slot after the point; once
            // past it, the key is refused.
            if (caret <= m_decimal) {
                return m_decimal + 1;
            }
            return std::nullopt;
        }
        const int first = nextPlaceholder(0, m_decimal);
        // The exact caret position within the integer part does not matter. In "999.99" the keys
        // 1, 2, 3 show "__1", "_12", "123" before the point, the caret stays at slot 3, and a
        // fourth digit is refused.
        if (caret <= m_decimal && first >= 0) {
            // Calculator entry: digits come in from the right of the integer part.
            const auto stored = accept(first, c);
            if (!stored) {
                return std::nullopt;
            }
            std::u32string digits = integerDigits(content);
            // A lone zero is replaced, so 0 then 5 gives 5 and not 05.
            if (digits == U"0") {
                digits.clear();
            }
            if (digits.size() >= std::size_t(integerPlaceholders())) {
                return std::nullopt;
            }
            digits.push_back(*stored);
            placeInteger(content, digits);
            return m_decimal;
        }
        // Reached with the caret past the point, or in a mask without integer placeholders, where
        // typing has to start in the fraction.
        caret = std::max(caret, m_decimal + 1);
    }
    if (caret < size() && slot(caret).kind == SlotKind::Literal && slot(caret).literal == c) {
        return skipLiterals(caret + 1);
    }
    // The caret already stepped over this literal when the slot before it was filled.
    for (int i = caret - 1; i >= 0 && slot(i).kind == SlotKind::Literal; --i) {
        if (slot(i).literal == c) {
            return caret;
        }
    }
    const int q = nextPlaceholder(caret, size());
    if (q >= 0) {
        if (const auto stored = accept(q, c)) {
            content[std::size_t(q)] = *stored;
            return skipLiterals(q + 1);
        }
    }
    // A literal further on works as a jump: in "99-99" a dash after a single digit moves the caret
    // to slot 3 and leaves slot 1 empty.
    const int r = nextLiteral(caret);
    if (r >= 0 && slot(r).literal == c) {
        return skipLiterals(r + 1);
    }
    return std::nullopt;
}

// A selection wins over the caret. Literals inside it survive, as only placeholders are cleared.
int Mask::backspace(std::u32string& content, int caret, int start, int end) const {
    caret = std::clamp(caret, 0, size());
    if (start < end) {
        for (int i = std::max(start, 0); i < std::min(end, size()); ++i) {
            if (isPlaceholder(i)) {
                content[std::size_t(i)] = U'\0';
            }
        }
        if (isDecimal()) {
            // Closes the gap in the integer part: clearing slot 1 of "123.45" leaves 1 and 3,
            // shown as "_13.45" with the caret at the point.
            placeInteger(content, integerDigits(content));
            return start <= m_decimal ? m_decimal : start;
        }
        return start;
    }
    if (isDecimal()) {
        // The place just after the point still belongs to the integer part, so Backspace there
        // takes its last digit: "123." becomes "_12.".
        if (caret <= m_decimal + 1) {
            std::u32string digits = integerDigits(content);
            if (!digits.empty()) {
                digits.pop_back();
                placeInteger(content, digits);
            }
            return m_decimal;
        }
        const int p = previousPlaceholder(caret, m_decimal + 1);
        if (p < 0) {
            return m_decimal + 1;
        }
        // The fraction does not shift; the slot empties and the caret moves onto it.
        content[std::size_t(p)] = U'\0';
        return p;
    }
    // The search passes over literals: in "12-__" with the caret at 3 it clears slot 1 and returns
    // 1.
    const int p = previousPlaceholder(caret, 0);
    if (p < 0) {
        return caret;
    }
    content[std::size_t(p)] = U'\0';
    return p;
}

int Mask::erase(std::u32string& content, int caret, int start, int end) const {
    caret = std::clamp(caret, 0, size());
    if (start < end) {
        return backspace(content, caret, start, end);
    }
    // On the integer side the search ends at the point, so Delete with the caret at the point does
    // nothing instead of eating into the fraction.
    const int limit = isDecimal() && caret <= m_decimal ? m_decimal : size();
    const int q = nextPlaceholder(caret, limit);
    if (q < 0) {
        return caret;
    }
    content[std::size_t(q)] = U'\0';
    if (isDecimal() && q < m_decimal) {
        // The remaining integer digits move right again, yet the caret keeps its place: Delete at
        // slot 0 of "123.45" gives "_23.45" with the caret at 0.
        placeInteger(content, integerDigits(content));
    }
    return caret;
}

// A decimal mask answers with the point even when its integer part is full; further digits are
// then refused by type.
int Mask::entryCaret(const std::u32string& content) const {
    if (isDecimal()) {
        return m_decimal;
    }
    for (int i = 0; i < size(); ++i) {
        if (isPlaceholder(i) && content[std::size_t(i)] == U'\0') {
            return i;
        }
    }
    return size();
}

// ---- Slot walking ----

int Mask::nextPlaceholder(int from, int limit) const {
    for (int i = std::max(from, 0); i < std::min(limit, size()); ++i) {
        if (isPlaceholder(i)) {
            return i;
        }
    }
    return -1;
}

// Walks down from before - 1 to floor, so the slot at the caret itself is not looked at.
int Mask::previousPlaceholder(int before, int floor) const {
    for (int i = std::min(before, size()) - 1; i >= std::max(floor, 0); --i) {
        if (isPlaceholder(i)) {
            return i;
        }
    }
    return -1;
}

int Mask::nextLiteral(int from) const {
    for (int i = std::max(from, 0); i < size(); ++i) {
        if (slot(i).kind == SlotKind::Literal) {
            return i;
        }
        // The point is a barrier: a jump by literal cannot carry the caret from the integer part
        // into the fraction.
        if (slot(i).kind == SlotKind::DecimalPoint) {
            return -1;
        }
    }
    return -1;
}

// Stops at the decimal point as well as at a placeholder, and returns size() when only literals
// are left.
int Mask::skipLiterals(int from) const {
    while (from < size() && slot(from).kind == SlotKind::Literal) {
        ++from;
    }
    return from;
}

// Reads left to right over gaps and literals, which is what lets placeInteger close holes. Empty
// for a plain mask, whose m_decimal is -1.
std::u32string Mask::integerDigits(const std::u32string& content) const {
    std::u32string digits;
    for (int i = 0; i < m_decimal; ++i) {
        if (isPlaceholder(i) && content[std::size_t(i)] != U'\0') {
            digits.push_back(content[std::size_t(i)]);
        }
    }
    return digits;
}

// Fills from the point leftwards, stepping over literals, and empties the slots left over: "12" in
// "9,999.99" gives "_,_12" before the point. Digits beyond the room would lose their leading ones,
// so callers limit the count first.
void Mask::placeInteger(std::u32string& content, const std::u32string& digits) const {
    int next = int(digits.size()) - 1;
    for (int i = m_decimal - 1; i >= 0; --i) {
        if (!isPlaceholder(i)) {
            continue;
        }
        content[std::size_t(i)] = next >= 0 ? digits[std::size_t(next--)] : U'\0';
    }
}

// Differs from m_decimal when the integer part has literals: "9,999.99" has its point at slot 5
// but room for 4 digits.
int Mask::integerPlaceholders() const {
    int n = 0;
    for (int i = 0; i < m_decimal; ++i) {
        n += isPlaceholder(i) ? 1 : 0;
    }
    return n;
}

} // namespace formwork::base
