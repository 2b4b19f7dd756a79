// SPDX-License-Identifier: MIT
// Value: text forms of every kind, parsing back, and the failures of bad text.
#include "rt/Value.h"

#include "rt/Exception.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace formwork;

using rt::Value;
using Kind = rt::Value::Kind;

TEST(Value, TextFormsAndRoundTrips) {
    struct Case {
        Value value;
        Kind kind;
        const char* text;
    };
    const Case cases[] = {
        {Value(), Kind::Null, ""},
        {Value(true), Kind::Bool, "true"},
        {Value(false), Kind::Bool, "false"},
        {Value(std::int32_t{-2147483647 - 1}), Kind::Int32, "-2147483648"},
        {Value(std::int64_t{9007199254740993}), Kind::Int64, "9007199254740993"},
        {Value(1.0), Kind::Double, "1.0"},
        {Value(-0.0), Kind::Double, "-0.0"},
        {Value(0.1), Kind::Double, "0.1"},
        {Value(123.456), Kind::Double, "123.456"},
        {Value(1e7), Kind::Double, "1.0E7"},
        {Value(1.5e-4), Kind::Double, "1.5E-4"},
        {Value(0.001), Kind::Double, "0.001"},
        {Value(1234567.0), Kind::Double, "1234567.0"},
        {Value(std::numeric_limits<double>::infinity()), Kind::Double, "Infinity"},
        {Value(5e-324), Kind::Double, "5.0E-324"},
        {Value::decimal("12.50"), Kind::Decimal, "12.50"},
        {Value::decimal("-0.000"), Kind::Decimal, "-0.000"},
        {Value("h\xC3\xA9llo \xE6\x97\xA5\xE6\x9C\xAC"), Kind::String,
         "h\xC3\xA9llo \xE6\x97\xA5\xE6\x9C\xAC"},
        {Value(rt::Bytes{0x00, 0xAB, 0xFF}), Kind::Bytes, "00abff"},
        {Value(rt::Date{2024, 2, 29}), Kind::Date, "2024-02-29"},
        {Value(rt::Date{999, 1, 5}), Kind::Date, "0999-01-05"},
        {Value(rt::Time{7, 5, 9}), Kind::Time, "07:05:09"},
        {Value(rt::Timestamp{{2001, 12, 31}, {23, 59, 58}, 0}), Kind::Timestamp,
         "2001-12-31 23:59:58.0"},
        {Value(rt::Timestamp{{2001, 1, 2}, {3, 4, 5}, 120000000}), Kind::Timestamp,
         "2001-01-02 03:04:05.12"},
        {Value(rt::Timestamp{{2001, 1, 2}, {3, 4, 5}, 1}), Kind::Timestamp,
         "2001-01-02 03:04:05.000000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.kind(), c.kind);
        EXPECT_EQ(c.value.toString(), c.text);
        if (c.kind != Kind::Null) {
            EXPECT_EQ(Value::parse(c.kind, c.text), c.value);
        }
    }
    EXPECT_TRUE(Value::parse(Kind::Null, "anything").isNull());
}

TEST(Value, DoublesRoundTripThroughShortestText) {
    for (double d : {0.1 + 0.2, 1.0 / 3, 2.0 / 3 * 1e300, 6.02214076e23, -9.999999e-5, 1e-3 * 7})
        EXPECT_EQ(Value::parse(Kind::Double, Value(d).toString()).asDouble(), d) << d;
    EXPECT_TRUE(std::isnan(Value::parse(Kind::Double, "NaN").asDouble()));
    EXPECT_EQ(Value::parse(Kind::Double, " 2.5e1d ").asDouble(), 25.0);
    EXPECT_EQ(Value::parse(Kind::Double, "1e999").asDouble(),
              std::numeric_limits<double>::infinity());
    EXPECT_EQ(Value::parse(Kind::Double, "-1e-999").asDouble(), 0.0);
}

TEST(Value, BadTextFailsWithTheHostsMessages) {
    struct Case {
        Kind kind;
        const char* text;
        bool numberFormat; // else IllegalArgumentException
        const char* message;
    };
    const Case cases[] = {
        {Kind::Int32, "", true, "For input string: \"\""},
        {Kind::Int32, " 1", true, "For input string: \" 1\""},
        {Kind::Int32, "2147483648", true, "For input string: \"2147483648\""},
        {Kind::Int32, "+-1", true, "For input string: \"+-1\""},
        {Kind::Int32, "-", true, "For input string: \"-\""},
        {Kind::Int64, "9223372036854775808", true, "For input string: \"9223372036854775808\""},
        {Kind::Int64, "12a", true, "For input string: \"12a\""},
        {Kind::Double, "  ", true, "empty String"},
        {Kind::Double, "1e", true, "For input string: \"1e\""},
        {Kind::Double, "1,5", true, "For input string: \"1,5\""},
        {Kind::Double, "inf", true, "For input string: \"inf\""},
        {Kind::Decimal, "12.5.0", true, "For input string: \"12.5.0\""},
        {Kind::Decimal, " 1", true, "For input string: \" 1\""},
        {Kind::Bool, "yes", false, "Not a boolean: \"yes\""},
        {Kind::Bytes, "abc", false, "Not hexadecimal bytes: \"abc\""},
        {Kind::Bytes, "zz", false, "Not hexadecimal bytes: \"zz\""},
        {Kind::Date, "2023-02-29", false, "Date format must be yyyy-mm-dd"},
        {Kind::Date, "23-01-01", false, "Date format must be yyyy-mm-dd"},
        {Kind::Date, "2023-13-01", false, "Date format must be yyyy-mm-dd"},
        {Kind::Time, "24:00:00", false, "Time format must be hh:mm:ss"},
        {Kind::Time, "12:00", false, "Time format must be hh:mm:ss"},
        {Kind::Timestamp, "2001-01-01 10:00:00.1234567890", false,
         "Timestamp format must be yyyy-mm-dd hh:mm:ss[.fffffffff]"},
        {Kind::Timestamp, "2001-01-01", false,
         "Timestamp format must be yyyy-mm-dd hh:mm:ss[.fffffffff]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Value::parse(c.kind, c.text);
            ADD_FAILURE() << "no exception";
        } catch (const rt::NumberFormatException& e) {
            EXPECT_TRUE(c.numberFormat);
            EXPECT_EQ(e.getMessage(), c.message);
        } catch (const rt::IllegalArgumentException& e) {
            EXPECT_FALSE(c.numberFormat);
            EXPECT_EQ(e.getMessage(), c.message);
        }
    }
}

TEST(Value, LenientTextForms) {
    EXPECT_EQ(Value::parse(Kind::Bool, "TRUE"), Value(true));
    EXPECT_EQ(Value::parse(Kind::Int32, "+42"), Value(42));
    EXPECT_EQ(Value::parse(Kind::Date, "2024-3-7"), Value(rt::Date{2024, 3, 7}));
    // The host's calendar is Julian up to 1582, where 1500 was a leap year.
    EXPECT_EQ(Value::parse(Kind::Date, "1500-02-29"), Value(rt::Date{1500, 2, 29}));
    EXPECT_EQ(Value::parse(Kind::Timestamp, " 2001-01-02 03:04:05 ").asTimestamp().nanos, 0);
    EXPECT_EQ(Value::parse(Kind::Timestamp, "2001-01-02 03:04:05.5").asTimestamp().nanos,
              500000000);
}

TEST(Value, TypedAccessAndEquality) {
    EXPECT_EQ(Value(7).asInt64(), 7);
    EXPECT_EQ(Value(std::int64_t{7}).asDouble(), 7.0);
    EXPECT_NE(Value(1), Value(std::int64_t{1})); // exact kinds
    EXPECT_EQ(Value(), Value(nullptr));
    EXPECT_LT(Value(rt::Date{2000, 1, 1}), Value(rt::Date{2000, 1, 2}));
    try {
        Value("x").asInt32();
        FAIL();
    } catch (const rt::ClassCastException& e) {
        EXPECT_EQ(e.getMessage(), "Value of kind String is not Int32");
    }
    EXPECT_THROW(Value().asString(), rt::ClassCastException);
    Value moved = Value("abc");
    Value target = std::move(moved);
    EXPECT_EQ(target.asString(), "abc");
}
