// SPDX-License-Identifier: MIT
// Spacer: a light-gray square with its bottom and right edges in the foreground colour.
#include "db/awt/awt/Spacer.h"

#include "host/Frame.h"
#include "support/GuiTest.h"

#include <gtest/gtest.h>

using namespace formwork;

using host::Color;

// The spacer is 20 by 20, so its last row and column are at 19.
TEST(Spacer, LightGrayWithBottomAndRightEdgeLines) {
    host::Frame frame("spacer");
    db::awt::awt::Spacer spacer;
    frame.setLayout(nullptr);
    frame.add(&spacer);
    spacer.setBounds(5, 5, 20, 20);
    spacer.setForeground(Color::blue);
    frame.setSize(60, 60);
    ASSERT_TRUE(guitest::showAndWait(frame));
    auto image = guitest::grab(spacer);
    ASSERT_TRUE(image);
    EXPECT_EQ(guitest::colorAt(*image, 0, 0), Color::lightGray);
    EXPECT_EQ(guitest::colorAt(*image, 10, 10), Color::lightGray);
    // The last pixel of the fill: one step further right or down is an edge line, which shows that
    // the lines are one pixel thick.
    EXPECT_EQ(guitest::colorAt(*image, 18, 18), Color::lightGray);
    // With (19, 0) below, this shows that both lines run the full length of their side, and (19,
    // 19) that they meet in the corner.
    EXPECT_EQ(guitest::colorAt(*image, 0, 19), Color::blue);
    EXPECT_EQ(guitest::colorAt(*image, 10, 19), Color::blue);
    EXPECT_EQ(guitest::colorAt(*image, 19, 0), Color::blue);
    EXPECT_EQ(guitest::colorAt(*image, 19, 19), Color::blue);
    frame.dispose();
}
