// SPDX-License-Identifier: MIT
// Scrollbar: values kept consistent as the host keeps them, and user steps reported with the
// host's adjustment types (the block step using the block increment, not the thumb size).
#include "host/Scrollbar.h"

#include "host/AdjustmentEvent.h"
#include "host/AdjustmentListener.h"
#include "host/Frame.h"
#include "host/KeyEvent.h"
#include "host/Robot.h"
#include "rt/Exception.h"
#include "support/GuiTest.h"

#include <climits>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace formwork;

using host::AdjustmentEvent;
using host::Scrollbar;

TEST(ScrollbarTest, SetValuesKeepsThemConsistent) {
    struct Case {
        int value, visible, min, max;
        int expValue, expVisible, expMin, expMax;
    };
    const Case cases[] = {
        {5, 10, 0, 100, 5, 10, 0, 100},
        {95, 10, 0, 100, 90, 10, 0, 100},                // value at most max - visible
        {-5, 10, 0, 100, 0, 10, 0, 100},                 // value at least min
        {0, 0, 0, 100, 0, 1, 0, 100},                    // visible at least 1
        {0, 500, 0, 100, 0, 100, 0, 100},                // visible at most the range
        {3, 1, 10, 10, 10, 1, 10, 11},                   // max above min
        {0, 10, INT_MIN, INT_MAX, -11, 10, INT_MIN, -1}, // the range fits an int
    };
    for (const Case& c : cases) {
        Scrollbar s(Scrollbar::HORIZONTAL);
        s.setValues(c.value, c.visible, c.min, c.max);
        EXPECT_EQ(s.getValue(), c.expValue) << c.value << "/" << c.visible;
        EXPECT_EQ(s.getVisibleAmount(), c.expVisible);
        EXPECT_EQ(s.getMinimum(), c.expMin);
        EXPECT_EQ(s.getMaximum(), c.expMax);
    }
    Scrollbar s;
    s.setMaximum(-5); // the minimum moves below it
    EXPECT_EQ(s.getMinimum(), -6);
    EXPECT_THROW(Scrollbar(7), rt::IllegalArgumentException);
}

TEST(ScrollbarTest, UserStepsReportTheirType) {
    struct Recorder : host::AdjustmentListener {
        std::vector<std::pair<int, int>> events; // type, value
        void adjustmentValueChanged(AdjustmentEvent& e) override {
            events.emplace_back(e.getAdjustmentType(), e.getValue());
        }
    } recorder;
    host::Frame frame("scroll");
    frame.setLayout(static_cast<host::LayoutManager*>(nullptr));
    frame.setSize(100, 250);
    Scrollbar bar(Scrollbar::VERTICAL, 50, 20, 0, 200);
    bar.setUnitIncrement(3);
    bar.setBlockIncrement(7);
    bar.addAdjustmentListener(&recorder);
    frame.add(&bar);
    bar.setBounds(10, 10, 16, 200);
    ASSERT_TRUE(guitest::showAndWait(frame));
    host::Robot robot;
    robot.keyType(bar, host::KeyEvent::VK_DOWN);
    robot.keyType(bar, host::KeyEvent::VK_UP);
    robot.keyType(bar, host::KeyEvent::VK_PAGE_DOWN);
    robot.keyType(bar, host::KeyEvent::VK_PAGE_UP);
    bar.setValue(10); // the program: no event
    robot.keyType(bar, host::KeyEvent::VK_END);
    const std::vector<std::pair<int, int>> expected = {{AdjustmentEvent::UNIT_INCREMENT, 53},
                                                       {AdjustmentEvent::UNIT_DECREMENT, 50},
                                                       {AdjustmentEvent::BLOCK_INCREMENT, 57},
                                                       {AdjustmentEvent::BLOCK_DECREMENT, 50},
                                                       {AdjustmentEvent::TRACK, 180}};
    EXPECT_EQ(recorder.events, expected);
    EXPECT_EQ(bar.getValue(), 180);
    bar.removeAdjustmentListener(&recorder);
    frame.remove(&bar);
    frame.dispose();
}
