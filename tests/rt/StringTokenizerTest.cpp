// SPDX-License-Identifier: MIT
// StringTokenizer: tokens, returned delimiters and counting, on UTF-8 text.
#include "rt/StringTokenizer.h"

#include "rt/Exception.h"

#include <gtest/gtest.h>

using namespace formwork;

TEST(StringTokenizer, Tokens) {
    struct Case {
        const char* text;
        const char* delims;
        bool returnDelims;
        std::vector<std::string> tokens;
    };
    const std::string def(rt::StringTokenizer::DEFAULT_DELIMITERS);
    const Case cases[] = {
        {"  a b\tc\n", def.c_str(), false, {"a", "b", "c"}},
        {"", def.c_str(), false, {}},
        {"   ", def.c_str(), false, {}},
        {"a,,b,", ",", false, {"a", "b"}},
        {"a,,b,", ",", true, {"a", ",", ",", "b", ","}},
        {"Y*-MM-DD", "-", true, {"Y*", "-", "MM", "-", "DD"}},
        {"caf\xC3\xA9\xE3\x83\xBBt\xC3\xA9", "\xE3\x83\xBB", false, {"caf\xC3\xA9", "t\xC3\xA9"}},
        {"\xC3\xA9x\xC3\xA9", "\xC3\xA9", true, {"\xC3\xA9", "x", "\xC3\xA9"}},
        {"no delimiters", "", false, {"no delimiters"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        rt::StringTokenizer t(c.text, c.delims, c.returnDelims);
        EXPECT_EQ(t.countTokens(), static_cast<int>(c.tokens.size()));
        std::vector<std::string> got;
        while (t.hasMoreTokens())
            got.push_back(t.nextToken());
        EXPECT_EQ(got, c.tokens);
        EXPECT_EQ(t.countTokens(), 0);
        EXPECT_THROW(t.nextToken(), rt::NoSuchElementException);
    }
}

TEST(StringTokenizer, ChangingDelimitersMidway) {
    rt::StringTokenizer t("key=a b;c");
    EXPECT_EQ(t.nextToken("="), "key");
    EXPECT_EQ(t.nextToken(";"), "=a b");
    EXPECT_EQ(t.nextToken(), "c");
}
