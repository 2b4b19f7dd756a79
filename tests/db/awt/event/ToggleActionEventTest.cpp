// SPDX-License-Identifier: MIT
// ToggleActionEvent: id from the toggler's state, command from its name.
#include "db/awt/event/ToggleActionEvent.h"

#include "db/awt/event/ToggleActionListener.h"
#include "db/awt/event/Toggler.h"

#include <gtest/gtest.h>

using namespace formwork;

using db::awt::event::ToggleActionEvent;

namespace {

// Checks the id and command a ToggleActionEvent takes from a small toggler whose state the test
// flips. Events are built directly and handed to the listener by hand, so no component or
// dispatching takes part, and the listener just collects the ids in the order it gets them.
class Drawer : public db::awt::event::Toggler {
public:
    std::string getName() override { return "drawer"; }
    bool isOpen() override { return open; }
    void toggle(host::Component*) override { open = !open; }
    bool open = false;
};

class Recorder : public db::awt::event::ToggleActionListener {
public:
    void toggleActionPerformed(ToggleActionEvent& e) override { ids.push_back(e.getID()); }
    std::vector<int> ids;
};

} // namespace

TEST(ToggleActionEvent, IdFollowsTheTogglerAndCommandIsItsName) {
    Drawer drawer;
    Recorder listener;
    ToggleActionEvent closed(nullptr, drawer);
    EXPECT_EQ(closed.getID(), ToggleActionEvent::CLOSED_ACTION_PERFORMED);
    EXPECT_EQ(closed.getActionCommand(), "drawer");
    EXPECT_EQ(closed.getToggler(), &drawer);
    listener.toggleActionPerformed(closed);

    drawer.toggle(nullptr);
    ToggleActionEvent opened(nullptr, drawer);
    EXPECT_EQ(opened.getID(), 555555);
    listener.toggleActionPerformed(opened);

    // An id passed to the constructor wins over the toggler's state: the drawer is open, which
    // gave 555555 above, yet 7 comes back.
    ToggleActionEvent given(nullptr, 7, drawer);
    EXPECT_EQ(given.getID(), 7);
    given.setToggler(nullptr);
    EXPECT_EQ(given.getToggler(), nullptr);
    EXPECT_EQ(listener.ids, (std::vector<int>{555556, 555555}));
}
