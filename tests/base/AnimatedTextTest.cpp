// SPDX-License-Identifier: MIT
// The animated-text base: it steps on its own thread while it has a peer, moves its letters
// within the jitter, stays still while paused (a new text still shows), and stops with the peer.
#include "base/AnimatedText.h"

#include "host/Frame.h"
#include "rt/Exception.h"
#include "support/GuiTest.h"

#include <gtest/gtest.h>

using namespace formwork;

using base::AnimatedText;

TEST(AnimatedTextTest, StepsWhileShownAndFreezesWhilePaused) {
    host::Frame frame("nervous");
    frame.setLayout(static_cast<host::LayoutManager*>(nullptr));
    frame.setSize(300, 100);
    AnimatedText text("Hello");
    text.setDelay(5);
    text.setJitter(2);
    text.setBounds(10, 10, 200, 40);
    EXPECT_FALSE(text.isAnimating()); // nothing moves before there is something to see
    frame.add(&text);
    ASSERT_TRUE(guitest::showAndWait(frame));
    EXPECT_TRUE(text.isAnimating());

    const auto start = text.getStepCount();
    ASSERT_TRUE(guitest::waitUntil([&] { return text.getStepCount() >= start + 5; }));
    for (const auto& [dx, dy] : text.getOffsets()) {
        EXPECT_LE(std::abs(dx), 2);
        EXPECT_LE(std::abs(dy), 2);
    }
    EXPECT_EQ(text.getOffsets().size(), 5u);

    text.setPaused(true);
    text.setText("Paused");
    EXPECT_EQ(text.getText(), "Paused");
    const auto frozen = text.getStepCount();
    // Forty delays go by without a step.
    EXPECT_FALSE(guitest::waitUntil([&] { return text.getStepCount() > frozen + 1; }, 200));
    EXPECT_TRUE(text.isPaused());
    for (const auto& offset : text.getOffsets()) {
        EXPECT_EQ(offset, (std::pair<int, int>{0, 0}));
    }
    // The new text is on screen: some pixel differs from the background.
    auto img = guitest::grab(text);
    ASSERT_TRUE(img);
    bool drawn = false;
    for (int y = 0; y < 40 && !drawn; ++y) {
        for (int x = 0; x < 200 && !drawn; ++x) {
            drawn = guitest::colorAt(*img, x, y) == text.getForeground();
        }
    }
    EXPECT_TRUE(drawn);

    const auto beforeResume = text.getStepCount();
    text.setPaused(false);
    ASSERT_TRUE(guitest::waitUntil([&] { return text.getStepCount() > beforeResume + 2; }));

    frame.remove(&text);
    EXPECT_FALSE(text.isAnimating());
    frame.dispose();
}

TEST(AnimatedTextTest, SeededStepsReplayAndSettingsAreChecked) {
    AnimatedText a("abc");
    AnimatedText b("abc");
    a.setSeed(42);
    b.setSeed(42);
    for (int i = 0; i < 3; ++i) {
        a.step();
        b.step();
    }
    EXPECT_EQ(a.getOffsets(), b.getOffsets());
    EXPECT_EQ(a.getStepCount(), 3u);
    EXPECT_THROW(a.setDelay(0), rt::IllegalArgumentException);
    EXPECT_THROW(a.setJitter(-1), rt::IllegalArgumentException);
}
