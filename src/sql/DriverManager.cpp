// DriverManager: the process-wide driver list, built-in drivers first registered on first use.
#include "sql/DriverManager.h"

#include "rt/Secrets.h"
#include "sql/Connection.h"
#include "sql/PgDriver.h"
#include "sql/SQLException.h"
#include "sql/SqliteDriver.h"

#include <mutex>
#include <vector>

namespace formwork::sql {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::shared_ptr<Driver>> drivers;
    Registry() {
        drivers.push_back(std::make_shared<SqliteDriver>());
        drivers.push_back(std::make_shared<PgDriver>());
    }
};

Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

std::unique_ptr<Connection> DriverManager::getConnection(std::string_view url,
                                                         std::string_view user,
                                                         std::string_view password) {
    std::shared_ptr<Driver> driver;
    {
        Registry& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        for (auto it = r.drivers.rbegin(); it != r.drivers.rend() && !driver; ++it)
            if ((*it)->acceptsURL(url))
                driver = *it;
    }
    if (!driver)
        throw SQLException("No suitable driver found for " + rt::maskSecrets(url), "08001");
    return driver->connect(url, user, password);
}

void DriverManager::registerDriver(std::unique_ptr<Driver> driver) {
    if (!driver)
        throw SQLException("No driver given.", "HY009");
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.drivers.push_back(std::move(driver));
}

} // namespace formwork::sql
