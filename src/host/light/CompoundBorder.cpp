// SPDX-License-Identifier: MIT
// CompoundBorder: the inner border paints inside the outer one's insets.
#include "host/light/CompoundBorder.h"

namespace formwork::host::light {

// Paints the outer border over the full rectangle, then shrinks that rectangle by the outer insets
// and paints the inner border in what is left.
void CompoundBorder::paintBorder(host::Component* c, host::Graphics& g, int x, int y, int width,
                                 int height) {
    if (m_outside) {
        m_outside->paintBorder(c, g, x, y, width, height);
        const host::Insets o = m_outside->getBorderInsets(c);
        // With a bevel outside, whose insets are 2, (0, 0, 100, 40) becomes (2, 2, 96, 36).
        x += o.left;
        y += o.top;
        width -= o.left + o.right;
        height -= o.top + o.bottom;
    }
    if (m_inside) {
        m_inside->paintBorder(c, g, x, y, width, height);
    }
}

// Adds both borders' insets side by side; an absent border adds nothing.
host::Insets CompoundBorder::getBorderInsets(host::Component* c) {
    host::Insets result;
    for (const auto& b : {m_outside, m_inside}) {
        if (!b) {
            continue;
        }
        const host::Insets i = b->getBorderInsets(c);
        result.top += i.top;
        result.left += i.left;
        result.bottom += i.bottom;
        result.right += i.right;
    }
    return result;
}

// An absent side counts as opaque since it has no insets to leave unpainted.
bool CompoundBorder::isBorderOpaque() const {
    return (!m_outside || m_outside->isBorderOpaque()) && (!m_inside || m_inside->isBorderOpaque());
}

} // namespace formwork::host::light
