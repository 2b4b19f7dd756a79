// SPDX-License-Identifier: MIT
// SqlitePreparedStatement: one SQLite statement prepared once and bound anew per execution
// (driver-internal).
#pragma once

#include "sql/PreparedStatement.h"

#include <memory>
#include <string>

struct sqlite3_stmt;

namespace formwork::sql::detail {

class SqliteSession;
struct SqliteStmt;

class SqlitePreparedStatement : public PreparedStatement {
public:
    // returning: what an INSERT/UPDATE/DELETE hands back ("*", quoted names), or empty.
    static std::unique_ptr<SqlitePreparedStatement> create(std::shared_ptr<SqliteSession> session,
                                                           std::string_view sql,
                                                           std::string returning, int fetchSize);
    ~SqlitePreparedStatement() override;

    std::unique_ptr<ResultSet> executeQuery() override;
    int executeUpdate() override;
    std::unique_ptr<ResultSet> getGeneratedKeys() override;
    void close() override;
    bool isClosed() const override { return m_closed; }

private:
    SqlitePreparedStatement(std::shared_ptr<SqliteSession> session, std::string sql,
                            std::string effectiveSql, bool wantsKeys,
                            std::shared_ptr<SqliteStmt> stmt, int fetchSize);
    static std::shared_ptr<SqliteStmt> prepare(SqliteSession& session, const std::string& text,
                                               std::string_view sql);
    void checkOpen() const;
    // The statement's handle, or a fresh copy while a result still reads the first.
    std::shared_ptr<SqliteStmt> acquire();
    void bind(sqlite3_stmt* stmt);

    std::shared_ptr<SqliteSession> m_session;
    std::string m_effectiveSql;
    bool m_wantsKeys;
    std::shared_ptr<SqliteStmt> m_stmt;
    std::unique_ptr<ResultSet> m_keys;
    bool m_closed = false;
};

} // namespace formwork::sql::detail
