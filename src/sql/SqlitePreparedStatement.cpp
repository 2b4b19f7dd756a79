// SPDX-License-Identifier: MIT
// SqlitePreparedStatement: binding every value kind, stepping updates to completion and
// collecting the rows a RETURNING clause hands back.
#include "sql/SqlitePreparedStatement.h"

#include "sql/MemoryResultSet.h"
#include "sql/SqlText.h"
#include "sql/SqliteResultSet.h"
#include "sql/SqliteSession.h"

#include <sqlite3.h>

namespace formwork::sql::detail {

// Runs one SQLite statement repeatedly with new parameter values. create() appends a RETURNING
// clause where rows are wanted back and compiles through prepare(); executeQuery() and
// executeUpdate() then check state, notify the session, take a handle from acquire() and bind to
// it. A query passes its handle on to the result set, whereas an update steps to the end at once
// and stores returned rows in m_keys for getGeneratedKeys(). The busy flag on the handle tells
// acquire() whether it can be used again.
std::shared_ptr<SqliteStmt> SqlitePreparedStatement::prepare(SqliteSession& session,
                                                             const std::string& text,
                                                             std::string_view sql) {
    session.checkOpen();
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v3(session.db(), text.c_str(), static_cast<int>(text.size()),
                                SQLITE_PREPARE_PERSISTENT, &raw, &tail);
    if (rc != SQLITE_OK)
        throw session.error(rc, sql);
    auto stmt = std::make_shared<SqliteStmt>(raw);
    // SQLite reports success with a null handle when the text holds only blanks or comments, so
    // the result code alone does not prove there is a statement.
    if (!raw) {
        SQLException e("No SQL statement in the text.", "42601");
        // The exception carries the caller's text, not the one with RETURNING added.
        e.setSQL(std::string(sql));
        throw e;
    }
    // tail points behind the first statement. "SELECT 1; " passes, while "SELECT 1; SELECT 2"
    // throws at the second S; a comment after the semicolon throws too.
    for (const char* p = tail; p && *p; ++p) {
        if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r' && *p != ';') {
            SQLException e("Only one SQL statement may be prepared at a time.", "42601");
            e.setSQL(std::string(sql));
            throw e;
        }
    }
    return stmt;
}

std::unique_ptr<SqlitePreparedStatement>
SqlitePreparedStatement::create(std::shared_ptr<SqliteSession> session, std::string_view sql,
                                std::string returning, int fetchSize) {
    session->checkOpen();
    std::string effective(sql);
    bool wantsKeys = false;
    // Only the words are needed from this scan, so placeholders stay unnumbered. For a SELECT the
    // returning argument is ignored and the text is compiled as given.
    if (!returning.empty() && isDataChange(scanSql(sql, false))) {
        effective = withReturning(sql, returning);
        wantsKeys = true;
    }
    auto stmt = prepare(*session, effective, sql);
    // The constructor is private, which rules out make_unique. The session may be moved only here,
    // after prepare() has used it.
    return std::unique_ptr<SqlitePreparedStatement>(
        new SqlitePreparedStatement(std::move(session), std::string(sql), std::move(effective),
                                    wantsKeys, std::move(stmt), fetchSize));
}

// The base class is initialised before the members, so stmt is still set when its parameters are
// counted and is moved into m_stmt only at the end.
SqlitePreparedStatement::SqlitePreparedStatement(std::shared_ptr<SqliteSession> session,
                                                 std::string sql, std::string effectiveSql,
                                                 bool wantsKeys, std::shared_ptr<SqliteStmt> stmt,
                                                 int fetchSize)
    : PreparedStatement(std::move(sql), sqlite3_bind_parameter_count(stmt->stmt), fetchSize),
      m_session(std::move(session)), m_effectiveSql(std::move(effectiveSql)),
      m_wantsKeys(wantsKeys), m_stmt(std::move(stmt)) {}

SqlitePreparedStatement::~SqlitePreparedStatement() = default;

void SqlitePreparedStatement::checkOpen() const {
    if (m_closed)
        throw SQLException("This statement has been closed.", "HY010");
    m_session->checkOpen();
}

void SqlitePreparedStatement::close() {
    // Gives up this object's share of the handle and any unread keys. A second call changes
    // nothing.
    m_closed = true;
    m_keys.reset();
    m_stmt.reset();
}

std::shared_ptr<SqliteStmt> SqlitePreparedStatement::acquire() {
    std::shared_ptr<SqliteStmt> stmt = m_stmt;
    // The copy is compiled from m_effectiveSql so that it keeps the RETURNING clause. It is not
    // stored in m_stmt, so a later call goes back to the first handle once that is free.
    if (stmt->busy)
        stmt = prepare(*m_session, m_effectiveSql, getSQL());
    stmt->busy = true;
    return stmt;
}

