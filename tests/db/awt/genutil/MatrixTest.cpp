// SPDX-License-Identifier: MIT
// Matrix: positional rows, ordered sparse columns, snapshot enumeration, bounds and locking.
#include "db/awt/genutil/Matrix.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace formwork;

using db::awt::genutil::Matrix;
using db::awt::genutil::MatrixEnumeration;

namespace {

// Exercises a sparse matrix and its enumeration with cells held by unique_ptr, by shared_ptr and
// by raw pointer. The earlier tests fill a few cells, change a row or the row list, and read back
// through helpers that turn cells into names, so an absent element shows up as text instead of
// being dereferenced. Later tests hold an enumeration while its matrix changes or is destroyed.
// The last one runs writers, a row shifter and a walker at once, then checks the order of what is
// left.
struct Item {
    std::string name;
    // Equality by name lets contains() match a different object with the same content, as the
    // lookup with &same does.
    bool operator==(const Item& o) const { return name == o.name; }
};

using Owned = Matrix<std::unique_ptr<Item>>;

std::unique_ptr<Item> item(std::string name) {
    return std::make_unique<Item>(Item{std::move(name)});
}

// Covers an absent or null element in an existing row; for a row outside the matrix elementAt
// throws, and that passes through.
std::string nameAt(const Owned& m, int row, int col) {
    Item* it = m.elementAt(row, col);
    return it ? it->name : "<none>";
}

// Columns of one row in walk order.
std::vector<std::pair<int, std::string>> walk(const Owned& m) {
    std::vector<std::pair<int, std::string>> out;
    auto e = m.elements();
    while (e.hasMoreElements()) {
        Item* it = e.nextElement();
        // The position is that of the element just returned, so it is read after nextElement. It
        // is packed as row * 100 + column: row 2, column 5 would give 205, and in row 0 the number
        // is simply the column.
        out.emplace_back(e.currRow() * 100 + e.currCol(), it ? it->name : "null");
    }
    return out;
}

} // namespace

TEST(Matrix, AddRowAppendsOrShiftsLaterRowsDown) {
    Owned m;
    m.addElement(0, 0, item("a"));
    m.addElement(1, 0, item("b"));
    m.addElement(2, 4, item("c"));

    // Adding at rows() appends: rows 0 to 2 exist, so the new empty slot is row 3.
    m.addRow(m.rows());
    EXPECT_EQ(m.rows(), 4);
    EXPECT_FALSE(m.containsRow(3));

    // Inserting at 1 moves b from row 1 to 2 and c from row 2 to 3, and leaves row 1 empty.
    m.addRow(1);
    EXPECT_EQ(m.rows(), 5);
    EXPECT_EQ(nameAt(m, 0, 0), "a");
    EXPECT_EQ(m.elementAt(1, 0), nullptr);
    EXPECT_EQ(nameAt(m, 2, 0), "b");
    EXPECT_EQ(nameAt(m, 3, 4), "c");

    // An index past the end grows the list until that row exists: from 5 rows, adding at 9 gives
    // 10.
    m.addRow(9);
    EXPECT_EQ(m.rows(), 10);
}

TEST(Matrix, ColumnsStayOrderedAndOverwriteKeepsOneEntry) {
    Owned m;
    m.addElement(0, 5, item("five"));
    m.addElement(0, 2, item("two"));
    m.addElement(0, 9, item("nine"));
    // updateElement replaces what is there, where addElement would throw.
    m.updateElement(0, 2, item("TWO"));

    auto cells = walk(m);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0], std::make_pair(2, std::string("TWO")));
    EXPECT_EQ(cells[1], std::make_pair(5, std::string("five")));
    EXPECT_EQ(cells[2], std::make_pair(9, std::string("nine")));
}

TEST(Matrix, AddingWhereAnElementIsFailsAndChangesNothing) {
    Owned m;
    m.addElement(3, 1, item("first"));
    try {
        m.addElement(3, 1, item("second"));
        FAIL() << "no failure";
    } catch (const rt::IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "Element already in Matrix");
    }
    EXPECT_EQ(nameAt(m, 3, 1), "first");
}

