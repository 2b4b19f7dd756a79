// SPDX-License-Identifier: MIT
/// \class formwork::host::light::JPanel
/// JPanel: an opaque lightweight container, laid out by a flow layout unless given another.
#pragma once

#include "host/LayoutManager.h"
#include "host/light/Export.h"
#include "host/light/JComponent.h"

#include <memory>

namespace formwork::host::light {

class FORMWORK_LIGHT_EXPORT JPanel : public JComponent {
public:
    JPanel();
    /// The panel keeps the layout.
    explicit JPanel(std::unique_ptr<host::LayoutManager> layout);
    /// A layout the caller keeps alive.
    explicit JPanel(host::LayoutManager* layout);
    ~JPanel() override;

protected:
    std::string paramString() const override;
};

} // namespace formwork::host::light
