// SPDX-License-Identifier: MIT
// Timer: call-back timing per registration, failures that do not stop it, callbacks made
// without the timer's lock, and unregistering while a callback runs.
#include "db/awt/genutil/Timer.h"

#include "rt/Exception.h"
#include "rt/Observer.h"
#include "rt/Thread.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <numeric>
#include <vector>

using namespace formwork;

using db::awt::genutil::Timer;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

// Records when it is called back; `onCall` runs inside the callback.
struct Probe : rt::Observer {
    // Guards calls, which the timer thread appends to while the test thread reads or waits.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Clock::time_point> calls;
    // Receives the probe and the number of the call, counted from 1, so a test can act on the
    // first call alone. It is not guarded by the mutex, so set it before activating the probe.
    std::function<void(Probe&, size_t)> onCall;

    void update(rt::Observable* observable, rt::Object* arg) override {
        size_t n;
        {
            std::lock_guard lock(mutex);
            calls.push_back(Clock::now());
            n = calls.size();
        }
        // The mutex is already released here, so onCall may call count() or block for long without
        // holding up a test thread that reads the probe.
        changed.notify_all();
        if (onCall)
            onCall(*this, n);
    }
    size_t count() {
        std::lock_guard lock(mutex);
        return calls.size();
    }
    // Waits until at least n calls were made; false when the deadline passes first.
    bool waitFor(size_t n, std::chrono::milliseconds deadline = 5000ms) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, deadline, [&] { return calls.size() >= n; });
    }
    // Waits for a running callback, so the members it uses are not destroyed under it. Some probes
    // get here already unregistered or without ever having been registered, so the timer has to
    // accept that too.
    ~Probe() override { Timer::getTimer().unregisterObserver(this); }
};

long long millis(Clock::duration d) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
}

} // namespace

TEST(Timer, FirstCallAfterTheActivationIntervalThenAtTheNewOne) {
    Timer& timer = Timer::getTimer();
    Probe probe;
    probe.onCall = [&](Probe& p, size_t n) {
        // Changed from inside the first callback, so the calls measured below follow the 50 ms
        // interval and not the registered 100.
        if (n == 1)
            timer.updateInterval(&p, 50);
    };
    timer.registerObserver(&probe, 100);
    EXPECT_EQ(timer.getInterval(&probe), 100);
    EXPECT_FALSE(timer.isActive(&probe));
    Clock::time_point activated = Clock::now();
    // The 450 applies to the wait before the first call and takes the place of the registered 100
    // there.
    timer.activate(&probe, 450);
    ASSERT_TRUE(probe.waitFor(8));
    timer.inactivate(&probe);
    std::vector<Clock::time_point> calls;
    {
        std::lock_guard lock(probe.mutex);
        calls = probe.calls;
    }
    long long first = millis(calls[0] - activated);
    EXPECT_GE(first, 450);
    // The lower bound is exact, as a call must not come early; the upper one leaves a second for a
    // busy machine.
    EXPECT_LE(first, 450 + 1000);
    // From the second call to the eighth there are six intervals: at 50 ms they take about 300,
    // and 300 / 6 = 50 lies within 40 to 200.
    long long total = millis(calls[7] - calls[1]);
    EXPECT_GE(total / 6, 40);
    EXPECT_LE(total / 6, 200);
    EXPECT_EQ(timer.getInterval(&probe), 50);

    // Inactive: no more calls.
    size_t n = probe.count() + 1;
    // Waits for one call more than were made; 250 ms would have room for five at the 50 ms
    // interval.
    EXPECT_FALSE(probe.waitFor(n, 250ms));
}

TEST(Timer, AFailingCallbackIsReportedAndKeepsBeingCalled) {
    Timer& timer = Timer::getTimer();
    Probe probe;
    probe.onCall = [](Probe&, size_t) { throw rt::IllegalStateException("callback failed"); };
    timer.registerObserver(&probe, 20);
    testing::internal::CaptureStdout();
    timer.activate(&probe);
    // Four calls show that the failures before them did not end the registration.
    bool called = probe.waitFor(4);
    timer.unregisterObserver(&probe); // and wait for a call still running
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(called);
    EXPECT_NE(out.find("IllegalStateException: callback failed"), std::string::npos) << out;
}

