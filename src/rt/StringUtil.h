// SPDX-License-Identifier: MIT
/// \file
/// StringUtil: byte-wise string helpers and the host's strict number parsing. Case helpers touch
/// ASCII letters only; for code points see rt/Utf8.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace formwork::rt {

/// The host's trim: strips every byte <= ' ' at both ends.
std::string trim(std::string_view text);
std::string_view trimView(std::string_view text);

/// Splits at every occurrence of `separator` (not empty); empty pieces are kept, so
/// split("a,,b", ",") gives {"a", "", "b"} and split("", ",") gives {""}.
std::vector<std::string> split(std::string_view text, std::string_view separator);
/// Replaces every occurrence of `from` (not empty) by `to`, left to right.
std::string replace(std::string_view text, std::string_view from, std::string_view to);

bool startsWith(std::string_view text, std::string_view prefix);
bool endsWith(std::string_view text, std::string_view suffix);
bool contains(std::string_view text, std::string_view part);

std::string toUpperAscii(std::string_view text);
std::string toLowerAscii(std::string_view text);
/// <0, 0, >0 comparing with ASCII letters folded to lower case.
int compareIgnoreCase(std::string_view a, std::string_view b);
bool equalsIgnoreCase(std::string_view a, std::string_view b);

/// Strict parsing as the host does it: optional sign, digits only, no blanks, in range; else
/// NumberFormatException("For input string: \"<text>\"").
std::int32_t parseInt(std::string_view text, int radix = 10);
std::int64_t parseLong(std::string_view text, int radix = 10);
/// Blanks around the number are ignored; accepts sign, digits with an optional point, exponent,
/// "NaN", "Infinity" and a trailing f/F/d/D. Empty text throws NumberFormatException("empty
/// String").
double parseDouble(std::string_view text);

} // namespace formwork::rt
