// SPDX-License-Identifier: MIT
// TstampCodec: patterns are compiled once (and cached by their text); formatting walks the steps,
// parsing walks the text once with the compact element string.
#include "db/awt/TstampCodec.h"

#include "rt/Exception.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <functional>
#include <limits>
#include <mutex>
#include <unordered_map>

namespace formwork::db::awt {

namespace {

// --- calendar arithmetic, the same reckoning as rt::GregorianCalendar with its default change

constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

constexpr std::int64_t floorMod(std::int64_t a, std::int64_t b) {
    return a - floorDiv(a, b) * b;
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12).
constexpr std::int64_t gregorianDays(std::int64_t y, int m, std::int64_t d) {
    y -= m <= 2;
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (m + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + d - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}

constexpr std::int64_t julianDaysRaw(std::int64_t y, int m, std::int64_t d) {
    y -= m <= 2;
    const std::int64_t era = floorDiv(y, 4);
    const std::int64_t yoe = y - era * 4;
    const std::int64_t mp = (m + 9) % 12;
    return era * 1461 + yoe * 365 + (153 * mp + 2) / 5 + d - 1;
}

// Julian 1582-10-04 is the day before Gregorian 1582-10-15, the host's default change.
constexpr std::int64_t JULIAN_SHIFT =
    julianDaysRaw(1582, 10, 4) - (gregorianDays(1582, 10, 15) - 1);
constexpr std::int64_t CHANGE_DAY = gregorianDays(1582, 10, 15);

constexpr std::int64_t julianDays(std::int64_t y, int m, std::int64_t d) {
    return julianDaysRaw(y, m, d) - JULIAN_SHIFT;
}

static_assert(gregorianDays(1970, 1, 1) == 0);
static_assert(julianDays(1582, 10, 4) + 1 == CHANGE_DAY);

// --- small text helpers (ASCII only: every code and name is ASCII, so bytes of multi-byte
// characters never match and walking bytes reads like walking characters)

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether `text` at `pos` begins with `word`, ignoring case; never reads past the text.
bool regionMatchesIgnoreCase(std::string_view text, std::size_t pos, std::string_view word) {
    if (pos > text.size() || text.size() - pos < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (lower(text[pos + i]) != lower(word[i]))
            return false;
    return true;
}

// The writers put text at `p` and return the end; the caller has made room (MAX_CODE_TEXT).
constexpr std::size_t MAX_CODE_TEXT = 12; // "-2147483648" padded, or the longest name

char* putInt(char* p, int v) {
    return std::to_chars(p, p + MAX_CODE_TEXT, v).ptr;
}

char* putPadded(char* p, int v) {
    if (v < 10)
        *p++ = '0';
    return putInt(p, v);
}

char* put(char* p, std::string_view text) {
    std::memcpy(p, text.data(), text.size());
    return p + text.size();
}

// --- the compiled-pattern cache

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <class T> class PatternCache {
public:
    std::shared_ptr<const T> get(std::string_view pattern) {
        std::lock_guard lock(m_mutex);
        if (auto it = m_map.find(pattern); it != m_map.end())
            return it->second;
        // Patterns may come from anywhere (typed, stored, fuzzed): keep the cache small.
        if (m_map.size() >= LIMIT)
            m_map.clear();
        auto compiled = std::make_shared<const T>(pattern);
        m_map.emplace(std::string(pattern), compiled);
        return compiled;
    }

private:
    static constexpr std::size_t LIMIT = 256;
    std::mutex m_mutex;
    std::unordered_map<std::string, std::shared_ptr<const T>, TextHash, std::equal_to<>> m_map;
};

} // namespace

// --- formatter

void TstampFormat::literal(char c) {
    if (!m_steps.empty() && m_steps.back().code == Code::Literal &&
        m_steps.back().offset + m_steps.back().length == m_literals.size()) {
        ++m_steps.back().length;
    } else {
        m_steps.push_back({Code::Literal, 0, static_cast<std::uint32_t>(m_literals.size()), 1});
    }
    m_literals += c;
}

TstampFormat::TstampFormat(std::string_view pattern) {
    std::string ext(pattern);
    ext += ' ';
    const std::size_t n = ext.size();
    std::size_t pos = 0;

    // After a match the scan stands on the code's last character and the remaining codes (of
    // this table and the later ones) are tried there, as the language defines.
    auto table = [&](const auto& codes, std::initializer_list<Code> meaning) {
        auto code = meaning.begin();
        for (std::string_view c : codes) {
            if (ext.compare(pos, c.size(), c) == 0) {
                m_steps.push_back({*code, 0, 0, 0});
                m_namesMonth =
                    m_namesMonth || *code == Code::MonthShort || *code == Code::MonthLong;
                pos += c.size() - 1;
            }
            ++code;
        }
    };

    while (pos < n) {
        const std::size_t start = pos;
        table(TstampCodec::DAY,
              {Code::DayPadded, Code::Day, Code::WeekdayShort, Code::WeekdayLong, Code::Ordinal});
        table(TstampCodec::MON,
              {Code::MonthPadded, Code::Month, Code::MonthShort, Code::MonthLong});
        table(TstampCodec::YEA, {Code::YearShort, Code::YearFull});
        table(TstampCodec::HOU,
              {Code::AmHourPadded, Code::AmHour, Code::HourPadded, Code::Hour, Code::AmPm});
        table(TstampCodec::MIN, {Code::MinutePadded, Code::Minute});
        table(TstampCodec::SEC, {Code::SecondPadded, Code::Second});
        // `n` is a code only with its digit; otherwise it is text like any other letter.
        if (ext[pos] == 'n' && pos + 1 < n && isDigit(ext[pos + 1])) {
            const auto digits = static_cast<std::uint8_t>(ext[pos + 1] - '0');
            if (digits > 0)
                m_steps.push_back({Code::Nanos, digits, 0, 0});
            ++pos;
        }
        if (pos == start)
            literal(ext[pos]);
        ++pos;
    }
    m_maxSize = m_literals.size() + MAX_CODE_TEXT * m_steps.size();
}

void TstampFormat::format(const TstampFields& f, std::string& out) const {
    if (m_namesMonth && (f.month < 0 || f.month > 11))
        throw rt::IndexOutOfBoundsException("Index " + std::to_string(f.month) +
                                            " out of bounds for length 12");
    // Room for the longest text first, written through a pointer, then cut to what was written.
    const std::size_t before = out.size();
    out.resize(before + m_maxSize);
    char* const begin = out.data() + before;
    char* p = begin;
    const int amhour = f.hour > 11 ? f.hour - 12 : f.hour;
    int weekday = 0; // computed on first use
    auto dayOfWeek = [&] {
        if (weekday == 0)
            weekday = TstampCodec::calculday(f.day, f.month, f.year);
        return static_cast<std::size_t>(weekday - 1);
    };
    for (const Step& s : m_steps) {
        switch (s.code) {
        case Code::Literal:
            p = put(p, std::string_view(m_literals).substr(s.offset, s.length));
            break;
        case Code::DayPadded:
            p = putPadded(p, f.day);
            break;
        case Code::Day:
            p = putInt(p, f.day);
            break;
        case Code::WeekdayShort:
            p = put(p, TstampCodec::nDAY[dayOfWeek()]);
            break;
        case Code::WeekdayLong:
            p = put(p, TstampCodec::NDAY[dayOfWeek()]);
            break;
        case Code::Ordinal: {
            const int last = f.day % 10;
            if (f.day >= 10 && f.day <= 13)
                p = put(p, "th");
            else
                p = put(p, last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th");
            break;
        }
        case Code::MonthPadded:
            p = putPadded(p, f.month + 1);
            break;
        case Code::Month:
            p = putInt(p, f.month + 1);
            break;
        case Code::MonthShort:
            p = put(p, TstampCodec::nMON[static_cast<std::size_t>(f.month)]);
            break;
        case Code::MonthLong:
            p = put(p, TstampCodec::NMON[static_cast<std::size_t>(f.month)]);
            break;
        case Code::YearShort:
            p = putInt(p, f.year % 100);
            break;
        case Code::YearFull:
            p = putInt(p, f.year);
            break;
        case Code::AmHourPadded:
            p = putPadded(p, amhour);
            break;
        case Code::AmHour:
            p = putInt(p, amhour);
            break;
        case Code::HourPadded:
            p = putPadded(p, f.hour);
            break;
        case Code::Hour:
            p = putInt(p, f.hour);
            break;
        case Code::AmPm:
            p = put(p, f.hour > 11 ? "PM" : "AM");
            break;
        case Code::MinutePadded:
            p = putPadded(p, f.minute);
            break;
        case Code::Minute:
            p = putInt(p, f.minute);
            break;
        case Code::SecondPadded:
            p = putPadded(p, f.second);
            break;
        case Code::Second:
            p = putInt(p, f.second);
            break;
        case Code::Nanos: {
            char nine[9];
            int v = std::clamp(f.nanosec, 0, 999'999'999);
            for (int i = 8; i >= 0; --i, v /= 10)
                nine[i] = static_cast<char>('0' + v % 10);
            p = put(p, std::string_view(nine, s.digits));
            break;
        }
        }
    }
    out.resize(before + static_cast<std::size_t>(p - begin));
}

std::string TstampFormat::format(const TstampFields& f) const {
    std::string out;
    format(f, out);
    return out;
}

// --- parser

TstampEntry::TstampEntry(std::string_view pattern) {
    // Every two-character window (they overlap) that names a field gives its element letter.
    if (pattern.size() > 2) {
        std::string letters;
        for (std::size_t i = 0; i + 1 < pattern.size(); ++i) {
            const char a = pattern[i], b = pattern[i + 1];
            if (a == 'n') {
                letters += 'n';
            } else if (a == 'D' && (b == 'D' || b == '%')) {
                letters += 'D';
            } else if (a == 'M' && (b == 'M' || b == '%' || b == '+' || b == '*')) {
                letters += 'M';
            } else if (a == 'Y' && (b == 'Y' || b == '*')) {
                letters += 'Y';
            } else if ((a == 'H' || a == 'h') && (b == a || b == '%')) {
                letters += 'h';
            } else if ((a == 'm' || a == 's') && (b == a || b == '%')) {
                letters += a;
            }
        }
        if (letters.size() >= 2) {
            m_elements = std::move(letters);
            return;
        }
    }
    // Too few field codes: the pattern is itself the compact form ("MDY", "YMDhmsn").
    m_elements = std::string(pattern);
}

void TstampEntry::parse(TstampFields& f, std::string_view input) const {
    if (m_elements.empty())
        return;
    // The text is read as if one space followed it.
    const std::size_t size = input.size() + 1;
    auto at = [&](std::size_t i) { return i < input.size() ? input[i] : ' '; };
    // No word looked for contains a space, so none can match over the appended one.
    auto matchesAt = [&](std::size_t i, std::string_view word) {
        return regionMatchesIgnoreCase(input, i, word);
    };

    constexpr int NANO_DIGITS = 9;
    constexpr std::int64_t MAX_NANOS = 999'999'999;
    bool douze = false;
    std::int64_t value = 0;
    std::size_t pos = 0, elem = 0;
    int count = 0;
    bool act = false;
    while (elem < m_elements.size() && pos < size) {
        const char e = m_elements[elem];
        if (!act) {
            const int limit = (e == 'M' || e == 'D' || e == 'h' || e == 'm' || e == 's') ? 2
                              : e == 'Y'                                                 ? 4
                                         : std::numeric_limits<int>::max();
            while (count < limit && isDigit(at(pos))) {
                // Past nine digits nothing is added: a fraction of a second has no more, and an
                // element without a field only needs its digits skipped.
                if (count < NANO_DIGITS)
                    value = value * 10 + (at(pos) - '0');
                ++count;
                ++pos;
            }
            if (e == 'n')
                for (int k = count; k < NANO_DIGITS; ++k)
                    value *= 10;
            act = count > 0;
        }
        if (pos < size && !isDigit(at(pos))) {
            if (e == 'M') {
                for (std::size_t i = 0; i < TstampCodec::nMON.size(); ++i) {
                    if (matchesAt(pos, TstampCodec::nMON[i].substr(0, 3))) {
                        value = static_cast<std::int64_t>(i) + 1;
                        act = true;
                        ++pos;
                    }
                }
            }
            if (matchesAt(pos, "PM"))
                douze = true;
            ++pos;
        }
        const int v = static_cast<int>(std::min<std::int64_t>(value, MAX_NANOS));
        switch (e) {
        case 'M':
            f.month = v - 1;
            break;
        case 'D':
            f.day = v;
            break;
        case 'Y':
            // Two-digit years (and 100) are read as years of the 1900s.
            f.year = v < 101 ? v + 1900 : v;
            break;
        case 'h':
            f.hour = v;
            break;
        case 'm':
            f.minute = v;
            break;
        case 's':
            f.second = v;
            break;
        case 'n':
            f.nanosec = v;
            break;
        default:
            break;
        }
        if (douze && f.hour < 12)
            f.hour += 12;
        if (act) {
            ++elem;
            value = 0;
            count = 0;
            act = false;
        }
    }
    // An afternoon mark anywhere after the last element still counts.
    for (; pos < size; ++pos)
        if (matchesAt(pos, "PM") && f.hour < 12)
            f.hour += 12;

    f.month = std::clamp(f.month, 0, 11);
    if (f.month == 1) {
        if (f.day >= 29) {
            // The 29th rolled over into March: the year has no 29 February.
            const bool no29 =
                TstampCodec::calculday(29, 1, f.year) == TstampCodec::calculday(1, 2, f.year);
            f.day = no29 ? 28 : 29;
        }
    } else {
        const auto m = static_cast<std::size_t>(f.month);
        f.day = std::min(f.day, TstampCodec::moffset[m + 1] - TstampCodec::moffset[m]);
    }
    f.day = std::max(f.day, 1);
    f.hour = std::clamp(f.hour, 0, 23);
    f.minute = std::clamp(f.minute, 0, 59);
    f.second = std::clamp(f.second, 0, 59);
    f.nanosec = std::clamp(f.nanosec, 0, static_cast<int>(MAX_NANOS));
}

// --- class-wide helpers

int TstampCodec::calculday(int day, int month, int year) {
    const std::int64_t y = year + floorDiv(month, 12);
    const int m = static_cast<int>(floorMod(month, 12)) + 1;
    const std::int64_t offset = static_cast<std::int64_t>(day) - 1;
    const std::int64_t g = gregorianDays(y, m, 1) + offset;
    const std::int64_t epochDay = g >= CHANGE_DAY ? g : julianDays(y, m, 1) + offset;
    // 1970-01-01 was a Thursday.
    return static_cast<int>(floorMod(epochDay + 4, 7)) + 1;
}

std::shared_ptr<const TstampFormat> TstampCodec::displayFormat(std::string_view pattern) {
    static PatternCache<TstampFormat> cache;
    return cache.get(pattern);
}

std::shared_ptr<const TstampEntry> TstampCodec::entryFormat(std::string_view pattern) {
    static PatternCache<TstampEntry> cache;
    return cache.get(pattern);
}

} // namespace formwork::db::awt
