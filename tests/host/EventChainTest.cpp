// SPDX-License-Identifier: MIT
// The event chain from real Qt input: dispatchEvent -> processEvent -> processXxxEvent ->
// listeners, an overriding subclass first, listeners in order, faults contained; wheel notches
// going up to the component that takes them.
#include "host/Frame.h"
#include "host/KeyAdapter.h"
#include "host/KeyEvent.h"
#include "host/MouseAdapter.h"
#include "host/MouseEvent.h"
#include "host/MouseMotionAdapter.h"
#include "host/MouseWheelEvent.h"
#include "host/MouseWheelListener.h"
#include "host/Panel.h"
#include "host/Robot.h"
#include "rt/Exception.h"
#include "support/GuiTest.h"

#include <QtWidgets/QApplication>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace formwork;

using namespace host;

namespace {

using Log = std::vector<std::string>;

// Turns an event id into the word used in the logs. An id without a case comes out as its number,
// so an unexpected event still shows up in a failed comparison.
std::string name(int id) {
    switch (id) {
    case MouseEvent::MOUSE_PRESSED:
        return "pressed";
    case MouseEvent::MOUSE_RELEASED:
        return "released";
    case MouseEvent::MOUSE_CLICKED:
        return "clicked";
    case MouseEvent::MOUSE_ENTERED:
        return "entered";
    case MouseEvent::MOUSE_EXITED:
        return "exited";
    case MouseEvent::MOUSE_MOVED:
        return "moved";
    case MouseEvent::MOUSE_DRAGGED:
        return "dragged";
    case KeyEvent::KEY_PRESSED:
        return "keyPressed";
    case KeyEvent::KEY_TYPED:
        return "keyTyped";
    case KeyEvent::KEY_RELEASED:
        return "keyReleased";
    default:
        return std::to_string(id);
    }
}

// Overrides the process methods: records, may consume, then passes on to the listeners.
class Probe : public Component {
public:
    // Must be set before the first event arrives, since the process methods use it unchecked; the
    // fixture does so in SetUp.
    Log* log = nullptr;
    bool consumeKeys = false;
    bool swallowMouse = false; // do not call the base: listeners see nothing

protected:
    void processKeyEvent(KeyEvent& e) override {
        log->push_back("probe:" + name(e.getID()));
        // Consuming happens before the base call, so the listeners get the event already marked.
        // The base is called either way.
        if (consumeKeys)
            e.consume();
        Component::processKeyEvent(e);
    }
    void processMouseEvent(MouseEvent& e) override {
        log->push_back("probe:" + name(e.getID()));
        if (!swallowMouse)
            Component::processMouseEvent(e);
    }
};

// Writes each key event to the shared log under its tag and keeps a copy for later checks. Because
// several recorders share one log, the log shows the order between them.
struct KeyRecorder : KeyAdapter {
    std::string tag;
    Log* log;
    // Copies, because the handlers receive a reference to an event that the dispatch owns.
    std::vector<KeyEvent> events;
    bool throws = false;
    KeyRecorder(std::string t, Log* l) : tag(std::move(t)), log(l) {}
    void record(KeyEvent& e) {
        // A consumed event is marked in the text, as in "rec:keyPressed(consumed)".
        log->push_back(tag + ":" + name(e.getID()) + (e.isConsumed() ? "(consumed)" : ""));
        events.push_back(e);
        // Throws after recording, so a faulty listener's calls can still be counted.
        if (throws)
            throw rt::IllegalStateException("listener fault");
    }
    void keyPressed(KeyEvent& e) override { record(e); }
    void keyTyped(KeyEvent& e) override { record(e); }
    void keyReleased(KeyEvent& e) override { record(e); }
};

// The mouse counterpart of KeyRecorder. It takes presses, releases, clicks, enters and exits;
// moves and drags need a motion listener.
struct MouseRecorder : MouseAdapter {
    std::string tag;
    Log* log;
    std::vector<MouseEvent> events;
    bool throws = false;
    MouseRecorder(std::string t, Log* l) : tag(std::move(t)), log(l) {}
    void record(MouseEvent& e) {
        log->push_back(tag + ":" + name(e.getID()));
        events.push_back(e);
        if (throws)
            throw rt::IllegalStateException("listener fault");
    }
    void mousePressed(MouseEvent& e) override { record(e); }
    void mouseReleased(MouseEvent& e) override { record(e); }
    void mouseClicked(MouseEvent& e) override { record(e); }
    void mouseEntered(MouseEvent& e) override { record(e); }
    void mouseExited(MouseEvent& e) override { record(e); }
};

// Shows a frame with one probe for each test. The log is declared before the probe, so it outlives
// the component that points to it.
struct EventChainTest : ::testing::Test {
    Log log;
    Frame frame{"events"};
    Probe probe;
    Robot robot;

