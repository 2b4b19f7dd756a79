// SPDX-License-Identifier: MIT
// DateFormat: pattern tokens, formatting and the lenient-but-strict parser.
#include "base/DateFormat.h"

#include "base/DateFormatSymbols.h"
#include "rt/Character.h"
#include "rt/Exception.h"
#include "rt/Utf8.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>

namespace formwork::base {

namespace {

// A pattern is split once, by the constructor, into tokens: runs of one letter with their count,
// and literals marked by letter 0. format walks the tokens and appends text for each; parse walks
// the same tokens with a Parser as cursor over the input. parse only collects field values in its
// loop, and settles the hour and checks the ranges after it, because the fields may come in any
// order. Month, weekday and AM/PM names come from DateFormatSymbols for the locale.
constexpr std::u32string_view kLetters = U"yMdEHkKhmsSa";

// Tells parse whether to read digits or a name, and whether two fields touch without a literal
// between them. "MM" is a number, "MMM" a name.
bool isNumericField(const DateFormat::Token& t) {
    if (t.letter == 0 || t.letter == U'E' || t.letter == U'a') {
        return false;
    }
    return t.letter != U'M' || t.count <= 2;
}

// An underscore counts as blank both in the pattern and in the input.
bool isBlank(char32_t c) {
    return c == U'_' || rt::Character::isWhitespace(c) || rt::Character::isSpaceChar(c);
}

// Pads but never cuts: 2024 at width 1 stays "2024". The sign comes on top of the width, so -5 at
// width 4 gives "-0005".
std::string padded(long long value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (int(digits.size()) < width) {
        digits.insert(0, std::size_t(width) - digits.size(), '0');
    }
    return value < 0 ? "-" + digits : digits;
}

std::u32string lowered(std::u32string_view s) {
    std::u32string out;
    for (const char32_t c : s) {
        out.push_back(rt::Character::toLowerCase(c));
    }
    return out;
}

bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must be 1 to 12, as it indexes the table; parse checks the month before calling.
int daysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date.
long long daysFromCivil(int y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    y -= m <= 2 ? 1 : 0;
    // Rounds down for negative years too: -1 gives era -1, not 0, which keeps yoe within 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // Day of the March-based year, from 0: March 1 gives 0 and February 29 gives 337 + 28 = 365.
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 years. The last term moves day 0 to 1970-01-01.
    return era * 146097 + doe - 719468;
}

// 0 for Sunday.
int weekday(const rt::Date& d) {
    const long long days = daysFromCivil(d.year, d.month, d.day);
    // The remainder can be as low as -6, and adding 11 keeps it positive: day 0 gives 4
    // (Thursday), day -1 gives 3 (Wednesday).
    return int(((days % 7) + 11) % 7); // 1970-01-01 was a Thursday
}

// The year in UTC, which can differ from the local one around New Year.
int currentYear() {
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    return int(std::chrono::year_month_day(today).year());
}

[[noreturn]] void unparseable(std::string_view text) {
    throw rt::IllegalArgumentException("Unparseable date: \"" + std::string(text) + "\"");
}

// The text is held as code points, so m_pos counts characters and not bytes. Each reading method
// skips blanks first and moves past what it matched; on failure it has moved past blanks only.
class Parser {
public:
    explicit Parser(std::string_view text) : m_text(rt::Utf8::toUtf32(text)) {}

    void skipBlanks() {
        while (m_pos < m_text.size() && isBlank(m_text[m_pos])) {
            ++m_pos;
        }
    }
    bool atEnd() {
        skipBlanks();
        return m_pos == m_text.size();
    }
    bool literal(char32_t c) {
        // A blank in the pattern matches any run of blanks, even an empty one, so "dd MM" also
        // reads "0102".
        if (isBlank(c)) {
            skipBlanks();
            return true;
        }
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    // Up to maxDigits digits; returns the value and sets `read`.
    std::optional<long long> number(int maxDigits, int& read) {
        skipBlanks();
        long long v = 0;
        read = 0;
        while (m_pos < m_text.size() && read < maxDigits) {
            const char32_t c = m_text[m_pos];
            const int d = rt::Character::isDigit(c) ? rt::Character::digit(c, 10) : -1;
            if (d < 0) {
                break;
            }
            v = v * 10 + d;
            ++read;
            ++m_pos;
        }
        if (read == 0) {
            return std::nullopt;
        }
        return v;
    }
    // Index of the longest name matching here, case-insensitively.
    template <std::size_t N, std::size_t M>
    std::optional<int> name(const std::array<std::string, N>& full,
                            const std::array<std::string, M>& brief) {
        skipBlanks();
        const std::u32string rest = lowered(std::u32string_view(m_text).substr(m_pos));
        std::size_t best = 0;
        std::optional<int> found;
        auto tryList = [&](const auto& list) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                const std::u32string n = lowered(rt::Utf8::toUtf32(list[i]));
                // Only a longer match replaces an earlier one, so "June" is taken whole and not as
                // "Jun" with an "e" left over. Empty names are passed over.
                if (!n.empty() && n.size() > best && rest.compare(0, n.size(), n) == 0) {
                    best = n.size();
                    found = int(i);
                }
            }
        };
        tryList(full);
        tryList(brief);
        // lowered maps character by character, so the length matched also holds for m_text.
        // Without a match best is 0 and the cursor stays.
        m_pos += best;
        return found;
    }

private:
    std::u32string m_text;
    std::size_t m_pos = 0;
};

} // namespace

