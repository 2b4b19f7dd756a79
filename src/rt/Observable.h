// SPDX-License-Identifier: MIT
/// \class formwork::rt::Observable
/// Observable: the host's observable object. Observers are referenced, not owned: an observer
/// deletes itself from every observable before it is destroyed.
#pragma once

#include "rt/Export.h"
#include "rt/Object.h"

#include <mutex>
#include <vector>

namespace formwork::rt {

class Observer;

class FORMWORK_RT_EXPORT Observable : public Object {
public:
    Observable() = default;
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    /// Null throws NullPointerException; an observer already present is not added twice.
    virtual void addObserver(Observer* observer);
    virtual void deleteObserver(Observer* observer);
    virtual void deleteObservers();
    virtual int countObservers() const;

    /// When changed: clears the flag and calls every observer, newest first, outside the lock
    /// (an observer may add or delete observers meanwhile; a deleted one is not called).
    virtual void notifyObservers(Object* arg = nullptr);
    virtual bool hasChanged() const;

protected:
    virtual void setChanged();
    virtual void clearChanged();

private:
    mutable std::mutex m_mutex;
    std::vector<Observer*> m_observers;
    bool m_changed = false;
};

} // namespace formwork::rt
