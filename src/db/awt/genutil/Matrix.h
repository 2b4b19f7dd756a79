// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::genutil::Matrix
/// Matrix: a sparse (row, column) -> object map with positional rows, locked per operation. Rows
/// and columns are 0-based.
/// Cost: a row is a slot in one array of row pointers and keeps its columns sorted, so a lookup is
/// O(1) to the row plus a binary search over that row's columns (never a walk over rows); inserting
/// or removing a row is one memmove of the slot array and nothing per row. Memory: 8 bytes a row
/// slot, 32 a non-empty row, 4 + sizeof(P) a cell (arrays grow by doubling).
#pragma once

#include "rt/Exception.h"

#include <algorithm>
#include <atomic>
#include <concepts>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace formwork::db::awt::genutil {

template <class P> class MatrixEnumeration;

namespace detail {

/// The stored reference P is a nullable pointer-like: a raw pointer (referenced objects),
/// std::unique_ptr (owned) or std::shared_ptr (shared).
template <class P> auto* addressOf(const P& p) {
    if constexpr (std::is_pointer_v<P>)
        return p;
    else
        return p.get();
}

template <class P>
using ElementOf = std::remove_pointer_t<decltype(addressOf(std::declval<const P&>()))>;

/// A row's cells in ascending column order, as two parallel arrays (column keys, then stored
/// references) in one block, so a dense row costs 4 + sizeof(P) bytes a cell. Rows are reference
/// counted because a clone (and so every enumeration snapshot) shares them with the matrix it
/// came from: element changes in a shared row are seen by both, row insertions and removals are
/// not. The row object itself never moves; only its block is regrown.
template <class P> class MatrixRow {
public:
    static_assert(alignof(P) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

    std::atomic<int> refs{1};

    MatrixRow() = default;
    MatrixRow(const MatrixRow&) = delete;
    MatrixRow& operator=(const MatrixRow&) = delete;
    ~MatrixRow() {
        std::destroy_n(objs(), std::size_t(m_size));
        deallocate(m_block, m_cap);
    }

    int size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::int32_t colAt(int i) const { return cols()[i]; }
    P& objAt(int i) { return objs()[i]; }
    const P& objAt(int i) const { return objs()[i]; }

    /// Index of the first column >= col.
    int lowerBound(std::int32_t col) const {
        const std::int32_t* c = cols();
        return int(std::lower_bound(c, c + m_size, col) - c);
    }
    /// Index of column `col`, or -1.
    int indexOf(std::int32_t col) const {
        int i = lowerBound(col);
        return i < m_size && cols()[i] == col ? i : -1;
    }
    /// The reference stored at `col`, or null when the row has no such column.
    const P* find(std::int32_t col) const {
        int i = indexOf(col);
        return i < 0 ? nullptr : &objs()[i];
    }

    void insertAt(int i, std::int32_t col, P obj) {
        if (m_size == m_cap) {
            int cap = m_cap ? m_cap * 2 : 1;
            std::byte* block = allocate(cap);
            std::int32_t* newCols = colsOf(block, cap);
            P* newObjs = objsOf(block, cap);
            std::copy_n(cols(), i, newCols);
            std::copy(cols() + i, cols() + m_size, newCols + i + 1);
            std::uninitialized_move_n(objs(), i, newObjs);
            std::uninitialized_move(objs() + i, objs() + m_size, newObjs + i + 1);
            std::destroy_n(objs(), std::size_t(m_size));
            deallocate(m_block, m_cap);
            m_block = block;
            m_cap = cap;
            newCols[i] = col;
            std::construct_at(newObjs + i, std::move(obj));
            ++m_size;
            return;
        }
        std::int32_t* c = cols();
        P* o = objs();
        std::copy_backward(c + i, c + m_size, c + m_size + 1);
        c[i] = col;
        if (i == m_size) {
            std::construct_at(o + i, std::move(obj));
        } else {
            std::construct_at(o + m_size, std::move(o[m_size - 1]));
            std::move_backward(o + i, o + m_size - 1, o + m_size);
            o[i] = std::move(obj);
        }
        ++m_size;
    }

    /// Unlinks element i and hands its reference back, so the caller destroys it after the row is
    /// consistent again.
    P eraseAt(int i) {
        std::int32_t* c = cols();
        P* o = objs();
        P gone = std::move(o[i]);
        std::copy(c + i + 1, c + m_size, c + i);
        std::move(o + i + 1, o + m_size, o + i);
        std::destroy_at(o + m_size - 1);
        --m_size;
        return gone;
    }

    void copyFrom(const MatrixRow& from) requires std::copy_constructible<P> {
        std::byte* block = allocate(from.m_size);
        std::copy_n(from.cols(), from.m_size, colsOf(block, from.m_size));
        std::uninitialized_copy_n(from.objs(), from.m_size, objsOf(block, from.m_size));
        std::destroy_n(objs(), std::size_t(m_size));
        deallocate(m_block, m_cap);
        m_block = block;
        m_cap = m_size = from.m_size;
    }

private:
    static std::size_t objOffset(int cap) {
        std::size_t bytes = std::size_t(cap) * sizeof(std::int32_t);
        return (bytes + alignof(P) - 1) / alignof(P) * alignof(P);
    }
    static std::size_t blockSize(int cap) { return objOffset(cap) + std::size_t(cap) * sizeof(P); }
    static std::byte* allocate(int cap) {
        return cap ? std::allocator<std::byte>().allocate(blockSize(cap)) : nullptr;
    }
    static void deallocate(std::byte* block, int cap) {
        if (block)
            std::allocator<std::byte>().deallocate(block, blockSize(cap));
    }
    static std::int32_t* colsOf(std::byte* block, int) {
        return reinterpret_cast<std::int32_t*>(block);
    }
    static P* objsOf(std::byte* block, int cap) {
        return reinterpret_cast<P*>(block + objOffset(cap));
    }
    std::int32_t* cols() const { return colsOf(m_block, m_cap); }
    P* objs() const { return m_block ? objsOf(m_block, m_cap) : nullptr; }

    std::int32_t m_size = 0;
    std::int32_t m_cap = 0;
    std::byte* m_block = nullptr;
};

template <class P> MatrixRow<P>* retain(MatrixRow<P>* row) {
    if (row)
        row->refs.fetch_add(1, std::memory_order_relaxed);
    return row;
}

template <class P> void release(MatrixRow<P>* row) {
    if (row && row->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
        std::unique_ptr<MatrixRow<P>> gone(row);
}

[[noreturn]] inline void throwIndex(int index) {
    throw rt::IndexOutOfBoundsException("Array index out of range: " + std::to_string(index));
}

} // namespace detail

template <class P> class Matrix {
public:
    using Element = detail::ElementOf<P>;

    Matrix() : m_lock(std::make_shared<std::recursive_mutex>()) {}
    ~Matrix() {
        for (auto* row : m_rows)
            detail::release(row);
    }
    Matrix(const Matrix&) = delete;
    Matrix& operator=(const Matrix&) = delete;
    Matrix(Matrix&& o) noexcept : m_lock(o.m_lock) {
        std::lock_guard guard(*o.m_lock);
        m_rows.swap(o.m_rows);
    }
    Matrix& operator=(Matrix&&) = delete;

    /// A matrix with a copy of the row list whose slots share this one's rows (and its lock,
    /// since the shared rows are guarded by it).
    Matrix clone() const {
        std::lock_guard guard(*m_lock);
        Matrix copy(m_lock);
        copy.m_rows = m_rows;
        for (auto* row : copy.m_rows)
            detail::retain(row);
        return copy;
    }

    std::string toString() const { return "Matrix: rows=" + std::to_string(rows()); }

    void removeAllElements() {
        std::lock_guard guard(*m_lock);
        std::vector<detail::MatrixRow<P>*> gone;
        gone.swap(m_rows);
        for (auto* row : gone)
            detail::release(row);
    }

    void addElement(int row, int col, P object) { put(row, col, std::move(object), false); }
    void updateElement(int row, int col, P object) { put(row, col, std::move(object), true); }

    bool containsRow(int row) const {
        std::lock_guard guard(*m_lock);
        return rowAt(row) != nullptr;
    }

    bool contains(int row, int col) const {
        std::lock_guard guard(*m_lock);
        auto* r = rowAt(row);
        return r && r->find(col);
    }

    /// Identity, or the stored object's own equality where it has one; a stored null never
    /// matches.
    bool contains(int row, int col, const Element* object) const {
        std::lock_guard guard(*m_lock);
        auto* r = rowAt(row);
        auto* e = r ? r->find(col) : nullptr;
        if (!e)
            return false;
        auto* stored = detail::addressOf(*e);
        if (!stored)
            return false;
        if (stored == object)
            return true;
        if constexpr (std::equality_comparable<Element>)
            return object && *stored == *object;
        return false;
    }

    /// The stored object, or null when the row holds nothing at `col`; fails with
    /// IndexOutOfBoundsException for a row outside the matrix.
    Element* elementAt(int row, int col) const {
        std::lock_guard guard(*m_lock);
        checkRow(row);
        auto* r = m_rows[std::size_t(row)];
        auto* e = r ? r->find(col) : nullptr;
        return e ? detail::addressOf(*e) : nullptr;
    }

    /// elementAt without the index failure: null also for a row outside the matrix. One lock and
    /// one search, for callers that would otherwise ask contains() first.
    Element* lookup(int row, int col) const {
        std::lock_guard guard(*m_lock);
        auto* r = rowAt(row);
        auto* e = r ? r->find(col) : nullptr;
        return e ? detail::addressOf(*e) : nullptr;
    }

    /// lookup handing out the stored reference itself (for shared references), or null.
    P lookupShared(int row, int col) const requires std::is_copy_constructible_v<P> {
        std::lock_guard guard(*m_lock);
        auto* r = rowAt(row);
        auto* e = r ? r->find(col) : nullptr;
        return e ? *e : P();
    }

    void removeElementAt(int row, int col) {
        std::lock_guard guard(*m_lock);
        checkRow(row);
        auto*& slot = m_rows[std::size_t(row)];
        if (!slot)
            return;
        int i = slot->indexOf(col);
        if (i < 0)
            return;
        // Unlinked first, destroyed after: an owned element's destructor may look at this matrix.
        [[maybe_unused]] P gone = slot->eraseAt(i);
        if (slot->empty()) {
            detail::release(slot);
            slot = nullptr;
        }
    }

    /// Past the end the row list grows to row + 1 slots; inside, an empty row goes in at `row` and
    /// the rows from there on move down by one.
    void addRow(int row) {
        std::lock_guard guard(*m_lock);
        if (row < 0)
            detail::throwIndex(row);
        if (row >= rows()) {
            m_rows.resize(std::size_t(row) + 1, nullptr);
            return;
        }
        m_rows.insert(m_rows.begin() + row, nullptr);
    }

    void removeRow(int row) {
        std::lock_guard guard(*m_lock);
        checkRow(row);
        auto* gone = m_rows[std::size_t(row)];
        m_rows.erase(m_rows.begin() + row);
        detail::release(gone);
    }

    /// Row `toRow` of `to` becomes a fresh row holding the same columns and references as row
    /// `row` here (an empty row when that one is empty).
    void copyRow(int row, int toRow, Matrix& to) const requires std::copy_constructible<P> {
        std::scoped_lock guard(*m_lock, *to.m_lock);
        checkRow(row);
        if (toRow < 0)
            detail::throwIndex(toRow);
        to.ensureRowExists(toRow);
        auto* from = m_rows[std::size_t(row)];
        detail::MatrixRow<P>* copy = nullptr;
        if (from && !from->empty()) {
            copy = std::make_unique<detail::MatrixRow<P>>().release();
            copy->copyFrom(*from);
        }
        auto*& slot = to.m_rows[std::size_t(toRow)];
        detail::release(std::exchange(slot, copy));
    }

    int rows() const {
        std::lock_guard guard(*m_lock);
        return int(m_rows.size());
    }

    MatrixEnumeration<P> elements() const { return MatrixEnumeration<P>(clone()); }

protected:
    void ensureRowExists(int row) {
        std::lock_guard guard(*m_lock);
        if (row >= 0 && std::size_t(row) >= m_rows.size())
            m_rows.resize(std::size_t(row) + 1, nullptr);
    }

private:
    friend class MatrixEnumeration<P>;

    explicit Matrix(std::shared_ptr<std::recursive_mutex> lock) : m_lock(std::move(lock)) {}

    void checkRow(int row) const {
        if (row < 0 || std::size_t(row) >= m_rows.size())
            detail::throwIndex(row);
    }
    /// The row at `row`, or null when it is empty or outside the matrix.
    const detail::MatrixRow<P>* rowAt(int row) const {
        if (row < 0 || std::size_t(row) >= m_rows.size())
            return nullptr;
        auto* r = m_rows[std::size_t(row)];
        return r && !r->empty() ? r : nullptr;
    }

    void put(int row, int col, P object, bool overwrite) {
        std::lock_guard guard(*m_lock);
        if (row < 0)
            detail::throwIndex(row);
        ensureRowExists(row);
        auto*& slot = m_rows[std::size_t(row)];
        if (!slot)
            slot = std::make_unique<detail::MatrixRow<P>>().release();
        int i = slot->lowerBound(col);
        if (i < slot->size() && slot->colAt(i) == col) {
            if (!overwrite)
                throw rt::IllegalArgumentException("Element already in Matrix");
            [[maybe_unused]] P gone = std::exchange(slot->objAt(i), std::move(object));
            return;
        }
        slot->insertAt(i, col, std::move(object));
    }

    std::shared_ptr<std::recursive_mutex> m_lock;
    std::vector<detail::MatrixRow<P>*> m_rows;
};

/// Walks the occupied cells of a snapshot row by row, columns ascending. Rows inserted into or
/// removed from the matrix afterwards do not shift the walk; element changes in rows that existed
/// are seen. The position is a (row, column) pair, so elements removed under the walk are never
/// handed out. One enumeration belongs to one thread.
template <class P> class MatrixEnumeration {
public:
    using Element = detail::ElementOf<P>;

    explicit MatrixEnumeration(Matrix<P> snapshot)
        : m_m(std::make_unique<Matrix<P>>(std::move(snapshot))) {}

    bool hasMoreElements() const {
        if (!m_m)
            return false;
        auto lock = m_m->m_lock; // outlives the snapshot when the walk ends here
        std::lock_guard guard(*lock);
        if (m_hasElt && nextInRow().first)
            return true;
        return nextNonEmptyRow(m_row + 1) >= 0;
    }

    bool hasMoreRows() const {
        if (!m_m)
            return false;
        auto lock = m_m->m_lock;
        std::lock_guard guard(*lock);
        return nextNonEmptyRow(m_row + 1) >= 0;
    }

    /// The next element's object; past the last one the walk ends and the result is null.
    Element* nextElement() {
        if (!m_m)
            return nullptr;
        auto lock = m_m->m_lock;
        std::lock_guard guard(*lock);
        if (m_hasElt) {
            if (auto [r, i] = nextInRow(); r) {
                m_col = r->colAt(i);
                return detail::addressOf(r->objAt(i));
            }
        }
        return stepToRow(m_row + 1);
    }

    int currRow() const { return m_row; }
    int currCol() const { return m_hasElt ? m_col : -1; }

    Element* nextRow() {
        if (!m_m)
            return nullptr;
        auto lock = m_m->m_lock;
        std::lock_guard guard(*lock);
        return stepToRow(m_row + 1);
    }

    Element* advanceTo(int row) {
        if (row <= m_row)
            throw rt::IllegalArgumentException(
                "r must be greater than current row: r=" + std::to_string(row) +
                " current row=" + std::to_string(m_row));
        if (!m_m)
            return nullptr;
        auto lock = m_m->m_lock;
        std::lock_guard guard(*lock);
        if (row > m_m->rows())
            throw rt::IllegalArgumentException("requested row too large: r=" + std::to_string(row));
        return stepToRow(row);
    }

    std::string toString() const {
        return "MatrixEnumeration: row=" + std::to_string(m_row) +
               " col=" + (m_hasElt ? std::to_string(m_col) : std::string("-"));
    }

private:
    /// The current row of the snapshot and the index of the element after the current one in it
    /// (row null when there is none).
    std::pair<detail::MatrixRow<P>*, int> nextInRow() const {
        if (m_row < 0 || m_row >= m_m->rows())
            return {nullptr, 0};
        auto* r = m_m->m_rows[std::size_t(m_row)];
        if (!r)
            return {nullptr, 0};
        int i = r->lowerBound(m_col);
        if (i < r->size() && r->colAt(i) == m_col)
            ++i;
        return {i < r->size() ? r : nullptr, i};
    }

    int nextNonEmptyRow(int from) const {
        for (int r = std::max(from, 0); r < m_m->rows(); ++r)
            if (m_m->rowAt(r))
                return r;
        return -1;
    }

    /// Makes the first non-empty row at or after `from` current; ends the walk when none is left.
    Element* stepToRow(int from) {
        int r = nextNonEmptyRow(from);
        if (r < 0) {
            m_row = std::max(from, m_m->rows());
            m_hasElt = false;
            m_m.reset();
            return nullptr;
        }
        m_row = r;
        auto* first = m_m->m_rows[std::size_t(r)];
        m_col = first->colAt(0);
        m_hasElt = true;
        return detail::addressOf(first->objAt(0));
    }

    std::unique_ptr<Matrix<P>> m_m;
    int m_row = -1;
    std::int32_t m_col = 0;
    bool m_hasElt = false;
};

} // namespace formwork::db::awt::genutil
