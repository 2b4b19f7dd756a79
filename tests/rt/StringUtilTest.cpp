// SPDX-License-Identifier: MIT
// StringUtil: splitting, replacing and the host's strict integer parsing.
#include "rt/StringUtil.h"

#include "rt/Exception.h"

#include <gtest/gtest.h>

using namespace formwork;

TEST(StringUtil, SplitReplaceTrimCase) {
    EXPECT_EQ(rt::split("a,,b", ","), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(rt::split("", ","), (std::vector<std::string>{""}));
    EXPECT_EQ(rt::split("a::b::", "::"), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(rt::replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(rt::replace("x.y.z", ".", "::"), "x::y::z");
    EXPECT_EQ(rt::trim("\t a b \n"), "a b");
    EXPECT_EQ(rt::trim("  "), "");
    EXPECT_EQ(rt::toUpperAscii("ab\xC3\xA9z"), "AB\xC3\xA9Z");
    EXPECT_LT(rt::compareIgnoreCase("Apple", "banana"), 0);
    EXPECT_EQ(rt::compareIgnoreCase("SAVE", "save"), 0);
    EXPECT_GT(rt::compareIgnoreCase("abc", "AB"), 0);
    EXPECT_TRUE(rt::equalsIgnoreCase("Qbe", "QBE"));
}

TEST(StringUtil, IntegerParsing) {
    EXPECT_EQ(rt::parseInt("-2147483648"), INT32_MIN);
    EXPECT_EQ(rt::parseInt("2147483647"), INT32_MAX);
    EXPECT_EQ(rt::parseInt("ff", 16), 255);
    EXPECT_EQ(rt::parseLong("-9223372036854775808"), INT64_MIN);
    for (const char* bad : {"", "+", "1 ", "0x10", "-2147483649", "1.0"}) {
        try {
            rt::parseInt(bad);
            ADD_FAILURE() << bad;
        } catch (const rt::NumberFormatException& e) {
            EXPECT_EQ(e.getMessage(), std::string("For input string: \"") + bad + "\"");
        }
    }
}
