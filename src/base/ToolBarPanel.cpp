// SPDX-License-Identifier: MIT
// ToolBarPanel: the tool-bar defaults of a bordered panel.
#include "base/ToolBarPanel.h"

#include "base/Bevel.h"
#include "host/FlowLayout.h"

namespace formwork::base {

ToolBarPanel::ToolBarPanel()
    : BorderedPanel(std::make_unique<host::FlowLayout>(host::FlowLayout::LEFT, 2, 2)) {
    setBevelStyle(Bevel::RAISED);
}

ToolBarPanel::~ToolBarPanel() = default;

} // namespace formwork::base
