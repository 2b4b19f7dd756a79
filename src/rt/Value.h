// SPDX-License-Identifier: MIT
/// \class formwork::rt::Value
/// Value: the dynamic value handed between the binding layer, the mediators and the controls.
/// It is null or one of a fixed set of kinds, converts to the host's text forms and parses back.
#pragma once

#include "rt/Export.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace formwork::rt {

/// Civil date (proleptic calendar fields as written; no zone). month and day are 1-based.
struct FORMWORK_RT_EXPORT Date {
    int year = 1970;
    int month = 1;
    int day = 1;
    friend auto operator<=>(const Date&, const Date&) = default;
};

/// Civil time of day.
struct FORMWORK_RT_EXPORT Time {
    int hour = 0;
    int minute = 0;
    int second = 0;
    friend auto operator<=>(const Time&, const Time&) = default;
};

/// Civil date and time with nanoseconds (0..999'999'999).
struct FORMWORK_RT_EXPORT Timestamp {
    Date date;
    Time time;
    std::int32_t nanos = 0;
    friend auto operator<=>(const Timestamp&, const Timestamp&) = default;
};

/// An exact decimal number kept as its text ("12.50" stays "12.50").
struct FORMWORK_RT_EXPORT Decimal {
    std::string text;
    friend auto operator<=>(const Decimal&, const Decimal&) = default;
};

using Bytes = std::vector<std::uint8_t>;

class FORMWORK_RT_EXPORT Value {
public:
    enum class Kind {
        Null,
        Bool,
        Int32,
        Int64,
        Double,
        Decimal,
        String,
        Bytes,
        Date,
        Time,
        Timestamp
    };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool v) : m_v(v) {}
    Value(std::int32_t v) : m_v(v) {}
    Value(std::int64_t v) : m_v(v) {}
    Value(double v) : m_v(v) {}
    Value(rt::Decimal v) : m_v(std::move(v)) {}
    Value(std::string v) : m_v(std::move(v)) {}
    Value(std::string_view v) : m_v(std::string(v)) {}
    /// Without this a string literal would silently become a bool.
    Value(const char* v) : m_v(std::string(v)) {}
    Value(rt::Bytes v) : m_v(std::move(v)) {}
    Value(rt::Date v) : m_v(v) {}
    Value(rt::Time v) : m_v(v) {}
    Value(rt::Timestamp v) : m_v(v) {}

    static Value null() { return {}; }
    /// A decimal from its text; throws NumberFormatException unless it is a plain decimal number.
    static Value decimal(std::string_view text);

    Kind kind() const { return static_cast<Kind>(m_v.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isNumeric() const;

    /// Typed access: each throws ClassCastException naming both kinds when the kind differs.
    bool asBool() const;
    std::int32_t asInt32() const;
    std::int64_t asInt64() const; // Int32 widens
    double asDouble() const;      // Int32/Int64 widen
    const std::string& asDecimal() const;
    const std::string& asString() const;
    const rt::Bytes& asBytes() const;
    rt::Date asDate() const;
    rt::Time asTime() const;
    rt::Timestamp asTimestamp() const;

    /// The host's text form: "" for null, "true"/"false", integers in decimal, doubles shortest
    /// round-trip in the host's style ("1.0", "1.0E10", "NaN"), decimals as kept, bytes as lower-
    /// case hex, "yyyy-mm-dd", "hh:mm:ss", "yyyy-mm-dd hh:mm:ss.f" (fraction without trailing
    /// zeros, at least one digit).
    std::string toString() const;

    /// Parses text into a value of `kind` (Null gives null whatever the text). Numbers throw
    /// NumberFormatException ("For input string: \"x\""); booleans, dates, times, timestamps and
    /// bytes throw IllegalArgumentException.
    static Value parse(Kind kind, std::string_view text);

    static const char* kindName(Kind kind);

    // Exact equality: same kind and same value (Int32 1 differs from Int64 1); null equals null.
    friend bool operator==(const Value&, const Value&) = default;
    friend std::partial_ordering operator<=>(const Value&, const Value&) = default;

private:
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, rt::Decimal, std::string,
                 rt::Bytes, rt::Date, rt::Time, rt::Timestamp>
        m_v;
};

/// Text forms and parsers of the civil types, shared with the SQL layer.
FORMWORK_RT_EXPORT std::string toString(const Date& d);
FORMWORK_RT_EXPORT std::string toString(const Time& t);
FORMWORK_RT_EXPORT std::string toString(const Timestamp& ts);
/// Shortest round-trip text in the host's style.
FORMWORK_RT_EXPORT std::string doubleToString(double d);
FORMWORK_RT_EXPORT Date parseDate(std::string_view text); // yyyy-[m]m-[d]d
FORMWORK_RT_EXPORT Time parseTime(std::string_view text); // hh:mm:ss
FORMWORK_RT_EXPORT Timestamp
parseTimestamp(std::string_view text); // yyyy-mm-dd hh:mm:ss[.fffffffff]
FORMWORK_RT_EXPORT bool isValid(const Date& d);
FORMWORK_RT_EXPORT bool isValid(const Time& t);

} // namespace formwork::rt
