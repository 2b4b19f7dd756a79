// SPDX-License-Identifier: MIT
/// \class formwork::rt::BitSet
/// BitSet: the host's growable bit set. size() is the capacity in bits (a multiple of 64) and
/// grows the way the host's does, since callers compute layouts from it. Bits are numbered from 0.
#pragma once

#include "rt/Export.h"

#include <cstdint>
#include <string>
#include <vector>

namespace formwork::rt {

class FORMWORK_RT_EXPORT BitSet {
public:
    BitSet();                   // 64 bits
    explicit BitSet(int nbits); // at least nbits; negative throws NegativeArraySizeException

    bool get(int index) const;
    void set(int index);
    void set(int index, bool value);
    void set(int from, int to); // [from, to)
    void set(int from, int to, bool value);
    void clear(int index);
    void clear(int from, int to);
    void clear();
    void flip(int index);
    void flip(int from, int to);

    /// Index of the first set/clear bit at or after `from`; -1 when no set bit follows.
    int nextSetBit(int from) const;
    int nextClearBit(int from) const;

    int size() const { return static_cast<int>(m_words.size() * 64); }
    int length() const; // highest set bit + 1
    int cardinality() const;
    bool isEmpty() const { return length() == 0; }
    bool intersects(const BitSet& other) const;

    void andWith(const BitSet& other);
    void orWith(const BitSet& other);
    void xorWith(const BitSet& other);
    void andNot(const BitSet& other);

    // Same set bits (capacity does not matter).
    friend bool operator==(const BitSet& a, const BitSet& b);
    /// "{0, 2, 5}"
    std::string toString() const;

private:
    void ensureWords(std::size_t words);
    static void checkIndex(int index);
    static void checkRange(int from, int to);

    std::vector<std::uint64_t> m_words;
};

/// The same set bits (capacity does not matter): the friend above, declared here as well so
/// that a shared fw_rt exports it.
FORMWORK_RT_EXPORT bool operator==(const BitSet& a, const BitSet& b);

} // namespace formwork::rt
