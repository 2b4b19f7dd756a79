// SPDX-License-Identifier: MIT
// The event queue: calls and events posted from any thread run later on the event thread, in
// order; failures are printed and the queue goes on; events for destroyed sources are dropped.
#include "host/EventQueue.h"

#include "host/Canvas.h"
#include "host/ComponentAdapter.h"
#include "host/ComponentEvent.h"
#include "rt/Exception.h"
#include "rt/InvokeQueue.h"
#include "support/GuiTest.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace formwork;

using namespace host;
using guitest::waitUntil;

// The posted calls run while waitUntil below keeps the queue going on this thread, which the last
// check shows to be the event thread itself. That is why `order` needs no lock: the worker only
// posts, and this thread does both the appending and the reading.
TEST(EventQueueTest, InvokeLaterFromAWorkerRunsOnTheEventThreadInOrder) {
    std::vector<int> order;
    std::atomic<int> offThread{0};
    std::thread worker([&] {
        for (int i = 0; i < 5; ++i) {
            // `i` is copied into the call because the loop has moved on, and may have ended, by
            // the time it runs.
            EventQueue::invokeLater([&, i] {
                if (!EventQueue::isDispatchThread())
                    ++offThread;
                order.push_back(i);
            });
        }
    });
    worker.join();
    ASSERT_TRUE(waitUntil([&] { return order.size() == 5; }));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(offThread.load(), 0);
    EXPECT_TRUE(EventQueue::isDispatchThread());
}

TEST(EventQueueTest, InvokeAndWaitRunsOnTheEventThreadAndRethrows) {
    std::atomic<bool> done{false};
    bool onEventThread = false;
    std::string caught;
    std::thread worker([&] {
        EventQueue::invokeAndWait([&] { onEventThread = EventQueue::isDispatchThread(); });
        try {
            EventQueue::invokeAndWait([] { throw rt::IllegalArgumentException("bad call"); });
        } catch (const rt::IllegalArgumentException& e) {
            caught = e.getMessage();
        }
        // The rt hand-off goes through the same queue once the toolkit runs.
        rt::invokeAndWait([&] { onEventThread = onEventThread && rt::isDispatchThread(); });
        // Set last, so that once it reads true the plain `onEventThread` and `caught` are already
        // written.
        done = true;
    });
    // Wait before joining: the worker is blocked in invokeAndWait until this thread runs its
    // calls, so a join here first would leave both waiting for each other.
    ASSERT_TRUE(waitUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_TRUE(onEventThread);
    EXPECT_EQ(caught, "bad call");
}

TEST(EventQueueTest, AFailingPostedCallIsPrintedAndTheQueueGoesOn) {
    bool later = false;
    testing::internal::CaptureStdout();
    EventQueue::invokeLater([] { throw rt::IllegalStateException("posted fault"); });
    EventQueue::invokeLater([&] { later = true; });
    // The result is kept and checked after the capture has ended; an ASSERT here would return from
    // the test with stdout still captured.
    bool ran = waitUntil([&] { return later; });
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(ran);
    EXPECT_NE(out.find("posted fault"), std::string::npos);
}

TEST(EventQueueTest, PostedEventsReachTheirSourceUnlessItIsGone) {
    struct Resized : ComponentAdapter {
        int count = 0;
        void componentResized(ComponentEvent&) override { ++count; }
    } heard;
    Canvas target;
    target.addComponentListener(&heard);
    EventQueue::postEvent(
        std::make_unique<ComponentEvent>(&target, ComponentEvent::COMPONENT_RESIZED));
    EXPECT_EQ(heard.count, 0); // later, not now
    ASSERT_TRUE(waitUntil([&] { return heard.count == 1; }));

    // setSize posts one too; destroying the source first drops it.
    auto doomed = std::make_unique<Canvas>();
    doomed->addComponentListener(&heard);
    // The resize event is still queued when its source goes. `heard` outlives the canvas, so a
    // delivered event would raise the count to 2.
    doomed->setSize(10, 10);
    doomed.reset();
    guitest::pumpEvents();
    EXPECT_EQ(heard.count, 1);
    target.removeComponentListener(&heard);
}
