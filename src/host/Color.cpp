// SPDX-License-Identifier: MIT
// Color: range check, the host's brighter/darker rule and text form.
#include "host/Color.h"

#include "rt/Exception.h"

#include <algorithm>
#include <cmath>

namespace formwork::host {

void Color::throwColorRange(int r, int g, int b, int a) {
    std::string bad;
    auto check = [&](int v, const char* name) {
        if (v < 0 || v > 255) {
            bad += std::string(" ") + name;
        }
    };
    check(a, "Alpha");
    check(r, "Red");
    check(g, "Green");
    check(b, "Blue");
    throw rt::IllegalArgumentException("Color parameter outside of expected range:" + bad);
}

namespace {

constexpr double kFactor = 0.7;

int fromFloat(float v) {
    // Rounds to the nearest step: 0.5 gives 127.5 and so 128.
    return int(std::lround(double(v) * 255.0));
}

void checkFloat(float r, float g, float b, float a) {
    // Written as a negated range test so that NaN, which fails every comparison, counts as bad.
    auto bad = [](float v) { return !(v >= 0.0f && v <= 1.0f); };
    if (bad(r) || bad(g) || bad(b) || bad(a)) {
        std::string names;
        if (bad(a)) {
            names += " Alpha";
        }
        if (bad(r)) {
            names += " Red";
        }
        if (bad(g)) {
            names += " Green";
        }
        if (bad(b)) {
            names += " Blue";
        }
        throw rt::IllegalArgumentException("Color parameter outside of expected range:" + names);
    }
}

} // namespace

// The comma expression makes checkFloat run before the integer constructor is entered.
Color::Color(float r, float g, float b, float a)
    : Color((checkFloat(r, g, b, a), fromFloat(r)), fromFloat(g), fromFloat(b), fromFloat(a)) {}

Color Color::brighter() const {
    int r = getRed();
    int g = getGreen();
    int b = getBlue();
    int alpha = getAlpha();
    // 1 / 0.3 is about 3.33, cut to 3: the smallest value that grows when divided by 0.7 and
    // truncated.
    const int i = int(1.0 / (1.0 - kFactor));
    // Scaling would leave black at zero, so it becomes 3, 3, 3.
    if (r == 0 && g == 0 && b == 0) {
        return Color(i, i, i, alpha);
    }
    auto lift = [i](int v) {
        // 2 / 0.7 truncates back to 2, so 1 and 2 start from 3, which gives 4. At the top, 200
        // gives 285, capped at 255.
        if (v > 0 && v < i) {
            v = i;
        }
        return std::min(int(v / kFactor), 255);
    };
    return Color(lift(r), lift(g), lift(b), alpha);
}

Color Color::darker() const {
    // Truncation loses a little: 255 gives 178, which brighter lifts only to 254.
    auto dim = [](int v) { return std::max(int(v * kFactor), 0); };
    return Color(dim(getRed()), dim(getGreen()), dim(getBlue()), getAlpha());
}

std::string Color::toString() const {
    // Alpha is left out, so colours differing only in alpha give the same text.
    return "Color[r=" + std::to_string(getRed()) + ",g=" + std::to_string(getGreen()) +
           ",b=" + std::to_string(getBlue()) + "]";
}

} // namespace formwork::host
