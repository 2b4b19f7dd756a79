// SPDX-License-Identifier: MIT
// JProgressBar: the range model, and the filled part of the bar on screen at 0, 50 and 100 %
// (horizontal and vertical), with the percentage changing colour where the bar ends.
#include "host/light/JProgressBar.h"

#include "host/Frame.h"
#include "rt/Exception.h"
#include "support/GuiTest.h"

#include <gtest/gtest.h>

using namespace formwork;

using host::Color;
using host::light::JProgressBar;

namespace {

// Each test gets a fresh frame without a layout manager and a bar already inside it. The painting
// tests choose the bar's bounds, show the frame, and compare single pixels of a grabbed image with
// the bar's own foreground and background. Sizes are chosen so that the border takes one pixel per
// side and the inside divides evenly, which lets a percentage be turned into an exact column or
// row. The range model test works on a separate bar and never shows the frame.
class JProgressBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame.setLayout(static_cast<host::LayoutManager*>(nullptr));
        frame.setSize(200, 200);
        frame.add(&bar);
    }
    void TearDown() override { frame.dispose(); }

    // Members are destroyed in reverse order, so the bar goes before the frame that was given its
    // address. TearDown disposes the frame before either.
    host::Frame frame{"progress"};
    JProgressBar bar;
};

} // namespace

TEST_F(JProgressBarTest, RangeModelKeepsValueInside) {
    JProgressBar b(10, 20);
    EXPECT_EQ(b.getValue(), 10);
    b.setValue(25);
    EXPECT_EQ(b.getValue(), 20);
    // 30 lies above the old maximum of 20, so the range becomes 30 to 30 and the value has nowhere
    // else to be.
    b.setMinimum(30); // the maximum and the value follow up
    EXPECT_EQ(b.getMaximum(), 30);
    EXPECT_EQ(b.getValue(), 30);
    b.setMaximum(5); // the minimum and the value follow down
    EXPECT_EQ(b.getMinimum(), 5);
    EXPECT_EQ(b.getValue(), 5);
    // The range is now 5 to 5. Its length is zero, and the result must be 0 and not a division by
    // zero.
    EXPECT_DOUBLE_EQ(b.getPercentComplete(), 0.0);
    EXPECT_THROW(JProgressBar(3, 0, 10), rt::IllegalArgumentException);
    // The constructor refuses a minimum above the maximum, while the setters above move the other
    // end along.
    EXPECT_THROW(JProgressBar(host::light::SwingConstants::HORIZONTAL, 9, 1),
                 rt::IllegalArgumentException);
}

TEST_F(JProgressBarTest, FillFollowsTheValue) {
    // A one-pixel line border leaves a 100 x 18 inside.
    bar.setBounds(10, 10, 102, 20);
    ASSERT_TRUE(guitest::showAndWait(frame));
    const Color bar_ = bar.getForeground();
    const Color empty = bar.getBackground();
    // If the two colours were equal, the pixel checks below could not tell filled from empty.
    ASSERT_NE(bar_, empty);

    struct Case {
        int value;
        int lastFilled; // x of the last filled column inside, 0 for none
    };
    // With 100 columns inside, each percent is one column, so 50 fills columns 1 to 50. Going from
    // 100 to 25 last also checks that the bar shrinks again.
    for (const Case c : {Case{0, 0}, Case{50, 50}, Case{100, 100}, Case{25, 25}}) {
        SCOPED_TRACE(c.value);
        bar.setValue(c.value);
        auto img = guitest::grab(bar);
        ASSERT_TRUE(img);
        if (c.lastFilled > 0) {
            EXPECT_EQ(guitest::colorAt(*img, 1, 10), bar_);
            EXPECT_EQ(guitest::colorAt(*img, c.lastFilled, 10), bar_);
        } else {
            EXPECT_EQ(guitest::colorAt(*img, 1, 10), empty);
        }
        // A full bar has no empty column left: lastFilled + 1 would be 101, which is the border.
        if (c.lastFilled < 100) {
            EXPECT_EQ(guitest::colorAt(*img, c.lastFilled + 1, 10), empty);
            EXPECT_EQ(guitest::colorAt(*img, 100, 10), empty);
        }
        EXPECT_EQ(guitest::colorAt(*img, 0, 10), Color::gray) << "border";
    }
}

TEST_F(JProgressBarTest, VerticalBarFillsFromTheBottom) {
    bar.setOrientation(JProgressBar::VERTICAL);
    bar.setBounds(10, 10, 20, 102);
    bar.setValue(50);
    ASSERT_TRUE(guitest::showAndWait(frame));
    auto img = guitest::grab(bar);
    ASSERT_TRUE(img);
    // The inside covers rows 1 to 100. At 50 % the lower half, rows 51 to 100, is filled, and row
    // 50 is the first empty one above it.
    EXPECT_EQ(guitest::colorAt(*img, 10, 100), bar.getForeground());
    EXPECT_EQ(guitest::colorAt(*img, 10, 51), bar.getForeground());
    EXPECT_EQ(guitest::colorAt(*img, 10, 50), bar.getBackground());
}

TEST_F(JProgressBarTest, PaintedStringSwitchesColourAtTheEndOfTheBar) {
    // 122 less the two border columns leaves 120 inside, so 50 % ends at column 60.
    bar.setBounds(10, 10, 122, 30);
    bar.setStringPainted(true);
    bar.setValue(50);
    EXPECT_EQ(bar.getString(), "50%");
    ASSERT_TRUE(guitest::showAndWait(frame));
    auto img = guitest::grab(bar);
    ASSERT_TRUE(img);
    // The text is centred, so it straddles the end of the bar (x = 60).
    int lightOnBar = 0;
    int darkOffBar = 0;
    for (int y = 2; y < 28; ++y) {
        for (int x = 1; x <= 120; ++x) {
            const Color c = guitest::colorAt(*img, x, y);
            // A pixel on the filled side that lacks the bar's colour must belong to the text. The
            // same holds on the empty side for the background.
            if (x <= 60 && c != bar.getForeground()) {
                ++lightOnBar;
            }
            if (x > 60 && c != bar.getBackground()) {
                ++darkOffBar;
            }
        }
    }
    EXPECT_GT(lightOnBar, 5);
    EXPECT_GT(darkOffBar, 5);
    bar.setString(std::string("busy"));
    EXPECT_EQ(bar.getString(), "busy");
}

TEST_F(JProgressBarTest, IndeterminateBarAnimatesAndStops) {
    bar.setBounds(10, 10, 102, 20);
    ASSERT_TRUE(guitest::showAndWait(frame));
    bar.setIndeterminate(true);
    // The block moves: two grabs some steps apart differ.
    auto first = guitest::grab(bar);
    ASSERT_TRUE(first);
    // Polls until some column of row 10 differs from the first image, so the test depends on no
    // particular animation speed.
    const bool moved = guitest::waitUntil([&] {
        auto now = guitest::grab(bar);
        for (int x = 1; x <= 100; ++x) {
            if (now->getRGB(x, 10) != first->getRGB(x, 10)) {
                return true;
            }
        }
        return false;
    });
    EXPECT_TRUE(moved);
    bar.setIndeterminate(false);
    EXPECT_FALSE(bar.isIndeterminate());
}