DateFormat::DateFormat(std::string pattern, const rt::Locale& locale)
    : m_pattern(std::move(pattern)), m_locale(locale) {
    const std::u32string p = rt::Utf8::toUtf32(m_pattern);
    // Neighbouring literal characters are gathered in one token, whether they were quoted or not.
    auto addLiteral = [this](char32_t c) {
        if (m_tokens.empty() || m_tokens.back().letter != 0) {
            m_tokens.push_back(Token{});
        }
        m_tokens.back().literal.push_back(c);
    };
    for (std::size_t i = 0; i < p.size();) {
        const char32_t c = p[i];
        if (c == U'\'') {
            // A doubled quote outside a quoted part stands for one apostrophe.
            if (i + 1 < p.size() && p[i + 1] == U'\'') {
                addLiteral(U'\'');
                i += 2;
                continue;
            }
            std::size_t j = i + 1;
            // Copies up to the closing quote, taking a doubled quote as an apostrophe: "h
            // 'o''clock'" gives the field h and the literal " o'clock".
            for (;; ++j) {
                if (j >= p.size()) {
                    throw rt::IllegalArgumentException("Unterminated quote");
                }
                if (p[j] != U'\'') {
                    addLiteral(p[j]);
                    continue;
                }
                if (j + 1 < p.size() && p[j + 1] == U'\'') {
                    addLiteral(U'\'');
                    ++j;
                    continue;
                }
                break;
            }
            i = j + 1;
            continue;
        }
        const bool letter = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
        if (!letter) {
            addLiteral(c);
            ++i;
            continue;
        }
        // Unquoted ASCII letters are reserved for fields, so an unknown one is refused instead of
        // being copied as text.
        if (kLetters.find(c) == std::u32string_view::npos) {
            throw rt::IllegalArgumentException("Illegal pattern character '" + rt::Utf8::encode(c) +
                                               "'");
        }
        // The run length becomes the token's count: "yyyyMMdd" gives y with 4, M with 2 and d with
        // 2.
        std::size_t j = i;
        while (j < p.size() && p[j] == c) {
            ++j;
        }
        m_tokens.push_back(Token{c, int(j - i), {}});
        i = j;
    }
}

bool DateFormat::hasDate() const {
    return std::any_of(m_tokens.begin(), m_tokens.end(), [](const Token& t) {
        return t.letter == U'y' || t.letter == U'M' || t.letter == U'd' || t.letter == U'E';
    });
}

bool DateFormat::hasTime() const {
    return std::any_of(m_tokens.begin(), m_tokens.end(), [](const Token& t) {
        return t.letter != 0 &&
               std::u32string_view(U"HkKhmsSa").find(t.letter) != std::u32string_view::npos;
    });
}

// The date and time are not checked here; the month must be 1 to 12, since it indexes the name
// lists.
std::string DateFormat::format(const rt::Timestamp& ts) const {
    const DateFormatSymbols& sym = DateFormatSymbols::forLocale(m_locale);
    const rt::Date& d = ts.date;
    const rt::Time& t = ts.time;
    std::string out;
    for (const Token& tok : m_tokens) {
        const int n = tok.count;
        switch (tok.letter) {
        case 0:
            out += rt::Utf8::fromUtf32(tok.literal);
            break;
        case U'y':
            // Two letters give the last two digits, kept positive for negative years: 2024 gives
            // "24", -1 gives "99".
            out += n == 2 ? padded(((d.year % 100) + 100) % 100, 2) : padded(d.year, n);
            break;
        case U'M':
            if (n >= 4) {
                out += sym.getMonths()[std::size_t(d.month - 1)];
            } else if (n == 3) {
                out += sym.getShortMonths()[std::size_t(d.month - 1)];
            } else {
                out += padded(d.month, n);
            }
            break;
        case U'd':
            out += padded(d.day, n);
            break;
        case U'E':
            out += n >= 4 ? sym.getWeekdays()[std::size_t(weekday(d))]
                          : sym.getShortWeekdays()[std::size_t(weekday(d))];
            break;
        case U'H':
            out += padded(t.hour, n);
            break;
        case U'k':
            // k counts 1 to 24, so midnight is 24.
            out += padded(t.hour == 0 ? 24 : t.hour, n);
            break;
        case U'K':
            out += padded(t.hour % 12, n);
            break;
        case U'h':
            // h counts 1 to 12: hour 0 gives 12 and hour 13 gives 1. K above counts 0 to 11.
            out += padded(t.hour % 12 == 0 ? 12 : t.hour % 12, n);
            break;
        case U'm':
            out += padded(t.minute, n);
            break;
        case U's':
            out += padded(t.second, n);
            break;
        case U'S':
            // Nanoseconds are cut to whole milliseconds, not rounded.
            out += padded(ts.nanos / 1000000, n);
            break;
        case U'a':
            out += sym.getAmPmStrings()[t.hour >= 12 ? 1 : 0];
            break;
        default:
            break;
        }
    }
    return out;
}

