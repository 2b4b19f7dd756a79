// SPDX-License-Identifier: MIT
// RowStore: packing and unpacking rows in the arena.
#include "binding/RowStore.h"

#include <cstring>

namespace formwork::binding {

namespace {

// Stores rows as byte runs in chunks and finds them again through one offset per row. append,
// write and insertNew go through pack, which measures the row, takes space from reserve and
// encodes the cells; decode and decodeOriginal read back through decodeAt. A packed run is not
// changed later: write packs a new run and points the row at it, while m_original maps the new
// offset to the run the row had before its first write. The space of replaced and erased rows is
// held until clear.
size_t varintSize(std::uint64_t v) {
    size_t n = 1;
    while (v >= 0x80) {
        v >>= 7;
        ++n;
    }
    return n;
}

// Writes seven bits per byte, lowest first, with the high bit set on each byte but the last. 300
// becomes 0xAC 0x02. varintSize has to agree on the count, here 2, because pack reserves exactly
// that much.
char* putVarint(char* p, std::uint64_t v) {
    while (v >= 0x80) {
        *p++ = static_cast<char>((v & 0x7f) | 0x80);
        v >>= 7;
    }
    *p++ = static_cast<char>(v);
    return p;
}

const char* getVarint(const char* p, std::uint64_t& v) {
    v = 0;
    int shift = 0;
    for (;;) {
        auto b = static_cast<unsigned char>(*p++);
        v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
        if (!(b & 0x80))
            return p;
        shift += 7;
    }
}

} // namespace

RowStore::RowStore(int columns) : m_columns(columns) {}

void RowStore::reset(int columns) {
    clear();
    m_columns = columns;
}

void RowStore::clear() {
    m_chunks.clear();
    m_chunkSizes.clear();
    m_used = 0;
    m_offsets.clear();
    m_offsets.shrink_to_fit();
    m_states.clear();
    m_states.shrink_to_fit();
    m_original.clear();
    // The shared null row lay in the chunks just dropped, so insertNew has to pack a new one,
    // which also suits a column count changed by reset.
    m_hasNullRow = false;
    m_dirty = 0;
}

char* RowStore::reserve(size_t bytes, std::uint64_t& offset) {
    // A row is not split over chunks. If it does not fit, the rest of the last chunk stays unused,
    // and a row larger than kChunk gets a chunk of exactly its size.
    if (m_chunks.empty() || m_used + bytes > m_chunkSizes.back()) {
        size_t size = bytes > kChunk ? bytes : kChunk;
        m_chunks.push_back(std::make_unique_for_overwrite<char[]>(size));
        m_chunkSizes.push_back(size);
        m_used = 0;
    }
    // The chunk number goes in the upper 32 bits and the position in the lower 32, so a row 100
    // bytes into the third chunk gets (2 << 32) | 100.
    offset = (static_cast<std::uint64_t>(m_chunks.size() - 1) << 32) | m_used;
    char* p = m_chunks.back().get() + m_used;
    m_used += bytes;
    return p;
}

std::uint64_t RowStore::pack(const std::vector<Cell>& cells) {
    size_t bytes = 0;
    // Lengths are stored plus one to keep 0 free for null: an empty string takes the single byte
    // 1, and "abc" takes a 4 and three bytes.
    for (const Cell& c : cells)
        bytes += c.null ? 1 : varintSize(c.bytes.size() + 1) + c.bytes.size();
    if (bytes == 0)
        bytes = 1; // a row of no columns still needs an address
    std::uint64_t offset;
    char* p = reserve(bytes, offset);
    for (const Cell& c : cells) {
        if (c.null) {
            *p++ = 0;
            continue;
        }
        p = putVarint(p, c.bytes.size() + 1);
        if (!c.bytes.empty())
            std::memcpy(p, c.bytes.data(), c.bytes.size());
        p += c.bytes.size();
    }
    return offset;
}

size_t RowStore::append(const std::vector<Cell>& cells, std::uint8_t state) {
    m_offsets.push_back(pack(cells));
    m_states.push_back(state);
    m_dirty += isDirty(state);
    return m_offsets.size() - 1;
}

size_t RowStore::appendFrom(const RowStore& other, size_t index) {
    std::vector<Cell> cells;
    other.decode(index, cells);
    const size_t at = append(cells, other.m_states[index]);
    if (auto it = other.m_original.find(other.m_offsets[index]); it != other.m_original.end()) {
        other.decodeAt(it->second, cells);
        m_original.emplace(m_offsets[at], pack(cells));
    }
    return at;
}

void RowStore::insertNew(size_t index) {
    // Inserted rows share one packed row of nulls until they are written; write gives the row a
    // run of its own, so the others keep their nulls. NEW alone is not dirty, so m_dirty stays as
    // it is.
    if (!m_hasNullRow) {
        m_nullRow = pack(std::vector<Cell>(static_cast<size_t>(m_columns)));
        m_hasNullRow = true;
    }
    m_offsets.insert(m_offsets.begin() + static_cast<std::ptrdiff_t>(index), m_nullRow);
    m_states.insert(m_states.begin() + static_cast<std::ptrdiff_t>(index), NEW);
}

void RowStore::erase(size_t index) {
    // The dirty count and the original are found through the row's own entries, so both are
    // settled before those entries go.
    m_dirty -= isDirty(m_states[index]);
    m_original.erase(m_offsets[index]);
    m_offsets.erase(m_offsets.begin() + static_cast<std::ptrdiff_t>(index));
    m_states.erase(m_states.begin() + static_cast<std::ptrdiff_t>(index));
}

void RowStore::decodeAt(std::uint64_t offset, std::vector<Cell>& out) const {
    out.resize(static_cast<size_t>(m_columns));
    const char* p = m_chunks[offset >> 32].get() + (offset & 0xffffffffu);
    for (Cell& c : out) {
        std::uint64_t n;
        p = getVarint(p, n);
        if (n == 0) {
            c = Cell{};
            continue;
        }
        c.bytes = std::string_view(p, static_cast<size_t>(n - 1));
        c.null = false;
        p += n - 1;
    }
}

void RowStore::decode(size_t index, std::vector<Cell>& out) const {
    decodeAt(m_offsets[index], out);
}

void RowStore::decodeOriginal(size_t index, std::vector<Cell>& out) const {
    auto it = m_original.find(m_offsets[index]);
    decodeAt(it == m_original.end() ? m_offsets[index] : it->second, out);
}

void RowStore::write(size_t index, const std::vector<Cell>& cells) {
    std::uint64_t old = m_offsets[index];
    std::uint64_t original = old;
    // A later write carries the oldest offset along. When a row goes from run A to B and then to
    // C, the map holds B to A and afterwards C to A, never C to B.
    if (auto it = m_original.find(old); it != m_original.end()) {
        original = it->second;
        m_original.erase(it);
    }
    std::uint64_t fresh = pack(cells);
    m_offsets[index] = fresh;
    m_original.emplace(fresh, original);
}

bool RowStore::hasOriginal(size_t index) const {
    return m_original.count(m_offsets[index]) != 0;
}

void RowStore::restoreOriginal(size_t index) {
    auto it = m_original.find(m_offsets[index]);
    if (it == m_original.end())
        return;
    // Only the values go back; the row's state byte is left for the caller to set.
    m_offsets[index] = it->second;
    m_original.erase(it);
}

void RowStore::forgetOriginal(size_t index) {
    m_original.erase(m_offsets[index]);
}

size_t RowStore::memoryUsed() const {
    size_t bytes = m_offsets.capacity() * sizeof(std::uint64_t) + m_states.capacity();
    for (size_t s : m_chunkSizes)
        bytes += s;
    bytes += m_chunks.capacity() * sizeof(std::unique_ptr<char[]>);
    bytes += m_original.size() * 32 + m_original.bucket_count() * sizeof(void*);
    return bytes;
}

} // namespace formwork::binding
