// SPDX-License-Identifier: MIT
// Value: text forms follow the host's toString() of each kind, so round trips are exact.
#include "rt/Value.h"

#include "rt/Exception.h"
#include "rt/StringUtil.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace formwork::rt {

namespace {

// Turns dates, times, doubles and Values into text and back. The small readers share a cursor,
// `pos`: each moves it past what it accepted, and the parse functions then require it to have
// reached the end of the text. Value::parse() picks a parser by kind, and Value::toString() goes
// the other way. kind() is the index of the variant, so the order of the Kind enumerators must
// match the order of the variant's alternatives; the accessors check it before std::get.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads between minDigits and maxDigits decimal digits at `pos`; -1 when there are too few.
int readNumber(std::string_view text, std::size_t& pos, int minDigits, int maxDigits) {
    int value = 0, n = 0;
    // Stops at maxDigits even when more digits follow, so the surplus digit fails the caller's
    // next check: "2024-123-01" gives month 12, then '3' where '-' is due. Callers ask for nine
    // digits at most, which fits an int.
    while (pos < text.size() && n < maxDigits && isDigit(text[pos])) {
        value = value * 10 + (text[pos] - '0');
        ++pos, ++n;
    }
    return n < minDigits ? -1 : value;
}

// Moves `pos` only on a match, so parseTimestamp() can probe for an optional '.' without losing
// its place.
bool expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c)
        return false;
    ++pos;
    return true;
}

bool isLeap(int year) {
    // The host's default calendar is Julian up to 1582.
    if (year <= 1582)
        return year % 4 == 0;
    // 2000 is a leap year and 1900 is not, while 1500 is one by the Julian branch above.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// `month` must already be 1..12 because it indexes the table.
int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : days[month - 1];
}

// The year takes exactly four digits, month and day one or two. `d` is partly written even on
// failure, so its fields count only when this returns true.
bool readDate(std::string_view text, std::size_t& pos, Date& d) {
    d.year = readNumber(text, pos, 4, 4);
    if (d.year < 0 || !expect(text, pos, '-'))
        return false;
    d.month = readNumber(text, pos, 1, 2);
    if (d.month < 0 || !expect(text, pos, '-'))
        return false;
    d.day = readNumber(text, pos, 1, 2);
    return d.day >= 0 && isValid(d);
}

bool readTime(std::string_view text, std::size_t& pos, Time& t) {
    t.hour = readNumber(text, pos, 1, 2);
    if (t.hour < 0 || !expect(text, pos, ':'))
        return false;
    t.minute = readNumber(text, pos, 1, 2);
    if (t.minute < 0 || !expect(text, pos, ':'))
        return false;
    t.second = readNumber(text, pos, 1, 2);
    return t.second >= 0 && isValid(t);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Digits are counted on both sides of the point together, so ".5", "5." and "-1e+3" pass, while
// "", "." and "1e" fail.
bool isDecimalText(std::string_view s) {
    std::size_t i = 0, digits = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    while (i < s.size() && isDigit(s[i]))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && isDigit(s[i]))
            ++i, ++expDigits;
        if (expDigits == 0)
            return false;
    }
    // Whatever is left over, such as a space or a second point, makes the text invalid.
    return i == s.size();
}

} // namespace

// The month range is tested before daysInMonth() is called, which keeps its table index in bounds.
// The year itself is not limited here.
bool isValid(const Date& d) {
    return d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= daysInMonth(d.year, d.month);
}

bool isValid(const Time& t) {
    return t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 &&
           t.second <= 59;
}

std::string toString(const Date& d) {
    char buf[32];
    // The year is padded to four digits because readDate() accepts no fewer.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

std::string toString(const Time& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return buf;
}

std::string toString(const Timestamp& ts) {
    std::string out = toString(ts.date) + ' ' + toString(ts.time) + '.';
    if (ts.nanos == 0)
        return out + '0';
    char buf[16];
    // Padding to nine digits keeps the leading zeros that give the fraction its scale: 5000000
    // becomes "005000000", then "005" once the trailing zeros go.
    std::snprintf(buf, sizeof buf, "%09d", static_cast<int>(ts.nanos));
    std::string fraction = buf;
    while (fraction.size() > 1 && fraction.back() == '0')
        fraction.pop_back();
    return out + fraction;
}

// NaN, the infinities and zero leave early: the first two have no exponent to split at, and zero
// would fall below the plain range and come out as "0.0E0".
std::string doubleToString(double d) {
    if (std::isnan(d))
        return "NaN";
    if (std::isinf(d))
        return d < 0 ? "-Infinity" : "Infinity";
    if (d == 0)
        return std::signbit(d) ? "-0.0" : "0.0";

    // Shortest round-trip digits and exponent, then the host's layout around them.
    char buf[64];
    // Without a precision argument to_chars writes the fewest digits that read back as the same
    // double, so 123.45 gives "1.2345e+02".
    auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    std::string sign;
    if (sci[0] == '-') {
        sign = "-";
        sci.erase(0, 1);
    }
    std::size_t e = sci.find('e');
    // stoi takes the sign and leading zeros, so "+02" becomes 2 and "-05" becomes -5.
    int exponent = std::stoi(sci.substr(e + 1));
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.')
            digits += c;

    double magnitude = std::fabs(d);
    // Magnitudes from 0.001 up to but not including 10000000 are written plainly, the rest with an
    // exponent.
    if (magnitude >= 1e-3 && magnitude < 1e7) {
        std::string intPart, fracPart;
        if (exponent >= 0) {
            // The integer part has one digit more than the exponent. 123.45 has digits "12345" and
            // exponent 2, so it splits into "123" and "45"; 1000000 has the single digit "1" and
            // is padded to seven.
            std::size_t intLen = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() < intLen)
                digits.append(intLen - digits.size(), '0');
            intPart = digits.substr(0, intLen);
            fracPart = digits.substr(intLen);
        } else {
            intPart = "0";
            // The point moves left past the first digit: 0.00123 has digits "123" and exponent -3,
            // so two zeros go in front.
            fracPart = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        }
        if (fracPart.empty())
            fracPart = "0";
        return sign + intPart + '.' + fracPart;
    }
    // A single digit still gets a fraction, so 1e10 is written "1.0E10"; to_string drops the plus
    // sign and zero padding of the exponent.
    std::string fraction = digits.size() > 1 ? digits.substr(1) : "0";
    return sign + digits.substr(0, 1) + '.' + fraction + 'E' + std::to_string(exponent);
}