    void SetUp() override {
        probe.log = &log;
        // Without a layout manager the probe keeps the bounds given below, which the mouse
        // positions in the tests rely on.
        frame.setLayout(nullptr);
        frame.add(&probe);
        probe.setBounds(10, 10, 50, 30);
        frame.setSize(120, 80);
        ASSERT_TRUE(guitest::showAndWait(frame));
        robot.advanceClock(10'000); // no double click with a press of an earlier test
    }
    void TearDown() override { frame.dispose(); }
};

} // namespace

TEST_F(EventChainTest, KeysReachTheOverridingSubclassFirstThenListenersInOrder) {
    KeyRecorder first("first", &log), second("second", &log);
    probe.addKeyListener(&first);
    probe.addKeyListener(&second);
    robot.keyType(probe, KeyEvent::VK_A);
    // One typed key makes three events, and each one passes the probe, then first, then second,
    // before the next event begins.
    EXPECT_EQ(log, (Log{"probe:keyPressed", "first:keyPressed", "second:keyPressed",
                        "probe:keyTyped", "first:keyTyped", "second:keyTyped", "probe:keyReleased",
                        "first:keyReleased", "second:keyReleased"}));
    ASSERT_EQ(first.events.size(), 3u);
    // A press carries both the key code and the character. The typed event that follows has the
    // character but VK_UNDEFINED as its code.
    EXPECT_EQ(first.events[0].getKeyCode(), KeyEvent::VK_A);
    EXPECT_EQ(first.events[0].getKeyChar(), U'a');
    EXPECT_EQ(first.events[1].getKeyCode(), KeyEvent::VK_UNDEFINED);
    EXPECT_EQ(first.events[1].getKeyChar(), U'a');
    EXPECT_EQ(first.events[0].getSource(), &probe);
    probe.removeKeyListener(&first);
    probe.removeKeyListener(&second);
}

TEST_F(EventChainTest, KeyCodesCharsAndModifiersAsTheHostHasThem) {
    KeyRecorder rec("rec", &log);
    probe.addKeyListener(&rec);
    // pressedChar is the character expected on the press, and typed tells whether a KEY_TYPED
    // follows. Escape and Delete count as typed keys with characters 27 and 127, while arrows, F5
    // and Insert have none.
    struct Case {
        int vk;
        int mods;
        char32_t pressedChar;
        bool typed;
    } cases[] = {
        {KeyEvent::VK_A, InputEvent::SHIFT_MASK, U'A', true},
        {KeyEvent::VK_ENTER, 0, U'\n', true},
        {KeyEvent::VK_BACK_SPACE, 0, U'\b', true},
        {KeyEvent::VK_ESCAPE, 0, 27, true},
        {KeyEvent::VK_DELETE, 0, 127, true},
        {KeyEvent::VK_5, 0, U'5', true},
        {KeyEvent::VK_LEFT, 0, KeyEvent::CHAR_UNDEFINED, false},
        {KeyEvent::VK_PAGE_DOWN, 0, KeyEvent::CHAR_UNDEFINED, false},
        {KeyEvent::VK_F5, 0, KeyEvent::CHAR_UNDEFINED, false},
        {KeyEvent::VK_INSERT, InputEvent::CTRL_MASK, KeyEvent::CHAR_UNDEFINED, false},
    };
    for (const Case& c : cases) {
        // Starts each key with an empty list, so the counts and positions below belong to this key
        // alone.
        rec.events.clear();
        robot.keyType(probe, c.vk, c.mods);
        SCOPED_TRACE(KeyEvent::getKeyText(c.vk));
        // Press, typed and release make three events; a key without a character skips the middle
        // one.
        ASSERT_EQ(rec.events.size(), c.typed ? 3u : 2u);
        const KeyEvent& pressed = rec.events.front();
        EXPECT_EQ(pressed.getID(), KeyEvent::KEY_PRESSED);
        EXPECT_EQ(pressed.getKeyCode(), c.vk);
        EXPECT_EQ(pressed.getKeyChar(), c.pressedChar);
        EXPECT_EQ(pressed.getModifiers(), c.mods);
        // In this table a key is an action key exactly when it produces no character.
        EXPECT_EQ(pressed.isActionKey(), !c.typed);
        if (c.typed) {
            EXPECT_EQ(rec.events[1].getKeyChar(), c.pressedChar);
        }
        EXPECT_EQ(rec.events.back().getID(), KeyEvent::KEY_RELEASED);
    }
    // The recorder is a local and dies before the fixture's probe, so it must not stay registered.
    probe.removeKeyListener(&rec);
}

TEST_F(EventChainTest, TextFromAnInputMethodArrivesAsTypedCodePoints) {
    KeyRecorder rec("rec", &log);
    probe.addKeyListener(&rec);
    // Each code point becomes one KEY_TYPED with no press or release around it: this text is 8
    // bytes in UTF-8 but gives 3 events.
    robot.commitText(probe, "日本é");
    ASSERT_EQ(rec.events.size(), 3u);
    EXPECT_EQ(rec.events[0].getID(), KeyEvent::KEY_TYPED);
    EXPECT_EQ(rec.events[0].getKeyChar(), U'日');
    EXPECT_EQ(rec.events[1].getKeyChar(), U'本');
    EXPECT_EQ(rec.events[2].getKeyChar(), U'é');
    EXPECT_EQ(rec.events[2].getKeyCode(), KeyEvent::VK_UNDEFINED);
    probe.removeKeyListener(&rec);
}

TEST_F(EventChainTest, ConsumingInTheSubclassIsSeenByTheListeners) {
    KeyRecorder rec("rec", &log);
    probe.addKeyListener(&rec);
    probe.consumeKeys = true;
    robot.keyPress(probe, KeyEvent::VK_X);
    // The consumed press still reaches the listener, but no keyTyped follows it, whereas an
    // unconsumed press of a character key yields both.
    EXPECT_EQ(log, (Log{"probe:keyPressed", "rec:keyPressed(consumed)"}));
    probe.removeKeyListener(&rec);
}

TEST_F(EventChainTest, MouseClickRunsPressReleaseClickWithPositionsAndCounts) {
    MouseRecorder first("first", &log), second("second", &log);
    probe.addMouseListener(&first);
    probe.addMouseListener(&second);
    // The pointer comes onto the probe with this click, so an entered event precedes the press,
    // release and click.
    robot.mouseClick(probe, 7, 9);
    Log expected{"probe:entered",   "first:entered",  "second:entered", "probe:pressed",
                 "first:pressed",   "second:pressed", "probe:released", "first:released",
                 "second:released", "probe:clicked",  "first:clicked",  "second:clicked"};
    EXPECT_EQ(log, expected);
    ASSERT_EQ(first.events.size(), 4u);
    // Index 0 is the entered event, so the press is at 1. Its position is relative to the probe,
    // not to the frame.
    const MouseEvent& press = first.events[1];
    EXPECT_EQ(press.getX(), 7);
    EXPECT_EQ(press.getY(), 9);
    EXPECT_EQ(press.getClickCount(), 1);
    EXPECT_EQ(press.getModifiers(), InputEvent::BUTTON1_MASK);
    EXPECT_EQ(press.getButton(), MouseEvent::BUTTON1);

    // A second click at once is a double click; after a pause it counts from one again.
    robot.mouseClick(probe, 7, 9);
    EXPECT_EQ(first.events.back().getClickCount(), 2);
    // Moves the clock on so that the next click falls outside the double-click time without a real
    // wait.
    robot.advanceClock(2000);
    robot.mouseClick(probe, 7, 9);
    EXPECT_EQ(first.events.back().getClickCount(), 1);

    // A right press carries the meta bit and is the popup trigger.
    robot.advanceClock(2000);
    // Emptied so that front() is the right press. The pointer is already over the probe, so no
    // entered event comes before it.
    first.events.clear();
    robot.mouseClick(probe, 3, 3, InputEvent::BUTTON3_MASK);
    ASSERT_FALSE(first.events.empty());
    EXPECT_TRUE(first.events.front().isMetaDown());
    EXPECT_TRUE(first.events.front().isPopupTrigger());
    probe.removeMouseListener(&first);
    probe.removeMouseListener(&second);
}

TEST_F(EventChainTest, DragsGoToThePressedComponentAndSuppressTheClick) {
    MouseRecorder clicks("m", &log);
    struct Motion : MouseMotionAdapter {
        std::vector<Point> drags;
        void mouseDragged(MouseEvent& e) override { drags.push_back(e.getPoint()); }
    } motion;
    probe.addMouseListener(&clicks);
    probe.addMouseMotionListener(&motion);
    // Four steps give four drag events, the last one at the end point. That point, 45, 25, is
    // still inside the 50x30 probe, so it is the drag and not leaving the component that
    // suppresses the click.
    robot.mouseDrag(probe, 5, 5, 45, 25, InputEvent::BUTTON1_MASK, 4);
    ASSERT_EQ(motion.drags.size(), 4u);
    EXPECT_EQ(motion.drags.back(), Point(45, 25));
    EXPECT_EQ(std::count(log.begin(), log.end(), "m:clicked"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "m:released"), 1);
    probe.removeMouseListener(&clicks);
    probe.removeMouseMotionListener(&motion);
}

TEST_F(EventChainTest, ASubclassThatDoesNotCallTheBaseHidesEventsFromListeners) {
    MouseRecorder rec("rec", &log);
    probe.addMouseListener(&rec);
    probe.swallowMouse = true;
    robot.mouseClick(probe, 5, 5);
    // The recorder got nothing although the log has entries, so the events did reach the probe and
    // stopped there.
    EXPECT_TRUE(rec.events.empty());
    EXPECT_FALSE(log.empty());
    probe.removeMouseListener(&rec);
}

TEST_F(EventChainTest, AThrowingListenerStopsNeitherLaterListenersNorLaterEvents) {
    KeyRecorder bad("bad", &log), good("good", &log);
    bad.throws = true;
    probe.addKeyListener(&bad);
    probe.addKeyListener(&good);
    // The fault is reported on standard output. Capturing it lets the test check below that the
    // exception was reported and not silently dropped.
    testing::internal::CaptureStdout();
    robot.keyPress(probe, KeyEvent::VK_B);
    robot.keyPress(probe, KeyEvent::VK_C);
    std::string out = testing::internal::GetCapturedStdout();
    // Each press is a KEY_PRESSED and a KEY_TYPED, every one of them heard by both.
    EXPECT_EQ(good.events.size(), 4u);
    // The faulty listener is not dropped after its first exception: it is called again for all
    // four events.
    EXPECT_EQ(bad.events.size(), 4u);
    EXPECT_NE(out.find("listener fault"), std::string::npos);
    probe.removeKeyListener(&bad);
    probe.removeKeyListener(&good);
}

TEST_F(EventChainTest, AListenerRemovedDuringDispatchIsNotCalledAgain) {
    // Removes itself and a listener registered after it while the first press is still being
    // delivered. Both pointers must be set before a key arrives.
    struct SelfRemoving : KeyAdapter {
        Component* from = nullptr;
        KeyListener* other = nullptr;
        int calls = 0;
        void keyPressed(KeyEvent&) override {
            ++calls;
            from->removeKeyListener(this);
            from->removeKeyListener(other);
        }
    } remover;
    KeyRecorder later("later", &log);
    remover.from = &probe;
    remover.other = &later;
    probe.addKeyListener(&remover);
    probe.addKeyListener(&later);
    robot.keyPress(probe, KeyEvent::VK_D);
    robot.keyPress(probe, KeyEvent::VK_E);
    EXPECT_EQ(remover.calls, 1);
    // The second listener must miss even the press in progress. Walking a copy of the listener
    // list without checking for removals would still call it.
    EXPECT_TRUE(later.events.empty());
}

TEST_F(EventChainTest, WheelNotchesGoToTheDeepestComponentThatTakesThem) {
    struct WheelRecorder : MouseWheelListener {
        std::vector<int> rotations, units;
        std::vector<Point> points;
        void mouseWheelMoved(MouseWheelEvent& e) override {
            rotations.push_back(e.getWheelRotation());
            units.push_back(e.getUnitsToScroll());
            points.push_back(e.getPoint());
            EXPECT_EQ(e.getScrollType(), MouseWheelEvent::WHEEL_UNIT_SCROLL);
            EXPECT_EQ(e.getID(), MouseEvent::MOUSE_WHEEL);
        }
    };
    Panel holder;
    holder.setLayout(nullptr);
    frame.add(&holder);
    holder.setBounds(0, 40, 100, 40);
    Probe inner;
    inner.log = &log;
    holder.add(&inner);
    inner.setBounds(10, 5, 30, 20);
    frame.validate();
    ASSERT_TRUE(guitest::waitUntil([&] { return inner.isShowing(); }));
    WheelRecorder outer;
    holder.addMouseWheelListener(&outer);
    // The inner component takes no wheel events: its parent hears them, at its own position.
    robot.mouseWheel(inner, 4, 6, 2);
    robot.mouseWheel(holder, 60, 10, -1);
    EXPECT_EQ(outer.rotations, (std::vector<int>{2, -1}));
    const int lines = QApplication::wheelScrollLines();
    EXPECT_EQ(outer.units, (std::vector<int>{2 * lines, -lines}));
    EXPECT_EQ(outer.points, (std::vector<Point>{Point(14, 11), Point(60, 10)}));
    EXPECT_TRUE(log.empty());
    // Once it takes them, they stop there.
    WheelRecorder own;
    inner.addMouseWheelListener(&own);
    robot.mouseWheel(inner, 4, 6, 1);
    EXPECT_EQ(own.rotations, (std::vector<int>{1}));
    EXPECT_EQ(outer.rotations.size(), 2u);
    holder.remove(&inner);
    frame.remove(&holder);
}

TEST_F(EventChainTest, ProcessMethodsRunOnlyForEnabledKinds) {
    // No listener and no enableEvents: the subclass hears nothing.
    robot.keyPress(probe, KeyEvent::VK_F);
    EXPECT_TRUE(log.empty());
    // Enabling the key mask in the constructor is enough to make processKeyEvent run with no
    // listener registered.
    struct Enabling : Probe {
        Enabling() { enableEvents(AWTEvent::KEY_EVENT_MASK); }
    } enabled;
    enabled.log = &log;
    frame.add(&enabled);
    // Placed beside the probe, which ends at x 60, so the two do not overlap.
    enabled.setBounds(70, 10, 20, 20);
    frame.validate();
    // The component joins a frame that is already on screen, so the test waits until it shows
    // before sending it keys.
    ASSERT_TRUE(guitest::waitUntil([&] { return enabled.isShowing(); }));
    robot.keyPress(enabled, KeyEvent::VK_F);
    // A press without a release gives two entries, and both come from the subclass since nobody
    // listens.
    EXPECT_EQ(log, (Log{"probe:keyPressed", "probe:keyTyped"}));
}
