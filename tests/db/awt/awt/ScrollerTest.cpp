// SPDX-License-Identifier: MIT
// Scroller: the value rule, slider geometry (zero and negative tracks included), drawing, and
// mouse handling with auto-repeat on the shared timer, driven through real input events.
#include "db/awt/awt/Scroller.h"

#include "db/awt/genutil/Timer.h"
#include "host/AdjustmentEvent.h"
#include "host/Frame.h"
#include "host/Graphics.h"
#include "host/Image.h"
#include "host/Robot.h"
#include "rt/Exception.h"
#include "support/GuiTest.h"

#include <chrono>
#include <climits>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <numeric>
#include <thread>
#include <vector>

using namespace formwork;

using db::awt::awt::Scroller;
using host::AdjustmentEvent;
using host::Color;
using Clock = std::chrono::steady_clock;

namespace {

// Opens the geometry to the tests.
struct ProbeScroller : Scroller {
    using Scroller::computeSliderRect;
    using Scroller::computeValue;
    using Scroller::drawScroller;
    using Scroller::effThumbSize;
    using Scroller::Scroller;
    using Scroller::sliderRect;
    using Scroller::zeroPt;
};

// One adjustment event as the listener saw it. The time is taken on arrival from a steady clock,
// so the gap between two entries stays meaningful even if the system time is set in between.
struct Heard {
    int type;
    int value;
    Clock::time_point when;
};

// Collects events in arrival order. The lock lets events be delivered on one thread while a test
// reads the list on another, so tests go through of() and all() and don't touch the vector
// directly.
struct Recorder : host::AdjustmentListener {
    std::mutex mutex;
    std::vector<Heard> events;
    void adjustmentValueChanged(AdjustmentEvent& e) override {
        std::lock_guard lock(mutex);
        events.push_back({e.getAdjustmentType(), e.getValue(), Clock::now()});
    }
    // Returns a filtered copy in arrival order, which the caller can index while more events come
    // in. Two calls may give lists of different lengths, so take one copy when several entries
    // have to agree.
    std::vector<Heard> of(int type) {
        std::lock_guard lock(mutex);
        std::vector<Heard> out;
        for (const Heard& h : events)
            if (h.type == type)
                out.push_back(h);
        return out;
    }
    std::vector<Heard> all() {
        std::lock_guard lock(mutex);
        // The copy is built before the lock is released, because the return value is constructed
        // before the guard is destroyed.
        return events;
    }
};

// Whole milliseconds from a to b, cut toward zero; negative when b is the earlier time.
long long millisBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(b - a).count();
}

// The track colour the drawing test expects beside the slider, whose face is Color::lightGray.
// Telling the two apart at one pixel shows where the slider is.
const Color kTrack(220, 220, 220);

} // namespace

// ---- Value rule ----

TEST(Scroller, SetValuesKeepsVisibleAndValueWithinTheRule) {
    // Four arguments, then the four values they must turn into. Bounds are put in order first,
    // visible is then held to 1..maximum - minimum, and value to minimum..maximum - visible. The
    // last two rows sit at the int limits: INT_MAX minus INT_MIN does not fit an int, so the range
    // needs wider arithmetic, and equal bounds at INT_MAX cannot gain a position upward, so the
    // minimum drops by one instead.
    struct Case {
        int value, visible, minimum, maximum;
        int expValue, expVisible, expMin, expMax;
    } cases[] = {
        {3, 1, 7, 7, 7, 1, 7, 8},         // equal bounds: one position
        {95, 10, 0, 100, 90, 10, 0, 100}, // last page starts at maximum - visible
        {90, 10, 0, 100, 90, 10, 0, 100},
        {-5, 10, 0, 100, 0, 10, 0, 100},
        {50, 10, 100, 0, 50, 10, 0, 100},  // exchanged bounds
        {40, 500, 0, 100, 0, 100, 0, 100}, // visible beyond the range: whole range, value min
        {30, 0, 0, 100, 30, 1, 0, 100},    // at least one visible
        {30, -4, 0, 100, 30, 1, 0, 100},
        {99, 1, 0, 100, 99, 1, 0, 100},
        {-50, 10, -100, 0, -50, 10, -100, 0},
        {INT_MAX, 10, INT_MIN, INT_MAX, INT_MAX - 10, 10, INT_MIN, INT_MAX},
        {5, 1, INT_MAX, INT_MAX, INT_MAX - 1, 1, INT_MAX - 1, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "setValues(" << c.value << ", " << c.visible << ", "
                                        << c.minimum << ", " << c.maximum << ")");
        // The numbers go in through the constructor, which must apply the same rule as setValues.
        Scroller s(Scroller::VERTICAL, c.value, c.visible, c.minimum, c.maximum);
        EXPECT_EQ(s.getValue(), c.expValue);
        EXPECT_EQ(s.getVisibleAmount(), c.expVisible);
        EXPECT_EQ(s.getMinimum(), c.expMin);
        EXPECT_EQ(s.getMaximum(), c.expMax);
    }
}