rt::Timestamp DateFormat::parse(std::string_view text) const {
    const DateFormatSymbols& sym = DateFormatSymbols::forLocale(m_locale);
    Parser in(text);
    // Fields absent from the pattern keep these values, so "HH:mm" yields a time on 1970-01-01.
    long long year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millis = 0;
    // The 12-hour value and the AM/PM mark are held apart until the loop ends, since either may
    // come first; -1 means not read.
    long long hour12 = -1;
    int pm = -1;
    bool kHour = false;
    for (std::size_t k = 0; k < m_tokens.size(); ++k) {
        const Token& tok = m_tokens[k];
        if (tok.letter == 0) {
            for (const char32_t c : tok.literal) {
                if (!in.literal(c)) {
                    unparseable(text);
                }
            }
            continue;
        }
        // Both full and short names are accepted, whatever the letter count. A weekday must be a
        // known name but has no influence on the date.
        if (!isNumericField(tok)) {
            std::optional<int> index;
            if (tok.letter == U'M') {
                index = in.name(sym.getMonths(), sym.getShortMonths());
                month = index.value_or(0) + 1;
            } else if (tok.letter == U'E') {
                index = in.name(sym.getWeekdays(), sym.getShortWeekdays());
            } else {
                index = in.name(sym.getAmPmStrings(), sym.getAmPmStrings());
                pm = index.value_or(0);
            }
            if (!index) {
                unparseable(text);
            }
            continue;
        }
        // Adjacent numeric fields ("yyyyMMdd") are told apart by their widths.
        const bool packed = k + 1 < m_tokens.size() && isNumericField(m_tokens[k + 1]);
        // In "yyyyMMdd" the widths 4, 2 and 2 split "20240305" into 2024, 3 and 5. A field
        // followed by a literal or by nothing may take more digits than its count, so "d.M.yy"
        // also reads "15.12.2024".
        int width = packed ? tok.count : 2;
        if (!packed && (tok.letter == U'y' || tok.letter == U'S')) {
            width = std::max(tok.count, tok.letter == U'y' ? 4 : 3);
        }
        int read = 0;
        const auto value = in.number(width, read);
        if (!value) {
            unparseable(text);
        }
        switch (tok.letter) {
        case U'y':
            if (tok.count <= 2 && read <= 2) {
                // Two-digit years land within 80 years before and 20 after today.
                const int start = currentYear() - 80;
                // Tries the century of the window's start, then the next. With 2024 as the current
                // year the window starts at 1944: "44" gives 1944, while "30" gives 1930, which is
                // too early and becomes 2030.
                year = (start / 100) * 100 + *value;
                if (year < start) {
                    year += 100;
                }
            } else {
                year = *value;
            }
            break;
        case U'M':
            month = *value;
            break;
        case U'd':
            day = *value;
            break;
        case U'H':
            hour = *value;
            break;
        case U'k':
            hour = *value;
            kHour = true;
            break;
        case U'K':
            hour12 = *value;
            // Checked here because the modulo after the loop would hide a 12 or more. The same
            // goes for h below.
            if (hour12 > 11) {
                unparseable(text);
            }
            break;
        case U'h':
            hour12 = *value;
            if (hour12 < 1 || hour12 > 12) {
                unparseable(text);
            }
            break;
        case U'm':
            minute = *value;
            break;
        case U's':
            second = *value;
            break;
        case U'S':
            millis = *value;
            break;
        default:
            break;
        }
    }
    // Blanks may follow the last field; anything else makes the text unparseable.
    if (!in.atEnd()) {
        unparseable(text);
    }
    // Must come before the range check below, which refuses 24: here 24 becomes 0 and 0 itself is
    // refused.
    if (kHour) {
        if (hour < 1 || hour > 24) {
            unparseable(text);
        }
        hour %= 24;
    }
    if (hour12 >= 0) {
        // 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15. Without a mark the hour counts as
        // morning. A 12-hour field wins over a 24-hour one.
        hour = hour12 % 12 + (pm == 1 ? 12 : 0);
    } else if (pm == 1 && hour < 12) {
        // For patterns that pair a 24-hour field with a mark: "3 PM" becomes 15, while "15 PM"
        // stays 15.
        hour += 12;
    }
    // The month is tested first because daysInMonth indexes by it. February 30 is refused, not
    // carried over into March.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(int(year), int(month)) ||
        hour > 23 || minute > 59 || second > 59 || millis > 999) {
        unparseable(text);
    }
    rt::Timestamp ts;
    ts.date = rt::Date{int(year), int(month), int(day)};
    ts.time = rt::Time{int(hour), int(minute), int(second)};
    // At most 999 milliseconds get here, so the product fits in 32 bits.
    ts.nanos = std::int32_t(millis * 1000000);
    return ts;
}

} // namespace formwork::base
