// ListenerList: the referenced (not owned) listeners of one event kind. fire() calls a snapshot
// outside the list's lock on the calling thread; remove() returns only when no other thread is
// still calling into the list, so a listener that removed itself may be destroyed at once.
// A listener must therefore not block on a thread that removes listeners from the same list.
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace formwork::binding {

template <class L> class ListenerList {
public:
    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    // Null and listeners already present are ignored; returns whether it was added.
    bool add(L* listener) {
        if (!listener)
            return false;
        std::lock_guard lock(m_mutex);
        if (std::find(m_list.begin(), m_list.end(), listener) != m_list.end())
            return false;
        m_list.push_back(listener);
        m_size.store(m_list.size(), std::memory_order_release);
        return true;
    }

    void remove(L* listener) {
        std::unique_lock lock(m_mutex);
        auto it = std::find(m_list.begin(), m_list.end(), listener);
        if (it == m_list.end())
            return;
        m_list.erase(it);
        m_size.store(m_list.size(), std::memory_order_release);
        auto self = std::this_thread::get_id();
        m_idle.wait(lock, [&] {
            return std::all_of(m_firing.begin(), m_firing.end(),
                               [&](std::thread::id id) { return id == self; });
        });
    }

    bool contains(L* listener) const {
        std::lock_guard lock(m_mutex);
        return std::find(m_list.begin(), m_list.end(), listener) != m_list.end();
    }
    bool empty() const { return m_size.load(std::memory_order_acquire) == 0; }
    std::vector<L*> snapshot() const {
        std::lock_guard lock(m_mutex);
        return m_list;
    }

    // Calls `call(listener)` for each listener registered when the fire began and still
    // registered when its turn comes, in registration order.
    template <class F> void fire(F&& call) {
        if (empty())
            return; // the common case on hot paths: nobody listens
        std::vector<L*> copy;
        {
            std::lock_guard lock(m_mutex);
            if (m_list.empty())
                return;
            copy = m_list;
            m_firing.push_back(std::this_thread::get_id());
        }
        struct Done {
            ListenerList* list;
            ~Done() {
                std::lock_guard lock(list->m_mutex);
                auto it = std::find(list->m_firing.begin(), list->m_firing.end(),
                                    std::this_thread::get_id());
                list->m_firing.erase(it);
                list->m_idle.notify_all();
            }
        } done{this};
        for (L* l : copy) {
            if (contains(l))
                call(l);
        }
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_idle;
    std::vector<L*> m_list;
    std::vector<std::thread::id> m_firing; // one entry per fire in progress
    std::atomic<size_t> m_size{0};
};

} // namespace formwork::binding
