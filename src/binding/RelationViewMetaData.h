// SPDX-License-Identifier: MIT
/// \class formwork::binding::RelationViewMetaData
/// RelationViewMetaData: the columns of a relation view, numbered from 1: label, name, type code
/// (the host's standard codes), size, scale, currency and whether the view can write the column.
/// Hidden key columns of the query are not part of it.
#pragma once

#include "binding/Export.h"
#include "sql/ResultSetMetaData.h"

#include <string>
#include <string_view>
#include <vector>

namespace formwork::binding {

class FORMWORK_BINDING_EXPORT RelationViewMetaData {
public:
    RelationViewMetaData() = default;
    explicit RelationViewMetaData(std::vector<sql::ColumnMetaData> columns);

    /// Every accessor fails with SQLException "Invalid column index: <n>" (07009) outside
    /// 1..getColumnCount().
    int getColumnCount() const { return static_cast<int>(m_columns.size()); }
    std::string getColumnLabel(int column) const;
    std::string getColumnName(int column) const;
    std::string getTableName(int column) const;
    int getColumnType(int column) const;
    std::string getColumnTypeName(int column) const;
    int getColumnDisplaySize(int column) const;
    int getPrecision(int column) const;
    int getScale(int column) const;
    int isNullable(int column) const;
    bool isCurrency(int column) const;
    bool isWritable(int column) const;
    bool isReadOnly(int column) const { return !isWritable(column); }

    /// The 1-based column whose label (then name) equals `name` exactly, then ignoring ASCII
    /// case; 0 when none does.
    int findColumn(std::string_view name) const;

    const sql::ColumnMetaData& column(int column) const;
    /// Used while the view is set up: a column the view cannot save becomes read-only.
    void setWritable(int column, bool writable);

private:
    std::vector<sql::ColumnMetaData> m_columns;
};

} // namespace formwork::binding
