// SPDX-License-Identifier: MIT
// Coordinate: text form for diagnostics.
#include "db/awt/Coordinate.h"

namespace formwork::db::awt {

std::string Coordinate::toString() const {
    return "Coordinate: row=" + std::to_string(row) + " col=" + std::to_string(col);
}

} // namespace formwork::db::awt
