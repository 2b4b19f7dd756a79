// SPDX-License-Identifier: MIT
/// \class formwork::rt::StringTokenizer
/// StringTokenizer: the host's tokenizer. Delimiters are code points, so multi-byte delimiters
/// and text split cleanly.
#pragma once

#include "rt/Export.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace formwork::rt {

class FORMWORK_RT_EXPORT StringTokenizer {
public:
    /// Blank, tab, newline, carriage return and form feed.
    static constexpr std::string_view DEFAULT_DELIMITERS = " \t\n\r\f";

    /// With returnDelims each delimiter is also returned, as a token of its own code point.
    explicit StringTokenizer(std::string text,
                             std::string delimiters = std::string(DEFAULT_DELIMITERS),
                             bool returnDelims = false);

    bool hasMoreTokens() const;
    /// The next token; none left throws NoSuchElementException.
    std::string nextToken();
    /// Switches to new delimiters for this and later tokens, then reads the next token.
    std::string nextToken(std::string delimiters);
    /// Tokens still to come with the current delimiters (the position does not move).
    int countTokens() const;

    bool hasMoreElements() const { return hasMoreTokens(); }
    std::string nextElement() { return nextToken(); }

private:
    bool isDelimiter(std::size_t offset, std::size_t& next) const;
    std::size_t skipDelimiters(std::size_t pos) const;
    std::size_t scanToken(std::size_t pos) const;

    std::string m_text;
    std::u32string m_delimiters;
    bool m_returnDelims;
    std::size_t m_pos = 0;
};

} // namespace formwork::rt
