// SPDX-License-Identifier: MIT
/// \class formwork::host::Point
/// Point: an integer location in the toolkit's coordinate space (a plain value type).
#pragma once

#include "host/Export.h"

#include <string>

namespace formwork::host {

class FORMWORK_HOST_EXPORT Point {
public:
    int x = 0;
    int y = 0;

    constexpr Point() = default;
    constexpr Point(int x_, int y_) : x(x_), y(y_) {}

    constexpr int getX() const { return x; }
    constexpr int getY() const { return y; }
    constexpr Point getLocation() const { return *this; }
    constexpr void setLocation(int x_, int y_) {
        x = x_;
        y = y_;
    }
    constexpr void setLocation(const Point& p) { setLocation(p.x, p.y); }
    constexpr void move(int x_, int y_) { setLocation(x_, y_); }
    constexpr void translate(int dx, int dy) {
        x += dx;
        y += dy;
    }

    constexpr bool equals(const Point& o) const { return x == o.x && y == o.y; }
    friend constexpr bool operator==(const Point&, const Point&) = default;

    /// "Point[x=1,y=2]"
    std::string toString() const;
};

} // namespace formwork::host
