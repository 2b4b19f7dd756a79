// SPDX-License-Identifier: MIT
// BundleLoader: the loading both bundle loaders (SwingResourceLoader, ModelsResourceLoader) do:
// a first try when made, and another on every use until the bundle can be had.
#pragma once

#include <mutex>
#include <string>

namespace formwork::rt {
class ResourceBundle;
}

namespace formwork::db::swing::detail {

class BundleLoader {
public:
    // Registers the bundle's tables, then loads under `lock` (the owning class's lock).
    BundleLoader(std::string baseName, void (*registerTables)(), std::recursive_mutex& lock);
    BundleLoader(const BundleLoader&) = delete;
    BundleLoader& operator=(const BundleLoader&) = delete;

    // The loaded bundle; while it still cannot be loaded this repeats the diagnostic and throws
    // the MissingResourceException.
    const rt::ResourceBundle& getBundle();

private:
    // Prints "Could not load [<name>]" and the failure when the bundle is missing.
    const rt::ResourceBundle* load();

    std::string m_baseName;
    std::recursive_mutex& m_lock;
    const rt::ResourceBundle* m_bundle = nullptr;
};

} // namespace formwork::db::swing::detail