TEST(Matrix, RemovingTheLastElementEmptiesTheSlotButKeepsTheRow) {
    Owned m;
    m.addElement(1, 7, item("x"));
    m.addElement(2, 0, item("y"));
    m.removeElementAt(1, 3); // nothing there
    EXPECT_TRUE(m.containsRow(1));
    m.removeElementAt(1, 7);
    // containsRow tells whether the row holds an element, not whether its index exists. Row 1 is
    // now an empty slot, and it still counts in rows(), so y stays at row 2.
    EXPECT_FALSE(m.containsRow(1));
    EXPECT_EQ(m.rows(), 3);
    EXPECT_EQ(nameAt(m, 2, 0), "y");
}

TEST(Matrix, ContainsWithObjectUsesIdentityOrEqualityAndNeverMatchesNull) {
    Matrix<std::shared_ptr<Item>> m;
    auto stored = std::make_shared<Item>(Item{"v"});
    m.addElement(0, 0, stored);
    m.addElement(0, 1, nullptr);
    Item same{"v"};
    Item other{"w"};

    EXPECT_TRUE(m.contains(0, 0, stored.get()));
    EXPECT_TRUE(m.contains(0, 0, &same));
    EXPECT_FALSE(m.contains(0, 0, &other));
    EXPECT_TRUE(m.contains(0, 1)); // a stored null is a value
    EXPECT_FALSE(m.contains(0, 1, nullptr));
    EXPECT_FALSE(m.contains(0, 2, &same));
}

// Out-of-range rows answer "absent" in lookups and fail with the index failure where the row
// list is indexed; nothing is read or written outside the matrix.
TEST(Matrix, RowsOutsideTheMatrixAreAbsentOrFailWithIndexFailure) {
    Owned m;
    m.addElement(1, 1, item("x"));

    // Only rows 0 and 1 exist, so -1 and 2 are the nearest indexes outside on either side.
    for (int row : {-1, 2, 1000, INT32_MIN}) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(m.containsRow(row));
        EXPECT_FALSE(m.contains(row, 1));
        EXPECT_FALSE(m.contains(row, 1, nullptr));
        EXPECT_THROW(m.elementAt(row, 1), rt::IndexOutOfBoundsException);
        EXPECT_THROW(m.removeElementAt(row, 1), rt::IndexOutOfBoundsException);
        EXPECT_THROW(m.removeRow(row), rt::IndexOutOfBoundsException);
    }
    EXPECT_THROW(m.addElement(-1, 0, item("neg")), rt::IndexOutOfBoundsException);
    EXPECT_THROW(m.updateElement(-1, 0, item("neg")), rt::IndexOutOfBoundsException);
    EXPECT_THROW(m.addRow(-1), rt::IndexOutOfBoundsException);
    // Columns are keys: any value is looked up, none is out of bounds.
    EXPECT_FALSE(m.contains(1, -5));
    m.addElement(1, -5, item("negcol"));
    EXPECT_EQ(nameAt(m, 1, -5), "negcol");
    EXPECT_EQ(m.rows(), 2);
    EXPECT_EQ(nameAt(m, 1, 1), "x");
}

TEST(Matrix, RemoveRowMovesLaterRowsUp) {
    Owned m;
    for (int r = 0; r < 4; ++r)
        m.addElement(r, 0, item("r" + std::to_string(r)));
    // Row 1 goes, so r2 moves from index 2 to 1 and r3 from 3 to 2.
    m.removeRow(1);
    EXPECT_EQ(m.rows(), 3);
    EXPECT_EQ(nameAt(m, 1, 0), "r2");
    EXPECT_EQ(nameAt(m, 2, 0), "r3");
    m.removeAllElements();
    EXPECT_EQ(m.rows(), 0);
    EXPECT_EQ(m.toString(), "Matrix: rows=0");
}

