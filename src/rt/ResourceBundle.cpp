// SPDX-License-Identifier: MIT
// ResourceBundle: one process-wide registry of tables, and bundle chains cached per name.
#include "rt/ResourceBundle.h"

#include "rt/Exception.h"

#include <map>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <unordered_map>

namespace formwork::rt {

struct ResourceBundle::Table {
    Contents entries;
    std::unordered_map<std::string, std::size_t> index;
    Contents (*provider)() = nullptr;

    void set(Contents contents) {
        entries = std::move(contents);
        index.clear();
        for (std::size_t i = 0; i < entries.size(); ++i)
            index.emplace(entries[i].first, i); // the first of duplicate keys wins
        provider = nullptr;
    }
};

namespace {

struct Registry {
    std::shared_mutex mutex;
    std::map<std::string, std::unique_ptr<ResourceBundle::Table>, std::less<>> tables;
    std::map<std::string, std::unique_ptr<ResourceBundle>, std::less<>> bundles;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

ResourceBundle::Table& tableFor(Registry& r, const std::string& name) {
    auto& slot = r.tables[name];
    if (!slot)
        slot = std::make_unique<ResourceBundle::Table>();
    return *slot;
}

// Candidate names for one locale, most specific first, base name excluded.
std::vector<std::pair<std::string, Locale>> candidates(const std::string& base, const Locale& l) {
    std::vector<std::pair<std::string, Locale>> out;
    const std::string& lang = l.getLanguage();
    const std::string& country = l.getCountry();
    const std::string& variant = l.getVariant();
    if (!variant.empty())
        out.emplace_back(base + '_' + lang + '_' + country + '_' + variant, l);
    if (!country.empty())
        out.emplace_back(base + '_' + lang + '_' + country, Locale(lang, country));
    if (!lang.empty())
        out.emplace_back(base + '_' + lang, Locale(lang));
    return out;
}

} // namespace

ResourceBundle::ResourceBundle(std::string name, std::string baseName, Locale locale, Table* table,
                               const ResourceBundle* parent)
    : m_name(std::move(name)), m_baseName(std::move(baseName)), m_locale(std::move(locale)),
      m_table(table), m_parent(parent) {}

void ResourceBundle::registerTable(const std::string& name, Contents contents) {
    Registry& r = registry();
    std::unique_lock lock(r.mutex);
    tableFor(r, name).set(std::move(contents));
}

void ResourceBundle::registerTable(const std::string& name, const StringContents& contents) {
    Contents values;
    values.reserve(contents.size());
    for (const auto& [key, text] : contents)
        values.emplace_back(key, Value(text));
    registerTable(name, std::move(values));
}

void ResourceBundle::registerProvider(const std::string& name, Contents (*provider)()) {
    if (!provider)
        throw NullPointerException();
    Registry& r = registry();
    std::unique_lock lock(r.mutex);
    Table& t = tableFor(r, name);
    t.set({});
    t.provider = provider;
}

const ResourceBundle& ResourceBundle::getBundle(const std::string& baseName) {
    return getBundle(baseName, Locale::getDefault());
}

const ResourceBundle& ResourceBundle::getBundle(const std::string& baseName, const Locale& locale) {
    Registry& r = registry();
    std::unique_lock lock(r.mutex);

    // Returns the cached bundle for `name`, building it (and its parents) when the table exists.
    auto bundleFor = [&](const std::string& name, const Locale& l,
                         const ResourceBundle* parent) -> const ResourceBundle* {
        auto t = r.tables.find(name);
        if (t == r.tables.end())
            return nullptr;
        if (t->second->provider)
            t->second->set(t->second->provider());
        auto& slot = r.bundles[name];
        if (!slot)
            slot = std::make_unique<ResourceBundle>(name, baseName, l, t->second.get(), parent);
        else
            slot->m_parent = parent; // a shorter table may have been registered since
        return slot.get();
    };

    // A chain is built from the base name upwards so each bundle's parent already exists.
    auto chainFor = [&](const Locale& l) -> const ResourceBundle* {
        const ResourceBundle* top = bundleFor(baseName, Locale(), nullptr);
        auto names = candidates(baseName, l);
        for (auto it = names.rbegin(); it != names.rend(); ++it)
            if (const ResourceBundle* b = bundleFor(it->first, it->second, top))
                top = b;
        return top;
    };

    const ResourceBundle* found = chainFor(locale);
    if (!found || found->m_name == baseName) {
        Locale fallback = Locale::getDefault();
        if (!(fallback == locale))
            if (const ResourceBundle* b = chainFor(fallback); b && b->m_name != baseName)
                found = b;
    }
    if (!found)
        throw MissingResourceException("Can't find bundle for base name " + baseName + ", locale " +
                                           locale.toString(),
                                       baseName + "_" + locale.toString(), "");
    return *found;
}

bool ResourceBundle::find(std::string_view key, Value& out) const {
    for (const ResourceBundle* b = this; b; b = b->m_parent) {
        auto it = b->m_table->index.find(std::string(key));
        if (it != b->m_table->index.end()) {
            out = b->m_table->entries[it->second].second;
            return true;
        }
    }
    return false;
}

Value ResourceBundle::getObject(std::string_view key) const {
    Value v;
    {
        std::shared_lock lock(registry().mutex);
        if (find(key, v))
            return v;
    }
    throw MissingResourceException("Can't find resource for bundle " + m_name + ", key " +
                                       std::string(key),
                                   m_name, std::string(key));
}

std::string ResourceBundle::getString(std::string_view key) const {
    Value v = getObject(key);
    return v.asString();
}

bool ResourceBundle::containsKey(std::string_view key) const {
    std::shared_lock lock(registry().mutex);
    Value v;
    return find(key, v);
}

std::vector<std::string> ResourceBundle::getKeys() const {
    std::shared_lock lock(registry().mutex);
    std::vector<std::string> keys;
    std::set<std::string, std::less<>> seen;
    for (const ResourceBundle* b = this; b; b = b->m_parent)
        for (const auto& entry : b->m_table->entries)
            if (seen.insert(entry.first).second)
                keys.push_back(entry.first);
    return keys;
}

const ResourceBundle* ResourceBundle::getParent() const {
    std::shared_lock lock(registry().mutex);
    return m_parent;
}

ResourceBundle::Contents ResourceBundle::getContents() const {
    std::shared_lock lock(registry().mutex);
    return m_table->entries;
}

} // namespace formwork::rt
