// SPDX-License-Identifier: MIT
/// \class formwork::host::light::SwingConstants
/// SwingConstants: the positions and orientations the lightweight widgets share (alignment of
/// labels and buttons, orientation of toolbars and progress bars).
#pragma once

#include "host/light/Export.h"

namespace formwork::host::light {

struct FORMWORK_LIGHT_EXPORT SwingConstants {
    static constexpr int CENTER = 0;
    static constexpr int TOP = 1;
    static constexpr int LEFT = 2;
    static constexpr int BOTTOM = 3;
    static constexpr int RIGHT = 4;
    static constexpr int NORTH = 1;
    static constexpr int NORTH_EAST = 2;
    static constexpr int EAST = 3;
    static constexpr int SOUTH_EAST = 4;
    static constexpr int SOUTH = 5;
    static constexpr int SOUTH_WEST = 6;
    static constexpr int WEST = 7;
    static constexpr int NORTH_WEST = 8;
    static constexpr int HORIZONTAL = 0;
    static constexpr int VERTICAL = 1;
    static constexpr int LEADING = 10;
    static constexpr int TRAILING = 11;
    static constexpr int NEXT = 12;
    static constexpr int PREVIOUS = 13;
};

} // namespace formwork::host::light
