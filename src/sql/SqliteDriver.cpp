// SPDX-License-Identifier: MIT
// SqliteDriver: opens the file with extended result codes, the lock and statement timeouts and
// foreign keys on.
#include "sql/SqliteDriver.h"

#include "rt/Secrets.h"
#include "sql/ConnectOptions.h"
#include "sql/SqliteConnection.h"
#include "sql/SqliteSession.h"

#include <sqlite3.h>

namespace formwork::sql {
namespace {

// Opens a SQLite database from a URL and returns it as a connection. acceptsURL() and connect()
// both drop an optional "jdbc:" through stripJdbc() before they look for the prefix, so the two
// spellings behave alike. After a successful open, connect() sets up the raw handle, passes it to
// a session and the session to the connection.
constexpr std::string_view kPrefix = "sqlite:";

std::string_view stripJdbc(std::string_view url) {
    if (url.substr(0, 5) == "jdbc:")
        url.remove_prefix(5);
    return url;
}

} // namespace

bool SqliteDriver::acceptsURL(std::string_view url) const {
    return stripJdbc(url).substr(0, kPrefix.size()) == kPrefix;
}

std::unique_ptr<Connection> SqliteDriver::connect(std::string_view url, std::string_view user,
                                                  std::string_view password) {
    return connect(url, user, password, ConnectOptions{});
}

std::unique_ptr<Connection> SqliteDriver::connect(std::string_view url, std::string_view,
                                                  std::string_view, const ConnectOptions& options) {
    std::string masked = rt::maskSecrets(url);
    if (!acceptsURL(url))
        throw SQLException("No suitable driver found for " + masked, "08001");
    std::string path(stripJdbc(url).substr(kPrefix.size()));
    if (path.empty())
        throw SQLException("The URL names no database file: " + masked, "08001");
    sqlite3* db = nullptr;
    // One thread at a time per connection: SQLite's own per-connection mutex is not needed.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        int code = db ? sqlite3_extended_errcode(db) : rc;
        sqlite3_close_v2(db);
        throw SQLException(message + ": " + masked, "08001", code);
    }
    sqlite3_extended_result_codes(db, 1);
    // The session waits for locks itself (its busy handler), as long as the lock timeout says.
    auto session = std::make_shared<detail::SqliteSession>(db, masked);
    auto connection = std::make_unique<detail::SqliteConnection>(session);
    connection->setLockTimeout(options.lockTimeout);
    connection->setStatementTimeout(options.statementTimeout);
    session->exec("PRAGMA foreign_keys = ON");
    return connection;
}

} // namespace formwork::sql
