// SPDX-License-Identifier: MIT
// RelationViewMetaData: column description lookups.
#include "binding/RelationViewMetaData.h"

#include "rt/StringUtil.h"
#include "sql/SQLException.h"

namespace formwork::binding {

// Holds the column descriptions of a view and answers lookups by 1-based number or by name. The
// per-column getters go through column(), which makes the range check and the shift to the 0-based
// vector, so they all fail alike; findColumn reports a miss as 0 instead. After construction,
// setWritable is the one method that changes an entry.
RelationViewMetaData::RelationViewMetaData(std::vector<sql::ColumnMetaData> columns)
    : m_columns(std::move(columns)) {}

const sql::ColumnMetaData& RelationViewMetaData::column(int column) const {
    if (column < 1 || column > getColumnCount())
        throw sql::SQLException("Invalid column index: " + std::to_string(column), "07009");
    return m_columns[static_cast<size_t>(column - 1)];
}

std::string RelationViewMetaData::getColumnLabel(int c) const {
    return column(c).label;
}
std::string RelationViewMetaData::getColumnName(int c) const {
    return column(c).name;
}
std::string RelationViewMetaData::getTableName(int c) const {
    return column(c).tableName;
}
int RelationViewMetaData::getColumnType(int c) const {
    return column(c).type;
}
std::string RelationViewMetaData::getColumnTypeName(int c) const {
    return column(c).typeName;
}
int RelationViewMetaData::getColumnDisplaySize(int c) const {
    return column(c).displaySize;
}
int RelationViewMetaData::getPrecision(int c) const {
    return column(c).precision;
}
int RelationViewMetaData::getScale(int c) const {
    return column(c).scale;
}
int RelationViewMetaData::isNullable(int c) const {
    return column(c).nullable;
}
bool RelationViewMetaData::isCurrency(int c) const {
    return column(c).currency;
}
bool RelationViewMetaData::isWritable(int c) const {
    return !column(c).readOnly;
}

void RelationViewMetaData::setWritable(int c, bool writable) {
    // Called just for its range check: a bad number throws here, before the unchecked index below.
    column(c);
    m_columns[static_cast<size_t>(c - 1)].readOnly = !writable;
}

int RelationViewMetaData::findColumn(std::string_view name) const {
    // Passes 0 and 1 compare label, then name, exactly; passes 2 and 3 repeat this ignoring case.
    // An exact name in column 5 thus beats a case-insensitive label in column 1, and within a pass
    // the lowest column wins.
    for (int pass = 0; pass < 4; ++pass) {
        for (size_t i = 0; i < m_columns.size(); ++i) {
            const auto& m = m_columns[i];
            const std::string& s = pass % 2 == 0 ? m.label : m.name;
            bool match = pass < 2 ? s == name : rt::equalsIgnoreCase(s, name);
            if (match)
                return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

} // namespace formwork::binding
