// SPDX-License-Identifier: MIT
// Canvas: the clearing paint.
#include "host/Canvas.h"

#include "host/Graphics.h"

namespace formwork::host {

void Canvas::paint(Graphics& g) {
    Dimension size = getSize();
    g.setColor(getBackground());
    g.fillRect(0, 0, size.width, size.height);
    g.setColor(getForeground());
}

} // namespace formwork::host
