// SPDX-License-Identifier: MIT
// NavigatorRegistry: navigator -> the component bound to it, class-wide, under one lock. Each
// entry keeps a NavigatorRef, so an entry left by a navigator destroyed since never stands for a
// new navigator that took its address; the toolbars and the status bars look up through it.
#pragma once

#include "binding/NavigatorRef.h"
#include "db/awt/detail/OwnedMutex.h"

#include <cassert>
#include <unordered_map>

namespace formwork::binding {
class QueryNavigator;
}

namespace formwork::db::awt::detail {

template <class T> class NavigatorRegistry {
public:
    OwnedMutex& lock() { return m_lock; }

    // The component bound to `navigator` while that navigator lives, or null; the caller holds
    // lock().
    T* boundLocked(const binding::QueryNavigator* navigator) const {
        assert(m_lock.heldByThisThread() &&
               "the registry is read under its lock, or a component may leave while it is used");
        auto it = m_entries.find(navigator);
        if (it == m_entries.end() || it->second.navigator.get() != navigator)
            return nullptr;
        return it->second.bound;
    }
    // `bound` answers for `navigator` from now on; the caller holds lock().
    void bindLocked(binding::QueryNavigator* navigator, T* bound) {
        assert(m_lock.heldByThisThread() && "the registry is changed under its lock");
        m_entries.insert_or_assign(navigator, Entry{bound, binding::NavigatorRef(navigator)});
    }
    // Every entry of `bound` goes; the caller holds lock().
    void unbindLocked(const T* bound) {
        assert(m_lock.heldByThisThread() && "the registry is changed under its lock");
        std::erase_if(m_entries, [bound](const auto& e) { return e.second.bound == bound; });
    }

private:
    struct Entry {
        T* bound;
        binding::NavigatorRef navigator;
    };
    OwnedMutex m_lock;
    std::unordered_map<const binding::QueryNavigator*, Entry> m_entries;
};

} // namespace formwork::db::awt::detail
