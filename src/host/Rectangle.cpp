// SPDX-License-Identifier: MIT
// Rectangle: containment, overlap and union, computed in 64 bits and clamped back to int.
#include "host/Rectangle.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace formwork::host {

namespace {

using i64 = std::int64_t;

// Narrows 64-bit results without wrapping: 4000000000 becomes 2147483647.
int clampInt(i64 v) {
    return int(
        std::clamp<i64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

bool Rectangle::contains(int px, int py) const {
    if (width < 0 || height < 0) {
        return false;
    }
    // Left and top edges are inside, right and bottom are not: x=10 with width 5 covers 10 to 14,
    // and a zero size contains no point.
    return px >= x && py >= y && i64(px) < i64(x) + width && i64(py) < i64(y) + height;
}

bool Rectangle::contains(int rx, int ry, int rw, int rh) const {
    // The OR has its sign bit set if any of the four sizes is negative.
    if ((width | height | rw | rh) < 0) {
        return false;
    }
    if (rx < x || ry < y) {
        return false;
    }
    // Shared edges count as inside, so an empty rectangle on the far corner is contained although
    // the point there is not.
    return i64(rx) + rw <= i64(x) + width && i64(ry) + rh <= i64(y) + height;
}

bool Rectangle::intersects(const Rectangle& r) const {
    if (width <= 0 || height <= 0 || r.width <= 0 || r.height <= 0) {
        return false;
    }
    // Strict comparisons mean that rectangles sharing just an edge do not intersect.
    return i64(r.x) < i64(x) + width && i64(r.y) < i64(y) + height && i64(x) < i64(r.x) + r.width &&
           i64(y) < i64(r.y) + r.height;
}

Rectangle Rectangle::intersection(const Rectangle& r) const {
    i64 x1 = std::max(x, r.x);
    i64 y1 = std::max(y, r.y);
    i64 x2 = std::min(i64(x) + width, i64(r.x) + r.width);
    i64 y2 = std::min(i64(y) + height, i64(r.y) + r.height);
    // Disjoint inputs give a negative size: x ranges 0 to 5 and 8 to 10 yield x=8, width=-3.
    return Rectangle(int(x1), int(y1), clampInt(x2 - x1), clampInt(y2 - y1));
}

Rectangle Rectangle::union_(const Rectangle& r) const {
    // A negative size stands for no rectangle and is ignored; a zero size still contributes its
    // position.
    if (width < 0 || height < 0) {
        return r;
    }
    if (r.width < 0 || r.height < 0) {
        return *this;
    }
    i64 x1 = std::min(x, r.x);
    i64 y1 = std::min(y, r.y);
    i64 x2 = std::max(i64(x) + width, i64(r.x) + r.width);
    i64 y2 = std::max(i64(y) + height, i64(r.y) + r.height);
    return Rectangle(int(x1), int(y1), clampInt(x2 - x1), clampInt(y2 - y1));
}

// The point may end up on the outer edge: adding (10,10) to a 5 x 5 rectangle at (0,0) makes it 10
// x 10, which contains() ends at 9.
void Rectangle::add(int px, int py) {
    if (width < 0 || height < 0) {
        setBounds(px, py, 0, 0);
        return;
    }
    i64 x1 = std::min(x, px);
    i64 y1 = std::min(y, py);
    i64 x2 = std::max(i64(x) + width, i64(px));
    i64 y2 = std::max(i64(y) + height, i64(py));
    setBounds(int(x1), int(y1), clampInt(x2 - x1), clampInt(y2 - y1));
}

void Rectangle::add(const Rectangle& r) {
    *this = union_(r);
}

// Moves all four edges outwards, or inwards for negative values. Shrinking too far isn't
// corrected: width 4 with h=-3 becomes -2.
void Rectangle::grow(int h, int v) {
    i64 x1 = i64(x) - h;
    i64 y1 = i64(y) - v;
    i64 w = i64(width) + 2 * i64(h);
    i64 hh = i64(height) + 2 * i64(v);
    setBounds(clampInt(x1), clampInt(y1), clampInt(w), clampInt(hh));
}

std::string Rectangle::toString() const {
    return "Rectangle[x=" + std::to_string(x) + ",y=" + std::to_string(y) +
           ",width=" + std::to_string(width) + ",height=" + std::to_string(height) + "]";
}

} // namespace formwork::host