// Each step starts from the state the previous one left, so the order of the calls matters. Any
// setter may have to move the other fields to keep value within minimum..maximum - visible.
TEST(Scroller, SettersKeepTheSameRuleAsSetValues) {
    Scroller s(Scroller::HORIZONTAL, 50, 10, 0, 100);
    s.setValue(1000);
    EXPECT_EQ(s.getValue(), 90);
    s.setValue(-3);
    EXPECT_EQ(s.getValue(), 0);
    s.setVisibleAmount(200); // the bound setValues uses
    EXPECT_EQ(s.getVisibleAmount(), 100);
    s.setVisibleAmount(0);
    EXPECT_EQ(s.getVisibleAmount(), 1);
    // With visible at 1 the highest value is 100 - 1 = 99, so 95 stands. Raising visible to 10
    // next lowers that limit to 90 and has to pull the value down with it.
    s.setValue(95);
    EXPECT_EQ(s.getValue(), 95);
    s.setVisibleAmount(10); // the value follows the new bound
    EXPECT_EQ(s.getValue(), 90);
    s.setMinimum(200); // above the maximum: the old maximum becomes the minimum
    EXPECT_EQ(s.getMinimum(), 100);
    EXPECT_EQ(s.getMaximum(), 200);
    // The range is now 100..200 and the value was 90, so it rises to the new minimum.
    EXPECT_EQ(s.getValue(), 100);
    s.setMaximum(50); // below the minimum: the old minimum becomes the maximum
    EXPECT_EQ(s.getMinimum(), 50);
    EXPECT_EQ(s.getMaximum(), 100);
    // Visible is still 10, so the range 50..100 allows at most 90 and the value comes down from
    // 100.
    EXPECT_EQ(s.getValue(), 90);
    s.setMaximum(100); // unchanged
    // Unlike setValues, which widens equal bounds to one position (7, 7 gives 7..8), this setter
    // leaves the range empty. Visible stays at 1, so maximum - visible would be 99, below the
    // minimum; the minimum has to win.
    s.setMinimum(100); // a zero range: the value stays at the minimum
    EXPECT_EQ(s.getMinimum(), 100);
    EXPECT_EQ(s.getMaximum(), 100);
    EXPECT_EQ(s.getValue(), 100);
    EXPECT_EQ(s.getVisibleAmount(), 1);
    s.setValue(7);
    EXPECT_EQ(s.getValue(), 100);

    s.setLineIncrement(3);
    s.setBlockIncrement(25);
    EXPECT_EQ(s.getUnitIncrement(), 3);
    EXPECT_EQ(s.getPageIncrement(), 25);
}

