// SPDX-License-Identifier: MIT
// Collator: the system locale found by the rt locale's name, code point order without one.
#include "rt/Collator.h"

#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace formwork::rt {

Collator Collator::getInstance() {
    return getInstance(Locale::getDefault());
}

Collator Collator::getInstance(const Locale& locale) {
    // Looking a system locale up is slow, and a missing one is looked for anew on every try:
    // each locale is looked up once.
    static std::mutex lock;
    static std::map<std::string, Collator> known;
    std::lock_guard guard(lock);
    const std::string key = locale.toString();
    if (auto it = known.find(key); it != known.end())
        return it->second;
    Collator made = lookUp(locale);
    known.emplace(key, made);
    return made;
}

Collator Collator::lookUp(const Locale& locale) {
    std::string language = locale.getLanguage();
    std::string country = locale.getCountry();
    std::vector<std::string> names;
    if (!language.empty() && !country.empty())
        names.push_back(language + "_" + country + ".UTF-8");
    if (!language.empty())
        names.push_back(language + ".UTF-8");
    for (const std::string& name : names) {
        try {
            return Collator(std::locale(name), true);
        } catch (const std::runtime_error&) {
            // Not installed on this system: try the next name.
        }
    }
    return Collator(std::locale::classic(), false);
}

int Collator::compare(std::string_view a, std::string_view b) const {
    if (!m_native) {
        int c = a.compare(b);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    const auto& facet = std::use_facet<std::collate<char>>(m_locale);
    return facet.compare(a.data(), a.data() + a.size(), b.data(), b.data() + b.size());
}

} // namespace formwork::rt
