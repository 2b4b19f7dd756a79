// SPDX-License-Identifier: MIT
/// \class formwork::rt::Utf8
/// Utf8: code-point positions in UTF-8 strings. Carets and selections count code points; these
/// map them to byte offsets, code points numbered from 0. Malformed bytes count as one code point
/// each (read as U+FFFD).
#pragma once

#include "rt/Export.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace formwork::rt {

class FORMWORK_RT_EXPORT Utf8 {
public:
    static constexpr char32_t REPLACEMENT = 0xFFFD;

    /// Number of code points.
    static std::size_t length(std::string_view s);
    /// Byte offset of code point `index` (index == length() gives s.size()); beyond that throws
    /// IndexOutOfBoundsException ("index <i>, length <n>").
    static std::size_t offsetOf(std::string_view s, std::size_t index);
    /// Code point index of the code point containing byte `offset` (offset == size() gives
    /// length()); beyond that throws IndexOutOfBoundsException.
    static std::size_t indexOf(std::string_view s, std::size_t offset);

    /// Reads the code point at byte `offset` and moves `offset` past it.
    static char32_t decode(std::string_view s, std::size_t& offset);
    /// Bytes of one code point; surrogates and values above U+10FFFF encode U+FFFD.
    static std::string encode(char32_t cp);
    static void append(std::string& out, char32_t cp);
    /// Code point at `index`.
    static char32_t at(std::string_view s, std::size_t index);

    /// Code points [begin, end) (end clamped to length()); begin > end or begin > length()
    /// throws IndexOutOfBoundsException ("begin <b>, end <e>, length <n>").
    static std::string substr(std::string_view s, std::size_t begin,
                              std::size_t end = std::string::npos);
    /// Inserts `text` before code point `index` (0..length()).
    static std::string insert(std::string_view s, std::size_t index, std::string_view text);
    /// Removes `count` code points from `index` (count clamped at the end).
    static std::string erase(std::string_view s, std::size_t index, std::size_t count = 1);

    static bool isValid(std::string_view s);
    static std::u32string toUtf32(std::string_view s);
    static std::string fromUtf32(std::u32string_view s);
};

} // namespace formwork::rt
