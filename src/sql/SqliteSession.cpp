// SPDX-License-Identifier: MIT
// SqliteSession: lazy BEGIN for manual commit, error mapping to SQLSTATE classes, and the type
// affinity rules.
#include "sql/SqliteSession.h"

#include "sql/CellText.h"
#include "sql/Types.h"

#include <sqlite3.h>

namespace formwork::sql::detail {

SqliteSession::SqliteSession(sqlite3* db, std::string maskedUrl)
    : m_db(db), m_url(std::move(maskedUrl)) {}

SqliteSession::~SqliteSession() {
    close();
}

void SqliteSession::checkOpen() const {
    if (!m_db)
        throw SQLException("This connection has been closed.", "08003");
}

void SqliteSession::close() noexcept {
    if (!m_db)
        return;
    m_open.closeAll("This connection has been closed.", "08003");
    // _v2: statements still held elsewhere keep the handle alive until they are finalized.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_inTransaction = false;
}

void SqliteSession::beforeStatement() {
    checkOpen();
    if (m_autoCommit)
        return;
    // A failed statement may have ended the transaction on its own.
    if (m_inTransaction && sqlite3_get_autocommit(m_db))
        m_inTransaction = false;
    if (!m_inTransaction) {
        exec("BEGIN");
        m_inTransaction = true;
    }
}

void SqliteSession::setAutoCommit(bool on) {
    checkOpen();
    if (on == m_autoCommit)
        return;
    if (on && m_inTransaction) {
        if (!sqlite3_get_autocommit(m_db))
            exec("COMMIT");
        m_inTransaction = false;
    }
    m_autoCommit = on;
}

void SqliteSession::commit() {
    checkOpen();
    if (m_autoCommit)
        throw SQLException("Cannot commit when autoCommit is enabled.", "25000");
    if (m_inTransaction && !sqlite3_get_autocommit(m_db))
        exec("COMMIT");
    m_inTransaction = false;
}

void SqliteSession::rollback() {
    checkOpen();
    if (m_autoCommit)
        throw SQLException("Cannot rollback when autoCommit is enabled.", "25000");
    if (m_inTransaction && !sqlite3_get_autocommit(m_db))
        exec("ROLLBACK");
    m_inTransaction = false;
}

SQLException SqliteSession::error(int rc, std::string_view sql) const {
    int code = m_db ? sqlite3_extended_errcode(m_db) : rc;
    if ((code & 0xff) != (rc & 0xff))
        code = rc;
    std::string message = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
    SQLException e(message, sqliteState(code, message), code);
    e.setSQL(std::string(sql));
    return e;
}

void SqliteSession::exec(const char* sql) {
    checkOpen();
    int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw error(rc, sql);
}

std::string sqliteState(int code, std::string_view message) {
    switch (code) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
        return "23505";
    case SQLITE_CONSTRAINT_NOTNULL:
        return "23502";
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return "23503";
    case SQLITE_CONSTRAINT_CHECK:
        return "23514";
    default:
        break;
    }
    switch (code & 0xff) {
    case SQLITE_CONSTRAINT:
        return "23000";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "40001";
    case SQLITE_ABORT:
        return "40000";
    case SQLITE_READONLY:
        return "25006";
    case SQLITE_CANTOPEN:
        return "08001";
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_IOERR:
        return "58030";
    case SQLITE_FULL:
        return "53100";
    case SQLITE_NOMEM:
        return "53200";
    case SQLITE_TOOBIG:
        return "54000";
    case SQLITE_MISMATCH:
        return "42804";
    case SQLITE_RANGE:
        return "07009";
    case SQLITE_INTERRUPT:
        return "57014";
    case SQLITE_AUTH:
    case SQLITE_PERM:
        return "42501";
    case SQLITE_ERROR:
        if (message.find("no such table") != std::string_view::npos)
            return "42P01";
        if (message.find("no such column") != std::string_view::npos)
            return "42703";
        if (message.find("syntax error") != std::string_view::npos ||
            message.find("incomplete input") != std::string_view::npos)
            return "42601";
        if (message.find("already exists") != std::string_view::npos)
            return "42P07";
        return "42000";
    default:
        return "HY000";
    }
}

