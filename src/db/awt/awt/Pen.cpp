// SPDX-License-Identifier: MIT
// Pen: each figure under the graphics' lock, in the pen's colour, with the old colour restored.
#include "db/awt/awt/Pen.h"

#include "host/Graphics.h"
#include "rt/Exception.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

namespace formwork::db::awt::awt {

namespace {

// Draws with `color` on g and puts g's colour back, also when drawing throws.
template <class Fn> void withColor(host::Graphics& g, const host::Color& color, Fn&& draw) {
    // The lock spans the colour change, the drawing and the restoring. The restore object is
    // declared after the lock, so it is destroyed first and the colour goes back while the lock is
    // still held.
    std::lock_guard lock(g.getLock());
    host::Color saved = g.getColor();
    struct Restore {
        host::Graphics& g;
        host::Color saved;
        ~Restore() { g.setColor(saved); }
    } restore{g, saved};
    g.setColor(color);
    draw();
}

} // namespace

Pen::Pen(const host::Color& c) : color(c) {}

Pen::Pen(host::Graphics* g) : graphics(g) {
    // A null graphics is accepted here: the colour then keeps its default, and drawing fails later
    // in target().
    if (g)
        color = g->getColor();
}

Pen::Pen(host::Graphics* g, const host::Color& c) : graphics(g), color(c) {}

Pen::Pen(host::Graphics* g, int width, const host::Color& c)
    : graphics(g), penWidth(width), color(c) {}

host::Graphics& Pen::target() const {
    if (!graphics)
        throw rt::NullPointerException("Pen has no graphics");
    return *graphics;
}

void Pen::drawLine(int x1, int y1, int x2, int y2) {
    host::Graphics& g = target();
    withColor(g, color, [&] {
        // A width of zero or less still draws once.
        for (int i = 0; i < std::max(1, penWidth); ++i)
            g.drawLine(x1, y1, x2, y2);
    });
}

void Pen::drawRect(int x, int y, int width, int height) {
    host::Graphics& g = target();
    withColor(g, color, [&] {
        for (int i = 0; i < std::max(1, penWidth); ++i)
            g.drawRect(x, y, width, height);
    });
}

void Pen::fillRect(int x, int y, int width, int height) {
    host::Graphics& g = target();
    withColor(g, color, [&] { g.fillRect(x, y, width, height); });
}

void Pen::drawDashLine(int x1, int y1, int x2, int y2) {
    host::Graphics& g = target();
    withColor(g, color, [&] {
        for (int i = 0; i < std::max(1, penWidth); ++i)
            dashLine(g, x1, y1, x2, y2);
    });
}

void Pen::drawDashRect(int x, int y, int width, int height) {
    host::Graphics& g = target();
    withColor(g, color, [&] {
        // The sides go straight to dashLine, so one lock and one colour change cover all four.
        // With a positive size each runs from its left or top corner, so opposite sides have
        // matching dashes.
        dashLine(g, x, y, x + width, y);
        dashLine(g, x + width, y, x + width, y + height);
        dashLine(g, x, y + height, x + width, y + height);
        dashLine(g, x, y, x, y + height);
    });
}

void Pen::dashLine(host::Graphics& g, int x1, int y1, int x2, int y2) const {
    // Both coordinates swap together, so the same two points are joined, now from left to right,
    // and ux below is not negative.
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // Widened before adding, so two large int settings cannot overflow the sum.
    long long dash = dashLength;
    long long gap = dashSeparation;
    // Without a gap there is nothing to step over: the line is solid (and a zero period
    // must not be divided by).
    if (dash + gap <= 0 || gap <= 0) {
        g.drawLine(x1, y1, x2, y2);
        return;
    }
    if (dash <= 0)
        return;
    double dx = double(x2) - x1;
    double dy = double(y2) - y1;
    double extent;
    double ux;
    double uy;
    // A single point also takes this branch: extent is 0, and the division by extent below is not
    // reached.
    if (x1 == x2) {
        extent = std::abs(dy);
        ux = 0;
        uy = dy < 0 ? -1 : 1;
    } else if (y1 == y2) {
        extent = dx;
        ux = 1;
        uy = 0;
    } else {
        extent = std::hypot(dx, dy);
        ux = dx / extent;
        uy = dy / extent;
    }
    auto at = [&](double t, int& x, int& y) {
        x = x1 + int(std::lround(t * ux));
        y = y1 + int(std::lround(t * uy));
    };
    auto drawDash = [&](double from, double to) {
        int ax, ay, bx, by;
        at(from, ax, ay);
        at(to, bx, by);
        g.drawLine(ax, ay, bx, by);
    };
    double period = double(dash + gap);
    // Counts the dashes that start on the line. From x 0 to 20 with dash 5 and gap 2 the period is
    // 7 and the count is 2 + 1 = 3, giving 0-4, 7-11 and 14-18; the closing dash covers 16-20.
    // Both end pixels belong to a dash, hence dash - 1.
    long long count = static_cast<long long>(extent / period) + 1;
    for (long long i = 0; i < count; ++i) {
        double start = double(i) * period;
        if (start > extent)
            break;
        drawDash(start, std::min(start + double(dash - 1), extent));
    }
    // The line always ends in a dash at the far point.
    drawDash(std::max(0.0, extent - double(dash - 1)), extent);
}

} // namespace formwork::db::awt::awt
