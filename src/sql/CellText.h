// SPDX-License-Identifier: MIT
// CellText: the text-to-value conversions every driver's getters share (driver-internal).
#pragma once

#include "rt/Value.h"
#include "sql/Export.h"

#include <cstdint>
#include <string_view>

namespace formwork::sql::detail {

// Exported from a shared fw_sql: the binding layer converts cell text with the same rules.

// Each throws SQLException "Bad value for type <type> : <text>" when the text does not fit.
FORMWORK_SQL_EXPORT std::int64_t parseLong(std::string_view text, const char* type = "long");
FORMWORK_SQL_EXPORT double parseDouble(std::string_view text);
FORMWORK_SQL_EXPORT bool parseBoolean(std::string_view text);
// Accept the server forms too: a zone offset, a "T" separator, a fraction on a time, " BC".
FORMWORK_SQL_EXPORT rt::Date parseDate(std::string_view text);
FORMWORK_SQL_EXPORT rt::Time parseTime(std::string_view text);
FORMWORK_SQL_EXPORT rt::Timestamp parseTimestamp(std::string_view text);
FORMWORK_SQL_EXPORT rt::Decimal parseDecimal(std::string_view text);

// ASCII case-insensitive equality and lower-casing for labels and keywords.
bool equalsIgnoreCase(std::string_view a, std::string_view b);
std::string toLower(std::string_view s);

} // namespace formwork::sql::detail
