// SPDX-License-Identifier: MIT
// Spacer: background fill and the two edge lines in the foreground colour.
#include "db/awt/awt/Spacer.h"

#include "host/Graphics.h"

namespace formwork::db::awt::awt {

Spacer::Spacer() {
    setBackground(host::Color::lightGray);
}

void Spacer::paint(host::Graphics& g) {
    host::Dimension size = getSize();
    int w = size.width;
    int h = size.height;
    if (w <= 0 || h <= 0)
        return;
    g.setColor(getBackground());
    g.fillRect(0, 0, w - 1, h - 1);
    g.setColor(getForeground());
    g.drawLine(0, h - 1, w - 1, h - 1);
    g.drawLine(w - 1, 0, w - 1, h - 1);
}

// Printing draws the same as the screen.
void Spacer::print(host::Graphics& g) {
    paint(g);
}

} // namespace formwork::db::awt::awt
