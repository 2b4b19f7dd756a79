// SPDX-License-Identifier: MIT
// NavigatorRef: takes the navigator's life token.
#include "binding/NavigatorRef.h"

#include "binding/QueryNavigator.h"

namespace formwork::binding {

NavigatorRef::NavigatorRef(QueryNavigator* navigator) : m_navigator(navigator) {
    if (navigator)
        m_life = navigator->lifeToken();
}

} // namespace formwork::binding
