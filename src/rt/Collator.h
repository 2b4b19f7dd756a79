// SPDX-License-Identifier: MIT
/// \class formwork::rt::Collator
/// Collator: compares UTF-8 texts in a locale's alphabetical order, through the C++ library's
/// collation of the system locale "<language>_<COUNTRY>.UTF-8" (or "<language>.UTF-8"). Where the
/// system has no such locale, texts compare by code point, which UTF-8 byte order gives.
#pragma once

#include "rt/Export.h"
#include "rt/Locale.h"

#include <locale>
#include <string_view>
#include <utility>

namespace formwork::rt {

class FORMWORK_RT_EXPORT Collator {
public:
    /// The collator of the default locale (Locale::getDefault()).
    static Collator getInstance();
    static Collator getInstance(const Locale& locale);

    /// Negative, zero or positive as `a` sorts before, with or after `b`.
    int compare(std::string_view a, std::string_view b) const;
    /// Whether the system's collation of the locale is used (false: code point order).
    bool isNative() const { return m_native; }

private:
    static Collator lookUp(const Locale& locale);
    Collator(std::locale locale, bool native) : m_locale(std::move(locale)), m_native(native) {}

    std::locale m_locale;
    bool m_native;
};

} // namespace formwork::rt
