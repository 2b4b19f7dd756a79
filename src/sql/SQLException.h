// SPDX-License-Identifier: MIT
/// \class formwork::sql::SQLException
/// SQLException: a database failure with the server's own message, its SQLSTATE and vendor code,
/// the statement that failed, and further failures chained behind it. The message and the
/// statement are kept masked (rt::maskSecrets): a password in a connection string, a URL or a
/// PASSWORD clause never reaches a log through a failure.
#pragma once

#include "rt/Exception.h"
#include "sql/Export.h"

#include <memory>
#include <string>

namespace formwork::sql {

class FORMWORK_SQL_EXPORT SQLException : public rt::Exception {
public:
    /// The unmasked text given is wiped once masked.
    explicit SQLException(std::string message, std::string sqlState = {}, int vendorCode = 0);

    /// Five-character SQLSTATE ("23505"), or empty when the source gave none.
    const std::string& getSQLState() const noexcept { return m_sqlState; }
    /// The driver's own error number (SQLite's extended result code; 0 for PostgreSQL).
    int getErrorCode() const noexcept { return m_vendorCode; }

    /// The statement text as written by the caller (parameters stay placeholders), masked.
    const std::string& getSQL() const noexcept { return m_sql; }
    void setSQL(std::string sql);

    /// The next failure of the chain, or null.
    const SQLException* getNextException() const noexcept { return m_next.get(); }
    /// Appends at the end of the chain.
    void setNextException(const SQLException& next);

private:
    std::string m_sqlState;
    int m_vendorCode;
    std::string m_sql;
    std::shared_ptr<const SQLException> m_next;
};

} // namespace formwork::sql
