// SPDX-License-Identifier: MIT
// Reading the browser's PNGs: a pixel's colour, and whether it is text ink.
#pragma once

#include "host/Color.h"
#include "host/Image.h"

namespace browsetest {
using namespace formwork;

inline host::Color pixel(const host::Image& image, int x, int y) {
    return host::Color(int(image.getRGB(x, y) | 0xFF000000u), true);
}

inline bool dark(const host::Color& c) {
    return c.getRed() < 110 && c.getGreen() < 110 && c.getBlue() < 110;
}

} // namespace browsetest
