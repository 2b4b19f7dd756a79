// SwingResourceLoader: one lazily made loader per process; a failed load is retried on use.
#include "db/swing/SwingResourceLoader.h"

#include "db/swing/SwingResource.h"
#include "rt/Exception.h"
#include "rt/ResourceBundle.h"

#include <iostream>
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

SwingResourceLoader::SwingResourceLoader(std::string baseName) : m_baseName(std::move(baseName)) {
    // The tables register themselves at start-up; this covers a loader made before that.
    SwingResource::registerTables();
    std::lock_guard guard(classLock());
    try {
        m_bundle = load();
    } catch (const rt::MissingResourceException&) {
        // Reported by load(); getBundle() tries again.
    }
}

const rt::ResourceBundle& SwingResourceLoader::getBundle() {
    std::lock_guard guard(classLock());
    if (!m_bundle)
        m_bundle = load();
    return *m_bundle;
}

const rt::ResourceBundle* SwingResourceLoader::load() {
    try {
        return &rt::ResourceBundle::getBundle(m_baseName);
    } catch (const rt::MissingResourceException& e) {
        std::cout << "Could not load [" << m_baseName << "]\n" << e.toString() << std::endl;
        throw;
    }
}

} // namespace formwork::db::swing
