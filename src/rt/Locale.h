// SPDX-License-Identifier: MIT
/// \class formwork::rt::Locale
/// Locale: language, country and variant, and the process's default locale that every
/// resource-bundle lookup starts from.
#pragma once

#include "rt/Export.h"

#include <string>

namespace formwork::rt {

class FORMWORK_RT_EXPORT Locale {
public:
    /// The root locale (all parts empty).
    Locale() = default;
    /// The language is kept in lower case and the country in upper case, as the host does.
    explicit Locale(std::string language, std::string country = {}, std::string variant = {});

    const std::string& getLanguage() const { return m_language; }
    const std::string& getCountry() const { return m_country; }
    const std::string& getVariant() const { return m_variant; }

    /// "fr_FR", "fr", "_FR", "en_US_POSIX", "" for the root locale.
    std::string toString() const;

    friend bool operator==(const Locale&, const Locale&) = default;

    /// The default starts from LC_ALL, LC_MESSAGES or LANG ("fr_FR.UTF-8" -> fr_FR) and falls
    /// back to English; setDefault() overrides it for the whole process (tests use it).
    static Locale getDefault();
    static void setDefault(const Locale& locale);
    /// Parses "fr_FR", "fr-FR", "de", "ja_JP.UTF-8@mod"; "C", "POSIX" and "" give English.
    static Locale fromPosixName(const std::string& name);

    /// Inline, so every file that includes this header initialises them before its own statics.
    static const Locale ENGLISH;
    static const Locale FRENCH;
    static const Locale GERMAN;
    static const Locale JAPANESE;
    static const Locale ITALIAN;
    static const Locale US;
    static const Locale UK;
    static const Locale FRANCE;
    static const Locale GERMANY;
    static const Locale JAPAN;
    static const Locale ITALY;
    static const Locale ROOT;

private:
    std::string m_language;
    std::string m_country;
    std::string m_variant;
};

inline const Locale Locale::ENGLISH{"en"};
inline const Locale Locale::FRENCH{"fr"};
inline const Locale Locale::GERMAN{"de"};
inline const Locale Locale::JAPANESE{"ja"};
inline const Locale Locale::ITALIAN{"it"};
inline const Locale Locale::US{"en", "US"};
inline const Locale Locale::UK{"en", "GB"};
inline const Locale Locale::FRANCE{"fr", "FR"};
inline const Locale Locale::GERMANY{"de", "DE"};
inline const Locale Locale::JAPAN{"ja", "JP"};
inline const Locale Locale::ITALY{"it", "IT"};
inline const Locale Locale::ROOT{};

} // namespace formwork::rt
