// SPDX-License-Identifier: MIT
// Color: the host's brighter/darker rule, packing, range errors and the fixed system colours.
#include "host/Color.h"

#include "host/SystemColor.h"
#include "rt/Exception.h"

#include <gtest/gtest.h>
#include <vector>

using namespace formwork;

using host::Color;
using host::SystemColor;

TEST(Color, BrighterAndDarkerFollowTheHostRule) {
    struct Case {
        Color in, brighter, darker;
    };
    // Each row fits a factor of 0.7 with the fraction dropped: darker turns 100 into 70, brighter
    // turns it into 100 / 0.7 = 142. Results stop at 255, so 200 / 0.7 = 285 becomes 255. A zero
    // stays zero beside other parts, but pure black lifts to 3, 3, 3.
    const std::vector<Case> cases = {
        {Color(100, 100, 100), Color(142, 142, 142), Color(70, 70, 70)},
        {Color::black, Color(3, 3, 3), Color::black},
        {Color(1, 0, 200), Color(4, 0, 255), Color(0, 0, 140)}, // 1 lifts to 3 first
        {Color::lightGray, Color::white, Color(134, 134, 134)},
        {Color(10, 20, 30, 40), Color(14, 28, 42, 40), Color(7, 14, 21, 40)}, // alpha kept
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.in.brighter(), c.brighter) << c.in.toString();
        EXPECT_EQ(c.in.darker(), c.darker) << c.in.toString();
    }
}

TEST(Color, PackingAndRangeErrors) {
    Color c(0x12, 0x34, 0x56);
    // Three parts give an opaque colour, so the top byte is FF. The cast is needed because the
    // literal does not fit a signed int.
    EXPECT_EQ(c.getRGB(), int(0xFF123456));
    EXPECT_EQ(Color(0xAB123456, true).getAlpha(), 0xAB);
    // Without the flag the top byte, here 7F, is ignored and the colour is opaque.
    EXPECT_EQ(Color(0x7F123456).getAlpha(), 255);
    // Float parts are scaled by 255 and rounded: 0.5 gives 127.5, hence 128.
    EXPECT_EQ(Color(1.0f, 0.5f, 0.0f), Color(255, 128, 0));
    EXPECT_EQ(c.toString(), "Color[r=18,g=52,b=86]");
    EXPECT_TRUE(Color::red.equals(Color::RED));
    EXPECT_NE(Color::red, Color::pink);

    try {
        // The message lists just the parts out of range: 256 is too high, -1 too low, and green 0
        // is accepted.
        Color(256, 0, -1);
        FAIL() << "no exception";
    } catch (const rt::IllegalArgumentException& e) {
        EXPECT_EQ(e.getMessage(), "Color parameter outside of expected range: Red Blue");
    }
    EXPECT_THROW(Color(0.0f, 1.5f, 0.0f), rt::IllegalArgumentException);
}

// Constant-initialised, so usable from any static initialiser.
static_assert(Color::gray.getRed() == 128);
static_assert(SystemColor::control.getRGB() == int(0xFFC0C0C0));

TEST(SystemColor, ClassicFixedValues) {
    EXPECT_EQ(Color(SystemColor::control), Color(192, 192, 192));
    EXPECT_EQ(Color(SystemColor::controlShadow), Color(128, 128, 128));
    EXPECT_EQ(Color(SystemColor::controlDkShadow), Color::black);
    EXPECT_EQ(Color(SystemColor::controlHighlight), Color::white);
    EXPECT_EQ(Color(SystemColor::textHighlight), Color(0, 0, 128));
    EXPECT_EQ(Color(SystemColor::window), Color::white);
    EXPECT_EQ(Color(SystemColor::info), Color(224, 224, 0));
}
