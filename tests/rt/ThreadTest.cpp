// SPDX-License-Identifier: MIT
// Thread: interruption, names and priorities, and service threads stopping at process exit.
#include "rt/Thread.h"

#include "rt/Exception.h"
#include "rt/Monitor.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>

using namespace formwork;

using namespace std::chrono;

TEST(Thread, InterruptWakesSleep) {
    std::atomic<bool> woke{false};
    std::atomic<bool> started{false};
    rt::Thread t([&] {
        started = true;
        try {
            rt::Thread::sleep(60000);
        } catch (const rt::InterruptedException& e) {
            woke = e.getMessage() == "sleep interrupted";
        }
    });
    auto begin = steady_clock::now();
    t.start();
    while (!started)
        std::this_thread::yield();
    t.interrupt();
    ASSERT_TRUE(t.join(10000));
    EXPECT_TRUE(woke);
    EXPECT_LT(steady_clock::now() - begin, seconds(10));
}

TEST(Thread, InterruptBeforeSleepThrowsAtOnceAndClears) {
    rt::Thread::currentThread().interrupt();
    EXPECT_THROW(rt::Thread::sleep(60000), rt::InterruptedException);
    EXPECT_FALSE(rt::Thread::interrupted());
    rt::Thread::currentThread().interrupt();
    EXPECT_TRUE(rt::Thread::interrupted());
    EXPECT_FALSE(rt::Thread::currentThread().isInterrupted());
}

TEST(Thread, NamePriorityAndState) {
    EXPECT_EQ(rt::Thread::currentThread().getName(), "main");
    std::string seenName;
    rt::Thread t([&] { seenName = rt::Thread::currentThread().getName(); }, "worker");
    t.setPriority(6);
    EXPECT_EQ(t.getPriority(), 6);
    EXPECT_THROW(t.setPriority(11), rt::IllegalArgumentException);
    t.start();
    EXPECT_THROW(t.start(), rt::IllegalStateException);
    t.join();
    EXPECT_EQ(seenName, "worker");
    EXPECT_FALSE(t.isAlive());
}

namespace {

// A process-wide service as the library's timer and notifier are built: a function-local
// static singleton owning its ServiceThread, declared after the state the loop uses.
struct Service {
    rt::Monitor monitor;
    int ticks = 0;
    rt::ServiceThread thread{"service", 6, [this] { loop(); }};

    static Service& instance() {
        static Service s;
        return s;
    }
    void loop() {
        try {
            std::lock_guard lock(monitor);
            for (;;) {
                ++ticks;
                monitor.wait();
            }
        } catch (const rt::InterruptedException&) {
            std::fputs("service stopped\n", stderr);
            throw;
        }
    }
};

} // namespace

TEST(ServiceThread, StopsWhenItsOwnerIsDestroyed) {
    std::atomic<bool> stopped{false};
    {
        rt::ServiceThread service("svc", 6, [&] {
            try {
                rt::Thread::sleep(60000);
            } catch (const rt::InterruptedException&) {
                stopped = true;
                throw;
            }
        });
        EXPECT_EQ(service.thread().getPriority(), 6);
        EXPECT_EQ(service.thread().getName(), "svc");
    }
    EXPECT_TRUE(stopped);
}

TEST(ServiceThreadDeathTest, StopsCleanlyAtProcessExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Service::instance();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "service stopped");
}
