// SPDX-License-Identifier: MIT
// CurrencyFormat: the locale table and decimal-text arithmetic behind the currency field.
#include "base/CurrencyFormat.h"

#include "rt/Character.h"
#include "rt/Exception.h"
#include "rt/StringUtil.h"
#include "rt/Utf8.h"

#include <array>

namespace formwork::base {

namespace {

// Amounts are handled as strings of digits from end to end. The constructor copies one table row
// into the members, and the other methods work from those. Text comes in through parsePlain (plain
// form) or parse (locale form, which rewrites it as plain text and hands it to canonical). rounded
// then brings the digits to the wanted count, and canonical, format or editText puts the sign,
// separators and symbol back. Because they share rounded, the three agree on the digits of an
// amount.
constexpr const char* NBSP = "\u00A0";

struct CurrencyEntry {
    const char* locale; // "en_US", or a language alone for the language's fall-back
    const char* symbol;
    bool symbolFirst;
    bool spaced; // a no-break space between amount and symbol
    const char* grouping;
    const char* decimal;
    int fractionDigits;
};

// The first row doubles as the last resort of entryFor, so en_US has to stay in front.
constexpr std::array<CurrencyEntry, 11> kCurrencies{{
    {"en_US", "$", true, false, ",", ".", 2},
    {"en_GB", "\u00A3", true, false, ",", ".", 2},
    {"fr_FR", "\u20AC", false, true, "\u00A0", ",", 2},
    {"de_DE", "\u20AC", false, true, ".", ",", 2},
    {"ja_JP", "\uFFE5", true, false, ",", ".", 0},
    {"it_IT", "\u20AC", false, true, ".", ",", 2},
    {"en", "$", true, false, ",", ".", 2},
    {"fr", "\u20AC", false, true, "\u00A0", ",", 2},
    {"de", "\u20AC", false, true, ".", ",", 2},
    {"ja", "\uFFE5", true, false, ",", ".", 0},
    {"it", "\u20AC", false, true, ".", ",", 2},
}};

// Two passes, so that a row for language and country wins over a row for the language alone.
// "fr_CA" has no row of its own and gets "fr"; "es_ES" matches neither pass and gets the first
// row.
const CurrencyEntry& entryFor(const rt::Locale& locale) {
    const std::string full = locale.getLanguage() + "_" + locale.getCountry();
    for (const auto& e : kCurrencies) {
        if (full == e.locale) {
            return e;
        }
    }
    for (const auto& e : kCurrencies) {
        if (locale.getLanguage() == e.locale) {
            return e;
        }
    }
    return kCurrencies.front();
}

// A decimal amount as digit texts.
struct Amount {
    // The sign is kept apart from the digits, so rounding works on the magnitude: -0.125 with two
    // digits becomes -0.13.
    bool negative = false;
    std::string whole;
    std::string fraction;
};

// Takes ASCII digits with at most one point and an optional leading sign. "5." and ".5" pass and
// leave one part empty, which rounded fills in later; a sign or a point without digits gives
// nothing.
std::optional<Amount> parsePlain(std::string_view text) {
    const std::string t = rt::trim(text);
    Amount a;
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
        a.negative = t[i] == '-';
        ++i;
    }
    bool point = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            (point ? a.fraction : a.whole).push_back(c);
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (a.whole.empty() && a.fraction.empty()) {
        return std::nullopt;
    }
    return a;
}

// Rounds half up to `digits` fraction digits and drops leading zeros of the whole part.
Amount rounded(Amount a, int digits) {
    const std::size_t n = std::size_t(digits);
    if (a.fraction.size() > n) {
        const bool up = a.fraction[n] >= '5';
        a.fraction.resize(n);
        if (up) {
            // The carry can run from the fraction into the whole part, so both are joined for the
            // addition. "9.995" with two digits: "999" turns into "000", the carry left over puts
            // a 1 in front, and "1000" is split again into "10" and "00".
            std::string all = a.whole + a.fraction;
            int i = int(all.size()) - 1;
            for (; i >= 0; --i) {
                if (all[std::size_t(i)] == '9') {
                    all[std::size_t(i)] = '0';
                    continue;
                }
                ++all[std::size_t(i)];
                break;
            }
            // Also reached when there are no digits left to add to: ".5" with no fraction digits
            // has an empty text here and becomes "1".
            if (i < 0) {
                all.insert(all.begin(), '1');
            }
            a.whole = all.substr(0, all.size() - n);
            a.fraction = all.substr(all.size() - n);
        }
    }
    // A short fraction is filled with zeros, so it has exactly n digits from here on.
    a.fraction.resize(n, '0');
    const std::size_t nz = a.whole.find_first_not_of('0');
    a.whole = nz == std::string::npos ? "0" : a.whole.substr(nz);
    // An amount that rounds to nothing loses its sign, so "-0.004" with two digits gives "0.00"
    // and not "-0.00".
    const bool zero = a.whole == "0" && a.fraction.find_first_not_of('0') == std::string::npos;
    if (zero) {
        a.negative = false;
    }
    return a;
}

std::string groupDigits(const std::string& whole, const std::string& separator) {
    std::string out;
    const std::size_t n = whole.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) {
            out += separator;
        }
        out.push_back(whole[i]);
    }
    return out;
}

} // namespace