// Surrounding spaces are rejected here, unlike in parseTimestamp(), which trims first. "2024-2-9"
// is accepted and prints back as "2024-02-09".
Date parseDate(std::string_view text) {
    Date d;
    std::size_t pos = 0;
    if (!readDate(text, pos, d) || pos != text.size())
        throw IllegalArgumentException("Date format must be yyyy-mm-dd");
    return d;
}

// One-digit fields are accepted, so "7:5:3" reads as 07:05:03.
Time parseTime(std::string_view text) {
    Time t;
    std::size_t pos = 0;
    if (!readTime(text, pos, t) || pos != text.size())
        throw IllegalArgumentException("Time format must be hh:mm:ss");
    return t;
}

Timestamp parseTimestamp(std::string_view original) {
    static const char* const message = "Timestamp format must be yyyy-mm-dd hh:mm:ss[.fffffffff]";
    std::string_view text = trimView(original);
    Timestamp ts;
    std::size_t pos = 0;
    if (!readDate(text, pos, ts.date) || !expect(text, pos, ' ') || !readTime(text, pos, ts.time))
        throw IllegalArgumentException(message);
    // The fraction is optional; without a '.' the position stays put and the end check below
    // decides.
    if (expect(text, pos, '.')) {
        std::size_t start = pos;
        int nanos = readNumber(text, pos, 1, 9);
        if (nanos < 0)
            throw IllegalArgumentException(message);
        // Scales by the digits not given: ".5" has one digit, so eight multiplications make it
        // 500000000. Nine digits are the most read, so the result stays below one second.
        for (std::size_t n = pos - start; n < 9; ++n)
            nanos *= 10;
        ts.nanos = nanos;
    }
    // A tenth fraction digit is left unread and fails here.
    if (pos != text.size())
        throw IllegalArgumentException(message);
    return ts;
}

// The text is kept as given, sign and trailing zeros included, so the decimals "1.5" and "1.50"
// compare unequal.
Value Value::decimal(std::string_view text) {
    if (!isDecimalText(text))
        throw NumberFormatException("For input string: \"" + std::string(text) + "\"");
    return Value(rt::Decimal{std::string(text)});
}

const char* Value::kindName(Kind kind) {
    switch (kind) {
    case Kind::Null:
        return "Null";
    case Kind::Bool:
        return "Bool";
    case Kind::Int32:
        return "Int32";
    case Kind::Int64:
        return "Int64";
    case Kind::Double:
        return "Double";
    case Kind::Decimal:
        return "Decimal";
    case Kind::String:
        return "String";
    case Kind::Bytes:
        return "Bytes";
    case Kind::Date:
        return "Date";
    case Kind::Time:
        return "Time";
    case Kind::Timestamp:
        return "Timestamp";
    }
    return "?";
}

namespace {
// Being noreturn lets asDouble() end its default case without a return value.
[[noreturn]] void wrongKind(Value::Kind have, Value::Kind want) {
    throw ClassCastException(std::string("Value of kind ") + Value::kindName(have) + " is not " +
                             Value::kindName(want));
}
} // namespace

// Includes Decimal, which asDouble() refuses, so a true result does not mean that asDouble() will
// succeed.
bool Value::isNumeric() const {
    switch (kind()) {
    case Kind::Int32:
    case Kind::Int64:
    case Kind::Double:
    case Kind::Decimal:
        return true;
    default:
        return false;
    }
}

bool Value::asBool() const {
    if (kind() != Kind::Bool)
        wrongKind(kind(), Kind::Bool);
    return std::get<bool>(m_v);
}

// An Int64 is refused even when its value would fit, since only widening is done.
std::int32_t Value::asInt32() const {
    if (kind() != Kind::Int32)
        wrongKind(kind(), Kind::Int32);
    return std::get<std::int32_t>(m_v);
}

