// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::event::Toggler
/// Toggler: a component with an open and a closed state that can be toggled.
#pragma once

#include "db/ModelExport.h"

#include <string>

namespace formwork::host {
class Component;
}

namespace formwork::db::awt::event {

class FORMWORK_DB_MODEL_EXPORT Toggler {
public:
    virtual ~Toggler() = default;
    virtual std::string getName() = 0;
    virtual bool isOpen() = 0;
    virtual void toggle(host::Component* c) = 0;
};

} // namespace formwork::db::awt::event
