// SPDX-License-Identifier: MIT
// SQLException: masking and chaining.
#include "sql/SQLException.h"

#include "rt/Secrets.h"

namespace formwork::sql {

SQLException::SQLException(std::string message, std::string sqlState, int vendorCode)
    : rt::Exception("SQLException", rt::maskSecrets(message)), m_sqlState(std::move(sqlState)),
      m_vendorCode(vendorCode) {
    rt::wipe(message);
}

void SQLException::setSQL(std::string sql) {
    m_sql = rt::maskSecrets(sql);
    rt::wipe(sql);
}

void SQLException::setNextException(const SQLException& next) {
    if (!m_next) {
        m_next = std::make_shared<const SQLException>(next);
        return;
    }
    // The chain is immutable once shared: rebuild the tail with the new failure appended.
    auto tail = std::make_shared<SQLException>(*m_next);
    tail->setNextException(next);
    m_next = std::move(tail);
}

} // namespace formwork::sql
