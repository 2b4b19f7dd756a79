// SPDX-License-Identifier: MIT
// CellText: texts in place and on the heap, copies, moves and self-assignment.
#include "db/awt/CellText.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

using namespace formwork;

using db::awt::detail::CellText;

TEST(CellText, KeepsEveryLengthAcrossTheInlineLimit) {
    static_assert(sizeof(CellText) == 16);
    for (std::size_t n : {0u, 1u, 14u, 15u, 16u, 17u, 100u, 5000u}) {
        SCOPED_TRACE(n);
        std::string text(n, 'x');
        if (n > 0)
            text.back() = 'y';
        CellText t(text);
        EXPECT_EQ(t.view(), text);
        CellText copy = t;
        CellText moved = std::move(t);
        EXPECT_EQ(copy.view(), text);
        EXPECT_EQ(moved.view(), text);
        EXPECT_TRUE(t.empty()); // NOLINT: moved-from is empty by design
        copy.assign("short");
        EXPECT_EQ(copy.view(), "short");
        moved = copy;
        EXPECT_EQ(moved.view(), "short");
    }
}

TEST(CellText, AssigningFromItsOwnTextIsSafe) {
    CellText longText(std::string(40, 'a') + "tail");
    longText.assign(longText.view().substr(36)); // heap -> inline from its own block
    EXPECT_EQ(longText.view(), "aaaatail");
    CellText heap(std::string(30, 'b'));
    heap.assign(heap.view().substr(5)); // heap -> heap from its own block
    EXPECT_EQ(heap.view(), std::string(25, 'b'));
    heap = heap;
    EXPECT_EQ(heap.view(), std::string(25, 'b'));
}
