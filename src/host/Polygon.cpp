// SPDX-License-Identifier: MIT
// Polygon: vertex list, bounds and the even-odd inside test.
#include "host/Polygon.h"

#include "rt/Exception.h"

#include <algorithm>
#include <cstdint>

namespace formwork::host {

// Builds a polygon from two coordinate lists and then extends, moves, bounds and hit-tests it.
// npoints, not the vector lengths, says how many vertices count: the vectors may hold more entries
// but must not hold fewer. The constructor tests the sign of n first, because casting a negative n
// to size_t would give a huge number and raise the wrong exception.
Polygon::Polygon(std::span<const int> xs, std::span<const int> ys, int n) {
    if (n < 0) {
        throw rt::IllegalArgumentException("npoints < 0");
    }
    if (std::size_t(n) > xs.size() || std::size_t(n) > ys.size()) {
        throw rt::IndexOutOfBoundsException("npoints > xpoints.length || npoints > ypoints.length");
    }
    npoints = n;
    xpoints.assign(xs.begin(), xs.begin() + n);
    ypoints.assign(ys.begin(), ys.begin() + n);
}

void Polygon::reset() {
    npoints = 0;
    xpoints.clear();
    ypoints.clear();
}

void Polygon::addPoint(int x, int y) {
    // Cuts off entries beyond npoints, so the new vertex lands exactly at that index.
    xpoints.resize(std::size_t(npoints));
    ypoints.resize(std::size_t(npoints));
    xpoints.push_back(x);
    ypoints.push_back(y);
    ++npoints;
}

void Polygon::translate(int dx, int dy) {
    for (int i = 0; i < npoints; ++i) {
        xpoints[std::size_t(i)] += dx;
        ypoints[std::size_t(i)] += dy;
    }
}

Rectangle Polygon::getBounds() const {
    if (npoints == 0) {
        return {};
    }
    auto xs = std::span(xpoints).first(std::size_t(npoints));
    auto ys = std::span(ypoints).first(std::size_t(npoints));
    auto [xmin, xmax] = std::minmax_element(xs.begin(), xs.end());
    auto [ymin, ymax] = std::minmax_element(ys.begin(), ys.end());
    return Rectangle(*xmin, *ymin, *xmax - *xmin, *ymax - *ymin);
}

bool Polygon::contains(int px, int py) const {
    // Crossing count of a ray towards +x through the point's centre line.
    bool inside = false;
    // j trails i and starts at the last vertex, which brings in the closing edge.
    for (int i = 0, j = npoints - 1; i < npoints; j = i++) {
        std::int64_t xi = xpoints[std::size_t(i)], yi = ypoints[std::size_t(i)];
        std::int64_t xj = xpoints[std::size_t(j)], yj = ypoints[std::size_t(j)];
        // An endpoint level with py counts as not above it, so a shared vertex isn't counted twice
        // and horizontal edges drop out.
        if ((yi > py) == (yj > py)) {
            continue;
        }
        // x of the edge at py, compared without division: px < xi + (py - yi) * (xj - xi) / (yj -
        // yi)
        std::int64_t lhs = (std::int64_t(px) - xi) * (yj - yi);
        std::int64_t rhs = (std::int64_t(py) - yi) * (xj - xi);
        // Multiplying by a negative yj - yi flips the comparison. For i=(4,8), j=(0,0) and point
        // (1,4), 24 > 16 toggles the result.
        if (yj - yi > 0 ? lhs < rhs : lhs > rhs) {
            inside = !inside;
        }
    }
    return inside;
}

} // namespace formwork::host
