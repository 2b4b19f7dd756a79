// SPDX-License-Identifier: MIT
// LineBorder: nested one-pixel rectangles, so every thickness draws the same way.
#include "host/light/LineBorder.h"

#include "host/Graphics.h"
#include "rt/Exception.h"

namespace formwork::host::light {

// Paints a line as m_thickness rectangles, each one pixel further in than the last, and reports
// that same thickness as the inset on every side. Colour, thickness and rounding are fixed at
// construction, so the two shared instances can serve many components at once.
LineBorder::LineBorder(const host::Color& color, int thickness, bool roundedCorners)
    : m_color(color), m_thickness(thickness), m_rounded(roundedCorners) {
    if (thickness < 0) {
        throw rt::IllegalArgumentException("Illegal border thickness");
    }
}

std::shared_ptr<Border> LineBorder::createBlackLineBorder() {
    // The static local is built on the first call, once even with several threads, and stays alive
    // as long as the program or a holder needs it.
    static const std::shared_ptr<Border> border = std::make_shared<LineBorder>(host::Color::black);
    return border;
}

std::shared_ptr<Border> LineBorder::createGrayLineBorder() {
    static const std::shared_ptr<Border> border = std::make_shared<LineBorder>(host::Color::gray);
    return border;
}

void LineBorder::paintBorder(host::Component*, host::Graphics& g, int x, int y, int width,
                             int height) {
    const host::Color old = g.getColor();
    g.setColor(m_color);
    for (int i = 0; i < m_thickness; ++i) {
        // drawRect covers one pixel more than the width it is given, hence the extra 1: for width
        // 10 the first ring gets 9 and the second, starting at x + 1, gets 7.
        const int w = width - i - i - 1;
        const int h = height - i - i - 1;
        // A thickness larger than the area allows ends here, once the rings have met in the
        // middle.
        if (w < 0 || h < 0) {
            break;
        }
        if (m_rounded) {
            g.drawRoundRect(x + i, y + i, w, h, m_thickness, m_thickness);
        } else {
            g.drawRect(x + i, y + i, w, h);
        }
    }
    g.setColor(old);
}

host::Insets LineBorder::getBorderInsets(host::Component*) {
    return {m_thickness, m_thickness, m_thickness, m_thickness};
}

} // namespace formwork::host::light
