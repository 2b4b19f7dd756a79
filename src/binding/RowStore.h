// SPDX-License-Identifier: MIT
/// \class formwork::binding::RowStore
/// RowStore: the fetched rows of a relation view, kept compactly: each row is one packed run of
/// bytes in a chunked arena (a varint length per cell, 0 meaning SQL null, then the cell's bytes),
/// plus one 64-bit offset and one state byte per row. No cell is a heap object of its own.
#pragma once

#include "binding/Export.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace formwork::binding {

class FORMWORK_BINDING_EXPORT RowStore {
public:
    /// One cell of a decoded row; `null` for SQL null. The bytes live in the arena.
    struct Cell {
        std::string_view bytes;
        bool null = true;
    };
    /// Row states as bits: the record state codes are made from them.
    static constexpr std::uint8_t MODIFIED = 1;
    static constexpr std::uint8_t NEW = 2;
    static constexpr std::uint8_t DELETED = 4;

    explicit RowStore(int columns);
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;
    RowStore(RowStore&&) = default;
    RowStore& operator=(RowStore&&) = default;

    int columns() const { return m_columns; }
    size_t size() const { return m_offsets.size(); }
    void clear();
    /// Empties the store and gives it a new column count.
    void reset(int columns);

    /// Appends a row; `cells` holds exactly columns() entries. Returns its 0-based index.
    size_t append(const std::vector<Cell>& cells, std::uint8_t state = 0);
    /// Appends a copy of row `index` of `other` (same column count): its values, state and
    /// original values. Returns its 0-based index.
    size_t appendFrom(const RowStore& other, size_t index);
    /// Inserts a row of nulls at `index` marked NEW.
    void insertNew(size_t index);
    void erase(size_t index);

    /// Decodes row `index` into `out` (resized to columns()); the cells stay valid until the
    /// arena grows (any append or write).
    void decode(size_t index, std::vector<Cell>& out) const;
    void decodeOriginal(size_t index, std::vector<Cell>& out) const;

    /// Replaces the row's values; the first write keeps the values it had as the original.
    void write(size_t index, const std::vector<Cell>& cells);
    bool hasOriginal(size_t index) const;
    /// Puts the original values back and forgets them.
    void restoreOriginal(size_t index);
    /// The current values become the original ones (after a save).
    void forgetOriginal(size_t index);

    std::uint8_t state(size_t index) const { return m_states[index]; }
    void setState(size_t index, std::uint8_t state) {
        m_dirty += static_cast<long>(isDirty(state)) - static_cast<long>(isDirty(m_states[index]));
        m_states[index] = state;
    }
    /// Rows with a change to save (modified or marked deleted, except new rows marked deleted),
    /// counted as states change so asking costs nothing.
    static bool isDirty(std::uint8_t s) {
        return (s & (MODIFIED | DELETED)) != 0 && (s & (NEW | DELETED)) != (NEW | DELETED);
    }
    size_t dirtyRows() const { return static_cast<size_t>(m_dirty); }

    /// Bytes held: arena chunks, row tables and the original-value index.
    size_t memoryUsed() const;

private:
    std::uint64_t pack(const std::vector<Cell>& cells);
    void decodeAt(std::uint64_t offset, std::vector<Cell>& out) const;
    char* reserve(size_t bytes, std::uint64_t& offset);

    static constexpr size_t kChunk = 256 * 1024;

    int m_columns;
    std::vector<std::unique_ptr<char[]>> m_chunks;
    std::vector<size_t> m_chunkSizes;
    size_t m_used = 0; // bytes used in the last chunk
    std::vector<std::uint64_t> m_offsets;
    std::vector<std::uint8_t> m_states;
    std::unordered_map<std::uint64_t, std::uint64_t> m_original; // row's offset -> original
    long m_dirty = 0;
    std::uint64_t m_nullRow = 0;
    bool m_hasNullRow = false;
};

} // namespace formwork::binding
