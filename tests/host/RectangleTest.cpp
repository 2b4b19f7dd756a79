// SPDX-License-Identifier: MIT
// Geometry value types: rectangle containment, overlap and union rules, polygon inside test.
#include "host/Rectangle.h"

#include "host/Polygon.h"
#include "rt/Exception.h"

#include <climits>
#include <gtest/gtest.h>
#include <vector>

using namespace formwork;

using host::Point;
using host::Polygon;
using host::Rectangle;

// Left and top edges belong to the rectangle, right and bottom ones do not: {2, 3, 4, 5} covers x
// 2 to 5 and y 3 to 7, so (5, 7) is inside and (6, 3) is not. With zero or negative width even the
// origin is outside.
TEST(Rectangle, ContainsIsHalfOpen) {
    struct Case {
        Rectangle r;
        int x, y;
        bool inside;
    };
    const std::vector<Case> cases = {
        {{2, 3, 4, 5}, 2, 3, true},   {{2, 3, 4, 5}, 5, 7, true},  {{2, 3, 4, 5}, 6, 3, false},
        {{2, 3, 4, 5}, 2, 8, false},  {{2, 3, 4, 5}, 1, 3, false}, {{2, 3, 0, 5}, 2, 3, false},
        {{2, 3, -1, 5}, 1, 3, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.r.contains(c.x, c.y), c.inside) << c.r.toString() << " " << c.x << "," << c.y;
    }
}

TEST(Rectangle, IntersectionUnionAndIntersects) {
    struct Case {
        Rectangle a, b;
        bool intersects;
        Rectangle inter, uni;
    };
    // The intersection is the larger of the left and top edges against the smaller of the right
    // and bottom ones, and its size is not clamped. In the third row x starts at max(0, 20) = 20
    // and ends at min(10, 25) = 10, which gives width -10. The union ignores an operand with a
    // negative size, as the last row shows.
    const std::vector<Case> cases = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, true, {5, 5, 5, 5}, {0, 0, 15, 15}},
        {{0, 0, 10, 10}, {10, 0, 5, 5}, false, {10, 0, 0, 5}, {0, 0, 15, 10}}, // touching
        {{0, 0, 10, 10}, {20, 20, 5, 5}, false, {20, 20, -10, -10}, {0, 0, 25, 25}},
        {{0, 0, 10, 10}, {2, 2, 3, 3}, true, {2, 2, 3, 3}, {0, 0, 10, 10}},
        {{0, 0, -1, -1}, {2, 2, 3, 3}, false, {2, 2, -3, -3}, {2, 2, 3, 3}}, // no such rect
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.toString() + " / " + c.b.toString());
        EXPECT_EQ(c.a.intersects(c.b), c.intersects);
        EXPECT_EQ(c.b.intersects(c.a), c.intersects);
        EXPECT_EQ(c.a.intersection(c.b), c.inter);
        EXPECT_EQ(c.a.intersection(c.b).isEmpty(), !c.intersects);
        EXPECT_EQ(c.a.union_(c.b), c.uni);
    }
}

TEST(Rectangle, ContainsRectangleAddGrowAndHugeValues) {
    Rectangle r(0, 0, 10, 10);
    EXPECT_TRUE(r.contains(Rectangle(0, 0, 10, 10)));
    // A zero-sized rectangle still counts as contained when its position lies inside, while a
    // negative width never does. The 6 wide one fails because its right edge is 5 + 6 = 11.
    EXPECT_TRUE(r.contains(Rectangle(3, 3, 0, 0)));
    EXPECT_FALSE(r.contains(Rectangle(5, 5, 6, 1)));
    EXPECT_FALSE(r.contains(Rectangle(1, 1, -1, 1)));

    // Adding a point moves only the edges it lies beyond: y drops to -5 with the bottom still at
    // 10, so the height becomes 15. The added x of 15 ends up on the excluded right edge.
    r.add(15, -5);
    EXPECT_EQ(r, Rectangle(0, -5, 15, 15));
    r.add(Point(-1, 0));
    EXPECT_EQ(r, Rectangle(-1, -5, 16, 15));
    // Growing moves both opposite edges, so the size changes by twice the amount: width 16 + 2 =
    // 18, height 15 + 4 = 19.
    r.grow(1, 2);
    EXPECT_EQ(r, Rectangle(-2, -7, 18, 19));
    r.translate(2, 7);
    EXPECT_EQ(r.getLocation(), Point(0, 0));

    // Edges beyond the int range must not wrap round.
    Rectangle big(INT_MAX - 5, 0, 100, 10);
    EXPECT_TRUE(big.contains(INT_MAX - 1, 5));
    EXPECT_TRUE(big.intersects(Rectangle(INT_MAX - 2, 0, 1, 1)));
    EXPECT_FALSE(big.intersects(Rectangle(0, 0, 10, 10)));
    EXPECT_EQ(Rectangle(1, 2, 3, 4).toString(), "Rectangle[x=1,y=2,width=3,height=4]");
}

TEST(Polygon, EvenOddInsideBoundsAndBadCounts) {
    const int xs[] = {0, 10, 10, 0};
    const int ys[] = {0, 0, 10, 10};
    Polygon square(xs, ys, 4);
    EXPECT_TRUE(square.contains(5, 5));
    EXPECT_TRUE(square.contains(0, 0));
    EXPECT_FALSE(square.contains(10, 5));
    EXPECT_FALSE(square.contains(-1, 5));
    EXPECT_EQ(square.getBounds(), Rectangle(0, 0, 10, 10));

    // The slanted side is x + y = 20. The point (15, 15) is within the bounding box but beyond
    // that side, so a test of the bounds alone would wrongly accept it.
    Polygon tri;
    tri.addPoint(0, 0);
    tri.addPoint(20, 0);
    tri.addPoint(0, 20);
    EXPECT_TRUE(tri.contains(4, 4));
    EXPECT_FALSE(tri.contains(15, 15));
    tri.translate(100, 0);
    EXPECT_TRUE(tri.contains(104, 4));

    // A count above the array length and a negative count are told apart by exception type.
    EXPECT_THROW(Polygon(xs, ys, 5), rt::IndexOutOfBoundsException);
    EXPECT_THROW(Polygon(xs, ys, -1), rt::IllegalArgumentException);
}
