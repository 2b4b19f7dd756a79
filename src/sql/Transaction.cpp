// SPDX-License-Identifier: MIT
// Transaction: RAII commit-or-rollback.
#include "sql/Transaction.h"

#include "sql/Connection.h"
#include "sql/SQLException.h"

namespace formwork::sql {

// Keeps auto-commit off on a borrowed connection, which must outlive this object, until the work
// is committed or rolled back. m_active lets it end only once; a later commit() or rollback()
// throws.
Transaction::Transaction(Connection& connection)
    : m_connection(connection), m_previousAutoCommit(connection.getAutoCommit()) {
    m_connection.setAutoCommit(false);
}

Transaction::~Transaction() {
    if (!m_active)
        return;
    try {
        rollback();
    } catch (const std::exception&) {
    }
}

void Transaction::commit() {
    if (!m_active)
        throw SQLException("Transaction already ended.", "25000");
    m_connection.commit();
    finish();
}

void Transaction::rollback() {
    if (!m_active)
        throw SQLException("Transaction already ended.", "25000");
    // Cleared before the attempt, so the destructor doesn't repeat a failed rollback. A failed
    // commit leaves it set, and the destructor then rolls back.
    m_active = false;
    try {
        m_connection.rollback();
    } catch (...) {
        restoreAutoCommit();
        throw;
    }
    restoreAutoCommit();
}

void Transaction::restoreAutoCommit() {
    if (m_previousAutoCommit && !m_connection.isClosed())
        m_connection.setAutoCommit(true);
}

void Transaction::finish() {
    m_active = false;
    restoreAutoCommit();
}

} // namespace formwork::sql
