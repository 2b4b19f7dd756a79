// SPDX-License-Identifier: MIT
/// \class formwork::host::Dimension
/// Dimension: an integer width and height (a plain value type).
#pragma once

#include "host/Export.h"

#include <string>

namespace formwork::host {

class FORMWORK_HOST_EXPORT Dimension {
public:
    int width = 0;
    int height = 0;

    constexpr Dimension() = default;
    constexpr Dimension(int w, int h) : width(w), height(h) {}

    constexpr int getWidth() const { return width; }
    constexpr int getHeight() const { return height; }
    constexpr Dimension getSize() const { return *this; }
    constexpr void setSize(int w, int h) {
        width = w;
        height = h;
    }
    // Both numbers are passed by value, so giving an object its own size leaves it unchanged.
    constexpr void setSize(const Dimension& d) { setSize(d.width, d.height); }

    constexpr bool equals(const Dimension& o) const {
        return width == o.width && height == o.height;
    }
    friend constexpr bool operator==(const Dimension&, const Dimension&) = default;

    /// "Dimension[width=3,height=4]"
    std::string toString() const;
};

} // namespace formwork::host