TEST(Scroller, ConstructionOrientationTextAndSizes) {
    try {
        Scroller bad(2);
        FAIL() << "orientation 2 accepted";
    } catch (const rt::IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "illegal Scroller orientation");
    }
    Scroller v;
    EXPECT_EQ(v.getOrientation(), Scroller::VERTICAL);
    EXPECT_EQ(v.getPageIncrement(), 10);
    EXPECT_EQ(v.getLineIncrement(), 1);
    EXPECT_EQ(v.getButtonHeight(), 17);
    EXPECT_EQ(v.getPreferredSize(), host::Dimension(17, 85));
    EXPECT_EQ(v.getMinimumSize(), host::Dimension(17, 85));
    v.setVisible(false);
    EXPECT_EQ(v.getPreferredSize(), host::Dimension(0, 0));

    Scroller h(Scroller::HORIZONTAL, 5, 10, 0, 100);
    EXPECT_EQ(h.getPreferredSize(), host::Dimension(85, 17));
    EXPECT_EQ(h.toString(), "varkin.brio.db.awt.Scroller: value=5 min=0 max=100 currPos=5 "
                            "thumbSize=10 orientation=HORIZONTAL");

    // Registered with the shared timer at 100 ms, idle until pressed; gone with the scroller.
    auto& timer = db::awt::genutil::Timer::getTimer();
    EXPECT_EQ(timer.getInterval(&h), 100);
    EXPECT_FALSE(timer.isActive(&h));
    auto temp = std::make_unique<Scroller>();
    // Converted to the observer type while the scroller is alive. After reset() the test uses the
    // pointer only as a key to ask the timer about, never to reach the object.
    rt::Observer* observer = temp.get();
    EXPECT_TRUE(timer.isRegistered(observer));
    temp.reset();
    EXPECT_FALSE(timer.isRegistered(observer));
}

// ---- Geometry ----

TEST(Scroller, SliderPositionAndLengthFollowTheValue) {
    // Expected start and extent are in pixels along the scroller's long side, with the outline
    // pixel included in the extent. Start is zeroPt plus the value's share of the travel, cut to a
    // whole pixel: for value 5 in 0..100 with 10 visible, 17 + 5 * 150 / 90 = 25. It counts from
    // the minimum, so -50 in -100..0 is an offset of 50 and gives 17 + 83 = 100.
    struct Case {
        int orientation, length, buttonHeight;
        int value, visible, minimum, maximum;
        int zeroPt, start, extent; // extent 0: no slider
    } cases[] = {
        // 200 long, 17 arrows: track 166, slider 16 (+1 outline), travel 150 for 90 values.
        {Scroller::HORIZONTAL, 200, 17, 0, 10, 0, 100, 17, 17, 17},
        {Scroller::HORIZONTAL, 200, 17, 45, 10, 0, 100, 17, 92, 17},
        {Scroller::HORIZONTAL, 200, 17, 90, 10, 0, 100, 17, 167, 17}, // ends at the track end
        {Scroller::HORIZONTAL, 200, 17, 95, 10, 0, 100, 17, 167, 17},
        {Scroller::VERTICAL, 200, 17, 5, 10, 0, 100, 17, 25, 17},
        {Scroller::HORIZONTAL, 200, 17, -50, 10, -100, 0, 17, 100, 17},
        // A tiny visible amount still gets 7 pixels (8 with the outline) and reaches the end.
        {Scroller::HORIZONTAL, 200, 17, 0, 1, 0, 100000, 17, 17, 8},
        {Scroller::HORIZONTAL, 200, 17, 99999, 1, 0, 100000, 17, 176, 8},
        // Visible spans the whole range: the slider fills the track.
        {Scroller::HORIZONTAL, 200, 17, 0, 100, 0, 100, 17, 17, 167},
        {Scroller::HORIZONTAL, 200, 17, 0, 500, 0, 100, 17, 17, 167},
        {Scroller::HORIZONTAL, 200, 17, 3, 1, 7, 7, 17, 17, 167},
        // Other arrow sizes.
        {Scroller::VERTICAL, 200, 30, 90, 10, 0, 100, 30, 156, 15},
        {Scroller::HORIZONTAL, 200, 0, 0, 10, 0, 100, 0, 0, 21},
        // Zero and negative tracks: no slider, nothing divided by zero.
        {Scroller::HORIZONTAL, 34, 17, 50, 10, 0, 100, 17, 17, 0}, // arrows fill it exactly
        {Scroller::HORIZONTAL, 30, 17, 50, 10, 0, 100, 15, 15, 0}, // arrows split the length
        {Scroller::VERTICAL, 1, 17, 50, 10, 0, 100, 0, 0, 0},
        {Scroller::HORIZONTAL, 35, 17, 0, 10, 0, 100, 17, 17, 2}, // a one-pixel track
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.orientation ? "V" : "H") << " length " << c.length << " ht "
                     << c.buttonHeight << " setValues(" << c.value << ", " << c.visible << ", "
                     << c.minimum << ", " << c.maximum << ")");
        ProbeScroller s(c.orientation);
        s.setButtonHeight(c.buttonHeight);
        if (c.orientation == Scroller::HORIZONTAL)
            s.setSize(c.length, 17);
        else
            s.setSize(17, c.length);
        s.setValues(c.value, c.visible, c.minimum, c.maximum);
        // Called directly after size, button height and values are set, because the rectangle
        // depends on all of them. No frame is involved.
        s.computeSliderRect();
        EXPECT_EQ(s.zeroPt, c.zeroPt);
        bool horizontal = c.orientation == Scroller::HORIZONTAL;
        // Picks the coordinates along and across the scroller, so the same checks serve both
        // orientations.
        int start = horizontal ? s.sliderRect.x : s.sliderRect.y;
        int extent = horizontal ? s.sliderRect.width : s.sliderRect.height;
        int across = horizontal ? s.sliderRect.height : s.sliderRect.width;
        EXPECT_EQ(extent, c.extent);
        // Without a slider the start has no meaning, so only emptiness is checked.
        if (c.extent == 0) {
            EXPECT_TRUE(s.sliderRect.isEmpty());
            continue;
        }
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(across, 17);
        EXPECT_GE(start, c.zeroPt);
        // The outline takes one pixel beyond the slider's length. At value 90 on a 200 long
        // scroller it starts at 167 and is 17 long, so its last pixel is 183 = 200 - 17, the first
        // one of the far arrow.
        EXPECT_LE(start + extent - 1, c.length - c.zeroPt); // at most onto the far arrow's edge
    }
}

