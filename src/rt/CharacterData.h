// SPDX-License-Identifier: MIT
/// \file
/// CharacterData: the raw code-point tables behind rt::Character (internal to this layer).
#pragma once

#include <cstddef>
#include <cstdint>

namespace formwork::rt::detail {

struct CaseRun {
    std::uint32_t first;
    std::uint32_t last;
    std::int32_t delta;
    std::uint32_t step;
};

extern const std::uint32_t kCategoryRuns[];
extern const std::size_t kCategoryRunCount;
extern const CaseRun kUpperRuns[];
extern const std::size_t kUpperRunCount;
extern const CaseRun kLowerRuns[];
extern const std::size_t kLowerRunCount;

} // namespace formwork::rt::detail
