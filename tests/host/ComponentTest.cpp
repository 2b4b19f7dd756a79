// SPDX-License-Identifier: MIT
// Component basics: inherited fonts and colours, names, bounds and their events, visibility
// and showing, sizes, hit testing, window-system resizes and closes.
#include "host/Canvas.h"
#include "host/ComponentAdapter.h"
#include "host/ComponentEvent.h"
#include "host/FlowLayout.h"
#include "host/Frame.h"
#include "host/Panel.h"
#include "host/Robot.h"
#include "host/SystemColor.h"
#include "host/WindowAdapter.h"
#include "host/WindowEvent.h"
#include "rt/Exception.h"
#include "support/GuiTest.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace formwork;

using namespace host;
using guitest::waitUntil;

TEST(ComponentTest, FontAndColoursComeFromTheParentUntilSet) {
    Panel outer, inner;
    Canvas leaf;
    outer.add(&inner);
    inner.add(&leaf);
    // With nothing set anywhere in the chain, the lookup ends at the defaults.
    EXPECT_EQ(leaf.getFont(), Font("Dialog", Font::PLAIN, 12));
    EXPECT_EQ(leaf.getForeground(), Color::black);
    EXPECT_EQ(leaf.getBackground(), SystemColor::control);
    Font big("Serif", Font::BOLD, 20);
    outer.setFont(big);
    outer.setForeground(Color::blue);
    // The nearest ancestor with a value wins: the leaf takes yellow from inner, while font and
    // foreground, unset on inner, come from outer.
    inner.setBackground(Color::yellow);
    EXPECT_EQ(leaf.getFont(), big);
    EXPECT_EQ(leaf.getForeground(), Color::blue);
    EXPECT_EQ(leaf.getBackground(), Color::yellow);
    EXPECT_FALSE(leaf.isFontSet());
    leaf.setBackground(Color::red);
    EXPECT_EQ(leaf.getBackground(), Color::red);
    // This drops the leaf's own red, so the lookup goes up to inner's yellow again.
    leaf.resetBackground();
    EXPECT_EQ(leaf.getBackground(), Color::yellow);
    inner.remove(&leaf);
    // Outer's font is gone as soon as the leaf has no parent, so an inherited value must not be
    // stored in the child.
    EXPECT_EQ(leaf.getFont(), Font());
}

TEST(ComponentTest, NamesAndTextFollowTheHost) {
    Canvas a, b;
    EXPECT_NE(a.getName(), b.getName());
    // rfind with position 0 can match at the start alone, which makes this a prefix test; the rest
    // of the generated name is left open.
    EXPECT_EQ(a.getName().rfind("canvas", 0), 0u);
    a.setName("grid");
    a.setBounds(1, 2, 30, 40);
    a.setVisible(false);
    a.setEnabled(false);
    // The order is name, x, y, size, then one word for each state that differs from the normal
    // one: invalid, hidden, disabled.
    EXPECT_EQ(a.toString(), "Canvas[grid,1,2,30x40,invalid,hidden,disabled]");
    Panel p;
    p.setName("p");
    p.add(&a);
    std::ostringstream out;
    // list writes one line per component and indents a child by one space under its parent.
    p.list(out);
    EXPECT_EQ(out.str(),
              "Panel[p,0,0,0x0,invalid]\n Canvas[grid,1,2,30x40,invalid,hidden,disabled]\n");
}

// setLocation, setSize and setBounds must all end in the virtual reshape, so a subclass that
// overrides this one method sees each bounds call.
TEST(ComponentTest, BoundsFunnelIntoReshapeAndPostComponentEvents) {
    struct Counting : Canvas {
        int reshapes = 0;
        void reshape(int x, int y, int w, int h) override {
            ++reshapes;
            Canvas::reshape(x, y, w, h);
        }
    } c;
    struct Heard : ComponentAdapter {
        std::vector<int> ids;
        void componentResized(ComponentEvent& e) override { ids.push_back(e.getID()); }
        void componentMoved(ComponentEvent& e) override { ids.push_back(e.getID()); }
        void componentShown(ComponentEvent& e) override { ids.push_back(e.getID()); }
        void componentHidden(ComponentEvent& e) override { ids.push_back(e.getID()); }
    } heard;
    c.addComponentListener(&heard);
    c.setLocation(5, 6);
    c.setSize(20, 10);
    // The call still reaches reshape, which makes the count 3, but equal bounds post nothing. The
    // four events are one move, one resize, one hide and one show.
    c.setBounds(5, 6, 20, 10); // no change, no event
    c.setVisible(false);
    c.setVisible(true);
    EXPECT_EQ(c.reshapes, 3);
    EXPECT_EQ(c.getBounds(), Rectangle(5, 6, 20, 10));
    // Component events are posted, not delivered inside the setters, so the test has to wait
    // before it compares the order.
    ASSERT_TRUE(waitUntil([&] { return heard.ids.size() == 4; }));
    EXPECT_EQ(heard.ids, (std::vector<int>{
                             ComponentEvent::COMPONENT_MOVED, ComponentEvent::COMPONENT_RESIZED,
                             ComponentEvent::COMPONENT_HIDDEN, ComponentEvent::COMPONENT_SHOWN}));
    // The listener is declared after the canvas and is destroyed before it, so it is taken off
    // first.
    c.removeComponentListener(&heard);
}

