// SPDX-License-Identifier: MIT
/// \class formwork::sql::ResultSetMetaData
/// ResultSetMetaData: the description of a result's columns, filled once by the driver that ran
/// the query. Columns are numbered from 1.
#pragma once

#include "sql/Export.h"

#include <string>
#include <vector>

namespace formwork::sql {

/// One column as a driver describes it.
struct FORMWORK_SQL_EXPORT ColumnMetaData {
    std::string label;     // heading: the alias when the query gave one, else the name
    std::string name;      // the underlying table column's name, else the label
    std::string tableName; // empty for computed columns
    std::string schemaName;
    int type = 0; // a sql::Types code
    std::string typeName;
    int displaySize = 0; // characters needed to show any value; 2147483647 when unbounded
    int precision = 0;
    int scale = 0;
    int nullable = 2; // columnNoNulls, columnNullable or columnNullableUnknown
    bool currency = false;
    bool autoIncrement = false;
    bool isSigned = false;
    bool readOnly = true; // only columns that come straight from a table can be written
};

class FORMWORK_SQL_EXPORT ResultSetMetaData {
public:
    static constexpr int columnNoNulls = 0;
    static constexpr int columnNullable = 1;
    static constexpr int columnNullableUnknown = 2;

    explicit ResultSetMetaData(std::vector<ColumnMetaData> columns);
    virtual ~ResultSetMetaData() = default;

    virtual int getColumnCount() const;
    virtual std::string getColumnLabel(int column) const;
    virtual std::string getColumnName(int column) const;
    virtual std::string getTableName(int column) const;
    virtual std::string getSchemaName(int column) const;
    virtual int getColumnType(int column) const;
    virtual std::string getColumnTypeName(int column) const;
    virtual int getColumnDisplaySize(int column) const;
    virtual int getPrecision(int column) const;
    virtual int getScale(int column) const;
    virtual int isNullable(int column) const;
    virtual bool isCurrency(int column) const;
    virtual bool isAutoIncrement(int column) const;
    virtual bool isSigned(int column) const;
    virtual bool isReadOnly(int column) const;
    virtual bool isWritable(int column) const;

    /// The whole description of a column; SQLException for a column out of range.
    const ColumnMetaData& column(int column) const;

private:
    std::vector<ColumnMetaData> m_columns;
};

} // namespace formwork::sql
