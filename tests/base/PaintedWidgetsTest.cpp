// SPDX-License-Identifier: MIT
// The self-drawn base widgets by their pixels: the 3-D label's bevel, text colour and relief,
// the bordered panel's frame, paddings and caption, the tool-bar panel's defaults, and the
// progress bar's fill, including values set from another thread.
#include "base/Bevel.h"
#include "base/BorderedPanel.h"
#include "base/Label3D.h"
#include "base/ProgressBar.h"
#include "base/ToolBarPanel.h"
#include "host/Canvas.h"
#include "host/FlowLayout.h"
#include "host/Frame.h"
#include "rt/Exception.h"
#include "support/GuiTest.h"

#include <gtest/gtest.h>
#include <thread>

using namespace formwork;

using base::Bevel;
using host::Color;

namespace {

// Gives each test its own frame with no layout manager, so widgets stay at the bounds the tests
// set and pixel positions can be worked out from them. The light gray background is the colour
// expected where a panel's padding shows.
class Painted : public ::testing::Test {
protected:
    void SetUp() override {
        frame.setLayout(static_cast<host::LayoutManager*>(nullptr));
        frame.setSize(320, 240);
        frame.setBackground(Color::lightGray);
    }
    void TearDown() override { frame.dispose(); }
    void show() { ASSERT_TRUE(guitest::showAndWait(frame)); }