TEST(Matrix, CopyRowCopiesReferencesAndEmptiesFromAnEmptyRow) {
    // Raw pointers, because after copyRow the same pointer sits in two rows, which unique_ptr
    // elements could not express.
    Matrix<Item*> from;
    Item a{"a"}, b{"b"};
    from.addElement(0, 1, &a);
    from.addElement(0, 4, &b);
    from.addRow(1);

    Matrix<Item*> to;
    // The destination starts without rows; copying to index 2 creates empty rows 0 and 1 on the
    // way, hence 3 rows.
    from.copyRow(0, 2, to);
    EXPECT_EQ(to.rows(), 3);
    EXPECT_EQ(to.elementAt(2, 1), &a);
    EXPECT_EQ(to.elementAt(2, 4), &b);

    // The copy is a row of its own: changing it leaves the source alone.
    to.removeElementAt(2, 1);
    EXPECT_EQ(from.elementAt(0, 1), &a);

    // The copy replaces the whole destination row instead of merging into it, so an empty source
    // also clears b, which was left at column 4.
    from.copyRow(1, 2, to);
    EXPECT_FALSE(to.containsRow(2));
    // An empty source still extends the destination: index 6 gives 7 rows.
    from.copyRow(1, 6, to);
    EXPECT_EQ(to.rows(), 7);
    EXPECT_THROW(from.copyRow(5, 0, to), rt::IndexOutOfBoundsException);

    from.copyRow(0, 3, from); // within one matrix
    EXPECT_EQ(from.elementAt(3, 4), &b);
    EXPECT_EQ(from.elementAt(0, 4), &b);
}

TEST(Matrix, CloneSharesRowsButNotTheRowList) {
    Owned m;
    m.addElement(0, 0, item("a"));
    Owned copy = m.clone();
    m.updateElement(0, 1, item("seen"));
    // This moves the shared row to index 1 in m alone. The clone has its own row list and still
    // finds the row at 0, including the cell added after cloning.
    m.addRow(0);
    EXPECT_EQ(copy.rows(), 1);
    EXPECT_EQ(nameAt(copy, 0, 1), "seen");
    EXPECT_EQ(nameAt(m, 1, 1), "seen");
}

TEST(MatrixEnumeration, WalksRowsThenColumns) {
    Owned m;
    m.addElement(0, 3, item("b"));
    m.addElement(0, 1, item("a"));
    m.addElement(2, 0, item("c"));

    auto e = m.elements();
    // Before the first step there is no current element, shown as row -1 and column "-".
    EXPECT_EQ(e.toString(), "MatrixEnumeration: row=-1 col=-");
    struct Step {
        int row, col;
        const char* name;
    } steps[] = {{0, 1, "a"}, {0, 3, "b"}, {2, 0, "c"}};
    for (const auto& s : steps) {
        ASSERT_TRUE(e.hasMoreElements());
        Item* it = e.nextElement();
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(it->name, s.name);
        EXPECT_EQ(e.currRow(), s.row);
        EXPECT_EQ(e.currCol(), s.col);
    }
    EXPECT_EQ(e.toString(), "MatrixEnumeration: row=2 col=0");
    EXPECT_FALSE(e.hasMoreElements());
    EXPECT_FALSE(e.hasMoreRows());
}

TEST(MatrixEnumeration, NextRowAndAdvanceTo) {
    Owned m;
    m.addElement(1, 0, item("r1a"));
    m.addElement(1, 2, item("r1b"));
    m.addElement(4, 1, item("r4"));
    m.addRow(m.rows()); // an empty trailing slot

    auto e = m.elements();
    EXPECT_TRUE(e.hasMoreRows());
    // Row 0 is an empty slot, so the first nextRow lands on row 1 and returns its first element.
    EXPECT_EQ(e.nextRow()->name, "r1a");
    EXPECT_TRUE(e.hasMoreRows());

    try {
        e.advanceTo(1);
        FAIL() << "no failure";
    } catch (const rt::IllegalArgumentException& ex) {
        EXPECT_STREQ(ex.what(), "r must be greater than current row: r=1 current row=1");
    }
    try {
        e.advanceTo(7);
        FAIL() << "no failure";
    } catch (const rt::IllegalArgumentException& ex) {
        EXPECT_STREQ(ex.what(), "requested row too large: r=7");
    }
    EXPECT_EQ(e.currRow(), 1); // failures leave the walk where it was

    // Rows 2 and 3 are empty, so the walk goes on to the next row with an element, row 4.
    EXPECT_EQ(e.advanceTo(2)->name, "r4");
    EXPECT_EQ(e.currRow(), 4);
    EXPECT_EQ(e.nextRow(), nullptr);
    EXPECT_FALSE(e.hasMoreElements());

    auto end = m.elements();
    // The matrix has 6 rows. A target equal to rows() is accepted and ends the walk, while 7 was
    // refused above.
    EXPECT_EQ(end.advanceTo(m.rows()), nullptr);
    EXPECT_FALSE(end.hasMoreElements());
}

