// SPDX-License-Identifier: MIT
// Monitor: recursive ownership is counted here so a wait can release and re-take every level.
#include "rt/Monitor.h"

#include "rt/Exception.h"
#include "rt/Thread.h"

#include <chrono>

namespace formwork::rt {

// Counts ownership levels beside a recursive mutex so that a wait can hand the monitor over fully
// and then restore it. The depth, the wait set and its notified flags are touched only with the
// mutex held; the owner id is atomic because a thread may ask about it without the lock. A notify
// marks entries in the wait set, and waitImpl() returns once its own entry is marked or its time
// runs out.
void Monitor::lock() {
    m_mutex.lock();
    if (m_depth++ == 0)
        m_owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
}

void Monitor::unlock() {
    // The owner is cleared before the mutex is released; a later store could erase the next
    // owner's id.
    if (--m_depth == 0)
        m_owner.store(std::thread::id(), std::memory_order_relaxed);
    m_mutex.unlock();
}

bool Monitor::try_lock() {
    if (!m_mutex.try_lock())
        return false;
    if (m_depth++ == 0)
        m_owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
    return true;
}

bool Monitor::isHeldByCurrentThread() const {
    return m_owner.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

void Monitor::wait() {
    waitImpl(0);
}

bool Monitor::wait(std::int64_t millis) {
    if (millis < 0)
        throw IllegalArgumentException("timeout value is negative");
    return waitImpl(millis);
}

bool Monitor::waitImpl(std::int64_t millis) {
    if (!isHeldByCurrentThread())
        throw IllegalStateException("current thread is not owner");
    std::stop_token token = detail::currentInterruptToken();
    if (token.stop_requested()) {
        detail::clearInterrupt();
        throw InterruptedException();
    }

    // Give up all but one level by hand; the condition variable releases the last one.
    const int depth = m_depth;
    // Other threads count from 0 meanwhile. With depth 3 the loop below unlocks twice and the wait
    // releases the third level.
    m_depth = 0;
    m_owner.store(std::thread::id(), std::memory_order_relaxed);
    for (int i = 1; i < depth; ++i)
        m_mutex.unlock();

    Waiter self;
    auto entry = m_waitSet.insert(m_waitSet.end(), &self);
    auto notified = [&self] { return self.notified; };
    bool woken;
    if (millis == 0) {
        woken = m_cond.wait(m_mutex, token, notified);
    } else {
        woken = m_cond.wait_for(m_mutex, token, std::chrono::milliseconds(millis), notified);
    }
    // The entry points at a local, so it must leave the set before this function returns. The wait
    // has retaken the mutex by now.
    m_waitSet.erase(entry);

    for (int i = 1; i < depth; ++i)
        m_mutex.lock();
    m_depth = depth;
    m_owner.store(std::this_thread::get_id(), std::memory_order_relaxed);

    // A notify wins over a simultaneous interrupt: the wait returns true and the interrupt stays
    // pending.
    if (!woken && token.stop_requested()) {
        detail::clearInterrupt();
        throw InterruptedException();
    }
    return woken;
}

void Monitor::notify() {
    if (!isHeldByCurrentThread())
        throw IllegalStateException("current thread is not owner");
    for (Waiter* w : m_waitSet) {
        // A marked waiter stays listed until it retakes the mutex; skipping it lets two notifies
        // in a row wake two threads.
        if (!w->notified) {
            w->notified = true;
            // Every waiter wakes and checks its own entry; only the marked one returns.
            m_cond.notify_all();
            return;
        }
    }
}

void Monitor::notifyAll() {
    if (!isHeldByCurrentThread())
        throw IllegalStateException("current thread is not owner");
    for (Waiter* w : m_waitSet)
        w->notified = true;
    m_cond.notify_all();
}

} // namespace formwork::rt