void SqlitePreparedStatement::bind(sqlite3_stmt* stmt) {
    const auto& params = parameters();
    for (size_t i = 0; i < params.size(); ++i) {
        const rt::Value& v = *params[i];
        // SQLite numbers parameters from 1, so params[0] is bound at 1.
        int at = static_cast<int>(i + 1);
        int rc = SQLITE_OK;
        auto text = [&](const std::string& s) {
            // SQLITE_TRANSIENT makes SQLite copy the bytes during the call. The date and time
            // kinds below pass a temporary string that is gone before the statement is stepped.
            return sqlite3_bind_text64(stmt, at, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        };
        switch (v.kind()) {
        case rt::Value::Kind::Null:
            rc = sqlite3_bind_null(stmt, at);
            break;
        case rt::Value::Kind::Bool:
            rc = sqlite3_bind_int(stmt, at, v.asBool() ? 1 : 0);
            break;
        case rt::Value::Kind::Int32:
        case rt::Value::Kind::Int64:
            rc = sqlite3_bind_int64(stmt, at, v.asInt64());
            break;
        case rt::Value::Kind::Double:
            rc = sqlite3_bind_double(stmt, at, v.asDouble());
            break;
        case rt::Value::Kind::Decimal:
            // Bound as text so that no digits are lost by passing through a double.
            rc = text(v.asDecimal());
            break;
        case rt::Value::Kind::String:
            rc = text(v.asString());
            break;
        case rt::Value::Kind::Bytes: {
            const rt::Bytes& b = v.asBytes();
            // An empty blob is still a blob, not null.
            rc = b.empty() ? sqlite3_bind_zeroblob(stmt, at, 0)
                           : sqlite3_bind_blob64(stmt, at, b.data(), b.size(), SQLITE_TRANSIENT);
            break;
        }
        case rt::Value::Kind::Date:
        case rt::Value::Kind::Time:
        case rt::Value::Kind::Timestamp:
            rc = text(v.toString());
            break;
        }
        if (rc != SQLITE_OK)
            throw m_session->error(rc, getSQL());
    }
}

std::unique_ptr<ResultSet> SqlitePreparedStatement::executeQuery() {
    checkOpen();
    checkParametersSet();
    m_session->beforeStatement();
    auto stmt = acquire();
    try {
        bind(stmt->stmt);
    } catch (...) {
        // No result set exists yet to release the handle. Were busy left true, acquire() would
        // compile a new copy on every later execution.
        sqlite3_clear_bindings(stmt->stmt);
        stmt->busy = false;
        throw;
    }
    return std::make_unique<SqliteResultSet>(m_session, std::move(stmt), getSQL(), getFetchSize());
}

int SqlitePreparedStatement::executeUpdate() {
    checkOpen();
    checkParametersSet();
    m_session->beforeStatement();
    m_keys.reset();
    auto stmt = acquire();
    sqlite3_stmt* s = stmt->stmt;
    struct Reset {
        SqliteStmt& h;
        ~Reset() {
            sqlite3_reset(h.stmt);
            sqlite3_clear_bindings(h.stmt);
            h.busy = false;
        }
    } reset{*stmt};
    bind(s);
    sqlite3* db = m_session->db();
    sqlite3_int64 before = sqlite3_total_changes64(db);
    std::vector<std::vector<rt::Value>> rows;
    std::vector<int> declared =
        m_wantsKeys ? SqliteResultSet::declaredTypes(s) : std::vector<int>();
    std::vector<ColumnMetaData> columns;
    SqliteSession::Running running(*m_session, true, s);
    for (;;) {
        int rc = sqlite3_step(s);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            throw m_session->error(rc, getSQL());
        if (!m_wantsKeys)
            continue;
        if (columns.empty())
            columns = SqliteResultSet::describe(s, true);
        std::vector<rt::Value> row;
        for (int c = 0; c < sqlite3_column_count(s); ++c)
            row.push_back(SqliteResultSet::value(s, c, declared[static_cast<size_t>(c)],
                                                 sqlite3_column_type(s, c)));
        rows.push_back(std::move(row));
    }
    // DDL leaves the last DML's count behind: only a statement that changed rows reports any.
    int count = sqlite3_total_changes64(db) != before ? static_cast<int>(sqlite3_changes64(db)) : 0;
    if (m_wantsKeys) {
        if (columns.empty())
            columns = SqliteResultSet::describe(s, false);
        m_keys = std::make_unique<MemoryResultSet>(std::move(columns), std::move(rows));
    }
    return count;
}

std::unique_ptr<ResultSet> SqlitePreparedStatement::getGeneratedKeys() {
    checkOpen();
    // Ownership passes to the caller and m_keys becomes null, so a second call after the same
    // update gets an empty result without columns.
    if (m_keys)
        return std::move(m_keys);
    return std::make_unique<MemoryResultSet>(std::vector<ColumnMetaData>{},
                                             std::vector<std::vector<rt::Value>>{});
}

} // namespace formwork::sql::detail
