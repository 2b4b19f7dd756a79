// SPDX-License-Identifier: MIT
// Bevel: drawing and checking the edge styles.
#include "base/Bevel.h"

#include "host/Graphics.h"
#include "rt/Exception.h"

#include <string>

namespace formwork::base {

// Turns a bevel style into an edge width and one-pixel lines; nothing is stored between calls, and
// paint restores the colour it found.
void Bevel::checkStyle(int style) {
    if (style < LOWERED || style > NONE) {
        throw rt::IllegalArgumentException("Invalid bevel style: " + std::to_string(style));
    }
}

int Bevel::thickness(int style) {
    return style == NONE ? 0 : 1;
}

void Bevel::paint(host::Graphics& g, int x, int y, int width, int height, int style) {
    if (style == NONE || width <= 0 || height <= 0) {
        return;
    }
    const host::Color saved = g.getColor();
    // The last column inside: x 10 and width 5 give 14.
    const int right = x + width - 1;
    const int bottom = y + height - 1;
    if (style == LINE) {
        g.setColor(LINE_COLOR);
        g.drawRect(x, y, width - 1, height - 1);
    } else {
        // Lowered is raised with the two colours swapped.
        const host::Color lit = style == RAISED ? HIGHLIGHT : SHADOW;
        const host::Color dark = style == RAISED ? SHADOW : HIGHLIGHT;
        g.setColor(lit);
        g.drawLine(x, y, right, y);
        g.drawLine(x, y, x, bottom);
        // Drawn second, so the bottom left and top right corners take this colour.
        g.setColor(dark);
        g.drawLine(x, bottom, right, bottom);
        g.drawLine(right, y, right, bottom);
    }
    g.setColor(saved);
}

} // namespace formwork::base
