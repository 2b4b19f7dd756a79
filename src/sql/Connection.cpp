// SPDX-License-Identifier: MIT
// Connection: the standard identifier quoting both built-in drivers share, and the timeouts of a
// connection that keeps none of its own.
#include "sql/Connection.h"

#include "rt/Exception.h"
#include "sql/ResultSet.h"
#include "sql/SQLException.h"
#include "sql/Statement.h"
#include "sql/Transaction.h"

#include <cctype>

namespace formwork::sql {

// Wraps a name in double quotes for use in SQL and doubles each quote inside it, so a"b becomes
// "a""b". Case is kept; an empty name or a NUL is refused.
std::string Connection::quoteIdentifier(std::string_view identifier) const {
    if (identifier.empty())
        throw rt::IllegalArgumentException("Empty SQL identifier");
    if (identifier.find('\0') != std::string_view::npos)
        throw rt::IllegalArgumentException("SQL identifier contains a NUL character");
    std::string out = "\"";
    for (char c : identifier) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

SQLException Connection::notAQuery(std::string_view sql) {
    return SQLException("Only a statement that reads rows can be shown here: " + std::string(sql),
                        "25006");
}

void Connection::checkReadsOnly(std::string_view sql) {
    // Wrapped as a subquery the statement must be a query: a change of data or schema, or a
    // second statement, does not parse there; planned for no rows in a read-only transaction,
    // nothing it names is written.
    std::string_view body = sql;
    while (!body.empty() &&
           (std::isspace(static_cast<unsigned char>(body.back())) || body.back() == ';'))
        body.remove_suffix(1);
    Transaction tx(*this);
    try {
        createStatement()->executeUpdate("SET TRANSACTION READ ONLY");
        createStatement()->executeQuery("SELECT * FROM (" + std::string(body) +
                                        "\n) AS fw_query LIMIT 0");
    } catch (const SQLException& e) {
        const std::string state = e.getSQLState();
        // A syntax error or a read-only refusal means it is no plain query; any other failure
        // (an unknown column) is the database's own word on it.
        if (state == "42601" || state == "25006" || state == "0A000")
            throw notAQuery(sql);
        throw;
    }
    tx.rollback();
}

void Connection::checkTimeout(int milliseconds) {
    if (milliseconds < 0)
        throw rt::IllegalArgumentException("Negative timeout: " + std::to_string(milliseconds));
}

void Connection::setLockTimeout(int milliseconds) {
    checkTimeout(milliseconds);
    m_lockTimeout = milliseconds;
}

void Connection::setStatementTimeout(int milliseconds) {
    checkTimeout(milliseconds);
    m_statementTimeout = milliseconds;
}

} // namespace formwork::sql
