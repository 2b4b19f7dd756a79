// SPDX-License-Identifier: MIT
/// \class formwork::base::Bevel
/// Bevel: the one-pixel edges the base widgets draw around themselves: raised (light top and
/// left, dark bottom and right), lowered (the reverse), a plain line, or none.
#pragma once

#include "base/Export.h"
#include "host/Color.h"

namespace formwork::host {
class Graphics;
}

namespace formwork::base {

class FORMWORK_BASE_EXPORT Bevel {
public:
    static constexpr int LOWERED = 0;
    static constexpr int RAISED = 1;
    static constexpr int LINE = 2;
    static constexpr int NONE = 3;

    static constexpr host::Color HIGHLIGHT = host::Color::white;
    static constexpr host::Color SHADOW = host::Color::gray;
    static constexpr host::Color LINE_COLOR = host::Color::darkGray;

    /// Throws IllegalArgumentException "Invalid bevel style: <n>" for anything but the four.
    static void checkStyle(int style);
    /// Pixels the edge takes on each side (0 for NONE).
    static int thickness(int style);
    /// Draws the edge of the rectangle (x, y, width, height), inside it.
    static void paint(host::Graphics& g, int x, int y, int width, int height, int style);
};

} // namespace formwork::base
