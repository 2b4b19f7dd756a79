// SPDX-License-Identifier: MIT
/// \class formwork::host::Constraints
/// Constraints: what a container passes to its layout manager about one child, the host's
/// "any object" argument of add(comp, constraints). Null, a string ("North", a card name), or a
/// value of any copyable type (GridBagConstraints, a layout's own record).
#pragma once

#include "host/Export.h"

#include <any>
#include <concepts>
#include <string>
#include <type_traits>

namespace formwork::host {

class FORMWORK_HOST_EXPORT Constraints {
public:
    Constraints() = default;
    Constraints(std::nullptr_t) {}
    Constraints(const char* s) : m_value(std::string(s ? s : "")), m_null(s == nullptr) {}
    Constraints(std::string s) : m_value(std::move(s)), m_null(false) {}
    /// Any other value type. Integers are excluded: add(comp, int) is the index overload.
    template <class T>
    requires(!std::is_integral_v<std::decay_t<T>> && !std::same_as<std::decay_t<T>, Constraints> &&
             !std::is_pointer_v<std::decay_t<T>> && std::is_copy_constructible_v<std::decay_t<T>>)
        Constraints(T&& value)
        : m_value(std::forward<T>(value)), m_null(false) {}

    bool isNull() const { return m_null; }
    bool isString() const { return !m_null && m_value.type() == typeid(std::string); }
    /// The string, or null when the constraints are not one.
    const std::string* getString() const { return std::any_cast<std::string>(&m_value); }
    /// The value as T, or null when it holds something else.
    template <class T> const T* get() const { return std::any_cast<T>(&m_value); }

private:
    std::any m_value;
    bool m_null = true;
};

} // namespace formwork::host
