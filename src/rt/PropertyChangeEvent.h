// SPDX-License-Identifier: MIT
/// \class formwork::rt::PropertyChangeEvent
/// PropertyChangeEvent: a bound property changed on its source (name, old and new value).
#pragma once

#include "rt/EventObject.h"
#include "rt/Export.h"
#include "rt/Value.h"

#include <string>

namespace formwork::rt {

class FORMWORK_RT_EXPORT PropertyChangeEvent : public EventObject {
public:
    PropertyChangeEvent(Object* source, std::string propertyName, Value oldValue, Value newValue)
        : EventObject(source), m_propertyName(std::move(propertyName)),
          m_oldValue(std::move(oldValue)), m_newValue(std::move(newValue)) {}

    /// Empty when several properties changed at once.
    const std::string& getPropertyName() const { return m_propertyName; }
    const Value& getOldValue() const { return m_oldValue; }
    const Value& getNewValue() const { return m_newValue; }

    std::string toString() const override;

private:
    std::string m_propertyName;
    Value m_oldValue;
    Value m_newValue;
};

} // namespace formwork::rt
