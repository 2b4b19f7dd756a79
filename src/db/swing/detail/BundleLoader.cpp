// SPDX-License-Identifier: MIT
// BundleLoader: the first load, the retry on use and the diagnostic of a missing bundle.
#include "db/swing/detail/BundleLoader.h"

#include "rt/Exception.h"
#include "rt/ResourceBundle.h"

#include <iostream>
#include <utility>

namespace formwork::db::swing::detail {

BundleLoader::BundleLoader(std::string baseName, void (*registerTables)(),
                           std::recursive_mutex& lock)
    : m_baseName(std::move(baseName)), m_lock(lock) {
    // The tables register themselves at start-up; this covers a loader made before that.
    registerTables();
    std::lock_guard guard(m_lock);
    try {
        m_bundle = load();
    } catch (const rt::MissingResourceException&) {
        // Reported by load(); getBundle() tries again.
    }
}

const rt::ResourceBundle& BundleLoader::getBundle() {
    std::lock_guard guard(m_lock);
    if (!m_bundle)
        m_bundle = load();
    return *m_bundle;
}

const rt::ResourceBundle* BundleLoader::load() {
    try {
        return &rt::ResourceBundle::getBundle(m_baseName);
    } catch (const rt::MissingResourceException& e) {
        std::cout << "Could not load [" << m_baseName << "]\n" << e.toString() << std::endl;
        throw;
    }
}

} // namespace formwork::db::swing::detail
