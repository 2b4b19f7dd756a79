// SPDX-License-Identifier: MIT
/// \class formwork::rt::PropertyChangeSupport
/// PropertyChangeSupport: the listener list of a bean's bound properties, for all properties or
/// per property name. Listeners are referenced, not owned: remove them before destroying them.
#pragma once

#include "rt/Export.h"
#include "rt/Value.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace formwork::rt {

class Object;
class PropertyChangeEvent;
class PropertyChangeListener;

class FORMWORK_RT_EXPORT PropertyChangeSupport {
public:
    explicit PropertyChangeSupport(Object* source);
    PropertyChangeSupport(const PropertyChangeSupport&) = delete;
    PropertyChangeSupport& operator=(const PropertyChangeSupport&) = delete;
    ~PropertyChangeSupport() = default;

    /// Null listeners are ignored; a listener added twice is called twice.
    void addPropertyChangeListener(PropertyChangeListener* listener);
    void addPropertyChangeListener(const std::string& propertyName,
                                   PropertyChangeListener* listener);
    /// Removes one registration of the listener.
    void removePropertyChangeListener(PropertyChangeListener* listener);
    void removePropertyChangeListener(const std::string& propertyName,
                                      PropertyChangeListener* listener);

    std::vector<PropertyChangeListener*> getPropertyChangeListeners() const;
    std::vector<PropertyChangeListener*>
    getPropertyChangeListeners(const std::string& propertyName) const;
    /// Any listener for all properties, or for this one.
    bool hasListeners(const std::string& propertyName) const;

    /// Fires unless both values are non-null and equal (two nulls do fire, as in the host).
    /// Listeners run on the calling thread without the list's lock; listeners added during a
    /// fire see the next one, and a listener removed during a fire is not called after that.
    void firePropertyChange(const std::string& propertyName, const Value& oldValue,
                            const Value& newValue);
    void firePropertyChange(const PropertyChangeEvent& event);

private:
    struct Entry {
        std::string propertyName; // empty: all properties
        PropertyChangeListener* listener;
        bool removed = false;
    };

    Object* m_source;
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<Entry>> m_entries;
};

} // namespace formwork::rt