namespace {

std::string upperTrim(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    std::string out;
    bool space = false;
    for (char c : s) {
        if (c == ' ' || c == '\t' || c == '\n') {
            space = true;
            continue;
        }
        if (space && !out.empty())
            out += ' ';
        space = false;
        out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return out;
}

struct Named {
    const char* name;
    int type;
};

constexpr Named kNamed[] = {
    {"BOOLEAN", Types::BOOLEAN},
    {"BOOL", Types::BOOLEAN},
    {"BIT", Types::BIT},
    {"TINYINT", Types::TINYINT},
    {"SMALLINT", Types::SMALLINT},
    {"INT2", Types::SMALLINT},
    {"BIGINT", Types::BIGINT},
    {"INT8", Types::BIGINT},
    {"UNSIGNED BIG INT", Types::BIGINT},
    {"INTEGER", Types::INTEGER},
    {"INT", Types::INTEGER},
    {"MEDIUMINT", Types::INTEGER},
    {"REAL", Types::REAL},
    {"FLOAT", Types::FLOAT},
    {"DOUBLE", Types::DOUBLE},
    {"DOUBLE PRECISION", Types::DOUBLE},
    {"NUMERIC", Types::NUMERIC},
    {"DECIMAL", Types::DECIMAL},
    {"CHAR", Types::CHAR},
    {"CHARACTER", Types::CHAR},
    {"NCHAR", Types::CHAR},
    {"NATIVE CHARACTER", Types::CHAR},
    {"VARCHAR", Types::VARCHAR},
    {"NVARCHAR", Types::VARCHAR},
    {"VARYING CHARACTER", Types::VARCHAR},
    {"CHARACTER VARYING", Types::VARCHAR},
    {"TEXT", Types::VARCHAR},
    {"LONGVARCHAR", Types::LONGVARCHAR},
    {"CLOB", Types::CLOB},
    {"BLOB", Types::BLOB},
    {"BINARY", Types::BINARY},
    {"VARBINARY", Types::VARBINARY},
    {"LONGVARBINARY", Types::LONGVARBINARY},
    {"DATE", Types::DATE},
    {"TIME", Types::TIME},
    {"DATETIME", Types::TIMESTAMP},
    {"TIMESTAMP", Types::TIMESTAMP},
};

} // namespace

SqliteType sqliteDeclaredType(std::string_view declared) {
    SqliteType out;
    std::string upper = upperTrim(declared);
    size_t paren = upper.find('(');
    out.name = upperTrim(std::string_view(upper).substr(0, paren));
    if (paren != std::string::npos) {
        std::string_view args = std::string_view(upper).substr(paren + 1);
        size_t comma = args.find(',');
        try {
            out.precision =
                static_cast<int>(parseLong(args.substr(0, std::min(comma, args.find(')')))));
            if (comma != std::string_view::npos)
                out.scale =
                    static_cast<int>(parseLong(args.substr(comma + 1, args.find(')') - comma - 1)));
        } catch (const SQLException&) {
            out.precision = out.scale = 0;
        }
    }
    for (const auto& n : kNamed)
        if (out.name == n.name) {
            out.type = n.type;
            return out;
        }
    // The affinity rules, in their order.
    const std::string& t = out.name;
    if (t.find("INT") != std::string::npos)
        out.type = Types::INTEGER;
    else if (t.find("CHAR") != std::string::npos || t.find("CLOB") != std::string::npos ||
             t.find("TEXT") != std::string::npos)
        out.type = Types::VARCHAR;
    else if (t.find("BLOB") != std::string::npos || t.empty())
        out.type = Types::BLOB;
    else if (t.find("REAL") != std::string::npos || t.find("FLOA") != std::string::npos ||
             t.find("DOUB") != std::string::npos)
        out.type = Types::DOUBLE;
    else
        out.type = Types::NUMERIC;
    return out;
}

} // namespace formwork::sql::detail
