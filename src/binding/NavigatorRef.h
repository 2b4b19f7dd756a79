// SPDX-License-Identifier: MIT
/// \class formwork::binding::NavigatorRef
/// NavigatorRef: a reference to a QueryNavigator that reads as null once the navigator is gone.
/// Toolbars, status bars and labels bound to a navigator they do not own keep one, so that a
/// navigator destroyed before them leaves them unbound instead of pointing at freed memory. It
/// does not make it safe to destroy a navigator on one thread while another is using it.
#pragma once

#include "binding/Export.h"

#include <cstddef>
#include <memory>

namespace formwork::binding {

class QueryNavigator;

class FORMWORK_BINDING_EXPORT NavigatorRef {
public:
    NavigatorRef() = default;
    NavigatorRef(std::nullptr_t) {}
    NavigatorRef(QueryNavigator* navigator);

    QueryNavigator* get() const { return m_life.expired() ? nullptr : m_navigator; }
    operator QueryNavigator*() const { return get(); }
    QueryNavigator* operator->() const { return get(); }

private:
    QueryNavigator* m_navigator = nullptr;
    std::weak_ptr<const void> m_life;
};

} // namespace formwork::binding
