// SPDX-License-Identifier: MIT
/// \class formwork::base::DateMaskHelper
/// DateMaskHelper: what a date-masked field needs besides its formatter and mask: reading a
/// value's text as a date of a type, and fitting a formatted date into a date mask (numbers
/// padded with zeros to their slots, names left-aligned).
#pragma once

#include "base/DateFormat.h"
#include "base/Export.h"
#include "rt/Value.h"

#include <string>
#include <string_view>

namespace formwork::base {

class FORMWORK_BASE_EXPORT DateMaskHelper {
public:
    /// The message of parseDateValue's failure, followed by ": " and the text in quotes.
    static constexpr const char* INVALID_DATE = "Invalid date";

    /// Reads the value text of a DATE (91), TIME (92) or TIMESTAMP (93): the SQL forms
    /// ("2024-03-15", "13:45:00", "2024-03-15 13:45:00.0"; a timestamp is also taken for a date
    /// or a time and a date for a timestamp) or the formatter's own pattern. Throws
    /// IllegalArgumentException "Invalid date: \"<text>\"" otherwise, and for a bad type.
    static rt::Timestamp parseDateValue(std::string_view text, int type,
                                        const DateFormat& formatter);
    /// The SQL text form of a value of the type ("2024-03-15" for a DATE).
    static std::string toValueText(const rt::Timestamp& ts, int type);

    /// Fits a formatted date into the mask made of these three characters: each run of digit
    /// slots takes the next number (zero-padded on the left), each run of letter slots the next
    /// name (left-aligned, the rest left empty as "_"), literals the same literal. The result
    /// has one character per slot.
    static std::string getMatchedText(std::string_view text, std::string_view mask,
                                      char32_t digitChar, char32_t letterChar, char32_t escapeChar);
};

} // namespace formwork::base