// The way back from pixels to values, as a drag needs it: offset 0 must give the minimum and the
// full travel exactly maximum - visible, without rounding short of either end.
TEST(Scroller, SliderPositionsMapBackOntoTheWholeValueRange) {
    ProbeScroller s(Scroller::HORIZONTAL);
    s.setSize(200, 17);
    for (int visible : {10, 1}) {
        SCOPED_TRACE(visible);
        s.setValues(0, visible, 0, 100000);
        s.computeSliderRect();
        // The travel must use the slider's effective length. Ten visible out of 100000 would be
        // far less than a pixel, so the 7 pixel minimum applies and the travel is 200 - 34 - 7 =
        // 159. Using the proportional length instead would make the last values unreachable.
        int travel = 200 - 2 * s.zeroPt - int(s.effThumbSize);
        EXPECT_EQ(s.computeValue(0), 0);
        EXPECT_EQ(s.computeValue(travel), 100000 - visible);
        // Offsets outside the travel are held to the ends, since a pointer can be pulled further
        // than the slider can go.
        EXPECT_EQ(s.computeValue(travel + 40), 100000 - visible);
        EXPECT_EQ(s.computeValue(-5), 0);
    }
    // A zero range has no slider; any position gives the minimum.
    s.setValues(0, 10, 0, 100);
    // Done with setMinimum because setValues would widen equal bounds and leave no zero range to
    // look at.
    s.setMinimum(100);
    s.computeSliderRect();
    EXPECT_TRUE(s.sliderRect.isEmpty());
    EXPECT_EQ(s.computeValue(50), 100);
}

// ---- Drawing ----

