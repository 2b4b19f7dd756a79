// SPDX-License-Identifier: MIT
/// \class formwork::sql::Transaction
/// Transaction: a scoped transaction on a connection. It turns auto-commit off, and unless
/// commit() ran it rolls back when it goes out of scope; either way auto-commit is restored.
#pragma once

#include "sql/Export.h"

namespace formwork::sql {

class Connection;

class FORMWORK_SQL_EXPORT Transaction {
public:
    explicit Transaction(Connection& connection);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    /// Rolls back an uncommitted transaction; failures there are swallowed (the connection may
    /// be gone), the first failure of the work itself is what the caller sees.
    ~Transaction();

    void commit();
    void rollback();
    bool isActive() const { return m_active; }

private:
    void finish();
    void restoreAutoCommit();

    Connection& m_connection;
    bool m_previousAutoCommit;
    bool m_active = true;
};

} // namespace formwork::sql