std::int64_t Value::asInt64() const {
    if (kind() == Kind::Int32)
        return std::get<std::int32_t>(m_v);
    if (kind() != Kind::Int64)
        wrongKind(kind(), Kind::Int64);
    return std::get<std::int64_t>(m_v);
}

double Value::asDouble() const {
    switch (kind()) {
    case Kind::Int32:
        return std::get<std::int32_t>(m_v);
    case Kind::Int64:
        // Integers beyond 2^53 may be rounded to a nearby double.
        return static_cast<double>(std::get<std::int64_t>(m_v));
    case Kind::Double:
        return std::get<double>(m_v);
    default:
        wrongKind(kind(), Kind::Double);
    }
}

// The reference points into this Value, as do those from asString() and asBytes(), so it must not
// be used after the Value is reassigned or destroyed.
const std::string& Value::asDecimal() const {
    if (kind() != Kind::Decimal)
        wrongKind(kind(), Kind::Decimal);
    return std::get<rt::Decimal>(m_v).text;
}

const std::string& Value::asString() const {
    if (kind() != Kind::String)
        wrongKind(kind(), Kind::String);
    return std::get<std::string>(m_v);
}

const rt::Bytes& Value::asBytes() const {
    if (kind() != Kind::Bytes)
        wrongKind(kind(), Kind::Bytes);
    return std::get<rt::Bytes>(m_v);
}

rt::Date Value::asDate() const {
    if (kind() != Kind::Date)
        wrongKind(kind(), Kind::Date);
    return std::get<rt::Date>(m_v);
}

rt::Time Value::asTime() const {
    if (kind() != Kind::Time)
        wrongKind(kind(), Kind::Time);
    return std::get<rt::Time>(m_v);
}

rt::Timestamp Value::asTimestamp() const {
    if (kind() != Kind::Timestamp)
        wrongKind(kind(), Kind::Timestamp);
    return std::get<rt::Timestamp>(m_v);
}

std::string Value::toString() const {
    switch (kind()) {
    case Kind::Null:
        // Null and an empty string give the same text, so the kind has to be kept elsewhere to
        // tell them apart.
        return {};
    case Kind::Bool:
        return std::get<bool>(m_v) ? "true" : "false";
    case Kind::Int32:
        return std::to_string(std::get<std::int32_t>(m_v));
    case Kind::Int64:
        return std::to_string(std::get<std::int64_t>(m_v));
    case Kind::Double:
        return doubleToString(std::get<double>(m_v));
    case Kind::Decimal:
        return std::get<rt::Decimal>(m_v).text;
    case Kind::String:
        return std::get<std::string>(m_v);
    case Kind::Bytes: {
        static const char hex[] = "0123456789abcdef";
        std::string out;
        for (std::uint8_t b : std::get<rt::Bytes>(m_v)) {
            // The high half comes first, so the byte 10 is written "0a", the order parse() reads.
            out += hex[b >> 4];
            out += hex[b & 15];
        }
        return out;
    }
    case Kind::Date:
        // The rt:: prefix is needed because the member toString() hides the free functions here.
        return rt::toString(std::get<rt::Date>(m_v));
    case Kind::Time:
        return rt::toString(std::get<rt::Time>(m_v));
    case Kind::Timestamp:
        return rt::toString(std::get<rt::Timestamp>(m_v));
    }
    return {};
}

// Results pass through Value's implicit constructors, so the C++ type of each returned expression
// decides the kind.
Value Value::parse(Kind kind, std::string_view text) {
    switch (kind) {
    case Kind::Null:
        return {};
    case Kind::Bool:
        if (equalsIgnoreCase(text, "true"))
            return true;
        if (equalsIgnoreCase(text, "false"))
            return false;
        throw IllegalArgumentException("Not a boolean: \"" + std::string(text) + "\"");
    case Kind::Int32:
        return parseInt(text);
    case Kind::Int64:
        return parseLong(text);
    case Kind::Double:
        return parseDouble(text);
    case Kind::Decimal:
        return decimal(text);
    case Kind::String:
        return std::string(text);
    case Kind::Bytes: {
        // Rejecting odd lengths first guarantees that text[i + 1] exists in the loop. Empty text
        // gives an empty byte array.
        if (text.size() % 2 != 0)
            throw IllegalArgumentException("Not hexadecimal bytes: \"" + std::string(text) + "\"");
        rt::Bytes bytes;
        bytes.reserve(text.size() / 2);
        for (std::size_t i = 0; i < text.size(); i += 2) {
            int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
            if (hi < 0 || lo < 0)
                throw IllegalArgumentException("Not hexadecimal bytes: \"" + std::string(text) +
                                               "\"");
            // "ff" gives 15 * 16 + 15 = 255.
            bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
        }
        return bytes;
    }
    case Kind::Date:
        return parseDate(text);
    case Kind::Time:
        return parseTime(text);
    case Kind::Timestamp:
        return parseTimestamp(text);
    }
    throw IllegalArgumentException("Unknown value kind");
}

} // namespace formwork::rt