TEST(Scroller, DrawingStaysInsideTheComponentWhateverItsTrack) {
    // Sizes at which the parts no longer fit: arrows that meet or share the length, a width below
    // that of the arrows, and a range with equal bounds.
    struct Case {
        int orientation, width, height;
        int value, visible, minimum, maximum;
    } cases[] = {
        {Scroller::HORIZONTAL, 30, 17, 50, 10, 0, 100}, // split arrows
        {Scroller::HORIZONTAL, 34, 17, 50, 10, 0, 100}, // no track
        {Scroller::HORIZONTAL, 35, 17, 0, 10, 0, 100},  // one-pixel track
        {Scroller::VERTICAL, 17, 20, 50, 10, 0, 100},
        {Scroller::VERTICAL, 5, 40, 0, 10, 0, 100}, // thinner than the arrow triangles
        {Scroller::HORIZONTAL, 3, 3, 0, 10, 0, 100},
        {Scroller::HORIZONTAL, 50, 17, 0, 10, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        ProbeScroller s(c.orientation);
        s.setSize(c.width, c.height);
        s.setValues(c.value, c.visible, c.minimum, c.maximum);
        // The image is larger than the biggest case in both directions and starts out white, so a
        // pixel painted beyond the component's size stays visible and is counted below.
        auto image = host::Image::create(80, 60, Color::white);
        auto g = image->getGraphics();
        s.computeSliderRect();
        s.drawScroller(*g);
        int outside = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x)
                if ((x >= c.width || y >= c.height) &&
                    guitest::colorAt(*image, x, y) != Color::white)
                    ++outside;
        EXPECT_EQ(outside, 0);
        EXPECT_EQ(guitest::colorAt(*image, 0, 0), Color::gray); // the frame is there
    }
}

namespace {

// Two scrollers in a shown frame, driven by the robot and reporting to one recorder. Members are
// destroyed in reverse order, so the scrollers go before the frame that holds them, but the
// recorder goes before the scrollers; TearDown therefore has to unhook it.
struct ScrollerOnScreen : ::testing::Test {
    host::Frame frame{"scroller"};
    Scroller vertical{Scroller::VERTICAL};
    Scroller horizontal{Scroller::HORIZONTAL};
    Recorder heard;
    host::Robot robot;

