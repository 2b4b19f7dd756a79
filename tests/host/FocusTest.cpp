// SPDX-License-Identifier: MIT
// Focus: requestFocus, focus events, and Tab / Shift-Tab traversal in container order.
#include "host/Canvas.h"
#include "host/FocusAdapter.h"
#include "host/FocusEvent.h"
#include "host/Frame.h"
#include "host/KeyAdapter.h"
#include "host/KeyEvent.h"
#include "host/Panel.h"
#include "host/Robot.h"
#include "support/GuiTest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace formwork;

using namespace host;
using guitest::waitUntil;

namespace {

class Field : public Component {
public:
    explicit Field(std::string n) { setName(n); }
};

// One log is shared by the four fields, so the order of events across components shows: moving
// from a to b reads "-a", "+b".
struct FocusLog : FocusAdapter {
    std::vector<std::string> log;
    void focusGained(FocusEvent& e) override { log.push_back("+" + e.getComponent()->getName()); }
    void focusLost(FocusEvent& e) override { log.push_back("-" + e.getComponent()->getName()); }
};

// The components are plain members that the frame and panels hold by pointer. Members are
// destroyed last to first, so `focus` goes before the fields it listens to; TearDown must take it
// off them first.
struct FocusTest : ::testing::Test {
    Frame frame{"focus"};
    Panel top, bottom;
    Field a{"a"}, b{"b"}, c{"c"}, d{"d"};
    Canvas skipped; // canvases do not take part in traversal by default
    Robot robot;
    FocusLog focus;

    void SetUp() override {
        // Tree order a, skipped, b, [bottom: c, d] while the bottom panel is added first to
        // the frame's north: traversal follows the container order, not the screen.
        top.add(&a);
        top.add(&skipped);
        top.add(&b);
        bottom.add(&c);
        bottom.add(&d);
        frame.add(&top, "Center");
        frame.add(&bottom, "South");
        for (Component* f : {(Component*)&a, (Component*)&b, (Component*)&c, (Component*)&d}) {
            f->setPreferredSize({30, 20});
            f->addFocusListener(&focus);
        }
        skipped.setPreferredSize({30, 20});
        frame.setSize(200, 120);
        // A failed assertion here makes gtest skip the test body but still run TearDown, so the
        // listeners come off either way.
        ASSERT_TRUE(guitest::showAndWait(frame));
    }
    void TearDown() override {
        for (Component* f : {(Component*)&a, (Component*)&b, (Component*)&c, (Component*)&d})
            f->removeFocusListener(&focus);
        frame.dispose();
    }
    Component* owner() { return frame.getFocusOwner(); }
};

} // namespace

TEST_F(FocusTest, RequestFocusMovesTheFocusWithEvents) {
    a.requestFocus();
    ASSERT_TRUE(waitUntil([&] { return a.hasFocus(); }));
    // Focus arrives later than the request, so the test waits for a before asking for b; the exact
    // log needs the two moves to happen one after the other.
    b.requestFocus();
    ASSERT_TRUE(waitUntil([&] { return b.hasFocus(); }));
    EXPECT_FALSE(a.hasFocus());
    EXPECT_EQ(focus.log, (std::vector<std::string>{"+a", "-a", "+b"}));
    EXPECT_EQ(owner(), &b);
}

TEST_F(FocusTest, TabWalksTheContainerOrderAndWraps) {
    a.requestFocus();
    ASSERT_TRUE(waitUntil([&] { return a.hasFocus(); }));
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        // The key goes to whichever component holds the focus now, so the walk starts at a and
        // steps to b, c, d, then wraps to a. Shift-Tab from there wraps the other way, to d.
        robot.keyType(*owner(), KeyEvent::VK_TAB);
        ASSERT_TRUE(waitUntil([&] { return owner() != nullptr; }));
        seen.push_back(owner()->getName());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"b", "c", "d", "a"}));
    robot.keyType(*owner(), KeyEvent::VK_TAB, InputEvent::SHIFT_MASK);
    EXPECT_TRUE(waitUntil([&] { return d.hasFocus(); }));
}

TEST_F(FocusTest, AConsumedTabStaysWithTheComponent) {
    struct Keeper : KeyAdapter {
        void keyPressed(KeyEvent& e) override {
            if (e.getKeyCode() == KeyEvent::VK_TAB)
                e.consume();
        }
    } keeper;
    b.addKeyListener(&keeper);
    b.requestFocus();
    ASSERT_TRUE(waitUntil([&] { return b.hasFocus(); }));
    robot.keyType(b, KeyEvent::VK_TAB);
    EXPECT_TRUE(b.hasFocus());
    // `keeper` is a local and b belongs to the fixture, so b must let go of it before the body
    // ends.
    b.removeKeyListener(&keeper);
}

TEST_F(FocusTest, HiddenDisabledAndUnfocusableComponentsAreSkipped) {
    // With b hidden, c disabled and the canvas unfocusable by default, the next stop after a is d.
    b.setVisible(false);
    c.setEnabled(false);
    a.requestFocus();
    ASSERT_TRUE(waitUntil([&] { return a.hasFocus(); }));
    a.transferFocus();
    EXPECT_TRUE(waitUntil([&] { return d.hasFocus(); }));
    // Now the canvas, which stands right after a in the top panel, may take the focus and becomes
    // the next stop.
    skipped.setFocusable(true);
    d.setFocusable(false);
    a.requestFocus();
    ASSERT_TRUE(waitUntil([&] { return a.hasFocus(); }));
    a.transferFocus();
    EXPECT_TRUE(waitUntil([&] { return skipped.hasFocus(); }));
}
