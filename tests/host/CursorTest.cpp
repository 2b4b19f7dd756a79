// SPDX-License-Identifier: MIT
// Cursor: the predefined types and their names.
#include "host/Cursor.h"

#include "rt/Exception.h"

#include <gtest/gtest.h>

using namespace formwork;

using host::Cursor;

TEST(Cursor, PredefinedTypesAndNames) {
    EXPECT_EQ(Cursor().getType(), Cursor::DEFAULT_CURSOR);
    EXPECT_EQ(Cursor::getPredefinedCursor(Cursor::HAND_CURSOR).getName(), "Hand Cursor");
    EXPECT_EQ(Cursor::getPredefinedCursor(Cursor::SW_RESIZE_CURSOR).getName(),
              "Southwest Resize Cursor");
    // 13 is accepted, while 14 and -1 below throw instead of falling back to the default cursor.
    EXPECT_EQ(Cursor(Cursor::MOVE_CURSOR).getType(), 13);
    // Equality goes by type: a cursor built directly equals the predefined one fetched for type 3.
    EXPECT_EQ(Cursor(Cursor::WAIT_CURSOR), Cursor::getPredefinedCursor(3));
    EXPECT_THROW(Cursor(14), rt::IllegalArgumentException);
    EXPECT_THROW(Cursor(-1), rt::IllegalArgumentException);
}
