// SPDX-License-Identifier: MIT
/// \class formwork::host::light::BevelBorder
/// BevelBorder: a two-pixel raised or lowered edge. Without explicit colours the four shades
/// are derived from the component's background at paint time, so one border suits any colour.
#pragma once

#include "host/Color.h"
#include "host/light/Border.h"
#include "host/light/Export.h"

#include <optional>

namespace formwork::host::light {

class FORMWORK_LIGHT_EXPORT BevelBorder : public Border {
public:
    static constexpr int RAISED = 0;
    static constexpr int LOWERED = 1;

    /// A type other than RAISED or LOWERED throws IllegalArgumentException "Illegal bevel type".
    explicit BevelBorder(int bevelType);
    /// Outer and inner shades given as one highlight and one shadow colour.
    BevelBorder(int bevelType, const host::Color& highlight, const host::Color& shadow);
    BevelBorder(int bevelType, const host::Color& highlightOuter, const host::Color& highlightInner,
                const host::Color& shadowOuter, const host::Color& shadowInner);

    void paintBorder(host::Component* c, host::Graphics& g, int x, int y, int width,
                     int height) override;
    host::Insets getBorderInsets(host::Component* /*c*/) override { return {2, 2, 2, 2}; }
    bool isBorderOpaque() const override { return true; }

    int getBevelType() const { return m_type; }
    /// The colours used on c (the explicit ones, else derived from c's background).
    host::Color getHighlightOuterColor(host::Component* c) const;
    host::Color getHighlightInnerColor(host::Component* c) const;
    host::Color getShadowOuterColor(host::Component* c) const;
    host::Color getShadowInnerColor(host::Component* c) const;

private:
    int m_type;
    std::optional<host::Color> m_highlightOuter;
    std::optional<host::Color> m_highlightInner;
    std::optional<host::Color> m_shadowOuter;
    std::optional<host::Color> m_shadowInner;
};

} // namespace formwork::host::light
