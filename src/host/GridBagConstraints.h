// SPDX-License-Identifier: MIT
/// \class formwork::host::GridBagConstraints
/// GridBagConstraints: where and how one child sits in a GridBagLayout: its cell (gridx/gridy,
/// RELATIVE meaning "after the previous one"), its span (REMAINDER: to the end of the row or
/// column, RELATIVE: up to the last one), how extra space is shared (weights), where it sits in
/// its area (anchor), whether it stretches (fill), its outer insets and inner padding.
#pragma once

#include "host/Export.h"
#include "host/Insets.h"

namespace formwork::host {

class FORMWORK_HOST_EXPORT GridBagConstraints {
public:
    static constexpr int RELATIVE = -1;
    static constexpr int REMAINDER = 0;

    static constexpr int NONE = 0;
    static constexpr int BOTH = 1;
    static constexpr int HORIZONTAL = 2;
    static constexpr int VERTICAL = 3;

    static constexpr int CENTER = 10;
    static constexpr int NORTH = 11;
    static constexpr int NORTHEAST = 12;
    static constexpr int EAST = 13;
    static constexpr int SOUTHEAST = 14;
    static constexpr int SOUTH = 15;
    static constexpr int SOUTHWEST = 16;
    static constexpr int WEST = 17;
    static constexpr int NORTHWEST = 18;

    int gridx = RELATIVE;
    int gridy = RELATIVE;
    int gridwidth = 1;
    int gridheight = 1;
    double weightx = 0;
    double weighty = 0;
    int anchor = CENTER;
    int fill = NONE;
    Insets insets;
    int ipadx = 0;
    int ipady = 0;

    GridBagConstraints() = default;
    GridBagConstraints(int gridx_, int gridy_, int gridwidth_, int gridheight_, double weightx_,
                       double weighty_, int anchor_, int fill_, Insets insets_, int ipadx_,
                       int ipady_)
        : gridx(gridx_), gridy(gridy_), gridwidth(gridwidth_), gridheight(gridheight_),
          weightx(weightx_), weighty(weighty_), anchor(anchor_), fill(fill_), insets(insets_),
          ipadx(ipadx_), ipady(ipady_) {}

    /// Worked out by the layout for the current pass (cell, span and the child's size).
    int tempX = 0;
    int tempY = 0;
    int tempWidth = 0;
    int tempHeight = 0;
    int minWidth = 0;
    int minHeight = 0;
};

} // namespace formwork::host
