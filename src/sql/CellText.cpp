// SPDX-License-Identifier: MIT
// CellText: strict text parsing for the getters, tolerant of the servers' own output forms.
#include "sql/CellText.h"

#include "rt/Exception.h"
#include "sql/SQLException.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace formwork::sql::detail {
namespace {

// Turns the text of a database cell into numbers, booleans, dates, times and decimals. Each
// conversion trims blanks, removes the decorations a server may add, and then requires the whole
// remaining text to parse, so trailing junk is an error. Date and time parsing is left to rt,
// whose exceptions are turned into SQLException here. Error messages for these quote the text as
// it came in, before trimming.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The default state 22018 marks text of the wrong form; callers pass 22003 for a number out of
// range and 22007 for a bad date or time.
[[noreturn]] void bad(const char* type, std::string_view text, const char* state = "22018") {
    throw SQLException("Bad value for type " + std::string(type) + " : " + std::string(text),
                       state);
}

// Drops a trailing zone offset ("+01", "-05:30", "Z") from a time of day.
std::string_view stripZone(std::string_view s) {
    if (!s.empty() && (s.back() == 'Z' || s.back() == 'z'))
        return s.substr(0, s.size() - 1);
    size_t colon = s.find(':');
    if (colon == std::string_view::npos)
        return s;
    // Searching from the first colon skips any sign before it. In "12:30:00-05:30" the colon is at
    // 2 and the sign at 8, which leaves "12:30:00". The offset is dropped, not applied.
    size_t sign = s.find_first_of("+-", colon);
    return sign == std::string_view::npos ? s : s.substr(0, sign);
}

// " BC" suffix (PostgreSQL) to an astronomical year.
bool stripEra(std::string_view& s) {
    if (s.size() > 3 && s.substr(s.size() - 3) == " BC") {
        s.remove_suffix(3);
        return true;
    }
    return false;
}

} // namespace

// Tries an exact integer first, because a double cannot hold every 64-bit value. Text such as
// "12.9" or "1e3" stops that parse early and goes through double instead, giving 12 and 1000.
std::int64_t parseLong(std::string_view original, const char* type) {
    std::string_view text = trim(original);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::int64_t v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec == std::errc() && p == text.data() + text.size() && !text.empty())
        return v;
    if (ec == std::errc::result_out_of_range)
        bad(type, original, "22003");
    // A decimal or floating-point text: the integral part, like the host's narrowing.
    double d = 0;
    auto [q, ec2] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (ec2 != std::errc() || q != text.data() + text.size() || text.empty() || !std::isfinite(d))
        bad(type, original);
    d = std::trunc(d);
    // The bounds are -2^63, which fits, and 2^63, which does not; hence < on one side and >= on
    // the other. Casting a value outside them would be undefined behaviour.
    if (d < -9.2233720368547758e18 || d >= 9.2233720368547758e18)
        bad(type, original, "22003");
    return static_cast<std::int64_t>(d);
}

double parseDouble(std::string_view original) {
    std::string_view text = trim(original);
    if (text == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity" || text == "inf")
        return std::numeric_limits<double>::infinity();
    if (text == "-Infinity" || text == "-inf")
        return -std::numeric_limits<double>::infinity();
    // std::from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double d = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (ec != std::errc() || p != text.data() + text.size() || text.empty())
        bad("double", original);
    return d;
}

bool parseBoolean(std::string_view original) {
    std::string_view t = trim(original);
    for (const char* yes : {"1", "t", "true", "y", "yes", "on"})
        if (equalsIgnoreCase(t, yes))
            return true;
    for (const char* no : {"0", "f", "false", "n", "no", "off"})
        if (equalsIgnoreCase(t, no))
            return false;
    // Other numbers count as true unless they are zero: "2" is true, "0.0" is false.
    double d = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
    if (ec == std::errc() && p == t.data() + t.size() && !t.empty())
        return d != 0;
    bad("boolean", original);
}

rt::Date parseDate(std::string_view original) {
    std::string_view text = trim(original);
    // The era goes first, since it stands at the very end, after any time part.
    bool bc = stripEra(text);
    if (text.size() > 10 && (text[10] == ' ' || text[10] == 'T'))
        text = text.substr(0, 10);
    try {
        rt::Date d = rt::parseDate(text);
        // Astronomical years have a year 0, so 1 BC becomes 0 and 44 BC becomes -43.
        if (bc)
            d.year = 1 - d.year;
        return d;
    } catch (const rt::Exception&) {
        bad("date", original, "22007");
    }
}

rt::Time parseTime(std::string_view original) {
    std::string_view text = trim(original);
    // A timestamp's time part.
    if (text.size() > 11 && (text[10] == ' ' || text[10] == 'T') && text[4] == '-') {
        text = text.substr(11);
        stripEra(text);
    }
    text = stripZone(text);
    // Fractions are cut off, not rounded: "10:20:30.9" gives 10:20:30.
    if (size_t dot = text.find('.'); dot != std::string_view::npos)
        text = text.substr(0, dot);
    try {
        return rt::parseTime(text);
    } catch (const rt::Exception&) {
        bad("time", original, "22007");
    }
}

rt::Timestamp parseTimestamp(std::string_view original) {
    std::string_view text = trim(original);
    bool bc = stripEra(text);
    std::string buf;
    if (text.size() == 10) {
        // A bare date means midnight.
        buf = std::string(text) + " 00:00:00";
    } else if (text.size() > 10) {
        // Rebuilds the text with a space as separator and no zone: "2024-05-01T10:20:30+02"
        // becomes "2024-05-01 10:20:30". The clock reading stays as written, with no shift to
        // another zone.
        buf = std::string(text.substr(0, 10)) + ' ' + std::string(stripZone(text.substr(11)));
        if (text[10] != ' ' && text[10] != 'T')
            bad("timestamp", original, "22007");
    }
    try {
        rt::Timestamp ts = rt::parseTimestamp(buf);
        if (bc)
            ts.date.year = 1 - ts.date.year;
        return ts;
    } catch (const rt::Exception&) {
        bad("timestamp", original, "22007");
    }
}

rt::Decimal parseDecimal(std::string_view original) {
    std::string_view text = trim(original);
    try {
        // Tried first so that plain decimal text does not pass through a double and lose digits.
        return rt::Decimal{rt::Value::decimal(text).asDecimal()};
    } catch (const rt::Exception&) {
    }
    // Floating-point text such as SQLite's "1.0e+20": the exact value of the double it names.
    double d = parseDouble(text);
    if (!std::isfinite(d))
        bad("BigDecimal", original);
    // Room for the longest fixed form: the largest double has 309 digits before the point, and the
    // smallest needs over 320 places after it. "1.0e+20" comes out as 1 followed by 20 zeros.
    char buf[512];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
    if (ec != std::errc())
        bad("BigDecimal", original);
    return rt::Decimal{std::string(buf, p)};
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        // Only A to Z are folded, whatever the locale, so the bytes of non-ASCII UTF-8 characters
        // must match exactly.
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

std::string toLower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace formwork::sql::detail
