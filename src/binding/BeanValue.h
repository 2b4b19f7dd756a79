// SPDX-License-Identifier: MIT
/// \class formwork::binding::BeanValue
/// BeanValue: what a mediator hands to a bean's named setter and takes from its getter: a dynamic
/// value, a reference to an object (a relation view or navigator delivered as a data source), or
/// the marker for a column value that cannot be known (no usable current record).
#pragma once

#include "binding/Export.h"
#include "rt/Value.h"

#include <string>
#include <type_traits>
#include <utility>

namespace formwork::rt {
class Object;
}

namespace formwork::binding {

class FORMWORK_BINDING_EXPORT BeanValue {
public:
    BeanValue() = default;
    /// Any value rt::Value takes, except pointers (a pointer would silently become a bool).
    template <class T>
    requires(std::is_constructible_v<rt::Value, T> && !std::is_pointer_v<std::decay_t<T>> &&
             !std::is_same_v<std::decay_t<T>, BeanValue>) BeanValue(T&& value)
        : m_value(std::forward<T>(value)) {}
    BeanValue(const char* text) : m_value(text) {}

    /// A referenced object (not owned); null gives a null value.
    static BeanValue object(rt::Object* object);
    /// The unknown-column-value marker (UnKnownColValue): there is no value to show.
    static BeanValue unknown();

    bool isNull() const { return !m_object && !m_unknown && m_value.isNull(); }
    bool isObject() const { return m_object != nullptr; }
    bool isUnKnownColValue() const { return m_unknown; }
    rt::Object* getObject() const { return m_object; }
    template <class T> T* getObjectAs() const { return dynamic_cast<T*>(m_object); }
    /// The dynamic value; null for objects and the unknown marker.
    const rt::Value& value() const { return m_value; }
    bool isString() const { return m_value.kind() == rt::Value::Kind::String; }

    /// The text form: the value's, the object's own description, "" for null and unknown.
    std::string toString() const;

    friend bool operator==(const BeanValue& a, const BeanValue& b) {
        return a.m_object == b.m_object && a.m_unknown == b.m_unknown && a.m_value == b.m_value;
    }

private:
    rt::Value m_value;
    rt::Object* m_object = nullptr;
    bool m_unknown = false;
};

} // namespace formwork::binding
