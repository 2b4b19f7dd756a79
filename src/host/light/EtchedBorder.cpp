// SPDX-License-Identifier: MIT
// EtchedBorder: one rectangle in the first shade, offset by a pixel against one in the second.
#include "host/light/EtchedBorder.h"

#include "host/Graphics.h"
#include "host/light/BorderColors.h"
#include "rt/Exception.h"

namespace formwork::host::light {

namespace {
// Paints a two-pixel etched frame and works out its two shades. Both initialising constructors
// pass the type through checkedType, so a bad one throws before the border exists and paintBorder
// can treat anything but LOWERED as RAISED. The shades are looked up at each paint, so unset ones
// follow the component's current background.
int checkedType(int type) {
    if (type != EtchedBorder::RAISED && type != EtchedBorder::LOWERED) {
        throw rt::IllegalArgumentException("Illegal etch type");
    }
    return type;
}
} // namespace

EtchedBorder::EtchedBorder(int etchType) : m_type(checkedType(etchType)) {}

EtchedBorder::EtchedBorder(const host::Color& highlight, const host::Color& shadow)
    : EtchedBorder(LOWERED, highlight, shadow) {}

EtchedBorder::EtchedBorder(int etchType, const host::Color& highlight, const host::Color& shadow)
    : m_type(checkedType(etchType)), m_highlight(highlight), m_shadow(shadow) {}

host::Color EtchedBorder::getHighlightColor(host::Component* c) const {
    return m_highlight ? *m_highlight : backgroundOf(c).brighter();
}

host::Color EtchedBorder::getShadowColor(host::Component* c) const {
    return m_shadow ? *m_shadow : backgroundOf(c).darker();
}

void EtchedBorder::paintBorder(host::Component* c, host::Graphics& g, int x, int y, int width,
                               int height) {
    if (width < 3 || height < 3) {
        return;
    }
    const host::Color old = g.getColor();
    const host::Color first = m_type == LOWERED ? getShadowColor(c) : getHighlightColor(c);
    const host::Color second = m_type == LOWERED ? getHighlightColor(c) : getShadowColor(c);
    const int r = x + width - 1;
    const int b = y + height - 1;
    g.setColor(first);
    // drawRect covers one pixel more than the width it is given: with x 0 and width 10 this spans
    // columns 0 to 8. Column 9 is left for the second shade, whose other lines run just inside, at
    // column 1 and row 1.
    g.drawRect(x, y, width - 2, height - 2);
    g.setColor(second);
    g.drawLine(x + 1, b - 2, x + 1, y + 1);
    g.drawLine(x + 1, y + 1, r - 2, y + 1);
    g.drawLine(x, b, r, b);
    g.drawLine(r, b, r, y);
    g.setColor(old);
}

} // namespace formwork::host::light
