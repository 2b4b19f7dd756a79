// SPDX-License-Identifier: MIT
/// \class formwork::base::DateFormat
/// DateFormat: formats and parses dates and times with a pattern of the host's letters (y M d E
/// H k K h m s S a, quoted literals '...' with '' for a quote) and a locale's names. Parsing is
/// lenient about blanks and "_" (what an empty mask slot shows), and strict about values:
/// February 30 or hour 25 is refused.
#pragma once

#include "base/Export.h"
#include "rt/Locale.h"
#include "rt/Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace formwork::base {

class FORMWORK_BASE_EXPORT DateFormat {
public:
    /// A pattern letter outside the list throws IllegalArgumentException
    /// "Illegal pattern character 'z'"; an unclosed quote "Unterminated quote".
    explicit DateFormat(std::string pattern, const rt::Locale& locale = rt::Locale::getDefault());

    const std::string& getPattern() const { return m_pattern; }
    const rt::Locale& getLocale() const { return m_locale; }
    /// Whether the pattern has date fields, time fields.
    bool hasDate() const;
    bool hasTime() const;

    std::string format(const rt::Timestamp& ts) const;
    /// Fields the pattern lacks are 1970-01-01 00:00:00. Throws IllegalArgumentException
    /// "Unparseable date: \"<text>\"" for a text that does not match or names no real date.
    rt::Timestamp parse(std::string_view text) const;

    /// The pattern as tokens, for the mask translator.
    struct Token {
        char32_t letter = 0; // 0 for a literal
        int count = 0;
        std::u32string literal;
    };
    const std::vector<Token>& tokens() const { return m_tokens; }

private:
    std::string m_pattern;
    rt::Locale m_locale;
    std::vector<Token> m_tokens;
};

} // namespace formwork::base
