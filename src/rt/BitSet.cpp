// SPDX-License-Identifier: MIT
// BitSet: 64-bit words; growth doubles the word count like the host's, so size() matches.
#include "rt/BitSet.h"

#include "rt/Exception.h"

#include <algorithm>
#include <bit>

namespace formwork::rt {

namespace {
// Keeps a set of non-negative integers as bits in 64-bit words, with bit 70 held in word 1 at
// position 6. Bits beyond the stored words count as clear: reads and clears leave the storage
// alone, while set, flip, orWith and xorWith first grow it through ensureWords. Words are not
// dropped when they become zero, so equal sets may hold different numbers of words, and comparing
// or combining must allow for that.
constexpr std::size_t wordIndex(int bit) {
    return static_cast<std::size_t>(bit) >> 6;
}
constexpr std::uint64_t bitMask(int bit) {
    // The 64-bit one matters, since shifting a plain int this far would overflow it.
    return std::uint64_t{1} << (bit & 63);
}
} // namespace

BitSet::BitSet() : m_words(1, 0) {}

BitSet::BitSet(int nbits) {
    if (nbits < 0)
        throw NegativeArraySizeException("nbits < 0: " + std::to_string(nbits));
    // 64 bits need one word and 65 need two. Zero is handled apart because wordIndex(-1) would be
    // a huge count.
    m_words.assign(nbits == 0 ? 0 : wordIndex(nbits - 1) + 1, 0);
}

void BitSet::checkIndex(int index) {
    if (index < 0)
        throw IndexOutOfBoundsException("bitIndex < 0: " + std::to_string(index));
}

// Ranges include from and exclude to, so equal ends pass as an empty range.
void BitSet::checkRange(int from, int to) {
    if (from < 0)
        throw IndexOutOfBoundsException("fromIndex < 0: " + std::to_string(from));
    if (to < 0)
        throw IndexOutOfBoundsException("toIndex < 0: " + std::to_string(to));
    if (from > to)
        throw IndexOutOfBoundsException("fromIndex: " + std::to_string(from) +
                                        " > toIndex: " + std::to_string(to));
}

// At least doubles when it grows: 3 words with 4 needed become 6, while 1 word with 4 needed
// becomes 4. New words start at zero.
void BitSet::ensureWords(std::size_t words) {
    if (m_words.size() < words)
        m_words.resize(std::max(2 * m_words.size(), words), 0);
}

bool BitSet::get(int index) const {
    checkIndex(index);
    std::size_t w = wordIndex(index);
    return w < m_words.size() && (m_words[w] & bitMask(index)) != 0;
}

void BitSet::set(int index) {
    checkIndex(index);
    std::size_t w = wordIndex(index);
    ensureWords(w + 1);
    m_words[w] |= bitMask(index);
}

void BitSet::set(int index, bool value) {
    if (value)
        set(index);
    else
        clear(index);
}

void BitSet::set(int from, int to) {
    checkRange(from, to);
    // An empty range must leave here: with to at 0, wordIndex(to - 1) would ask for an enormous
    // number of words.
    if (from == to)
        return;
    ensureWords(wordIndex(to - 1) + 1);
    for (int i = from; i < to; ++i)
        m_words[wordIndex(i)] |= bitMask(i);
}

void BitSet::set(int from, int to, bool value) {
    if (value)
        set(from, to);
    else
        clear(from, to);
}

void BitSet::clear(int index) {
    checkIndex(index);
    std::size_t w = wordIndex(index);
    if (w < m_words.size())
        m_words[w] &= ~bitMask(index);
}

void BitSet::clear(int from, int to) {
    checkRange(from, to);
    // Bits past the storage are already clear, so the range is cut instead of growing the words.
    to = std::min(to, size());
    for (int i = from; i < to; ++i)
        m_words[wordIndex(i)] &= ~bitMask(i);
}

void BitSet::clear() {
    std::fill(m_words.begin(), m_words.end(), 0);
}

void BitSet::flip(int index) {
    checkIndex(index);
    std::size_t w = wordIndex(index);
    // Flipping a bit that is not stored yet sets it, so unlike clear this has to grow.
    ensureWords(w + 1);
    m_words[w] ^= bitMask(index);
}

void BitSet::flip(int from, int to) {
    checkRange(from, to);
    if (from == to)
        return;
    ensureWords(wordIndex(to - 1) + 1);
    for (int i = from; i < to; ++i)
        m_words[wordIndex(i)] ^= bitMask(i);
}

int BitSet::nextSetBit(int from) const {
    if (from < 0)
        throw IndexOutOfBoundsException("fromIndex < 0: " + std::to_string(from));
    std::size_t w = wordIndex(from);
    if (w >= m_words.size())
        return -1;
    // Masks off the bits below from in the first word: for 70 the shift is 6, hiding 64 to 69.
    // Later words are taken whole, and the lowest bit left gives the answer.
    std::uint64_t word = m_words[w] & (~std::uint64_t{0} << (from & 63));
    for (;;) {
        if (word != 0)
            return static_cast<int>(w * 64 + static_cast<std::size_t>(std::countr_zero(word)));
        if (++w == m_words.size())
            return -1;
        word = m_words[w];
    }
}

int BitSet::nextClearBit(int from) const {
    if (from < 0)
        throw IndexOutOfBoundsException("fromIndex < 0: " + std::to_string(from));
    std::size_t w = wordIndex(from);
    // Past the storage everything is clear, so from itself is the answer.
    if (w >= m_words.size())
        return from;
    // Inverts the word so that the search for a clear bit becomes one for a set bit, with the same
    // mask as in nextSetBit.
    std::uint64_t word = ~m_words[w] & (~std::uint64_t{0} << (from & 63));
    for (;;) {
        if (word != 0)
            return static_cast<int>(w * 64 + static_cast<std::size_t>(std::countr_zero(word)));
        // All stored bits from there on are set, so the first one after them is the answer: 128
        // for two words.
        if (++w == m_words.size())
            return static_cast<int>(w * 64);
        word = ~m_words[w];
    }
}

// One more than the highest set bit, or 0 for an empty set. If that bit is 70, word 1 has 57
// leading zeros and the result is 64 + 64 - 57 = 71.
int BitSet::length() const {
    for (std::size_t w = m_words.size(); w-- > 0;)
        if (m_words[w] != 0)
            return static_cast<int>(w * 64 + 64 -
                                    static_cast<std::size_t>(std::countl_zero(m_words[w])));
    return 0;
}

int BitSet::cardinality() const {
    int n = 0;
    for (std::uint64_t w : m_words)
        n += std::popcount(w);
    return n;
}

bool BitSet::intersects(const BitSet& other) const {
    // Only words present in both can share a bit.
    std::size_t n = std::min(m_words.size(), other.m_words.size());
    for (std::size_t i = 0; i < n; ++i)
        if (m_words[i] & other.m_words[i])
            return true;
    return false;
}

void BitSet::andWith(const BitSet& other) {
    // Words the other set lacks count as zero, so they are cleared here.
    for (std::size_t i = 0; i < m_words.size(); ++i)
        m_words[i] &= i < other.m_words.size() ? other.m_words[i] : 0;
}

void BitSet::orWith(const BitSet& other) {
    ensureWords(other.m_words.size());
    for (std::size_t i = 0; i < other.m_words.size(); ++i)
        m_words[i] |= other.m_words[i];
}

void BitSet::xorWith(const BitSet& other) {
    // Growing first gives each of the other set's words a partner; extra words on this side stay
    // as they are, as XOR with zero changes nothing.
    ensureWords(other.m_words.size());
    for (std::size_t i = 0; i < other.m_words.size(); ++i)
        m_words[i] ^= other.m_words[i];
}

void BitSet::andNot(const BitSet& other) {
    std::size_t n = std::min(m_words.size(), other.m_words.size());
    for (std::size_t i = 0; i < n; ++i)
        m_words[i] &= ~other.m_words[i];
}

// Pads the shorter set with zero words, so {3} in one word equals {3} in four.
bool operator==(const BitSet& a, const BitSet& b) {
    std::size_t n = std::max(a.m_words.size(), b.m_words.size());
    for (std::size_t i = 0; i < n; ++i) {
        std::uint64_t wa = i < a.m_words.size() ? a.m_words[i] : 0;
        std::uint64_t wb = i < b.m_words.size() ? b.m_words[i] : 0;
        if (wa != wb)
            return false;
    }
    return true;
}

std::string BitSet::toString() const {
    std::string out = "{";
    for (int i = nextSetBit(0); i >= 0; i = nextSetBit(i + 1)) {
        // More than the opening brace means a number is already there and needs a comma: bits 1, 5
        // and 70 give {1, 5, 70}.
        if (out.size() > 1)
            out += ", ";
        out += std::to_string(i);
    }
    return out + "}";
}

} // namespace formwork::rt
