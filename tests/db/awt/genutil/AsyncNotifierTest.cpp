// SPDX-License-Identifier: MIT
// AsyncNotifier: requests merged per target, arguments in request order, delivery on the
// notifier thread outside its lock, failures reported, and cancelling a target.
#include "db/awt/genutil/AsyncNotifier.h"

#include "db/awt/genutil/Notifiable.h"
#include "rt/Exception.h"
#include "rt/Thread.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

using namespace formwork;

using db::awt::genutil::AsyncNotifier;
using db::awt::genutil::Notifiable;
using namespace std::chrono_literals;

namespace {

// Records each delivery; `onCall` runs inside it.
struct Target : Notifiable {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::vector<rt::Value>> calls;
    std::vector<std::thread::id> threads;
    std::vector<int> priorities;
    std::function<void(Target&)> onCall;

    void asyncNotify(std::vector<rt::Value>& args) override {
        {
            std::lock_guard lock(mutex);
            calls.push_back(args);
            threads.push_back(std::this_thread::get_id());
            priorities.push_back(rt::Thread::currentThread().getPriority());
        }
        changed.notify_all();
        if (onCall)
            onCall(*this);
    }
    size_t count() {
        std::lock_guard lock(mutex);
        return calls.size();
    }
    bool waitFor(size_t n, std::chrono::milliseconds deadline = 5000ms) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, deadline, [&] { return calls.size() >= n; });
    }
    ~Target() override { AsyncNotifier::cancel(this); }
};

// Keeps the notifier thread busy inside a delivery until released, so requests made meanwhile
// are all pending together.
struct Hold {
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    Target blocker; // last: destroyed (and cancelled) first, while the call can still finish

    Hold() {
        blocker.onCall = [this](Target&) {
            entered.set_value();
            released.wait();
        };
        AsyncNotifier::notify(&blocker);
        EXPECT_EQ(entered.get_future().wait_for(5s), std::future_status::ready);
    }
    void letGo() { release.set_value(); }
};

// Everything requested before this call has been delivered when it returns.
void drain() {
    Target sentinel;
    AsyncNotifier::notify(&sentinel);
    EXPECT_TRUE(sentinel.waitFor(1));
}

} // namespace

TEST(AsyncNotifier, RequestsPendingTogetherMergeIntoOneCall) {
    using Request = std::optional<rt::Value>; // nullopt: a request without argument
    struct Case {
        const char* what;
        std::vector<Request> requests;
        std::vector<rt::Value> delivered;
    } cases[] = {
        {"two without argument", {std::nullopt, std::nullopt}, {}},
        {"arguments in request order", {rt::Value(1), rt::Value("two")}, {1, "two"}},
        {"one without argument empties the list", {rt::Value(1), rt::Value(2), std::nullopt}, {}},
        {"a null argument counts as none", {rt::Value(1), rt::Value()}, {}},
        {"one argument", {rt::Value(7)}, {7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Target target;
        {
            Hold hold;
            for (const Request& r : c.requests) {
                if (r)
                    AsyncNotifier::notify(&target, *r);
                else
                    AsyncNotifier::notify(&target);
            }
            hold.letGo();
        }
        ASSERT_TRUE(target.waitFor(1));
        drain();
        ASSERT_EQ(target.count(), 1u);
        EXPECT_EQ(target.calls[0], c.delivered);
    }
}

TEST(AsyncNotifier, DeliversOnItsThreadOutsideItsLock) {
    Target target;
    std::promise<bool> otherThreadGotThrough;
    target.onCall = [&](Target& self) {
        if (self.count() != 1)
            return;
        // Asking again from inside the call does not dead-lock; it is delivered next pass.
        AsyncNotifier::notify(&self, "again");
        // Nor is another thread held up meanwhile.
        Target elsewhere;
        auto fut = std::async(std::launch::async, [&] { AsyncNotifier::notify(&elsewhere); });
        otherThreadGotThrough.set_value(fut.wait_for(2s) == std::future_status::ready);
    };
    AsyncNotifier::notify(&target, 1);
    ASSERT_TRUE(target.waitFor(2));
    auto got = otherThreadGotThrough.get_future();
    ASSERT_EQ(got.wait_for(0s), std::future_status::ready);
    EXPECT_TRUE(got.get());
    EXPECT_EQ(target.calls[0], (std::vector<rt::Value>{1}));
    EXPECT_EQ(target.calls[1], (std::vector<rt::Value>{"again"}));
    EXPECT_NE(target.threads[0], std::this_thread::get_id());
    EXPECT_EQ(target.threads[0], target.threads[1]);
    EXPECT_EQ(target.priorities[0], 6);
    EXPECT_EQ(AsyncNotifier::getNotifier().getThread()->getPriority(), 6);
}

TEST(AsyncNotifier, AFailingTargetIsReportedAndOthersAreStillDelivered) {
    Target failing;
    failing.onCall = [](Target&) { throw rt::IllegalStateException("target failed"); };
    Target next;
    testing::internal::CaptureStdout();
    AsyncNotifier::notify(&failing);
    AsyncNotifier::notify(&next);
    bool delivered = failing.waitFor(1) && next.waitFor(1);
    // The notifier goes on, also with the target that failed.
    AsyncNotifier::notify(&failing);
    bool again = failing.waitFor(2);
    drain();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(delivered);
    EXPECT_TRUE(again);
    EXPECT_NE(out.find("Error occurred during asynchronous notification\n"
                       "IllegalStateException: target failed"),
              std::string::npos)
        << out;
}

TEST(AsyncNotifier, CancelDropsPendingRequestsAndWaitsForARunningCall) {
    Target dropped;
    auto hold = std::make_unique<Hold>();
    AsyncNotifier::notify(&dropped, 1);
    AsyncNotifier::cancel(&dropped);
    // Cancelling the target being called waits until its call has returned.
    auto cancelled = std::async(std::launch::async, [&] { AsyncNotifier::cancel(&hold->blocker); });
    EXPECT_EQ(cancelled.wait_for(100ms), std::future_status::timeout);
    hold->letGo();
    ASSERT_EQ(cancelled.wait_for(5s), std::future_status::ready);
    drain();
    EXPECT_EQ(dropped.count(), 0u);
    EXPECT_THROW(AsyncNotifier::notify(nullptr), rt::NullPointerException);
    AsyncNotifier::getNotifier().run(); // not the notifier thread: returns at once
}
