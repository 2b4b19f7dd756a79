// SPDX-License-Identifier: MIT
/// \file
/// JDBToolBarModel: what a lightweight navigation toolbar is laid out from: its components, the
/// navigation function and visible order of each, and the look handed on to them.
#pragma once

#include "db/BarsExport.h"
#include "db/awt/DBToolbarModelBase.h"

#include <any>
#include <string>
#include <vector>

namespace formwork::host {
class Color;
class Component;
class Font;
} // namespace formwork::host
namespace formwork::rt {
class PropertyChangeListener;
}
namespace formwork::db::swing {
class JDBToolBar;
}

namespace formwork::db::swing::models {

/// The order, function and visibility reads are DBToolbarModelBase's, which the helper uses.
class FORMWORK_DB_BARS_EXPORT JDBToolBarModel : public db::awt::DBToolbarModelBase {
public:
    virtual std::string getName() const = 0;
    virtual void setName(const std::string& name) = 0;
    virtual host::Component* addComponent(host::Component* component, const std::string& function,
                                          int order) = 0;
    virtual host::Component* removeComponent(host::Component* component,
                                             const std::string& function) = 0;
    virtual std::vector<std::string> getDBFunction() const = 0;
    /// A std::vector<std::string> of the visible functions, each at its order.
    virtual std::any getDBVisibleFunction() const = 0;
    /// Takes a std::vector<std::string>; anything else is ignored.
    virtual void setDBVisibleFunction(const std::any& value) = 0;
    virtual std::vector<host::Component*> getComponents() const = 0;
    virtual JDBToolBar* getJDBToolBar() const = 0;
    virtual void setJDBToolBar(JDBToolBar* toolbar) = 0;
    virtual void addPropertyChangeListener(rt::PropertyChangeListener* listener) = 0;
    virtual void removePropertyChangeListener(rt::PropertyChangeListener* listener) = 0;
    virtual void setBackground(const host::Color& color) = 0;
    virtual void setForeground(const host::Color& color) = 0;
    virtual void setFont(const host::Font& font) = 0;
};

} // namespace formwork::db::swing::models
