// SPDX-License-Identifier: MIT
// OwnedMutex: a mutex that knows which thread holds it, so a function whose caller must hold it
// can assert so (debug builds) instead of only saying it in a comment.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>

namespace formwork::db::awt::detail {

class OwnedMutex {
public:
    void lock() {
        m_mutex.lock();
        m_owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
    }
    bool try_lock() {
        if (!m_mutex.try_lock())
            return false;
        m_owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
        return true;
    }
    void unlock() {
        m_owner.store(std::thread::id(), std::memory_order_relaxed);
        m_mutex.unlock();
    }
    // Only the holder can see its own id here: other threads read another id or none.
    bool heldByThisThread() const {
        return m_owner.load(std::memory_order_relaxed) == std::this_thread::get_id();
    }

private:
    std::mutex m_mutex;
    std::atomic<std::thread::id> m_owner{};
};

} // namespace formwork::db::awt::detail
