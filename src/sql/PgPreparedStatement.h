// SPDX-License-Identifier: MIT
// PgPreparedStatement: a PostgreSQL statement with "?" placeholders numbered for the server;
// queries run through a server-side cursor (driver-internal).
#pragma once

#include "sql/PreparedStatement.h"

#include <memory>
#include <string>

namespace formwork::sql::detail {

class PgSession;

class PgPreparedStatement : public PreparedStatement {
public:
    // returning: what an INSERT/UPDATE/DELETE hands back ("*", quoted names), or empty.
    static std::unique_ptr<PgPreparedStatement> create(std::shared_ptr<PgSession> session,
                                                       std::string_view sql,
                                                       std::string_view returning, int fetchSize);

    std::unique_ptr<ResultSet> executeQuery() override;
    int executeUpdate() override;
    std::unique_ptr<ResultSet> getGeneratedKeys() override;
    void close() override;
    bool isClosed() const override { return m_closed; }

private:
    PgPreparedStatement(std::shared_ptr<PgSession> session, std::string sql, std::string text,
                        int parameterCount, bool cursor, bool hold, bool wantsKeys, int fetchSize);
    void checkOpen() const;
    std::vector<rt::Value> values() const;

    std::shared_ptr<PgSession> m_session;
    std::string m_text; // as sent: $n placeholders, RETURNING added
    bool m_cursor;      // a query a cursor can run
    bool m_hold;        // WITH HOLD (not for locking queries, which end with their transaction)
    bool m_wantsKeys;
    std::unique_ptr<ResultSet> m_keys;
    bool m_closed = false;
};

} // namespace formwork::sql::detail
