// SPDX-License-Identifier: MIT
// JPanel: opaque, flow layout by default.
#include "host/light/JPanel.h"

#include "host/FlowLayout.h"

namespace formwork::host::light {

// Makes the panel opaque, so the inherited painting fills it with its own background and not an
// ancestor's, and then installs the layout, a new FlowLayout by default.
JPanel::JPanel() : JPanel(std::make_unique<host::FlowLayout>()) {}

JPanel::JPanel(std::unique_ptr<host::LayoutManager> layout) {
    setOpaque(true);
    setLayout(std::move(layout));
}

JPanel::JPanel(host::LayoutManager* layout) {
    setOpaque(true);
    setLayout(layout);
}

JPanel::~JPanel() = default;

std::string JPanel::paramString() const {
    return JComponent::paramString();
}

} // namespace formwork::host::light
