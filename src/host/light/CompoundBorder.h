// SPDX-License-Identifier: MIT
/// \class formwork::host::light::CompoundBorder
/// CompoundBorder: one border nested inside another (either may be absent).
#pragma once

#include "host/light/Border.h"
#include "host/light/Export.h"

#include <memory>

namespace formwork::host::light {

class FORMWORK_LIGHT_EXPORT CompoundBorder : public Border {
public:
    CompoundBorder(std::shared_ptr<Border> outside, std::shared_ptr<Border> inside)
        : m_outside(std::move(outside)), m_inside(std::move(inside)) {}

    void paintBorder(host::Component* c, host::Graphics& g, int x, int y, int width,
                     int height) override;
    host::Insets getBorderInsets(host::Component* c) override;
    bool isBorderOpaque() const override;

    // May return null when that side is absent.
    const std::shared_ptr<Border>& getOutsideBorder() const { return m_outside; }
    const std::shared_ptr<Border>& getInsideBorder() const { return m_inside; }

private:
    // Set at construction and not replaced afterwards; null means no border.
    std::shared_ptr<Border> m_outside;
    std::shared_ptr<Border> m_inside;
};

} // namespace formwork::host::light
