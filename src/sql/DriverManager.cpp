// SPDX-License-Identifier: MIT
// DriverManager: the process-wide driver list, built-in drivers first registered on first use.
#include "sql/DriverManager.h"

#include "rt/Secrets.h"
#include "rt/Version.h"
#include "sql/ConnectOptions.h"
#include "sql/Connection.h"
#include "sql/SQLException.h"
#include "sql/SqliteDriver.h"
#if FORMWORK_WITH_POSTGRESQL
#include "sql/PgDriver.h"
#endif

#include <mutex>
#include <vector>

namespace formwork::sql {
namespace {

#if !FORMWORK_WITH_POSTGRESQL
// Takes the PostgreSQL URLs in a build without the driver, so that opening one says why it fails
// instead of finding no driver.
class NoPgDriver : public Driver {
public:
    using Driver::connect;
    bool acceptsURL(std::string_view url) const override {
        if (url.substr(0, 5) == "jdbc:")
            url.remove_prefix(5);
        return url.substr(0, 13) == "postgresql://" || url.substr(0, 11) == "postgres://";
    }
    std::unique_ptr<Connection> connect(std::string_view url, std::string_view,
                                        std::string_view) override {
        throw SQLException("This build of Formwork has no PostgreSQL support "
                           "(FW_WITH_POSTGRESQL=OFF): " +
                               rt::maskSecrets(url),
                           "08001");
    }
};
using PostgresDriver = NoPgDriver;
#else
using PostgresDriver = PgDriver;
#endif

struct Registry {
    std::mutex mutex;
    std::vector<std::shared_ptr<Driver>> drivers;
    Registry() {
        drivers.push_back(std::make_shared<SqliteDriver>());
        drivers.push_back(std::make_shared<PostgresDriver>());
    }
};

Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

std::unique_ptr<Connection> Driver::connect(std::string_view url, std::string_view user,
                                            std::string_view password,
                                            const ConnectOptions& options) {
    auto connection = connect(url, user, password);
    connection->setLockTimeout(options.lockTimeout);
    if (options.statementTimeout > 0)
        connection->setStatementTimeout(options.statementTimeout);
    return connection;
}

std::unique_ptr<Connection> DriverManager::getConnection(std::string_view url,
                                                         std::string_view user,
                                                         std::string_view password) {
    return getConnection(url, user, password, ConnectOptions{});
}

std::unique_ptr<Connection> DriverManager::getConnection(std::string_view url,
                                                         std::string_view user,
                                                         std::string_view password,
                                                         const ConnectOptions& options) {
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
    return driver->connect(url, user, password, options);
}

void DriverManager::registerDriver(std::unique_ptr<Driver> driver) {
    // Refused here because lookup calls through the entries without a null check.
    if (!driver)
        throw SQLException("No driver given.", "HY009");
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.drivers.push_back(std::move(driver));
}

} // namespace formwork::sql
