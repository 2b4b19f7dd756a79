// SPDX-License-Identifier: MIT
/// \class formwork::db::swing::models::ModelsResourceLoader
/// ModelsResourceLoader: the process-wide holder of the toolbar models' bundle, loaded for the
/// default locale when the loader is first asked for.
#pragma once

#include "db/BundlesExport.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace formwork::rt {
class ResourceBundle;
}

namespace formwork::db::swing::detail {
class BundleLoader;
}

namespace formwork::db::swing::models {

class FORMWORK_DB_BUNDLES_EXPORT ModelsResourceLoader {
public:
    /// Created on first call, under the class-wide lock.
    static ModelsResourceLoader& getInstance();
    /// Only loads the bundle (creating the loader); the arguments are ignored.
    static void main(const std::vector<std::string>& args);

    virtual ~ModelsResourceLoader();
    ModelsResourceLoader(const ModelsResourceLoader&) = delete;
    ModelsResourceLoader& operator=(const ModelsResourceLoader&) = delete;

    /// The loaded bundle. After a failed load this tries again, so a bundle that arrives later is
    /// found; while it still cannot be loaded it repeats the diagnostic and throws the
    /// MissingResourceException instead of handing out nothing.
    virtual const rt::ResourceBundle& getBundle();

protected:
    /// A loader of another bundle name; the singleton uses ModelsResource::BASE_NAME.
    explicit ModelsResourceLoader(std::string baseName);

    /// The lock getInstance() and getBundle() hold.
    static std::recursive_mutex& classLock();

private:
    ModelsResourceLoader();

    const std::unique_ptr<swing::detail::BundleLoader> m_loader;
};

} // namespace formwork::db::swing::models