CurrencyFormat::CurrencyFormat(const rt::Locale& locale) : m_locale(locale) {
    const CurrencyEntry& e = entryFor(locale);
    m_symbol = e.symbol;
    m_symbolFirst = e.symbolFirst;
    m_spaced = e.spaced;
    m_grouping = e.grouping;
    m_decimal = e.decimal;
    m_fractionDigits = e.fractionDigits;
}

void CurrencyFormat::setFractionDigits(int digits) {
    if (digits < 0) {
        throw rt::IllegalArgumentException("Negative fraction digits: " + std::to_string(digits));
    }
    m_fractionDigits = digits;
}

std::optional<std::string> CurrencyFormat::canonical(std::string_view plain) const {
    const auto a = parsePlain(plain);
    if (!a) {
        return std::nullopt;
    }
    const Amount r = rounded(*a, m_fractionDigits);
    std::string out = r.negative ? "-" : "";
    out += r.whole;
    if (m_fractionDigits > 0) {
        out += "." + r.fraction;
    }
    return out;
}

std::optional<std::string> CurrencyFormat::parse(std::string_view text) const {
    std::string t(text);
    if (!m_symbol.empty()) {
        // The symbol becomes a space, which the loop below skips wherever it stands.
        t = rt::replace(t, m_symbol, " ");
    }
    const char32_t decimal = rt::Utf8::at(m_decimal, 0);
    const char32_t grouping = rt::Utf8::at(m_grouping, 0);
    Amount a;
    bool point = false;
    std::size_t offset = 0;
    while (offset < t.size()) {
        const char32_t c = rt::Utf8::decode(t, offset);
        const int d = rt::Character::isDigit(c) ? rt::Character::digit(c, 10) : -1;
        if (d >= 0) {
            (point ? a.fraction : a.whole).push_back(char('0' + d));
        } else if (c == decimal) {
            if (point) {
                return std::nullopt;
            }
            point = true;
        } else if (c == U'-' || c == U'\u2212' || c == U'(' || c == U')') {
            a.negative = true;
        } else if ((c == grouping && !point) || c == U'+' || rt::Character::isSpaceChar(c) ||
                   rt::Character::isWhitespace(c)) {
            continue;
        } else {
            return std::nullopt;
        }
    }
    if (a.whole.empty() && a.fraction.empty()) {
        return std::nullopt;
    }
    // Rebuilt in the form parsePlain accepts, then rounded by canonical: ",5" in de_DE becomes
    // "0.5" and leaves as "0.50".
    std::string plain = (a.negative ? "-" : "") + (a.whole.empty() ? "0" : a.whole);
    if (!a.fraction.empty()) {
        plain += "." + a.fraction;
    }
    return canonical(plain);
}

std::string CurrencyFormat::format(std::string_view plain) const {
    const auto a = parsePlain(plain);
    if (!a) {
        throw rt::NumberFormatException("For input string: \"" + std::string(plain) + "\"");
    }
    const Amount r = rounded(*a, m_fractionDigits);
    std::string number = groupDigits(r.whole, m_grouping);
    if (m_fractionDigits > 0) {
        number += m_decimal + r.fraction;
    }
    const std::string gap = m_spaced ? NBSP : "";
    std::string out = m_symbolFirst ? m_symbol + gap + number : number + gap + m_symbol;
    return r.negative ? "-" + out : out;
}

std::string CurrencyFormat::editText(std::string_view plain) const {
    const auto a = parsePlain(plain);
    if (!a) {
        // Unlike format, a text that is no plain amount comes back unchanged instead of throwing.
        return std::string(plain);
    }
    const Amount r = rounded(*a, m_fractionDigits);
    std::string out = (r.negative ? "-" : "") + r.whole;
    if (m_fractionDigits > 0) {
        out += m_decimal + r.fraction;
    }
    return out;
}

std::string CurrencyFormat::grouped(long long number) const {
    const auto magnitude = number < 0 ? 0ULL - static_cast<unsigned long long>(number)
                                      : static_cast<unsigned long long>(number);
    const std::string digits = std::to_string(magnitude);
    return (number < 0 ? "-" : "") + groupDigits(digits, m_grouping);
}

} // namespace formwork::base
