// SPDX-License-Identifier: MIT
// Connection: the standard identifier quoting both built-in drivers share, and the timeouts of a
// connection that keeps none of its own.
#include "sql/Connection.h"

#include "rt/Exception.h"

namespace formwork::sql {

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
