// SPDX-License-Identifier: MIT
/// \class formwork::rt::ResourceBundle
/// ResourceBundle: compiled-in tables of localized texts registered under base name + locale
/// suffix ("x.ResBundle", "x.ResBundle_fr", "x.ResBundle_fr_FR") and found with the host's
/// fall-back chain. Entries are Values (strings, and the odd integer).
#pragma once

#include "rt/Export.h"
#include "rt/Locale.h"
#include "rt/Value.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace formwork::rt {

class FORMWORK_RT_EXPORT ResourceBundle {
public:
    using Contents = std::vector<std::pair<std::string, Value>>;
    using StringContents = std::vector<std::pair<std::string, std::string>>;

    /// Registers (or replaces) the table of one bundle name, e.g. "varkin.brio.db.resources.
    /// ResBundle_fr". Safe at any time, static initialisation included: the registry is a
    /// function-local static. Mind that a static library drops an object file nothing refers
    /// to, so a static registrar belongs in a .cpp the code otherwise uses (or is reached by an
    /// explicit registration call made before the first lookup).
    static void registerTable(const std::string& name, Contents contents);
    static void registerTable(const std::string& name, const StringContents& contents);
    /// Registers a table built on first lookup of `name`; lets registration stay cheap. The
    /// provider runs under the registry's lock and must not use ResourceBundle itself.
    static void registerProvider(const std::string& name, Contents (*provider)());

    /// For a namespace-scope static in a bundle's .cpp:
    ///   static const rt::ResourceBundle::Registrar reg("x.ResBundle_fr", &frenchContents);
    struct Registrar {
        Registrar(const std::string& name, Contents (*provider)()) {
            registerProvider(name, provider);
        }
    };

    /// The host's lookup: for the locale, then (if only the base table matched) for the default
    /// locale, try name_lang_COUNTRY_variant, name_lang_COUNTRY, name_lang; then the base name.
    /// The bundle found has the remaining shorter names of its chain as parents, consulted for
    /// keys it lacks. No table at all throws MissingResourceException ("Can't find bundle for
    /// base name <base>, locale <locale>"). Bundles live until the process ends.
    static const ResourceBundle& getBundle(const std::string& baseName);
    static const ResourceBundle& getBundle(const std::string& baseName, const Locale& locale);

    /// Missing everywhere in the chain: MissingResourceException("Can't find resource for
    /// bundle <name>, key <key>"), naming this bundle. getString() of a non-string entry throws
    /// ClassCastException.
    Value getObject(std::string_view key) const;
    std::string getString(std::string_view key) const;
    bool containsKey(std::string_view key) const;
    /// This bundle's keys and its parents', each once, in table order.
    std::vector<std::string> getKeys() const;
    /// This table's own entries in their registered order.
    Contents getContents() const;

    const std::string& getName() const { return m_name; }
    const std::string& getBaseName() const { return m_baseName; }
    const Locale& getLocale() const { return m_locale; }
    const ResourceBundle* getParent() const;

    struct Table;
    ResourceBundle(std::string name, std::string baseName, Locale locale, Table* table,
                   const ResourceBundle* parent);

private:
    bool find(std::string_view key, Value& out) const;

    std::string m_name;
    std::string m_baseName;
    Locale m_locale;
    Table* m_table;
    const ResourceBundle* m_parent;
};

} // namespace formwork::rt
