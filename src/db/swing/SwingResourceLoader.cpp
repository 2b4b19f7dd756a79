// SPDX-License-Identifier: MIT
// SwingResourceLoader: one lazily made loader per process; the loading is detail::BundleLoader's.
#include "db/swing/SwingResourceLoader.h"

#include "db/swing/SwingResource.h"
#include "db/swing/detail/BundleLoader.h"
#include "rt/ResourceBundle.h"

#include <utility>

namespace formwork::db::swing {

std::recursive_mutex& SwingResourceLoader::classLock() {
    static std::recursive_mutex lock;
    return lock;
}

SwingResourceLoader& SwingResourceLoader::getInstance() {
    std::lock_guard guard(classLock());
    static SwingResourceLoader instance;
    return instance;
}

void SwingResourceLoader::main(const std::vector<std::string>&) {
    getInstance();
}

SwingResourceLoader::SwingResourceLoader() : SwingResourceLoader(SwingResource::BASE_NAME) {}

SwingResourceLoader::SwingResourceLoader(std::string baseName)
    : m_loader(std::make_unique<detail::BundleLoader>(
          std::move(baseName), &SwingResource::registerTables, classLock())) {}

SwingResourceLoader::~SwingResourceLoader() = default;

const rt::ResourceBundle& SwingResourceLoader::getBundle() {
    return m_loader->getBundle();
}

} // namespace formwork::db::swing