// The walk is over a snapshot: later row insertions do not shift it, element changes in rows that
// existed are seen, and an element removed under the walk (even a row's last) is never handed
// out.
TEST(MatrixEnumeration, SnapshotSeesElementChangesButNotRowShiftsAndSkipsRemovedElements) {
    Owned m;
    m.addElement(0, 0, item("only"));
    m.addElement(1, 0, item("first"));
    m.addElement(1, 5, item("later"));
    m.addElement(3, 2, item("last"));

    auto e = m.elements();
    m.removeElementAt(0, 0);              // row 0 loses its only element
    m.addRow(0);                          // not seen: the snapshot keeps its rows
    m.updateElement(2, 3, item("added")); // row 1 of the snapshot, a column in between

    // Row 0 was emptied after the snapshot was taken, so the walk starts with row 1.
    EXPECT_EQ(e.nextElement()->name, "first");
    EXPECT_EQ(e.currRow(), 1);
    m.removeElementAt(2, 5); // the next element of the current row goes away
    EXPECT_EQ(e.nextElement()->name, "added");
    EXPECT_EQ(e.nextElement()->name, "last");
    // Rows are numbered as in the snapshot; in m this element now sits in row 4.
    EXPECT_EQ(e.currRow(), 3);
    EXPECT_FALSE(e.hasMoreElements());
    // Stepping past the end returns null and does not throw.
    EXPECT_EQ(e.nextElement(), nullptr);
}

TEST(MatrixEnumeration, OutlivesItsMatrix) {
    auto m = std::make_unique<Owned>();
    m->addElement(0, 0, item("kept"));
    auto e = m->elements();
    // The enumeration keeps the rows alive, and with them the elements they own, after the matrix
    // is gone.
    m.reset();
    ASSERT_TRUE(e.hasMoreElements());
    EXPECT_EQ(e.nextElement()->name, "kept");
}

// Every operation, row removal and clearing included, holds the matrix lock: concurrent writers,
// row shifters and walkers leave a consistent matrix (run under the sanitizers).
TEST(Matrix, ConcurrentOperationsKeepTheMatrixConsistent) {
    Owned m;
    for (int r = 0; r < 64; ++r)
        m.addElement(r, 0, item("seed"));
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    threads.emplace_back([&] {
        for (int i = 0; i < 4000; ++i)
            m.updateElement(i % 50, i % 7, item("w"));
    });
    // Each round inserts a row before removing one, so the count goes from 64 to 65 and back. Row
    // 0 therefore exists whenever the next thread removes from it; an index failure there would
    // escape the thread and end the program.
    threads.emplace_back([&] {
        for (int i = 0; i < 2000; ++i) {
            m.addRow(i % 40);
            if (m.rows() > 1)
                m.removeRow(0);
        }
    });
    threads.emplace_back([&] {
        for (int i = 0; i < 2000; ++i)
            m.removeElementAt(0, i % 7);
    });
    // The returned pointers are not dereferenced, since the other threads may replace or remove
    // those elements at any moment.
    threads.emplace_back([&] {
        while (!stop) {
            auto e = m.elements();
            while (e.hasMoreElements())
                e.nextElement();
            (void)m.contains(3, 3);
        }
    });
    // The three threads with a fixed number of rounds are joined first. The walker loops until
    // stop is set, so joining it earlier would block forever.
    for (int i = 0; i < 3; ++i)
        threads[std::size_t(i)].join();
    stop = true;
    threads[3].join();

    int previousRow = -1, previousCol = -1;
    auto e = m.elements();
    while (e.hasMoreElements()) {
        e.nextElement();
        // Positions must strictly increase, so a repeated cell fails as well as a misplaced one:
        // (3, 2) may be followed by (3, 4) or (5, 0), but not by (3, 2) again.
        ASSERT_TRUE(e.currRow() > previousRow ||
                    (e.currRow() == previousRow && e.currCol() > previousCol));
        previousRow = e.currRow();
        previousCol = e.currCol();
    }
}
