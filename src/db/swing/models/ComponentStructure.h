// SPDX-License-Identifier: MIT
/// \class formwork::db::swing::models::ComponentStructure
/// ComponentStructure: one component of a toolbar model with its function, visible order and the
/// look the model keeps for it (label, icons, border, tool tip, mnemonic), so labels and icons can
/// be taken off and put back.
#pragma once

#include "db/BarsExport.h"

#include <memory>
#include <string>

namespace formwork::host {
class Component;
}
namespace formwork::host::light {
class Border;
class Icon;
} // namespace formwork::host::light

namespace formwork::db::swing::models {

struct FORMWORK_DB_BARS_EXPORT ComponentStructure {
    host::Component* m_Component = nullptr;
    std::string m_Function;
    int m_Order = 0;
    bool m_Visible = true;
    std::string m_Label;
    std::shared_ptr<host::light::Icon> m_Icon, m_IconPressed, m_RolloverPressed, m_DisabledSelected,
        m_RolloverSelected, m_Disabled, m_Selected;
    std::shared_ptr<host::light::Border> m_Border;
    std::string m_Tooltip;
    char16_t m_Mnemonic = 0;
    bool isSetVisible = false;
};

} // namespace formwork::db::swing::models
