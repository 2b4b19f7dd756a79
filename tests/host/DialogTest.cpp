// SPDX-License-Identifier: MIT
// Modal dialogs: show() returns once the dialog is hidden, on the event thread through a nested
// loop that keeps events flowing, and on another thread by blocking.
#include "host/Dialog.h"

#include "host/EventQueue.h"
#include "host/Frame.h"
#include "host/WindowAdapter.h"
#include "host/WindowEvent.h"
#include "support/GuiTest.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace formwork;

using namespace host;
using guitest::waitUntil;

TEST(DialogTest, ModalShowOnTheEventThreadReturnsWhenHiddenFromAPostedCall) {
    Frame owner("owner");
    owner.setSize(100, 100);
    ASSERT_TRUE(guitest::showAndWait(owner));
    Dialog dialog(&owner, "modal", true);
    dialog.setSize(80, 60);
    bool ranInside = false;
    EventQueue::invokeLater([&] {
        ranInside = dialog.isShowing(); // the nested loop runs posted calls
        dialog.setVisible(false);
    });
    dialog.setVisible(true); // blocks in a nested loop until the call above hides it
    EXPECT_TRUE(ranInside);
    EXPECT_FALSE(dialog.isVisible());
    dialog.dispose();
    owner.dispose();
}

TEST(DialogTest, ModalShowFromAnotherThreadBlocksUntilHidden) {
    Frame owner("owner");
    owner.setSize(100, 100);
    ASSERT_TRUE(guitest::showAndWait(owner));
    Dialog dialog(&owner, "modal", true);
    dialog.setSize(80, 60);
    std::atomic<bool> returned{false};
    std::thread worker([&] {
        dialog.show();
        returned = true;
    });
    ASSERT_TRUE(waitUntil([&] { return dialog.isShowing(); }));
    guitest::pumpEvents();
    EXPECT_FALSE(returned.load());
    dialog.hide();
    worker.join();
    EXPECT_TRUE(returned.load());
    dialog.dispose();
    owner.dispose();
}

TEST(DialogTest, ModelessShowReturnsAtOnceAndWindowEventsFlow) {
    Frame owner("owner");
    struct Events : WindowAdapter {
        std::vector<int> ids;
        void windowOpened(WindowEvent& e) override { ids.push_back(e.getID()); }
        void windowClosing(WindowEvent& e) override { ids.push_back(e.getID()); }
        void windowClosed(WindowEvent& e) override { ids.push_back(e.getID()); }
    } events;
    Dialog dialog(&owner, "modeless", false);
    dialog.addWindowListener(&events);
    dialog.setSize(80, 60);
    dialog.setVisible(true);
    ASSERT_TRUE(waitUntil([&] { return !events.ids.empty(); }));
    EXPECT_EQ(events.ids.front(), WindowEvent::WINDOW_OPENED);
    EXPECT_TRUE(owner.isDisplayable()); // showing an owned window makes its owner's peer
    owner.dispose();                    // takes the owned dialog with it
    EXPECT_FALSE(dialog.isDisplayable());
    ASSERT_TRUE(waitUntil([&] { return events.ids.back() == WindowEvent::WINDOW_CLOSED; }));
    dialog.removeWindowListener(&events);
}
