// SPDX-License-Identifier: MIT
/// \file
/// Monitor: the per-object lock with wait and wake-up. It is recursive; wait() gives up every
/// level the caller holds and takes them all back before it returns.
#pragma once

#include "rt/Export.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <mutex>
#include <thread>

namespace formwork::rt {

/// Lockable (std::lock_guard<rt::Monitor>, std::unique_lock<rt::Monitor>, std::scoped_lock).
/// wait/notify must be called with the monitor held, else IllegalStateException
/// ("current thread is not owner"). A wait is interruptible: rt::Thread::interrupt() wakes it with
/// InterruptedException, and the thread's interrupt status is cleared. Spurious returns from
/// wait() are possible, as with the host's monitors: wait in a loop on your own condition.
class FORMWORK_RT_EXPORT Monitor {
public:
    Monitor() = default;
    Monitor(const Monitor&) = delete;
    Monitor& operator=(const Monitor&) = delete;

    void lock();
    void unlock();
    bool try_lock();
    bool isHeldByCurrentThread() const;

    /// Waits until notified or interrupted.
    void wait();
    /// Waits at most `millis` ms (0 waits without limit, as the host's wait(0) does; negative
    /// throws IllegalArgumentException "timeout value is negative"). Returns true when woken by a
    /// notify, false when the time ran out.
    bool wait(std::int64_t millis);

    void notify();
    void notifyAll();

private:
    bool waitImpl(std::int64_t millis);

    std::recursive_mutex m_mutex;
    std::condition_variable_any m_cond;
    std::atomic<std::thread::id> m_owner{};
    int m_depth = 0; // levels held by m_owner
    /// The wait set: one entry per thread inside wait, oldest first. A notify marks the oldest
    /// unmarked entry, so a thread that starts waiting after the notify never takes it.
    struct Waiter {
        bool notified = false;
    };
    std::list<Waiter*> m_waitSet;
};

} // namespace formwork::rt
