// SPDX-License-Identifier: MIT
// InvokeQueue: the default queue and the invokeAndWait hand-shake shared by every dispatcher.
#include "rt/InvokeQueue.h"

#include "rt/Exception.h"
#include "rt/Thread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <iostream>
#include <memory>
#include <mutex>

namespace formwork::rt {

namespace {

// Posted calls go to the installed dispatcher or, when none is set, into a process-wide queue that
// drainInvokeQueue() empties on the thread calling it. invokeLater() wraps its call so that an
// escaping exception is printed, while invokeAndWait() queues its own task and blocks on a shared
// Completion that brings the outcome back. A CompletionGuard held by that task ends the wait if
// the task is destroyed unrun. The queue's mutex is released before a queued call runs, so calls
// may post further ones.
struct DefaultQueue {
    std::mutex mutex;
    std::condition_variable_any cond;
    std::deque<std::function<void()>> calls;
};

DefaultQueue& defaultQueue() {
    static DefaultQueue queue;
    return queue;
}

std::atomic<Dispatcher*> g_dispatcher{nullptr};
// A depth rather than a flag: when a call drains the queue again, the inner drain goes back to 1,
// not 0, and the thread still counts as the dispatch thread.
thread_local int t_draining = 0;

// What invokeAndWait waits for; completed by the call, or by the call being dropped unrun.
struct Completion {
    std::mutex mutex;
    std::condition_variable_any cond;
    bool done = false;
    bool ran = false;
    std::exception_ptr error;

    // The first outcome wins. After a normal run the guard's destructor calls this again with
    // false, and the done check keeps that from overwriting ran and error.
    void finish(bool didRun, std::exception_ptr e) {
        std::lock_guard lock(mutex);
        if (done)
            return;
        done = true;
        ran = didRun;
        error = std::move(e);
        cond.notify_all();
    }
};

// Lives as long as the posted call; if the dispatcher destroys it unrun, the waiter is released.
struct CompletionGuard {
    explicit CompletionGuard(std::shared_ptr<Completion> c) : completion(std::move(c)) {}
    CompletionGuard(const CompletionGuard&) = delete;
    CompletionGuard& operator=(const CompletionGuard&) = delete;
    std::shared_ptr<Completion> completion;
    ~CompletionGuard() { completion->finish(false, nullptr); }
};

void runReported(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        printException(e, std::cout);
    } catch (...) {
        std::cout << "unknown exception\n";
    }
}

void post(std::function<void()> call) {
    auto wrapped = [call = std::move(call)] { runReported(call); };
    if (Dispatcher* d = g_dispatcher.load()) {
        d->post(std::move(wrapped));
        return;
    }
    DefaultQueue& q = defaultQueue();
    std::lock_guard lock(q.mutex);
    q.calls.push_back(std::move(wrapped));
    q.cond.notify_all();
}

} // namespace

namespace detail {
// Constructs the queue now, so statics whose construction finishes later are destroyed before it
// and can still reach it from their destructors.
void keepInvokeQueueAlive() {
    defaultQueue();
}
} // namespace detail

void setDispatcher(Dispatcher* dispatcher) {
    g_dispatcher.store(dispatcher);
}

Dispatcher* getDispatcher() {
    return g_dispatcher.load();
}

void invokeLater(std::function<void()> call) {
    if (!call)
        throw NullPointerException();
    post(std::move(call));
}

void invokeAndWait(std::function<void()> call) {
    if (!call)
        throw NullPointerException();
    if (isDispatchThread()) {
        call();
        return;
    }
    auto completion = std::make_shared<Completion>();
    // std::function needs a copyable target and the guard can't be copied, so copies of the task
    // share one guard, which dies with the last of them.
    auto guard = std::make_shared<CompletionGuard>(completion);
    auto task = [call = std::move(call), guard] {
        try {
            call();
            guard->completion->finish(true, nullptr);
        } catch (...) {
            guard->completion->finish(true, std::current_exception());
        }
    };
    // The call's own failures travel back to the caller; post() only sees a call that returns.
    if (Dispatcher* d = g_dispatcher.load()) {
        d->post(std::move(task));
    } else {
        DefaultQueue& q = defaultQueue();
        std::lock_guard lock(q.mutex);
        q.calls.push_back(std::move(task));
        q.cond.notify_all();
    }
    // Drops this thread's share. Kept, it would hold the guard alive through the wait, and a task
    // dropped unrun would leave the caller blocked.
    guard.reset();

    std::stop_token token = detail::currentInterruptToken();
    std::unique_lock lock(completion->mutex);
    completion->cond.wait(lock, token, [&] { return completion->done; });
    // Tests done, not the token, so a call that finished just as an interrupt came still delivers
    // its outcome. When this throws, the call isn't withdrawn and may still run later.
    if (!completion->done) {
        detail::clearInterrupt();
        throw InterruptedException();
    }
    if (!completion->ran)
        throw IllegalStateException("The dispatcher dropped the call without running it");
    // Taken out so only this thread holds the exception when the completion is freed elsewhere.
    std::exception_ptr error = std::move(completion->error);
    completion->error = nullptr;
    lock.unlock();
    if (error)
        std::rethrow_exception(error);
}

bool isDispatchThread() {
    if (Dispatcher* d = g_dispatcher.load())
        return d->isDispatchThread();
    return t_draining > 0;
}

std::size_t drainInvokeQueue(std::int64_t waitMillis) {
    DefaultQueue& q = defaultQueue();
    std::size_t count = 0;
    ++t_draining;
    struct Leave {
        ~Leave() { --t_draining; }
    } leave;
    std::unique_lock lock(q.mutex);
    if (q.calls.empty() && waitMillis > 0)
        q.cond.wait_for(lock, std::chrono::milliseconds(waitMillis),
                        [&] { return !q.calls.empty(); });
    // Looks at the queue afresh after each call: if A queues B while running, both run here and
    // the count is 2.
    while (!q.calls.empty()) {
        std::function<void()> call = std::move(q.calls.front());
        q.calls.pop_front();
        lock.unlock();
        call();
        call = nullptr; // its captures die outside the queue's lock too
        ++count;
        lock.lock();
    }
    return count;
}

} // namespace formwork::rt
