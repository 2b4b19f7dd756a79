// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::Coordinate
/// Coordinate: a 0-based cell address (row, column), compared and hashed by value.
#pragma once

#include "db/ModelExport.h"

#include <cstddef>
#include <functional>
#include <string>

namespace formwork::db::awt {

struct FORMWORK_DB_MODEL_EXPORT Coordinate {
    int row = 0;
    int col = 0;

    constexpr Coordinate() = default;
    constexpr Coordinate(int row_, int col_) : row(row_), col(col_) {}

    constexpr bool equals(const Coordinate& o) const { return row == o.row && col == o.col; }
    friend constexpr bool operator==(const Coordinate&, const Coordinate&) = default;
    /// Equal coordinates hash alike, so they can key hash maps.
    constexpr int hashCode() const { return int(unsigned(row) * 31u + unsigned(col)); }
    std::string toString() const;
};

} // namespace formwork::db::awt

/// Hashes a coordinate by both of its indices, so it can key unordered containers.
template <> struct std::hash<formwork::db::awt::Coordinate> {
    std::size_t operator()(const formwork::db::awt::Coordinate& c) const noexcept {
        return std::hash<unsigned long long>{}(
            (static_cast<unsigned long long>(unsigned(c.row)) << 32) | unsigned(c.col));
    }
};
