// SPDX-License-Identifier: MIT
/// \class formwork::base::CurrencyFormat
/// CurrencyFormat: money amounts for a locale (symbol and its place, grouping and decimal
/// separators, fraction digits) from a small table of its own. Amounts travel as plain decimal
/// texts ("-1234.50") and are rounded half up, digit by digit, so no amount passes through a
/// binary floating-point number.
#pragma once

#include "base/Export.h"
#include "rt/Locale.h"

#include <optional>
#include <string>
#include <string_view>

namespace formwork::base {

class FORMWORK_BASE_EXPORT CurrencyFormat {
public:
    /// The table entry for the locale, else for its language, else en_US.
    explicit CurrencyFormat(const rt::Locale& locale = rt::Locale::getDefault());

    const rt::Locale& getLocale() const { return m_locale; }
    const std::string& getSymbol() const { return m_symbol; }
    bool isSymbolFirst() const { return m_symbolFirst; }
    /// The separators as UTF-8 (the French group separator is a no-break space).
    const std::string& getGroupingSeparator() const { return m_grouping; }
    const std::string& getDecimalSeparator() const { return m_decimal; }
    int getFractionDigits() const { return m_fractionDigits; }
    /// A negative count throws IllegalArgumentException "Negative fraction digits: <n>".
    void setFractionDigits(int digits);

    /// A plain decimal text ("1234.5", "-0.125", "12") in canonical form with this format's
    /// fraction digits ("1234.50"); nothing when it is not one.
    std::optional<std::string> canonical(std::string_view plain) const;
    /// Reads an amount as this locale writes or types it ("$1,234.50", "1 234,5 €", "(12.00)",
    /// "-12"), leniently about spaces, grouping and symbol; nothing when it is no amount.
    std::optional<std::string> parse(std::string_view text) const;
    /// "$1,234.50" for "1234.5"; a text that is no plain decimal throws NumberFormatException
    /// "For input string: \"x\"".
    std::string format(std::string_view plain) const;
    /// The amount as typed while editing: no symbol, no grouping, the locale's decimal
    /// separator ("1234,50").
    std::string editText(std::string_view plain) const;
    /// A whole number in this locale's grouping ("1,000,000", "1 000 000"), as amounts are
    /// written.
    std::string grouped(long long number) const;

private:
    rt::Locale m_locale;
    std::string m_symbol;
    bool m_symbolFirst = true;
    bool m_spaced = false;
    std::string m_grouping;
    std::string m_decimal;
    int m_fractionDigits = 2;
};

} // namespace formwork::base