    void SetUp() override {
        // No layout manager, so the bounds set below stay as given and the pixel positions in the
        // tests hold.
        frame.setLayout(nullptr);
        frame.add(&vertical);
        frame.add(&horizontal);
        vertical.setBounds(10, 10, 17, 200);
        horizontal.setBounds(40, 10, 200, 17);
        frame.setSize(280, 260);
        // Registered before the assertion below: TearDown runs even when SetUp fails, and then
        // finds both listeners in place.
        vertical.addAdjustmentListener(&heard);
        horizontal.addAdjustmentListener(&heard);
        ASSERT_TRUE(guitest::showAndWait(frame));
        robot.advanceClock(10'000);
    }
    void TearDown() override {
        vertical.removeAdjustmentListener(&heard);
        horizontal.removeAdjustmentListener(&heard);
        frame.dispose();
    }
};

} // namespace

TEST_F(ScrollerOnScreen, DrawsArrowsTrackSliderAndFrame) {
    horizontal.setValues(0, 10, 0, 100);
    // At value 0 the slider covers x 17 to 33, so 25 is well inside it. Painting happens later
    // than setValues, hence the wait before the image is taken.
    ASSERT_TRUE(guitest::waitUntil(
        [&] { return guitest::pixelAt(horizontal, 25, 8) == Color::lightGray; }));
    auto image = guitest::grab(horizontal);
    ASSERT_TRUE(image);
    EXPECT_EQ(guitest::colorAt(*image, 100, 8), kTrack);          // track
    EXPECT_EQ(guitest::colorAt(*image, 25, 8), Color::lightGray); // slider face
    EXPECT_EQ(guitest::colorAt(*image, 18, 2), Color::white);     // its raised top edge
    EXPECT_EQ(guitest::colorAt(*image, 8, 8), Color::black);      // left arrow
    EXPECT_EQ(guitest::colorAt(*image, 192, 8), Color::black);    // right arrow
    EXPECT_EQ(guitest::colorAt(*image, 0, 0), Color::gray);       // frame
    EXPECT_EQ(guitest::colorAt(*image, 199, 16), Color::gray);

    // A value set from another thread shows through the notifier and the event thread.
    std::thread([&] { horizontal.setValue(90); }).join();
    ASSERT_TRUE(guitest::waitUntil(
        [&] { return guitest::pixelAt(horizontal, 175, 8) == Color::lightGray; }));
    image = guitest::grab(horizontal);
    EXPECT_EQ(guitest::colorAt(*image, 25, 8), kTrack);
    EXPECT_TRUE(heard.all().empty()); // setting the value sends no event
}

TEST_F(ScrollerOnScreen, PressHeldOnAnArrowRepeatsAfter450ThenEvery50Ms) {
    vertical.setValues(0, 10, 0, 1000);
    robot.mousePress(vertical, 8, 195); // down arrow
    auto steps = [&] { return heard.of(AdjustmentEvent::UNIT_INCREMENT); };
    // Read without waiting: the press must have been handled by the time mousePress returns.
    std::vector<Heard> all = heard.all();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0].type, Scroller::BEGIN_SCROLL);
    EXPECT_EQ(all[1].type, AdjustmentEvent::UNIT_INCREMENT);
    EXPECT_EQ(all[1].value, 1); // one step at once

    ASSERT_TRUE(guitest::waitUntil([&] { return steps().size() >= 10; }, 10'000));
    // One copy for the checks that follow, because the button is still held and the list keeps
    // growing.
    std::vector<Heard> s = steps();
    // The first entry comes from the press itself and the second from the first repeat, so their
    // distance is the initial delay. The lower bound allows 10 ms of clock slack, the upper one a
    // slow machine.
    long long first = millisBetween(s[0].when, s[1].when);
    EXPECT_GE(first, 440);
    EXPECT_LE(first, 450 + 1500);
    std::vector<long long> gaps;
    // Starts at 2 to leave the initial delay out of the mean. With at least ten steps there are at
    // least eight gaps, so the division below has a non-zero count.
    for (size_t i = 2; i < s.size(); ++i)
        gaps.push_back(millisBetween(s[i - 1].when, s[i].when));
    double mean = double(std::accumulate(gaps.begin(), gaps.end(), 0LL)) / double(gaps.size());
    EXPECT_GE(mean, 30);
    EXPECT_LE(mean, 200);
    // From 0 in steps of 1 the values must be 1, 2, 3 and so on; a lost or doubled step would
    // shift the rest. The limit of 990 is far enough away not to interfere.
    for (size_t i = 0; i < s.size(); ++i)
        EXPECT_EQ(s[i].value, int(i) + 1);

    robot.mouseRelease(vertical, 8, 195);
    all = heard.all();
    EXPECT_EQ(all.back().type, Scroller::END_SCROLL);
    EXPECT_FALSE(db::awt::genutil::Timer::getTimer().isActive(&vertical));
    size_t count = all.size();
    // A wait that is expected to time out: 300 ms is six repeat periods, enough for a repeat that
    // had not stopped to show.
    EXPECT_FALSE(guitest::waitUntil([&] { return heard.all().size() > count; }, 300));
}

TEST_F(ScrollerOnScreen, TrackPressPagesUntilTheSliderPassesThePointerThenDragResumes) {
    vertical.setValues(0, 10, 0, 100);
    robot.mousePress(vertical, 8, 150);
    auto pages = [&] { return heard.of(AdjustmentEvent::BLOCK_INCREMENT); };
    ASSERT_EQ(pages().size(), 1u);
    EXPECT_EQ(pages()[0].value, 10);
    auto& timer = db::awt::genutil::Timer::getTimer();
    // The slider's end reaches y 150 at value 80: paging pauses there.
    ASSERT_TRUE(guitest::waitUntil(
        [&] { return vertical.getValue() == 80 && !timer.isActive(&vertical); }, 10'000));
    std::vector<int> values;
    for (const Heard& h : pages())
        values.push_back(h.value);
    EXPECT_EQ(values, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80}));

    // Position 190 lies beyond the slider even at the highest value, 90, where it ends at 183, so
    // paging can go on to the limit.
    robot.mouseMove(vertical, 8, 190); // dragging further down resumes
    ASSERT_TRUE(guitest::waitUntil([&] { return vertical.getValue() == 90; }, 5000));
    robot.mouseRelease(vertical, 8, 190);
    EXPECT_EQ(heard.all().back().type, Scroller::END_SCROLL);
    EXPECT_FALSE(timer.isActive(&vertical));
}

TEST_F(ScrollerOnScreen, DraggingTheSliderTracksToBothEndsOfTheRange) {
    horizontal.setValues(0, 10, 0, 100);
    guitest::pumpEvents();
    // The pointer moves 174 pixels but the slider can travel only 150, so the drag has to stop at
    // 90. At least three events are expected: begin, one or more tracks, end.
    robot.mouseDrag(horizontal, 25, 8, 199, 8); // grab the slider, pull past the end
    std::vector<Heard> all = heard.all();
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(all.front().type, Scroller::BEGIN_SCROLL);
    EXPECT_EQ(all.back().type, Scroller::END_SCROLL);
    std::vector<Heard> tracks = heard.of(AdjustmentEvent::TRACK);
    ASSERT_FALSE(tracks.empty());
    EXPECT_EQ(tracks.back().value, 90);
    EXPECT_EQ(horizontal.getValue(), 90);
    // Waits until the slider is drawn at its new place, since the next drag grabs it at 175.
    ASSERT_TRUE(guitest::waitUntil(
        [&] { return guitest::pixelAt(horizontal, 175, 8) == Color::lightGray; }));

    robot.advanceClock(1000);
    robot.mouseDrag(horizontal, 175, 8, 0, 8);
    EXPECT_EQ(horizontal.getValue(), 0);
    EXPECT_EQ(heard.of(AdjustmentEvent::TRACK).back().value, 0);
}

TEST_F(ScrollerOnScreen, ArrowShowsPressedOnlyWhileThePointerIsOnIt) {
    horizontal.setValues(50, 10, 0, 100);
    robot.mousePress(horizontal, 5, 8); // left arrow
    auto& timer = db::awt::genutil::Timer::getTimer();
    EXPECT_TRUE(timer.isActive(&horizontal));
    // Pressed: the dark bevel is top-left.
    ASSERT_TRUE(
        guitest::waitUntil([&] { return guitest::pixelAt(horizontal, 1, 1) == Color::gray; }));
    robot.mouseMove(horizontal, 100, 8); // off the arrow: raised again, no repeat
    EXPECT_FALSE(timer.isActive(&horizontal));
    ASSERT_TRUE(
        guitest::waitUntil([&] { return guitest::pixelAt(horizontal, 1, 1) == Color::white; }));
    // Read while the repeat is stopped, so nothing changes it until the pointer is back on the
    // arrow. Any lower value afterwards proves that stepping resumed.
    int value = horizontal.getValue();
    robot.mouseMove(horizontal, 5, 8); // back on it: repeating again
    EXPECT_TRUE(timer.isActive(&horizontal));
    ASSERT_TRUE(guitest::waitUntil([&] { return horizontal.getValue() < value; }, 5000));
    robot.mouseRelease(horizontal, 5, 8);
    EXPECT_FALSE(timer.isActive(&horizontal));
}

TEST_F(ScrollerOnScreen, AScrollerDestroyedWhileRepeatingIsNotCalledAgain) {
    auto doomed = std::make_unique<Scroller>(Scroller::VERTICAL, 0, 10, 0, 1000);
    frame.add(doomed.get());
    doomed->setBounds(240, 10, 17, 200);
    doomed->addAdjustmentListener(&heard);
    ASSERT_TRUE(guitest::waitUntil([&] { return doomed->isShowing(); }));
    robot.mousePress(*doomed, 8, 195);
    // The first step comes from the press, so three steps mean at least two came from the timer
    // and the repeat is really running when the scroller is destroyed.
    ASSERT_TRUE(guitest::waitUntil(
        [&] { return heard.of(AdjustmentEvent::UNIT_INCREMENT).size() >= 3; }, 10'000));
    doomed.reset(); // ticks and redraws may still be on their way
    size_t count = heard.all().size();
    EXPECT_FALSE(guitest::waitUntil([&] { return heard.all().size() > count; }, 300));
    // The button is still down and its scroller is gone, so the release goes to the frame, close
    // to where the press was.
    robot.mouseRelease(frame, 250, 200);
}
