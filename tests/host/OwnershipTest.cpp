// SPDX-License-Identifier: MIT
// Ownership between containers and children: owned children die with their container (or
// when removed, after the event that removed them), referenced ones only leave; whichever of
// parent and child goes first, nothing keeps a pointer to it. Meant to run under ASan.
#include "host/Canvas.h"
#include "host/Frame.h"
#include "host/MouseAdapter.h"
#include "host/MouseEvent.h"
#include "host/Panel.h"
#include "host/Robot.h"
#include "rt/Exception.h"
#include "support/GuiTest.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace formwork;

using namespace host;

namespace {

// Tells when it dies.
class Tracked : public Canvas {
public:
    // The flag belongs to the test and must outlive the component, because the destructor writes
    // through the pointer.
    explicit Tracked(bool* died) : m_died(died) {}
    ~Tracked() override { *m_died = true; }

private:
    bool* m_died;
};

} // namespace

TEST(OwnershipTest, AReferencedChildDestroyedFirstLeavesItsContainer) {
    Panel panel;
    panel.addNotify();
    auto child = std::make_unique<Canvas>();
    Canvas other;
    panel.add(child.get());
    panel.add(&other);
    ASSERT_EQ(panel.getComponentCount(), 2);
    // The panel does not own this child, so the child's own destruction has to take it out of the
    // list. The other one then moves from index 1 to 0.
    child.reset();
    EXPECT_EQ(panel.getComponentCount(), 1);
    EXPECT_EQ(panel.getComponent(0), &other);
    panel.validate(); // lays out without touching the gone child
    guitest::pumpEvents();
    panel.removeNotify();
}

TEST(OwnershipTest, AContainerDestroyedFirstDetachesReferencedAndDestroysOwnedChildren) {
    Canvas referenced;
    bool ownedDied = false;
    {
        // Lives in an inner block so that the window is destroyed while the referenced canvas
        // still exists. The children sit one level down in an owned panel, so the teardown has to
        // reach through it.
        Frame frame("owner");
        Panel* inner = frame.add(std::make_unique<Panel>());
        inner->add(std::make_unique<Tracked>(&ownedDied));
        inner->add(&referenced);
        frame.setSize(50, 50);
        ASSERT_TRUE(guitest::showAndWait(frame));
        EXPECT_TRUE(referenced.isDisplayable());
    }
    EXPECT_TRUE(ownedDied);
    EXPECT_EQ(referenced.getParent(), nullptr);
    EXPECT_FALSE(referenced.isDisplayable());
    // Runs what the window may have left in the queue; an event that still pointed to a destroyed
    // component would be caught here.
    guitest::pumpEvents();
    // The survivor can go elsewhere.
    Panel again;
    again.add(&referenced);
    EXPECT_EQ(referenced.getParent(), &again);
}

TEST(OwnershipTest, RemovingDestroysOwnedChildrenAndReleaseHandsThemBack) {
    Panel panel;
    bool removedDied = false, releasedDied = false;
    // Passing a unique_ptr gives the panel ownership, and the returned raw pointer is only for
    // access.
    Tracked* removed = panel.add(std::make_unique<Tracked>(&removedDied));
    Tracked* kept = panel.add(std::make_unique<Tracked>(&releasedDied));
    EXPECT_TRUE(panel.isOwnedChild(removed));
    // No event is being handled, so the child is destroyed before remove() returns, and the
    // pointer must not be used afterwards.
    panel.remove(removed);
    EXPECT_TRUE(removedDied);
    // Takes the child out of the panel without destroying it; from here the unique_ptr keeps it
    // alive.
    std::unique_ptr<Component> back = panel.release(kept);
    ASSERT_EQ(back.get(), kept);
    EXPECT_FALSE(releasedDied);
    EXPECT_EQ(panel.getComponentCount(), 0);
    Canvas referenced;
    panel.add(&referenced);
    // For a child the panel merely refers to, release() returns null and leaves it in place, hence
    // the count of 1 below.
    EXPECT_EQ(panel.release(&referenced), nullptr); // not the container's to hand out
    EXPECT_EQ(panel.getComponentCount(), 1);
}

TEST(OwnershipTest, MovingAnOwnedChildMovesItsOwnership) {
    Panel first, second;
    bool died = false;
    Tracked* child = first.add(std::make_unique<Tracked>(&died));
    // A plain pointer normally adds a reference only, but this child already has an owner, so the
    // ownership goes along to the new container.
    second.add(child);
    EXPECT_EQ(first.getComponentCount(), 0);
    EXPECT_TRUE(second.isOwnedChild(child));
    // That the child dies here shows the second panel really owns it.
    second.removeAll();
    EXPECT_TRUE(died);
}

TEST(OwnershipTest, AnOwnedChildRemovingItselfFromItsOwnListenerIsDestroyedAfterTheEvent) {
    Frame frame("self removal");
    frame.setLayout(nullptr);
    bool died = false;
    Tracked* child = frame.add(std::make_unique<Tracked>(&died));
    child->setBounds(0, 0, 40, 40);
    // A local struct cannot use the test's local variables, so it is given pointers to the frame
    // and the flag before it is registered.
    struct Remover : MouseAdapter {
        Frame* frame;
        bool* died;
        bool aliveDuringEvent = false;
        void mousePressed(MouseEvent& e) override {
            // The frame owns the source of the event being delivered. Destroying it at once would
            // leave the dispatch running on a dead object, so its deletion has to wait.
            frame->remove(e.getComponent());
            aliveDuringEvent = !*died; // the source is still there while its event runs
        }
    } remover;
    remover.frame = &frame;
    remover.died = &died;
    child->addMouseListener(&remover);
    frame.setSize(60, 60);
    ASSERT_TRUE(guitest::showAndWait(frame));
    Robot robot;
    robot.mousePress(*child, 5, 5);
    EXPECT_TRUE(remover.aliveDuringEvent);
    // The deletion is put off until after the event, so the test waits for it instead of checking
    // right after the press.
    EXPECT_TRUE(guitest::waitUntil([&] { return died; }));
    EXPECT_EQ(frame.getComponentCount(), 0);
    frame.dispose();
}

TEST(OwnershipTest, AddingRejectsAncestorsWindowsAndBadPositions) {
    Panel outer;
    Panel* inner = outer.add(std::make_unique<Panel>());
    Canvas c;
    Frame window;
    // Adding an ancestor, or the panel to itself, would make the tree a cycle. Position 5 is out
    // of range because the outer panel holds one child.
    struct Case {
        std::function<void()> add;
        std::string message;
    } cases[] = {
        {[&] { inner->add(&outer); }, "adding container's parent to itself"},
        {[&] { outer.add(&outer); }, "adding container's parent to itself"},
        {[&] { outer.add(&window); }, "adding a window to a container"},
        {[&] { outer.add(&c, 5); }, "illegal component position"},
    };
    for (auto& k : cases) {
        try {
            k.add();
            ADD_FAILURE() << "no failure for " << k.message;
        } catch (const rt::IllegalArgumentException& e) {
            EXPECT_EQ(e.getMessage(), k.message);
        }
    }
    // A refused add must leave both sides untouched: the inner panel is still the only child and
    // the canvas has no parent.
    EXPECT_EQ(outer.getComponentCount(), 1);
    EXPECT_EQ(c.getParent(), nullptr);
}
