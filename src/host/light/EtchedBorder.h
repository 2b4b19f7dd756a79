// SPDX-License-Identifier: MIT
/// \class formwork::host::light::EtchedBorder
/// EtchedBorder: a groove (LOWERED) or ridge (RAISED) two pixels wide; shades follow the
/// component's background unless given.
#pragma once

#include "host/Color.h"
#include "host/light/Border.h"
#include "host/light/Export.h"

#include <optional>

namespace formwork::host::light {

class FORMWORK_LIGHT_EXPORT EtchedBorder : public Border {
public:
    static constexpr int RAISED = 0;
    static constexpr int LOWERED = 1;

    /// A type other than RAISED or LOWERED throws IllegalArgumentException "Illegal etch type".
    explicit EtchedBorder(int etchType = LOWERED);
    EtchedBorder(const host::Color& highlight, const host::Color& shadow);
    EtchedBorder(int etchType, const host::Color& highlight, const host::Color& shadow);

    void paintBorder(host::Component* c, host::Graphics& g, int x, int y, int width,
                     int height) override;
    host::Insets getBorderInsets(host::Component* /*c*/) override { return {2, 2, 2, 2}; }
    bool isBorderOpaque() const override { return true; }

    int getEtchType() const { return m_type; }
    host::Color getHighlightColor(host::Component* c) const;
    host::Color getShadowColor(host::Component* c) const;

private:
    int m_type;
    std::optional<host::Color> m_highlight;
    std::optional<host::Color> m_shadow;
};

} // namespace formwork::host::light
