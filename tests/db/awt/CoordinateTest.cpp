// SPDX-License-Identifier: MIT
// Coordinate: value equality with a matching hash, text form.
#include "db/awt/Coordinate.h"

#include <gtest/gtest.h>
#include <unordered_set>

using namespace formwork;

using db::awt::Coordinate;

// Row comes before column, so swapping the two must make a different coordinate; equal ones must
// hash alike or hashed containers would lose them.
TEST(Coordinate, EqualByValueWithMatchingHash) {
    EXPECT_EQ(Coordinate(2, 3), Coordinate(2, 3));
    EXPECT_NE(Coordinate(2, 3), Coordinate(3, 2));
    EXPECT_TRUE(Coordinate(2, 3).equals(Coordinate(2, 3)));
    EXPECT_EQ(Coordinate(), Coordinate(0, 0));
    EXPECT_EQ(Coordinate(2, 3).hashCode(), Coordinate(2, 3).hashCode());
    EXPECT_EQ(std::hash<Coordinate>{}(Coordinate(7, -1)), std::hash<Coordinate>{}({7, -1}));

    // Three entries go in but (2, 3) is there twice, so equality and hash together must leave two.
    std::unordered_set<Coordinate> set{{2, 3}, {3, 2}, {2, 3}};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_TRUE(set.count(Coordinate(3, 2)));
}

TEST(Coordinate, TextForm) {
    EXPECT_EQ(Coordinate(4, 12).toString(), "Coordinate: row=4 col=12");
}