TEST(ComponentTest, ShowingNeedsAVisibleDisplayableChain) {
    Frame frame("showing");
    Panel panel;
    Canvas c;
    panel.add(&c);
    frame.add(&panel);
    EXPECT_TRUE(c.isVisible());
    EXPECT_FALSE(frame.isVisible()); // windows start hidden
    EXPECT_FALSE(c.isShowing());
    frame.setSize(80, 60);
    ASSERT_TRUE(guitest::showAndWait(frame));
    EXPECT_TRUE(c.isDisplayable());
    EXPECT_TRUE(c.isShowing());
    // The canvas keeps its own visible flag; one hidden ancestor is enough to stop it from
    // showing.
    panel.setVisible(false);
    EXPECT_FALSE(c.isShowing());
    panel.setVisible(true);
    // Lays the tree out again so that the positions read below are settled.
    frame.validate();
    Point origin = frame.getLocationOnScreen();
    Point at = c.getLocationOnScreen();
    // Screen positions add up along the parents: the frame's origin, then the panel's x, then the
    // canvas's x.
    EXPECT_EQ(at.x, origin.x + panel.getX() + c.getX());
    frame.dispose();
    // Disposing the frame also takes the peers of its descendants, and without one there is no
    // screen position to return.
    EXPECT_FALSE(c.isDisplayable());
    EXPECT_THROW(c.getLocationOnScreen(), rt::IllegalStateException);
}

TEST(ComponentTest, SizesAndHitTesting) {
    Canvas c;
    c.setSize(40, 20);
    EXPECT_EQ(c.getPreferredSize(), Dimension(40, 20)); // a self-drawn component: its size
    EXPECT_EQ(c.getMinimumSize(), Dimension(40, 20));
    // Sizes set by hand replace the answer taken from the current 40x20 size, which itself does
    // not change.
    c.setPreferredSize({10, 5});
    c.setMinimumSize({2, 1});
    EXPECT_EQ(c.getPreferredSize(), Dimension(10, 5));
    EXPECT_EQ(c.preferredSize(), Dimension(10, 5));
    EXPECT_EQ(c.getMinimumSize(), Dimension(2, 1));
    EXPECT_EQ(c.getMaximumSize(), Dimension(32767, 32767));
    // The right and bottom edges are exclusive: at width 40 the last x inside is 39.
    EXPECT_TRUE(c.contains(39, 19));
    EXPECT_FALSE(c.contains(40, 0));

    Panel p(static_cast<LayoutManager*>(nullptr));
    Canvas a, b;
    p.add(&a);
    p.add(&b);
    p.setSize(100, 100);
    a.setBounds(10, 10, 20, 20);
    b.setBounds(20, 20, 20, 20);
    // The point 25, 25 lies in both children, as a covers 10 to 29 and b covers 20 to 39. The
    // point 35, 35 is in b alone, 80, 80 hits just the panel itself, and x 120 is outside its
    // width of 100, which gives null.
    EXPECT_EQ(p.getComponentAt(25, 25), &a); // the first child is on top
    EXPECT_EQ(p.getComponentAt(35, 35), &b);
    EXPECT_EQ(p.getComponentAt(80, 80), &p);
    EXPECT_EQ(p.getComponentAt(120, 5), nullptr);
}

TEST(ComponentTest, TheWindowSystemResizesAndClosesWindows) {
    Frame frame("wm");
    Canvas c;
    frame.add(&c, "Center");
    struct Closing : WindowAdapter {
        int closing = 0;
        void windowClosing(WindowEvent&) override { ++closing; }
    } listener;
    frame.addWindowListener(&listener);
    frame.setSize(100, 80);
    ASSERT_TRUE(guitest::showAndWait(frame));
    // The centre child fills the whole frame, so the frame's size here includes no border or title
    // bar.
    EXPECT_EQ(c.getSize(), Dimension(100, 80));
    Robot robot;
    robot.resizeWindow(frame, 150, 90);
    // The new size has to pass through the event loop and a layout before the canvas has it, hence
    // the wait.
    EXPECT_TRUE(waitUntil([&] { return c.getSize() == Dimension(150, 90); }));
    EXPECT_EQ(frame.getSize(), Dimension(150, 90));
    robot.closeWindow(frame);
    EXPECT_EQ(listener.closing, 1);
    EXPECT_TRUE(frame.isShowing()); // closing is the listeners' decision
    frame.removeWindowListener(&listener);
    frame.dispose();
}

TEST(ComponentTest, PackSizesTheWindowToItsLayout) {
    Frame frame("pack");
    // Zero gaps keep the sums plain: the width is 30 + 20 = 50 and the height is the taller
    // child's 25.
    frame.setLayout(std::make_unique<FlowLayout>(FlowLayout::LEFT, 0, 0));
    Canvas a, b;
    a.setPreferredSize({30, 10});
    b.setPreferredSize({20, 25});
    frame.add(&a);
    frame.add(&b);
    // pack creates the peer and lays out the children without showing the frame.
    frame.pack();
    EXPECT_TRUE(frame.isDisplayable());
    EXPECT_EQ(frame.getSize(), Dimension(50, 25));
    // b starts where a ends, at x 30, and at y 0 because its own height sets the row's height.
    EXPECT_EQ(b.getBounds(), Rectangle(30, 0, 20, 25));
    frame.dispose();
}
