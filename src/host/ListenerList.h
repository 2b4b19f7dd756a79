// ListenerList: an ordered list of listeners that the list only references. Listeners may be
// added or removed from any thread and from inside a dispatch: a listener removed during a
// dispatch is not called afterwards, one added during a dispatch first hears the next event.
#pragma once

#include "rt/Exception.h"

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <vector>

namespace formwork::host {

template <class L> class ListenerList {
public:
    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    // Adding a null listener or one already present changes nothing (the host adds twice, but a
    // listener that hears an event twice is never what a caller meant).
    void add(L* l) {
        if (!l)
            return;
        std::lock_guard lock(m_mutex);
        if (std::find(m_items.begin(), m_items.end(), l) != m_items.end())
            return;
        m_items.push_back(l);
    }

    void remove(L* l) {
        if (!l)
            return;
        std::lock_guard lock(m_mutex);
        auto it = std::find(m_items.begin(), m_items.end(), l);
        if (it == m_items.end())
            return;
        if (m_dispatching > 0)
            *it = nullptr; // compacted when the last dispatch ends
        else
            m_items.erase(it);
    }

    void clear() {
        std::lock_guard lock(m_mutex);
        if (m_dispatching > 0)
            std::fill(m_items.begin(), m_items.end(), nullptr);
        else
            m_items.clear();
    }

    bool contains(const L* l) const {
        std::lock_guard lock(m_mutex);
        return l && std::find(m_items.begin(), m_items.end(), l) != m_items.end();
    }

    bool empty() const {
        std::lock_guard lock(m_mutex);
        return std::none_of(m_items.begin(), m_items.end(), [](L* p) { return p != nullptr; });
    }

    std::size_t size() const {
        std::lock_guard lock(m_mutex);
        return static_cast<std::size_t>(
            std::count_if(m_items.begin(), m_items.end(), [](L* p) { return p != nullptr; }));
    }

    std::vector<L*> get() const {
        std::lock_guard lock(m_mutex);
        std::vector<L*> out;
        for (L* p : m_items)
            if (p)
                out.push_back(p);
        return out;
    }

    // Calls fn(listener) for each listener in order, without holding the list's lock. What fn
    // throws leaves the list consistent and propagates to the caller.
    template <class Fn> void forEach(Fn&& fn) {
        std::size_t n;
        {
            std::lock_guard lock(m_mutex);
            ++m_dispatching;
            n = m_items.size();
        }
        struct Done {
            ListenerList* self;
            ~Done() { self->endDispatch(); }
        } done{this};
        for (std::size_t i = 0; i < n; ++i) {
            L* l;
            {
                std::lock_guard lock(m_mutex);
                l = i < m_items.size() ? m_items[i] : nullptr;
            }
            if (l)
                fn(*l);
        }
    }

    // As forEach, but a listener that throws is reported (rt::printException) and the rest are
    // still called: one faulty listener must not silence the others.
    template <class Fn> void forEachGuarded(Fn&& fn) {
        forEach([&](L& l) {
            try {
                fn(l);
            } catch (const std::exception& e) {
                rt::printException(e);
            } catch (...) {
                rt::printException(rt::RuntimeException("unknown exception in a listener"));
            }
        });
    }

private:
    void endDispatch() {
        std::lock_guard lock(m_mutex);
        if (--m_dispatching == 0)
            m_items.erase(std::remove(m_items.begin(), m_items.end(), nullptr), m_items.end());
    }

    mutable std::mutex m_mutex;
    std::vector<L*> m_items;
    int m_dispatching = 0;
};

} // namespace formwork::host
