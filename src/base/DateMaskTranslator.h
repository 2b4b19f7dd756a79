// SPDX-License-Identifier: MIT
/// \class formwork::base::DateMaskTranslator
/// DateMaskTranslator: turns a date pattern into an edit mask of the mask language: numeric
/// fields become digit slots of their widest width ("d" -> "99", "yyyy" -> "9999"), names become
/// letter slots as many as the locale's longest name, and every literal is escaped.
#pragma once

#include "base/Export.h"
#include "rt/Locale.h"

#include <optional>
#include <string>

namespace formwork::base {

class FORMWORK_BASE_EXPORT DateMaskTranslator {
public:
    /// Follows the default locale at each call.
    DateMaskTranslator() = default;
    explicit DateMaskTranslator(const rt::Locale& locale) : m_locale(locale) {}

    rt::Locale getLocale() const { return m_locale.value_or(rt::Locale::getDefault()); }
    void setLocale(const rt::Locale& locale) { m_locale = locale; }

    /// Pattern errors throw as DateFormat's constructor does.
    std::string getMaskForDateFormat(const std::string& pattern) const;

    /// The three characters of the masks made here: a digit slot, a letter slot, the escape.
    char32_t getDigitChar() const;
    char32_t getLetterChar() const;
    char32_t getEscapeChar() const;

private:
    std::optional<rt::Locale> m_locale;
};

} // namespace formwork::base
