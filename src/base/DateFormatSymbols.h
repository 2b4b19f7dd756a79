// SPDX-License-Identifier: MIT
/// \class formwork::base::DateFormatSymbols
/// DateFormatSymbols: the names and the date and time patterns per style that the date masks
/// use, for en_US, en_GB, fr_FR, de_DE, ja_JP and it_IT (another locale gets its language's
/// table, else en_US's). Styles are 0 full, 1 long, 2 medium, 3 short.
#pragma once

#include "base/Export.h"
#include "rt/Locale.h"

#include <array>
#include <string>

namespace formwork::base {

class FORMWORK_BASE_EXPORT DateFormatSymbols {
public:
    static const DateFormatSymbols& forLocale(const rt::Locale& locale);

    /// January first.
    const std::array<std::string, 12>& getMonths() const { return m_months; }
    const std::array<std::string, 12>& getShortMonths() const { return m_shortMonths; }
    /// Sunday first.
    const std::array<std::string, 7>& getWeekdays() const { return m_weekdays; }
    const std::array<std::string, 7>& getShortWeekdays() const { return m_shortWeekdays; }
    const std::array<std::string, 2>& getAmPmStrings() const { return m_amPm; }
    /// style 0..3; the caller checks it.
    const std::string& getDatePattern(int style) const {
        return m_datePatterns[std::size_t(style)];
    }
    const std::string& getTimePattern(int style) const {
        return m_timePatterns[std::size_t(style)];
    }

private:
    friend struct DateSymbolsTable;

    std::array<std::string, 12> m_months;
    std::array<std::string, 12> m_shortMonths;
    std::array<std::string, 7> m_weekdays;
    std::array<std::string, 7> m_shortWeekdays;
    std::array<std::string, 2> m_amPm;
    std::array<std::string, 4> m_datePatterns;
    std::array<std::string, 4> m_timePatterns;
};

} // namespace formwork::base
