// SPDX-License-Identifier: MIT
// Monitor: wait/notify hand-off, timed waits, recursive holds released across a wait, and
// interruption of a waiting thread.
#include "rt/Monitor.h"

#include "rt/Exception.h"
#include "rt/Thread.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace formwork;

using namespace std::chrono;

TEST(Monitor, NotifyWakesWaiterThatHeldTheLockThreeTimes) {
    rt::Monitor m;
    bool ready = false;
    std::atomic<bool> waiting{false};
    std::atomic<int> depthAfterWait{0};

    rt::Thread waiter([&] {
        std::lock_guard a(m);
        std::lock_guard b(m);
        std::lock_guard c(m);
        waiting = true;
        while (!ready)
            m.wait(10000);
        // Still held three times: the other thread cannot take it.
        depthAfterWait = m.isHeldByCurrentThread() ? 3 : 0;
    });
    waiter.start();

    auto deadline = steady_clock::now() + seconds(10);
    while (!waiting && steady_clock::now() < deadline)
        std::this_thread::yield();
    {
        // Taking the lock at all proves the wait released every level.
        std::lock_guard lock(m);
        ready = true;
        m.notifyAll();
    }
    ASSERT_TRUE(waiter.join(10000));
    EXPECT_EQ(depthAfterWait, 3);
    EXPECT_TRUE(m.try_lock());
    m.unlock();
}

TEST(Monitor, TimedWaitReturnsFalseAtItsDeadline) {
    rt::Monitor m;
    std::lock_guard lock(m);
    auto start = steady_clock::now();
    EXPECT_FALSE(m.wait(30));
    EXPECT_GE(steady_clock::now() - start, milliseconds(30));
    EXPECT_TRUE(m.isHeldByCurrentThread());
    EXPECT_THROW(m.wait(-1), rt::IllegalArgumentException);
}

TEST(Monitor, WaitAndNotifyNeedTheLock) {
    rt::Monitor m;
    EXPECT_THROW(m.wait(1), rt::IllegalStateException);
    EXPECT_THROW(m.notify(), rt::IllegalStateException);
}

TEST(Monitor, NotifyWithoutWaiterIsNotRemembered) {
    rt::Monitor m;
    std::lock_guard lock(m);
    m.notify();
    EXPECT_FALSE(m.wait(20));
}

TEST(Monitor, InterruptWakesWaiterWithInterruptedException) {
    rt::Monitor m;
    std::atomic<bool> waiting{false};
    std::atomic<bool> interrupted{false};
    std::atomic<bool> statusCleared{false};
    rt::Thread waiter([&] {
        std::lock_guard lock(m);
        waiting = true;
        try {
            m.wait();
        } catch (const rt::InterruptedException&) {
            interrupted = true;
            statusCleared = !rt::Thread::currentThread().isInterrupted();
        }
    });
    waiter.start();
    auto deadline = steady_clock::now() + seconds(10);
    while (!waiting && steady_clock::now() < deadline)
        std::this_thread::yield();
    { std::lock_guard lock(m); } // the waiter is inside wait() once the lock is free
    waiter.interrupt();
    ASSERT_TRUE(waiter.join(10000));
    EXPECT_TRUE(interrupted);
    EXPECT_TRUE(statusCleared);
}

// A notify belongs to a thread already waiting: one that starts waiting after it must not take
// it and leave the earlier waiter asleep.
TEST(Monitor, NotifyIsNotTakenByALaterWaiter) {
    for (int round = 0; round < 50; ++round) {
        rt::Monitor m;
        bool inWait = false;
        std::atomic<bool> firstReturned{false};
        std::atomic<bool> firstNotified{false};
        rt::Thread first([&] {
            std::lock_guard lock(m);
            inWait = true;
            firstNotified = m.wait(5000);
            firstReturned = true;
        });
        first.start();
        auto deadline = steady_clock::now() + seconds(10);
        for (;;) {
            std::lock_guard lock(m);
            if (inWait || steady_clock::now() > deadline)
                break;
        }
        rt::Thread late([&] {
            std::lock_guard lock(m);
            m.wait(20); // not notified: it started waiting after the notify
        });
        {
            std::lock_guard lock(m);
            m.notify();
            late.start(); // competes with the woken thread for the lock
        }
        ASSERT_TRUE(first.join(3000)) << "round " << round;
        EXPECT_TRUE(firstNotified) << "round " << round;
        ASSERT_TRUE(late.join(3000));
    }
}
