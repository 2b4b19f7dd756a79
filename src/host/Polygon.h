// SPDX-License-Identifier: MIT
/// \class formwork::host::Polygon
/// Polygon: a closed integer outline given by its vertices (a plain value type).
#pragma once

#include "host/Export.h"
#include "host/Point.h"
#include "host/Rectangle.h"

#include <span>
#include <vector>

namespace formwork::host {

class FORMWORK_HOST_EXPORT Polygon {
public:
    int npoints = 0;
    std::vector<int> xpoints;
    std::vector<int> ypoints;

    Polygon() = default;
    /// Takes the first n vertices; throws IndexOutOfBoundsException "npoints > xpoints.length ||
    /// npoints > ypoints.length" when the spans are shorter and IllegalArgumentException
    /// "npoints < 0" when n is negative.
    Polygon(std::span<const int> xs, std::span<const int> ys, int n);

    void reset();
    void addPoint(int x, int y);
    void translate(int dx, int dy);
    /// Bounding box of the vertices (empty rectangle for no vertices).
    Rectangle getBounds() const;
    Rectangle getBoundingBox() const { return getBounds(); }
    /// Even-odd rule, as the fill draws it.
    bool contains(int x, int y) const;
    bool contains(const Point& p) const { return contains(p.x, p.y); }
    bool inside(int x, int y) const { return contains(x, y); }

    friend bool operator==(const Polygon&, const Polygon&) = default;
};

} // namespace formwork::host
