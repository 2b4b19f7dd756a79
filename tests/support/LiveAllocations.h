// SPDX-License-Identifier: MIT
// LiveAllocations: a test binary that links LiveAllocations.cpp has every global operator new and
// delete (plain, array, sized, aligned, nothrow) replaced by ones that record the live blocks, so
// a test can ask whether any block of the process's own still holds some bytes (a password).
// Memory that C libraries take with malloc (libpq's) is not recorded.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace fwtest::allocations {

// What a search found: how many blocks, and the sizes of the first few (for the failure text).
struct Found {
    std::size_t count = 0;
    std::array<std::size_t, 8> sizes{};
};

// The live blocks holding `bytes` anywhere in them. A deleted block is zeroed before it is
// freed, so bytes a block held before it was released never show up in a later one.
Found liveHolding(std::string_view bytes);

// While watching, every block released still holding `bytes` (not wiped by its owner) is
// counted; stopWatching() ends the watch and returns what was counted. `bytes` is copied into a
// buffer of the tracker's own (at most 255 bytes).
void watchReleases(std::string_view bytes);
Found stopWatching();

} // namespace fwtest::allocations
