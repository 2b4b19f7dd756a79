// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::DBToolbarBase
/// DBToolbarBase: what a navigation toolbar offers its DBToolbarHelper, so the helper can take
/// components off, or put them on, whichever toolkit's toolbar it serves.
#pragma once

#include "db/BarsExport.h"

#include <string>

namespace formwork::host {
class Component;
}

namespace formwork::db::awt {

class FORMWORK_DB_BARS_EXPORT DBToolbarBase {
public:
    virtual ~DBToolbarBase() = default;
    virtual void remove(host::Component* component) = 0;
    virtual host::Component* add(host::Component* component, const std::string& function) = 0;
};

} // namespace formwork::db::awt
