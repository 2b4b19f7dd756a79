// SPDX-License-Identifier: MIT
/// \class formwork::sql::Types
/// Types: the host's standard SQL type codes, with the host's numeric values, reported by
/// ResultSetMetaData::getColumnType and DatabaseMetaData's column descriptions.
#pragma once

#include "sql/Export.h"

namespace formwork::sql {

struct FORMWORK_SQL_EXPORT Types {
    static constexpr int BIT = -7;
    static constexpr int TINYINT = -6;
    static constexpr int SMALLINT = 5;
    static constexpr int INTEGER = 4;
    static constexpr int BIGINT = -5;
    static constexpr int FLOAT = 6;
    static constexpr int REAL = 7;
    static constexpr int DOUBLE = 8;
    static constexpr int NUMERIC = 2;
    static constexpr int DECIMAL = 3;
    static constexpr int CHAR = 1;
    static constexpr int VARCHAR = 12;
    static constexpr int LONGVARCHAR = -1;
    static constexpr int DATE = 91;
    static constexpr int TIME = 92;
    static constexpr int TIMESTAMP = 93;
    static constexpr int BINARY = -2;
    static constexpr int VARBINARY = -3;
    static constexpr int LONGVARBINARY = -4;
    static constexpr int NULL_TYPE = 0; // the host's NULL; NULL itself is a macro in C++
    static constexpr int OTHER = 1111;
    static constexpr int BLOB = 2004;
    static constexpr int CLOB = 2005;
    static constexpr int BOOLEAN = 16;
};

} // namespace formwork::sql
