// SPDX-License-Identifier: MIT
// PreparedStatement: parameter storage and checks shared by the drivers.
#include "sql/PreparedStatement.h"

#include "sql/SQLException.h"

namespace formwork::sql {

// Holds the values for a statement's placeholders, one optional slot each, until a driver runs it.
// An empty slot means not set, which differs from a slot holding a null rt::Value. setObject fills
// slots, clearParameters empties them, and checkParametersSet lets a driver refuse to run with
// gaps.
PreparedStatement::PreparedStatement(std::string sql, int parameterCount, int fetchSize)
    : m_sql(std::move(sql)), m_params(static_cast<size_t>(parameterCount)), m_fetchSize(fetchSize) {
}

void PreparedStatement::setObject(int index, rt::Value value) {
    if (isClosed())
        throw SQLException("This statement has been closed.", "HY010");
    if (index < 1 || index > getParameterCount())
        throw SQLException("The column index is out of range: " + std::to_string(index) +
                               ", number of columns: " + std::to_string(getParameterCount()) + ".",
                           "07009");
    m_params[static_cast<size_t>(index - 1)] = std::move(value);
}

void PreparedStatement::clearParameters() {
    for (auto& p : m_params)
        p.reset();
}

void PreparedStatement::setFetchSize(int rows) {
    if (rows < 0)
        throw SQLException("Fetch size must be a value greater to or equal to 0.", "22023");
    m_fetchSize = rows;
}

// Stops at the first empty slot and reports it by its 1-based number: with slots 0 and 2 filled,
// the message names parameter 2.
void PreparedStatement::checkParametersSet() const {
    for (size_t i = 0; i < m_params.size(); ++i)
        if (!m_params[i]) {
            SQLException e("No value specified for parameter " + std::to_string(i + 1) + ".",
                           "07001");
            e.setSQL(m_sql);
            throw e;
        }
}

} // namespace formwork::sql
