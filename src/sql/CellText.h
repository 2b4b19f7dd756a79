// SPDX-License-Identifier: MIT
// CellText: the text-to-value conversions every driver's getters share (driver-internal).
#pragma once

#include "rt/Value.h"

#include <cstdint>
#include <string_view>

namespace formwork::sql::detail {

// Each throws SQLException "Bad value for type <type> : <text>" when the text does not fit.
std::int64_t parseLong(std::string_view text, const char* type = "long");
double parseDouble(std::string_view text);
bool parseBoolean(std::string_view text);
// Accept the server forms too: a zone offset, a "T" separator, a fraction on a time, " BC".
rt::Date parseDate(std::string_view text);
rt::Time parseTime(std::string_view text);
rt::Timestamp parseTimestamp(std::string_view text);
rt::Decimal parseDecimal(std::string_view text);

// ASCII case-insensitive equality and lower-casing for labels and keywords.
bool equalsIgnoreCase(std::string_view a, std::string_view b);
std::string toLower(std::string_view s);

} // namespace formwork::sql::detail
