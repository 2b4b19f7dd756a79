// SPDX-License-Identifier: MIT
// Locale: the default is read once from the environment and may be replaced at run time.
#include "rt/Locale.h"

#include "rt/StringUtil.h"

#include <cstdlib>
#include <mutex>

namespace formwork::rt {

namespace {

// Builds locales from their parts or from POSIX-style names and holds the process default behind a
// mutex. The first getDefault() or setDefault() call creates that default from the environment
// through fromPosixName(); later changes to the environment aren't seen. Both copy under the
// mutex, so a locale already handed out is unaffected by a later setDefault().
struct DefaultLocale {
    std::mutex mutex;
    Locale locale;

    DefaultLocale() {
        for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(var);
            // A variable set to an empty string counts as unset. The first non-empty one decides,
            // so LC_ALL=C gives English even if LANG names French.
            if (value && *value) {
                locale = Locale::fromPosixName(value);
                return;
            }
        }
        locale = Locale("en");
    }
};

DefaultLocale& defaultLocale() {
    static DefaultLocale instance;
    return instance;
}

} // namespace

Locale::Locale(std::string language, std::string country, std::string variant)
    : m_language(toLowerAscii(language)), m_country(toUpperAscii(country)),
      m_variant(std::move(variant)) {}

std::string Locale::toString() const {
    if (m_language.empty() && m_country.empty())
        return {};
    std::string out = m_language;
    // A variant without a country keeps the country's empty slot: "de" with variant "X" gives
    // "de__X".
    if (!m_country.empty() || !m_variant.empty())
        out += '_' + m_country;
    if (!m_variant.empty())
        out += '_' + m_variant;
    return out;
}

Locale Locale::getDefault() {
    DefaultLocale& d = defaultLocale();
    std::lock_guard lock(d.mutex);
    return d.locale;
}

void Locale::setDefault(const Locale& locale) {
    DefaultLocale& d = defaultLocale();
    std::lock_guard lock(d.mutex);
    d.locale = locale;
}

Locale Locale::fromPosixName(const std::string& name) {
    std::string base = name.substr(0, name.find_first_of(".@"));
    if (base.empty() || base == "C" || base == "POSIX")
        return Locale("en");
    std::size_t sep = base.find_first_of("_-");
    if (sep == std::string::npos)
        return Locale(base);
    std::string language = base.substr(0, sep);
    std::string rest = base.substr(sep + 1);
    std::size_t sep2 = rest.find_first_of("_-");
    if (sep2 == std::string::npos)
        return Locale(language, rest);
    // Only the first two separators split: "en_US_A_B" gives the variant "A_B".
    return Locale(language, rest.substr(0, sep2), rest.substr(sep2 + 1));
}

} // namespace formwork::rt
