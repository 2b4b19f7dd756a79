// SPDX-License-Identifier: MIT
// PropertyChangeSupport: entries are shared with the snapshot a fire walks, so a removal made
// by one listener is seen before the next call.
#include "rt/PropertyChangeSupport.h"

#include "rt/PropertyChangeEvent.h"
#include "rt/PropertyChangeListener.h"

namespace formwork::rt {

std::string PropertyChangeEvent::toString() const {
    return "PropertyChangeEvent[propertyName=" + m_propertyName +
           "; oldValue=" + m_oldValue.toString() + "; newValue=" + m_newValue.toString() + "]";
}

PropertyChangeSupport::PropertyChangeSupport(Object* source) : m_source(source) {}

void PropertyChangeSupport::addPropertyChangeListener(PropertyChangeListener* listener) {
    addPropertyChangeListener(std::string(), listener);
}

void PropertyChangeSupport::addPropertyChangeListener(const std::string& propertyName,
                                                      PropertyChangeListener* listener) {
    if (!listener)
        return;
    std::lock_guard lock(m_mutex);
    m_entries.push_back(std::make_shared<Entry>(Entry{propertyName, listener}));
}

void PropertyChangeSupport::removePropertyChangeListener(PropertyChangeListener* listener) {
    removePropertyChangeListener(std::string(), listener);
}

void PropertyChangeSupport::removePropertyChangeListener(const std::string& propertyName,
                                                         PropertyChangeListener* listener) {
    std::lock_guard lock(m_mutex);
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if ((*it)->listener == listener && (*it)->propertyName == propertyName) {
            (*it)->removed = true;
            m_entries.erase(it);
            return;
        }
    }
}

std::vector<PropertyChangeListener*> PropertyChangeSupport::getPropertyChangeListeners() const {
    std::lock_guard lock(m_mutex);
    std::vector<PropertyChangeListener*> out;
    for (const auto& e : m_entries)
        if (e->propertyName.empty())
            out.push_back(e->listener);
    return out;
}

std::vector<PropertyChangeListener*>
PropertyChangeSupport::getPropertyChangeListeners(const std::string& propertyName) const {
    std::lock_guard lock(m_mutex);
    std::vector<PropertyChangeListener*> out;
    for (const auto& e : m_entries)
        if (!e->propertyName.empty() && e->propertyName == propertyName)
            out.push_back(e->listener);
    return out;
}

bool PropertyChangeSupport::hasListeners(const std::string& propertyName) const {
    std::lock_guard lock(m_mutex);
    for (const auto& e : m_entries)
        if (e->propertyName.empty() || e->propertyName == propertyName)
            return true;
    return false;
}

void PropertyChangeSupport::firePropertyChange(const std::string& propertyName,
                                               const Value& oldValue, const Value& newValue) {
    if (!oldValue.isNull() && !newValue.isNull() && oldValue == newValue)
        return;
    firePropertyChange(PropertyChangeEvent(m_source, propertyName, oldValue, newValue));
}

void PropertyChangeSupport::firePropertyChange(const PropertyChangeEvent& event) {
    const Value& oldValue = event.getOldValue();
    const Value& newValue = event.getNewValue();
    if (!oldValue.isNull() && !newValue.isNull() && oldValue == newValue)
        return;
    const std::string& name = event.getPropertyName();
    std::vector<std::shared_ptr<Entry>> snapshot;
    {
        std::lock_guard lock(m_mutex);
        for (const auto& e : m_entries)
            if (e->propertyName.empty() || (!name.empty() && e->propertyName == name))
                snapshot.push_back(e);
    }
    for (const auto& e : snapshot) {
        PropertyChangeListener* listener;
        {
            std::lock_guard lock(m_mutex);
            if (e->removed)
                continue;
            listener = e->listener;
        }
        listener->propertyChange(event);
    }
}

} // namespace formwork::rt
