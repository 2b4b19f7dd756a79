// SPDX-License-Identifier: MIT
// Observable: notification works on a snapshot taken under the lock.
#include "rt/Observable.h"

#include "rt/Exception.h"
#include "rt/Observer.h"

#include <algorithm>

namespace formwork::rt {

void Observable::addObserver(Observer* observer) {
    if (!observer)
        throw NullPointerException();
    std::lock_guard lock(m_mutex);
    if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void Observable::deleteObserver(Observer* observer) {
    std::lock_guard lock(m_mutex);
    std::erase(m_observers, observer);
}

void Observable::deleteObservers() {
    std::lock_guard lock(m_mutex);
    m_observers.clear();
}

int Observable::countObservers() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_observers.size());
}

void Observable::notifyObservers(Object* arg) {
    std::vector<Observer*> snapshot;
    {
        std::lock_guard lock(m_mutex);
        if (!m_changed)
            return;
        snapshot = m_observers;
        m_changed = false;
    }
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        {
            // Skip an observer deleted by an earlier callback: it may be gone already.
            std::lock_guard lock(m_mutex);
            if (std::find(m_observers.begin(), m_observers.end(), *it) == m_observers.end())
                continue;
        }
        (*it)->update(this, arg);
    }
}

bool Observable::hasChanged() const {
    std::lock_guard lock(m_mutex);
    return m_changed;
}

void Observable::setChanged() {
    std::lock_guard lock(m_mutex);
    m_changed = true;
}

void Observable::clearChanged() {
    std::lock_guard lock(m_mutex);
    m_changed = false;
}

} // namespace formwork::rt
