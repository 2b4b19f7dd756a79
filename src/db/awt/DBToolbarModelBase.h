// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::DBToolbarModelBase
/// DBToolbarModelBase: what DBToolbarHelper reads of a toolbar model (its components, their
/// functions and visible order), so the helper lays out a model without knowing its toolkit.
#pragma once

#include "db/BarsExport.h"

#include <string>
#include <vector>

namespace formwork::host {
class Component;
}

namespace formwork::db::awt {

class FORMWORK_DB_BARS_EXPORT DBToolbarModelBase {
public:
    virtual ~DBToolbarModelBase() = default;

    /// -1 / "UNKNOWN" for a component the model does not hold.
    virtual int getOrder(const host::Component* component) const = 0;
    virtual std::string getFunction(const host::Component* component) const = 0;
    /// The number of visible components.
    virtual int getSize() const = 0;
    virtual bool contains(const host::Component* component) const = 0;
    virtual std::vector<host::Component*> getVisibleComponents() const = 0;
    virtual std::vector<host::Component*> getInvisibleComponents() const = 0;
};

} // namespace formwork::db::awt
