// SPDX-License-Identifier: MIT
/// \class formwork::host::light::EmptyBorder
/// EmptyBorder: room around the content that paints nothing.
#pragma once

#include "host/light/Border.h"
#include "host/light/Export.h"

namespace formwork::host::light {

class FORMWORK_LIGHT_EXPORT EmptyBorder : public Border {
public:
    EmptyBorder(int top, int left, int bottom, int right) : m_insets(top, left, bottom, right) {}
    explicit EmptyBorder(const host::Insets& insets) : m_insets(insets) {}

    void paintBorder(host::Component* /*c*/, host::Graphics& /*g*/, int /*x*/, int /*y*/, int /*width*/,
                     int /*height*/) override {}
    host::Insets getBorderInsets(host::Component* /*c*/) override { return m_insets; }
    host::Insets getBorderInsets() const { return m_insets; }
    bool isBorderOpaque() const override { return false; }

private:
    host::Insets m_insets;
};

} // namespace formwork::host::light
