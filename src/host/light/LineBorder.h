// SPDX-License-Identifier: MIT
/// \class formwork::host::light::LineBorder
/// LineBorder: a line of one colour and a given thickness all round, optionally with rounded
/// corners (then the corners show what is behind, so the border is not opaque).
#pragma once

#include "host/Color.h"
#include "host/light/Border.h"
#include "host/light/Export.h"

#include <memory>

namespace formwork::host::light {

class FORMWORK_LIGHT_EXPORT LineBorder : public Border {
public:
    /// thickness below 0 throws IllegalArgumentException "Illegal border thickness".
    explicit LineBorder(const host::Color& color, int thickness = 1, bool roundedCorners = false);

    /// Shared one-pixel black and grey lines, as the factory hands them out.
    static std::shared_ptr<Border> createBlackLineBorder();
    static std::shared_ptr<Border> createGrayLineBorder();

    void paintBorder(host::Component* c, host::Graphics& g, int x, int y, int width,
                     int height) override;
    host::Insets getBorderInsets(host::Component* c) override;
    bool isBorderOpaque() const override { return !m_rounded; }

    const host::Color& getLineColor() const { return m_color; }
    int getThickness() const { return m_thickness; }
    bool getRoundedCorners() const { return m_rounded; }

private:
    host::Color m_color;
    int m_thickness;
    bool m_rounded;
};

} // namespace formwork::host::light