    host::Frame frame{"painted"};
};

// Whether any pixel of the rectangle has the colour.
bool anyPixel(const host::Image& img, int x0, int y0, int x1, int y1, Color c) {
    // The right and bottom limits are excluded: x1 = 80 looks at columns up to 79.
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (guitest::colorAt(img, x, y) == c) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

TEST_F(Painted, Label3DBevelTextColourAndRelief) {
    base::Label3D label("Working", base::Label3D::LEFT);
    label.setBounds(10, 10, 150, 24);
    frame.add(&label);
    show();
    // A lowered bevel: shadow on top and left, highlight on the bottom and right.
    EXPECT_EQ(guitest::pixelAt(label, 5, 0), Bevel::SHADOW);
    EXPECT_EQ(guitest::pixelAt(label, 0, 5), Bevel::SHADOW);
    // The label is 150 by 24, so row 23 and column 149 are its last ones.
    EXPECT_EQ(guitest::pixelAt(label, 5, 23), Bevel::HIGHLIGHT);
    EXPECT_EQ(guitest::pixelAt(label, 149, 5), Bevel::HIGHLIGHT);

    label.setTextColor(Color::red);
    auto img = guitest::grab(label);
    ASSERT_TRUE(img);
    // The rectangle starts at 1 and stops before row 23, which keeps the bevel out. A highlight
    // pixel found inside it must belong to the text.
    EXPECT_TRUE(anyPixel(*img, 1, 1, 80, 23, Color::red));
    EXPECT_TRUE(anyPixel(*img, 1, 1, 80, 23, Bevel::HIGHLIGHT)); // the engraved copy
    EXPECT_FALSE(anyPixel(*img, 90, 1, 148, 23, Color::red));    // left-aligned

    label.setAlignment(base::Label3D::RIGHT);
    label.setTextStyle(base::Label3D::TEXT_PLAIN);
    // A grabbed image does not follow later changes, so a new one is needed after the setters.
    img = guitest::grab(label);
    EXPECT_FALSE(anyPixel(*img, 1, 1, 60, 23, Color::red));
    EXPECT_TRUE(anyPixel(*img, 90, 1, 148, 23, Color::red));
    EXPECT_FALSE(anyPixel(*img, 2, 2, 147, 21, Bevel::HIGHLIGHT)); // plain: no relief

    label.setBevelStyle(Bevel::RAISED);
    EXPECT_EQ(guitest::pixelAt(label, 5, 0), Bevel::HIGHLIGHT);
    EXPECT_THROW(label.setAlignment(5), rt::IllegalArgumentException);
    EXPECT_THROW(label.setBevelStyle(9), rt::IllegalArgumentException);
    // The refused alignment and bevel style left the text colour alone.
    EXPECT_EQ(label.getTextColor(), Color::red);
    EXPECT_GT(label.getPreferredSize().width, 20);
}

// Checks the order of the layers from the outside in: outer padding, bevel, inner padding, child.
TEST_F(Painted, BorderedPanelFramesItsChildrenInsideThePaddings) {
    base::BorderedPanel panel;
    panel.setLayout(static_cast<host::LayoutManager*>(nullptr));
    panel.setBounds(10, 10, 200, 100);
    panel.setOuterPaddings(host::Insets(3, 3, 3, 3));
    panel.setInnerPaddings(host::Insets(2, 4, 2, 4));
    host::Canvas child;
    child.setBackground(Color::blue);
    panel.add(&child);
    frame.add(&panel);
    show();
    const host::Insets in = panel.getInsets();
    // Top and bottom are 3 + 1 + 2 = 6, left and right 3 + 1 + 4 = 8, where the 1 is the bevel.
    EXPECT_EQ(in, host::Insets(6, 8, 6, 8)); // outer + bevel + inner
    // Fills exactly the area inside the insets, here 184 by 88.
    child.setBounds(in.left, in.top, 200 - in.left - in.right, 100 - in.top - in.bottom);
    auto img = guitest::grab(panel);
    ASSERT_TRUE(img);
    EXPECT_EQ(guitest::colorAt(*img, 1, 1), Color::lightGray); // the outer padding
    // The outer padding takes rows 0 to 2, so the bevel's top is row 3 and its bottom is row 100 -
    // 3 - 1 = 96.
    EXPECT_EQ(guitest::colorAt(*img, 50, 3), Bevel::SHADOW);   // the lowered bevel's top
    EXPECT_EQ(guitest::colorAt(*img, 50, 96), Bevel::HIGHLIGHT);
    // Column 3 is the bevel and columns 4 to 7 are the inner padding; the child starts at column
    // 8.
    EXPECT_EQ(guitest::colorAt(*img, 5, 50), Color::lightGray); // the inner padding
    EXPECT_EQ(guitest::colorAt(*img, 50, 50), Color::blue);

    panel.setBevelStyle(Bevel::LINE);
    EXPECT_EQ(guitest::pixelAt(panel, 50, 3), Bevel::LINE_COLOR);
    panel.setLabel("Total");
    EXPECT_GT(panel.getInsets().top, in.top); // the caption takes room on the top edge
    EXPECT_THROW(panel.setInnerPaddings(host::Insets(-1, 0, 0, 0)), rt::IllegalArgumentException);
    // The refused negative padding left the earlier values in place.
    EXPECT_EQ(panel.getInnerPaddings(), host::Insets(2, 4, 2, 4));
}

TEST_F(Painted, ToolBarPanelIsARaisedLeftFlow) {
    base::ToolBarPanel bar;
    EXPECT_EQ(bar.getBevelStyle(), Bevel::RAISED);
    // The cast gives null for any other layout, so the pointer is checked before its alignment is
    // read.
    auto* flow = dynamic_cast<host::FlowLayout*>(bar.getLayout());
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->getAlignment(), host::FlowLayout::LEFT);
    bar.setBounds(0, 0, 300, 30);
    frame.add(&bar);
    show();
    EXPECT_EQ(guitest::pixelAt(bar, 10, 0), Bevel::HIGHLIGHT);
    EXPECT_EQ(guitest::pixelAt(bar, 10, 29), Bevel::SHADOW);
}

TEST_F(Painted, ProgressBarFillFollowsTheValueFromAnyThread) {
    base::ProgressBar bar;
    bar.setBounds(10, 10, 102, 20); // a one-pixel bevel leaves 100 pixels inside
    frame.add(&bar);
    show();
    const Color fill = base::ProgressBar::DEFAULT_BAR_COLOR;
    // At the starting value even the first column inside the bevel is unfilled.
    EXPECT_NE(guitest::pixelAt(bar, 1, 10), fill);
    std::thread worker([&] { bar.setValue(50); });
    worker.join();
    // After join the value is set, but painting may come later, so the pixel is polled. Half of
    // 100 columns fills columns 1 to 50 and leaves 51 empty.
    ASSERT_TRUE(guitest::waitUntil([&] { return guitest::pixelAt(bar, 50, 10) == fill; }));
    EXPECT_NE(guitest::pixelAt(bar, 51, 10), fill);
    // A value above the maximum is cut down to it, and the fill then reaches column 100, the last
    // one inside the bevel.
    bar.setValue(150);
    EXPECT_EQ(bar.getValue(), 100);
    EXPECT_EQ(guitest::pixelAt(bar, 100, 10), fill);
    bar.setMinimum(200); // the maximum and the value follow
    EXPECT_EQ(bar.getMaximum(), 200);
    EXPECT_EQ(bar.getValue(), 200);
    // Minimum and maximum are now equal; an empty range counts as 0 percent and does not divide by
    // zero.
    EXPECT_DOUBLE_EQ(bar.getPercentComplete(), 0.0);
    // A minimum above the maximum is refused at construction, unlike setMinimum, which moves the
    // maximum along.
    EXPECT_THROW(base::ProgressBar(5, 1), rt::IllegalArgumentException);
}
