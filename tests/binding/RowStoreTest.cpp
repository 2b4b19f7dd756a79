// SPDX-License-Identifier: MIT
// RowStore: rows packed without a heap object per cell: nulls, empty and long cells, originals
// kept on the first write and restored, new rows, erasing, and the memory a row costs.
#include "binding/RowStore.h"

#include <gtest/gtest.h>

using namespace formwork;

namespace {

using binding::RowStore;
using Cells = std::vector<RowStore::Cell>;

// Turns a null cell into the text "<null>", so that a null and an empty string stay apart in a
// comparison. The cells {"a"}, {} and {""} become "a", "<null>" and "".
std::vector<std::string> texts(const Cells& cells) {
    std::vector<std::string> out;
    for (const auto& c : cells)
        out.push_back(c.null ? "<null>" : std::string(c.bytes));
    return out;
}

TEST(RowStore, PacksNullsEmptyAndLongCells) {
    RowStore rows(3);
    // Two varint bytes hold lengths up to 16383 and three up to 2097151, so 70000 needs the third.
    std::string big(70000, 'x'); // a varint of three bytes, and more than a chunk's rest
    rows.append({{"a", false}, {}, {"", false}});
    rows.append({{big, false}, {"b", false}, {}});
    Cells out;
    rows.decode(0, out);
    EXPECT_EQ(texts(out), (std::vector<std::string>{"a", "<null>", ""}));
    // The vector that held row 0 is used again, so decode must replace its cells rather than add
    // to them.
    rows.decode(1, out);
    EXPECT_EQ(out[0].bytes.size(), big.size());
    EXPECT_EQ(texts(out)[1], "b");
    EXPECT_TRUE(out[2].null);
}

TEST(RowStore, KeepsTheOriginalOfTheFirstWriteUntilForgotten) {
    RowStore rows(2);
    rows.append({{"1", false}, {"one", false}});
    rows.write(0, {{"1", false}, {"uno", false}});
    // The second write must leave the kept original alone: it stays "one" and does not become
    // "uno".
    rows.write(0, {{"1", false}, {"eins", false}});
    Cells out;
    rows.decodeOriginal(0, out);
    EXPECT_EQ(texts(out)[1], "one");
    rows.restoreOriginal(0);
    rows.decode(0, out);
    EXPECT_EQ(texts(out)[1], "one");
    EXPECT_FALSE(rows.hasOriginal(0));
    // After the restore no original is left, so this write would keep "one" again. Once that is
    // forgotten, decodeOriginal gives the current cells.
    rows.write(0, {{"1", false}, {"saved", false}});
    rows.forgetOriginal(0);
    rows.decodeOriginal(0, out);
    EXPECT_EQ(texts(out)[1], "saved");
}

TEST(RowStore, NewRowsAreNullAndErasingShiftsTheRest) {
    RowStore rows(1);
    rows.append({{"a", false}});
    rows.insertNew(1);
    rows.insertNew(2);
    EXPECT_EQ(rows.state(1), RowStore::NEW);
    // Rows 1 and 2 were both made by insertNew. Text written into one must not show up in the
    // other.
    rows.write(1, {{"typed", false}});
    Cells out;
    rows.decode(2, out);
    EXPECT_TRUE(out[0].null) << "rows made new share no values";
    rows.erase(0);
    // The typed row has moved from index 1 to index 0.
    rows.decode(0, out);
    EXPECT_EQ(texts(out)[0], "typed");
    EXPECT_EQ(rows.size(), 2u);
}

TEST(RowStore, ARowCostsLittleMoreThanItsText) {
    RowStore rows(5);
    const size_t n = 100000;
    size_t payload = 0;
    for (size_t i = 0; i < n; ++i) {
        std::string id = std::to_string(i), name = "name " + id, note = "a note about " + id;
        payload += id.size() * 2 + name.size() + note.size() + 4;
        rows.append({{id, false}, {name, false}, {id, false}, {"12.50", false}, {note, false}});
    }
    double perRow = static_cast<double>(rows.memoryUsed()) / n;
    double textPerRow = static_cast<double>(payload) / n;
    // The limit grows with the text: a row counted as 42 bytes may cost up to 95.
    EXPECT_LT(perRow, 1.5 * textPerRow + 32) << perRow << " bytes a row for " << textPerRow;
}

} // namespace
