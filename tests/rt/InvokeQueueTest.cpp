// SPDX-License-Identifier: MIT
// InvokeQueue: the default queue, failures of posted calls, and invokeAndWait hand-offs.
#include "rt/InvokeQueue.h"

#include "rt/Exception.h"
#include "rt/Thread.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace formwork;

using namespace std::chrono;

namespace {

// Drains until `done` or the deadline, as an event loop would.
bool drainUntil(const std::function<bool()>& done, milliseconds limit = seconds(10)) {
    auto deadline = steady_clock::now() + limit;
    while (!done()) {
        // The condition is tested first, so work that is already done never counts as a timeout.
        if (steady_clock::now() > deadline)
            return false;
        rt::drainInvokeQueue(10);
    }
    return true;
}

} // namespace

TEST(InvokeQueue, LaterCallsRunInOrderOnTheDrainingThread) {
    std::vector<int> order;
    bool onDispatch = false;
    rt::invokeLater([&] { order.push_back(1); });
    rt::invokeLater([&] {
        order.push_back(2);
        onDispatch = rt::isDispatchThread();
        // Posted while the queue is being drained, this call still runs in the same drain, which
        // therefore counts three.
        rt::invokeLater([&] { order.push_back(3); });
    });
    // This thread only counts as the dispatch thread while it runs posted calls.
    EXPECT_FALSE(rt::isDispatchThread());
    EXPECT_EQ(rt::drainInvokeQueue(), 3u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(onDispatch);
}

TEST(InvokeQueue, FailureOfALaterCallIsPrintedAndTheQueueGoesOn) {
    bool after = false;
    rt::invokeLater([] { throw rt::IllegalStateException("broken"); });
    rt::invokeLater([&] { after = true; });
    // Capturing has to start before the drain, since the failure is printed while the calls run.
    testing::internal::CaptureStdout();
    EXPECT_NO_THROW(rt::drainInvokeQueue());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "IllegalStateException: broken\n");
    EXPECT_TRUE(after);
}

TEST(InvokeQueue, InvokeAndWaitRunsOnDispatchThreadAndRethrows) {
    std::atomic<bool> ranOnDispatch{false};
    std::atomic<bool> caught{false};
    std::atomic<bool> finished{false};
    // invokeAndWait blocks its caller until another thread runs the call, so it needs a worker
    // while this thread drains.
    rt::Thread worker([&] {
        rt::invokeAndWait([&] { ranOnDispatch = rt::isDispatchThread(); });
        try {
            rt::invokeAndWait([] { throw rt::IOException("disk gone"); });
        } catch (const rt::IOException& e) {
            // The exception is thrown on the dispatch thread but arrives in the worker with its
            // type and message intact.
            caught = e.getMessage() == "disk gone";
        }
        finished = true;
    });
    worker.start();
    // Joining before draining would hang, because nobody would run the calls the worker waits for.
    ASSERT_TRUE(drainUntil([&] { return finished.load(); }));
    worker.join();
    EXPECT_TRUE(ranOnDispatch);
    EXPECT_TRUE(caught);
}

TEST(InvokeQueue, InvokeAndWaitOnTheDispatchThreadRunsAtOnce) {
    int value = 0;
    // Waiting for the queue here would block the very thread that empties it, so the inner call
    // must run directly.
    rt::invokeLater([&] { rt::invokeAndWait([&] { value = 42; }); });
    rt::drainInvokeQueue();
    EXPECT_EQ(value, 42);
}

namespace {
// A dispatcher that loses what it is given, like a toolkit shutting down.
struct DroppingDispatcher : rt::Dispatcher {
    // The call is discarded without ever running, so the waiter cannot count on a result.
    void post(std::function<void()>) override {}
    bool isDispatchThread() const override { return false; }
};
} // namespace

TEST(InvokeQueue, DroppedCallReleasesTheWaiter) {
    DroppingDispatcher dropping;
    rt::setDispatcher(&dropping);
    EXPECT_THROW(rt::invokeAndWait([] {}), rt::IllegalStateException);
    // The dispatcher is a local, so it is unset before it goes out of scope.
    rt::setDispatcher(nullptr);
    EXPECT_EQ(rt::getDispatcher(), nullptr);
}

TEST(InvokeQueue, InterruptReleasesTheWaiter) {
    std::atomic<bool> interrupted{false};
    rt::Thread worker([&] {
        try {
            // Nothing drains the queue during this wait, so only the interrupt can end it.
            rt::invokeAndWait([] {});
        } catch (const rt::InterruptedException&) {
            interrupted = true;
        }
    });
    worker.start();
    // It may come before the worker has begun to wait, and must end the wait in that case too.
    worker.interrupt();
    ASSERT_TRUE(worker.join(10000));
    EXPECT_TRUE(interrupted);
    rt::drainInvokeQueue(); // the abandoned call still runs harmlessly
}
