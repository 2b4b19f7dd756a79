// SPDX-License-Identifier: MIT
/// \class formwork::base::ToolBarPanel
/// ToolBarPanel: the bordered panel a tool bar is made of: a raised bevel around a left-aligned
/// row of buttons. Its layout, bevel and paddings stay settable, as for any bordered panel.
#pragma once

#include "base/BorderedPanel.h"
#include "base/Export.h"

namespace formwork::base {

class FORMWORK_BASE_EXPORT ToolBarPanel : public BorderedPanel {
public:
    /// A raised bevel, a left-aligned flow layout with gaps of 2, no paddings.
    ToolBarPanel();
    ~ToolBarPanel() override;
};

} // namespace formwork::base
