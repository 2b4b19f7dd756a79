// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::DBToolbar
/// DBToolbar: the plain-toolkit navigation toolbar: buttons added under a function name run that
/// navigator operation when pressed; their enabled state follows the navigator through the
/// toolbar's DBToolbarHelper. Buttons are referenced, not owned: remove them (or destroy the
/// toolbar) before destroying them.
#pragma once

#include "base/ToolBarPanel.h"
#include "db/BarsExport.h"
#include "db/awt/ToolbarImpl.h"

#include <string>

namespace formwork::host {
class Button;
}

namespace formwork::db::awt {

namespace detail {
extern template class FORMWORK_DB_BARS_EXPORT ToolbarImpl<base::ToolBarPanel, host::Button>;
}

class FORMWORK_DB_BARS_EXPORT DBToolbar
    : public detail::ToolbarImpl<base::ToolBarPanel, host::Button> {
public:
    DBToolbar();
    ~DBToolbar() override;

    virtual host::Component* add(host::Component* component, const std::string& function);
    virtual host::Component* remove(host::Component* component, const std::string& function);

    /// Adds without a function (not registered with the helper).
    host::Component* add(host::Component* component);
    using host::Container::remove;

protected:
    /// A press is of the function its button is registered under.
    std::string functionPressed(const rt::Object* source) override;
    binding::QueryNavigator* pressTarget() override;
    /// Every move fails quietly, last included.
    bool ignoresFailureOf(const std::string& function) override;
};

} // namespace formwork::db::awt
