// SPDX-License-Identifier: MIT
// ResultSetMetaData: range-checked access to the column descriptions.
#include "sql/ResultSetMetaData.h"

#include "sql/SQLException.h"

namespace formwork::sql {

// Answers questions about a result's columns from a vector of descriptions that is moved in here
// and not changed afterwards by the code below. The per-column getters go through column(), which
// turns the 1-based number into a vector index and throws for one out of range, so they need no
// checks of their own. isWritable() has no field behind it: it is the negation of readOnly.
ResultSetMetaData::ResultSetMetaData(std::vector<ColumnMetaData> columns)
    : m_columns(std::move(columns)) {}

const ColumnMetaData& ResultSetMetaData::column(int column) const {
    // With three columns, 1 to 3 pass while 0 and 4 throw with SQLSTATE 07009; an empty vector
    // rejects every number. The test has to come before the subtraction below, which would
    // otherwise turn 0 into a huge size_t.
    if (column < 1 || column > static_cast<int>(m_columns.size()))
        throw SQLException("The column index is out of range: " + std::to_string(column) +
                               ", number of columns: " + std::to_string(m_columns.size()) + ".",
                           "07009");
    return m_columns[static_cast<size_t>(column - 1)];
}

int ResultSetMetaData::getColumnCount() const {
    return static_cast<int>(m_columns.size());
}
std::string ResultSetMetaData::getColumnLabel(int c) const {
    return column(c).label;
}
std::string ResultSetMetaData::getColumnName(int c) const {
    return column(c).name;
}
std::string ResultSetMetaData::getTableName(int c) const {
    return column(c).tableName;
}
std::string ResultSetMetaData::getSchemaName(int c) const {
    return column(c).schemaName;
}
int ResultSetMetaData::getColumnType(int c) const {
    return column(c).type;
}
std::string ResultSetMetaData::getColumnTypeName(int c) const {
    return column(c).typeName;
}
int ResultSetMetaData::getColumnDisplaySize(int c) const {
    return column(c).displaySize;
}
int ResultSetMetaData::getPrecision(int c) const {
    return column(c).precision;
}
int ResultSetMetaData::getScale(int c) const {
    return column(c).scale;
}
int ResultSetMetaData::isNullable(int c) const {
    return column(c).nullable;
}
bool ResultSetMetaData::isCurrency(int c) const {
    return column(c).currency;
}
bool ResultSetMetaData::isAutoIncrement(int c) const {
    return column(c).autoIncrement;
}
bool ResultSetMetaData::isSigned(int c) const {
    return column(c).isSigned;
}
bool ResultSetMetaData::isReadOnly(int c) const {
    return column(c).readOnly;
}
bool ResultSetMetaData::isWritable(int c) const {
    return !column(c).readOnly;
}

} // namespace formwork::sql
