// SPDX-License-Identifier: MIT
/// \file
/// StringUtil: byte-wise string helpers and the host's strict number parsing. Case helpers touch
/// ASCII letters only; for code points see rt/Utf8.h.
#pragma once

#include "rt/Export.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace formwork::rt {

/// The host's trim: strips every byte <= ' ' at both ends.
FORMWORK_RT_EXPORT std::string trim(std::string_view text);
FORMWORK_RT_EXPORT std::string_view trimView(std::string_view text);

/// Splits at every occurrence of `separator` (not empty); empty pieces are kept, so
/// split("a,,b", ",") gives {"a", "", "b"} and split("", ",") gives {""}.
FORMWORK_RT_EXPORT std::vector<std::string> split(std::string_view text,
                                                  std::string_view separator);
/// Replaces every occurrence of `from` (not empty) by `to`, left to right.
FORMWORK_RT_EXPORT std::string replace(std::string_view text, std::string_view from,
                                       std::string_view to);

FORMWORK_RT_EXPORT bool startsWith(std::string_view text, std::string_view prefix);
FORMWORK_RT_EXPORT bool endsWith(std::string_view text, std::string_view suffix);
FORMWORK_RT_EXPORT bool contains(std::string_view text, std::string_view part);

FORMWORK_RT_EXPORT std::string toUpperAscii(std::string_view text);
FORMWORK_RT_EXPORT std::string toLowerAscii(std::string_view text);
/// <0, 0, >0 comparing with ASCII letters folded to lower case.
FORMWORK_RT_EXPORT int compareIgnoreCase(std::string_view a, std::string_view b);
FORMWORK_RT_EXPORT bool equalsIgnoreCase(std::string_view a, std::string_view b);

/// Strict parsing as the host does it: optional sign, digits only, no blanks, in range; else
/// NumberFormatException("For input string: \"<text>\"").
FORMWORK_RT_EXPORT std::int32_t parseInt(std::string_view text, int radix = 10);
FORMWORK_RT_EXPORT std::int64_t parseLong(std::string_view text, int radix = 10);
/// Blanks around the number are ignored; accepts sign, digits with an optional point, exponent,
/// "NaN", "Infinity" and a trailing f/F/d/D. Empty text throws NumberFormatException("empty
/// String").
FORMWORK_RT_EXPORT double parseDouble(std::string_view text);

} // namespace formwork::rt
