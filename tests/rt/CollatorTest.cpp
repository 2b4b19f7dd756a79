// SPDX-License-Identifier: MIT
// Collator: the system's collation of a locale where it is installed, code point order where not.
#include "rt/Collator.h"

#include <gtest/gtest.h>
#include <string>

using namespace formwork;

namespace {

int sign(int v) {
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

} // namespace

TEST(Collator, OrdersTextsAndFallsBackToCodePointsWithoutTheSystemLocale) {
    struct Case {
        const char* a;
        const char* b;
        int codePoints; // the order by code point
    } cases[] = {
        {"abc", "abd", -1}, {"abc", "abc", 0}, {"b", "ab", 1}, {"", "a", -1},
        {"é", "f", 1},      {"日本", "日", 1}, {"Z", "a", -1},
    };
    for (const char* name : {"xx", "fr", "de"}) {
        SCOPED_TRACE(name);
        const rt::Collator collator = rt::Collator::getInstance(rt::Locale(name, "FR"));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.a) + " / " + c.b);
            const int ab = sign(collator.compare(c.a, c.b));
            EXPECT_EQ(ab, -sign(collator.compare(c.b, c.a))) << "antisymmetric";
            EXPECT_EQ(ab == 0, std::string(c.a) == c.b);
            if (!collator.isNative()) {
                EXPECT_EQ(ab, c.codePoints);
            }
        }
        // An alphabet's order where the system has the locale: é sorts with e, before f.
        if (collator.isNative()) {
            EXPECT_LT(collator.compare("é", "f"), 0);
        }
    }
    EXPECT_FALSE(rt::Collator::getInstance(rt::Locale("xx", "QQ")).isNative())
        << "no system locale of that name";
}