TEST(Timer, CallbacksRunWithoutTheTimersLock) {
    Timer& timer = Timer::getTimer();
    Probe probe;
    Probe other;
    timer.registerObserver(&other, 1000);
    std::promise<bool> otherThreadGotThrough;
    std::promise<void> calledOnTimerThread;
    probe.onCall = [&](Probe& p, size_t n) {
        if (n != 1)
            return;
        // The callback may use the timer itself...
        timer.inactivate(&p);
        timer.updateInterval(&p, 30);
        if (&rt::Thread::currentThread() == timer.getTimerThread())
            calledOnTimerThread.set_value();
        // ...and another thread is not held up while it runs.
        auto fut = std::async(std::launch::async, [&] {
            timer.activate(&other);
            timer.inactivate(&other);
            return timer.getInterval(&other);
        });
        // If the callback ran under the timer's lock, the other thread would be stuck and this
        // would report false after 2 s. The early return for later calls matters, as setting a
        // promise twice throws.
        otherThreadGotThrough.set_value(fut.wait_for(2s) == std::future_status::ready);
    };
    timer.registerObserver(&probe, 10);
    timer.activate(&probe);
    auto got = otherThreadGotThrough.get_future();
    ASSERT_EQ(got.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(got.get());
    // This promise is set before the other one in the callback, so once got is ready no further
    // wait is needed.
    EXPECT_EQ(calledOnTimerThread.get_future().wait_for(0s), std::future_status::ready);
    EXPECT_EQ(timer.getInterval(&probe), 30);
    // Inactivating from inside the callback still holds after it returns; the timer does not
    // schedule the probe again.
    EXPECT_FALSE(timer.isActive(&probe));
}

TEST(Timer, UnregisteringWaitsForARunningCallbackAndEndsTheCalls) {
    Timer& timer = Timer::getTimer();
    Probe probe;
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    probe.onCall = [&](Probe&, size_t n) {
        if (n != 1)
            return;
        entered.set_value();
        released.wait();
    };
    timer.registerObserver(&probe, 10);
    timer.activate(&probe);
    ASSERT_EQ(entered.get_future().wait_for(5s), std::future_status::ready);
    // Runs on a thread of its own because it blocks until the callback returns, and the callback
    // waits for this thread to release it.
    auto unregistered = std::async(std::launch::async, [&] { timer.unregisterObserver(&probe); });
    // A timeout is the expected result: being ready here would mean that unregistering returned
    // while the callback was still running.
    EXPECT_EQ(unregistered.wait_for(100ms), std::future_status::timeout);
    release.set_value();
    ASSERT_EQ(unregistered.wait_for(5s), std::future_status::ready);
    EXPECT_FALSE(timer.isRegistered(&probe));
    // One call has been made, so this waits for a second; 150 ms is fifteen intervals of 10.
    EXPECT_FALSE(probe.waitFor(2, 150ms));
}

TEST(Timer, MisuseFailsWithAClearMessage) {
    Timer& timer = Timer::getTimer();
    Probe stranger;
    std::vector<std::function<void()>> calls = {
        [&] { timer.activate(&stranger); },    [&] { timer.activate(&stranger, 10); },
        [&] { timer.inactivate(&stranger); },  [&] { timer.updateInterval(&stranger, 10); },
        [&] { timer.getInterval(&stranger); },
    };
    for (auto& call : calls) {
        try {
            call();
            // Records the failure and carries on, so the remaining calls are still checked.
            ADD_FAILURE() << "accepted an observer without registration";
        } catch (const rt::IllegalArgumentException& e) {
            EXPECT_STREQ(e.what(), "Observer is not registered with the timer");
        }
    }
    EXPECT_THROW(timer.registerObserver(nullptr, 10), rt::NullPointerException);
    timer.run(); // not the timer thread: returns at once
    EXPECT_EQ(&Timer::getTimer(), &timer);
}
