// ModelsResourceLoader: one lazily made loader per process; a failed load is retried on use.
#include "db/swing/models/ModelsResourceLoader.h"

#include "db/swing/models/ModelsResource.h"
#include "rt/Exception.h"
#include "rt/ResourceBundle.h"

#include <iostream>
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

ModelsResourceLoader::ModelsResourceLoader(std::string baseName) : m_baseName(std::move(baseName)) {
    // The tables register themselves at start-up; this covers a loader made before that.
    ModelsResource::registerTables();
    std::lock_guard guard(classLock());
    try {
        m_bundle = load();
    } catch (const rt::MissingResourceException&) {
        // Reported by load(); getBundle() tries again.
    }
}

const rt::ResourceBundle& ModelsResourceLoader::getBundle() {
    std::lock_guard guard(classLock());
    if (!m_bundle)
        m_bundle = load();
    return *m_bundle;
}

const rt::ResourceBundle* ModelsResourceLoader::load() {
    try {
        return &rt::ResourceBundle::getBundle(m_baseName);
    } catch (const rt::MissingResourceException& e) {
        std::cout << "Could not load [" << m_baseName << "]\n" << e.toString() << std::endl;
        throw;
    }
}

} // namespace formwork::db::swing::models
