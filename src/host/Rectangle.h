// SPDX-License-Identifier: MIT
/// \class formwork::host::Rectangle
/// Rectangle: an integer area with its top-left corner, width and height (a plain value type).
/// Edge arithmetic is done in 64 bits so huge rectangles do not overflow.
#pragma once

#include "host/Dimension.h"
#include "host/Export.h"
#include "host/Point.h"

#include <string>

namespace formwork::host {

class FORMWORK_HOST_EXPORT Rectangle {
public:
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr Rectangle() = default;
    constexpr Rectangle(int w, int h) : width(w), height(h) {}
    constexpr Rectangle(int x_, int y_, int w, int h) : x(x_), y(y_), width(w), height(h) {}
    constexpr explicit Rectangle(const Point& p) : x(p.x), y(p.y) {}
    constexpr explicit Rectangle(const Dimension& d) : width(d.width), height(d.height) {}
    constexpr Rectangle(const Point& p, const Dimension& d)
        : x(p.x), y(p.y), width(d.width), height(d.height) {}

    constexpr int getX() const { return x; }
    constexpr int getY() const { return y; }
    constexpr int getWidth() const { return width; }
    constexpr int getHeight() const { return height; }

    constexpr Rectangle getBounds() const { return *this; }
    constexpr void setBounds(int x_, int y_, int w, int h) {
        x = x_;
        y = y_;
        width = w;
        height = h;
    }
    constexpr void setBounds(const Rectangle& r) { setBounds(r.x, r.y, r.width, r.height); }
    constexpr void reshape(int x_, int y_, int w, int h) { setBounds(x_, y_, w, h); }

    constexpr Point getLocation() const { return {x, y}; }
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

    constexpr Dimension getSize() const { return {width, height}; }
    constexpr void setSize(int w, int h) {
        width = w;
        height = h;
    }
    constexpr void setSize(const Dimension& d) { setSize(d.width, d.height); }
    constexpr void resize(int w, int h) { setSize(w, h); }

    /// A point is inside when x <= px < x + width and y <= py < y + height.
    bool contains(int px, int py) const;
    bool contains(const Point& p) const { return contains(p.x, p.y); }
    bool inside(int px, int py) const { return contains(px, py); }
    /// The whole of the other area lies within this one; a negative size contains nothing.
    bool contains(int rx, int ry, int rw, int rh) const;
    bool contains(const Rectangle& r) const { return contains(r.x, r.y, r.width, r.height); }

    /// Overlap of a non-empty area; touching edges do not intersect.
    bool intersects(const Rectangle& r) const;
    /// The common area; when there is none the result isEmpty() (its size may be negative).
    Rectangle intersection(const Rectangle& r) const;
    /// The smallest area containing both ("union" is a C++ keyword). A rectangle with a
    /// negative size does not exist and gives the other one.
    Rectangle union_(const Rectangle& r) const;

    /// Grow to take in a point or another rectangle.
    void add(int px, int py);
    void add(const Point& p) { add(p.x, p.y); }
    void add(const Rectangle& r);
    /// Widen by h on the left and right and by v on top and bottom.
    void grow(int h, int v);

    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }

    constexpr bool equals(const Rectangle& o) const { return *this == o; }
    friend constexpr bool operator==(const Rectangle&, const Rectangle&) = default;

    /// "Rectangle[x=1,y=2,width=3,height=4]"
    std::string toString() const;
};

} // namespace formwork::host
