// SPDX-License-Identifier: MIT
// SqlText: a small lexer over SQL text for what the drivers must know about a statement
// without a parser: its leading keyword, its placeholders, a locking clause (driver-internal).
#pragma once

#include "sql/Export.h"

#include <string>
#include <string_view>
#include <vector>

namespace formwork::sql::detail {

struct ScannedSql {
    // The text with each "?" placeholder turned into $1, $2 ... when asked for (PostgreSQL),
    // "??" into a literal "?"; string literals, quoted names and comments are left alone.
    std::string text;
    int placeholders = 0;
    int highestDollarParameter = 0; // $n already written by the caller
    std::vector<std::string> words; // lower-cased bare words outside literals, in order
};

FORMWORK_SQL_EXPORT ScannedSql scanSql(std::string_view sql, bool numberPlaceholders);

// The first word: "select", "with", "insert" ...
FORMWORK_SQL_EXPORT std::string firstKeyword(const ScannedSql& scanned);
// SELECT ... FOR UPDATE / FOR SHARE / FOR NO KEY UPDATE / FOR KEY SHARE.
FORMWORK_SQL_EXPORT bool hasLockingClause(const ScannedSql& scanned);
// INSERT, UPDATE, DELETE or REPLACE: statements that can hand back their rows.
bool isDataChange(const ScannedSql& scanned);
// The text without trailing semicolons and blanks, then " RETURNING " + what.
FORMWORK_SQL_EXPORT std::string withReturning(std::string_view sql, std::string_view what);

} // namespace formwork::sql::detail
