// SPDX-License-Identifier: MIT
// TypeInfo: the usual display sizes of the host's type codes.
#include "sql/TypeInfo.h"

#include "sql/Types.h"

namespace formwork::sql::detail {

// Gives the precision, display width and sign of a column from its type code.
// SqliteResultSet::describe() replaces a missing precision with defaultPrecisionFor() and passes
// the result to displaySizeFor(), where a precision of 0 makes decimal, character and binary types
// kUnbounded.
int defaultPrecisionFor(int type) {
    switch (type) {
    case Types::BIT:
    case Types::BOOLEAN:
        return 1;
    case Types::TINYINT:
        return 3;
    case Types::SMALLINT:
        return 5;
    case Types::INTEGER:
        return 10;
    case Types::BIGINT:
        return 19;
    case Types::REAL:
        return 8;
    case Types::FLOAT:
    case Types::DOUBLE:
        return 17;
    case Types::DATE:
        return 10;
    case Types::TIME:
        return 8;
    case Types::TIMESTAMP:
        return 29;
    default:
        return 0;
    }
}

int displaySizeFor(int type, int precision, int scale) {
    switch (type) {
    case Types::BIT:
    case Types::BOOLEAN:
        return 1;
    case Types::TINYINT:
        return 4;
    case Types::SMALLINT:
        return 6;
    // The ten digits of 2147483648 and a sign; BIGINT likewise has 19 digits and a sign.
    case Types::INTEGER:
        return 11;
    case Types::BIGINT:
        return 20;
    case Types::REAL:
        return 15;
    case Types::FLOAT:
    case Types::DOUBLE:
        return 25;
    // DECIMAL(10,2) gives 12, and DECIMAL(10) gives 11 as it needs no point.
    case Types::NUMERIC:
    case Types::DECIMAL:
        // Sign, digits and the decimal point.
        return precision > 0 ? precision + (scale > 0 ? 2 : 1) : kUnbounded;
    case Types::DATE:
        return 10;
    case Types::TIME:
        return precision > 8 ? precision : 8;
    case Types::TIMESTAMP:
        // "yyyy-mm-dd hh:mm:ss" takes 19 characters, and a point with nine fraction digits makes
        // 29. A precision of 19 or less gets the full 29.
        return precision > 19 ? precision : 29;
    case Types::CHAR:
    case Types::VARCHAR:
    case Types::BINARY:
    case Types::VARBINARY:
        return precision > 0 ? precision : kUnbounded;
    default:
        return kUnbounded;
    }
}

bool isSignedType(int type) {
    switch (type) {
    case Types::TINYINT:
    case Types::SMALLINT:
    case Types::INTEGER:
    case Types::BIGINT:
    case Types::REAL:
    case Types::FLOAT:
    case Types::DOUBLE:
    case Types::NUMERIC:
    case Types::DECIMAL:
        return true;
    default:
        return false;
    }
}

} // namespace formwork::sql::detail
