// SPDX-License-Identifier: MIT
// The grid's default alignment of a database column by its SQL type code: the stores that set up
// a grid's columns (the row cache and the result-set store) share it.
#pragma once

#include "sql/Types.h"

namespace formwork::db::awt::detail {

// The numeric type codes a grid shows right-aligned; every other column starts left-aligned.
inline bool alignsRight(int sqlType) {
    switch (sqlType) {
    case sql::Types::BIGINT:
    case sql::Types::INTEGER:
    case sql::Types::DOUBLE:
    case sql::Types::FLOAT:
    case sql::Types::NUMERIC:
    case sql::Types::SMALLINT:
    case sql::Types::TINYINT:
    case sql::Types::REAL:
        return true;
    default:
        return false;
    }
}

} // namespace formwork::db::awt::detail
