// SPDX-License-Identifier: MIT
// SQLException: chaining.
#include "sql/SQLException.h"

namespace formwork::sql {

SQLException::SQLException(std::string message, std::string sqlState, int vendorCode)
    : rt::Exception("SQLException", std::move(message)), m_sqlState(std::move(sqlState)),
      m_vendorCode(vendorCode) {}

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
