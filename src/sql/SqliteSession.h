// SPDX-License-Identifier: MIT
// SqliteSession: the state one SQLite connection shares with its statements and results: the
// handle, the transaction bookkeeping and the error mapping (driver-internal).
#pragma once

#include "sql/Export.h"
#include "sql/OpenResults.h"
#include "sql/SQLException.h"

#include <string>
#include <string_view>

struct sqlite3;

namespace formwork::sql::detail {

class SqliteSession {
public:
    SqliteSession(sqlite3* db, std::string maskedUrl);
    SqliteSession(const SqliteSession&) = delete;
    SqliteSession& operator=(const SqliteSession&) = delete;
    ~SqliteSession();

    // Null once closed.
    sqlite3* db() const { return m_db; }
    bool isClosed() const { return m_db == nullptr; }
    // SQLException "This connection has been closed." (08003).
    void checkOpen() const;
    void close() noexcept;

    // Opens the transaction of a manual-commit connection before its first statement.
    void beforeStatement();
    bool autoCommit() const { return m_autoCommit; }
    void setAutoCommit(bool on);
    void commit();
    void rollback();

    // The connection's current error as an SQLException naming the statement.
    SQLException error(int rc, std::string_view sql) const;
    // Runs one statement that returns no rows; fails with error().
    void exec(const char* sql);

    const std::string& url() const { return m_url; }
    OpenResults& openResults() { return m_open; }

private:
    sqlite3* m_db;
    std::string m_url;
    bool m_autoCommit = true;
    bool m_inTransaction = false;
    OpenResults m_open;
};

// A SQLite result code (extended) as an SQLSTATE; message refines the generic ones.
std::string sqliteState(int extendedCode, std::string_view message);

// A declared column type mapped to the standard codes by the affinity rules.
struct SqliteType {
    int type = 0;
    std::string name; // the declared name without its size, upper case
    int precision = 0;
    int scale = 0;
};
FORMWORK_SQL_EXPORT SqliteType sqliteDeclaredType(std::string_view declared);

} // namespace formwork::sql::detail
