// SPDX-License-Identifier: MIT
// ModelsResourceLoader: one lazily made loader per process; the loading is detail::BundleLoader's.
#include "db/swing/models/ModelsResourceLoader.h"

#include "db/swing/detail/BundleLoader.h"
#include "db/swing/models/ModelsResource.h"
#include "rt/ResourceBundle.h"

#include <utility>

namespace formwork::db::swing::models {

std::recursive_mutex& ModelsResourceLoader::classLock() {
    static std::recursive_mutex lock;
    return lock;
}

ModelsResourceLoader& ModelsResourceLoader::getInstance() {
    std::lock_guard guard(classLock());
    static ModelsResourceLoader instance;
    return instance;
}

void ModelsResourceLoader::main(const std::vector<std::string>&) {
    getInstance();
}

ModelsResourceLoader::ModelsResourceLoader() : ModelsResourceLoader(ModelsResource::BASE_NAME) {}

ModelsResourceLoader::ModelsResourceLoader(std::string baseName)
    : m_loader(std::make_unique<swing::detail::BundleLoader>(
          std::move(baseName), &ModelsResource::registerTables, classLock())) {}

ModelsResourceLoader::~ModelsResourceLoader() = default;

const rt::ResourceBundle& ModelsResourceLoader::getBundle() {
    return m_loader->getBundle();
}

} // namespace formwork::db::swing::models
