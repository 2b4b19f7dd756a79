// SPDX-License-Identifier: MIT
/// \class formwork::sql::DatabaseMetaData
/// DatabaseMetaData: what a connection's database holds (tables, their columns and primary keys),
/// answered by catalogue queries with bound parameters.
#pragma once

#include "sql/Export.h"

#include <string>
#include <string_view>
#include <vector>

namespace formwork::sql {

/// A user table or view, as getTables() lists it.
struct FORMWORK_SQL_EXPORT TableDescription {
    std::string schema; // empty for SQLite's main database
    std::string name;
    std::string type; // "TABLE" or "VIEW"
};

/// A column of a table, as getColumns() lists it.
struct FORMWORK_SQL_EXPORT ColumnDescription {
    std::string name;
    int type = 0; // a sql::Types code
    std::string typeName;
    int size = 0;          // length or precision; 0 when unbounded or not applicable
    int decimalDigits = 0; // scale
    int nullable = 2;      // ResultSetMetaData::columnNoNulls / columnNullable / ...Unknown
    std::string defaultValue;
    int ordinal = 0; // 1-based position in the table
    bool autoIncrement = false;
};

class FORMWORK_SQL_EXPORT DatabaseMetaData {
public:
    virtual ~DatabaseMetaData() = default;

    /// User tables and views (system catalogues left out), ordered by schema and name.
    virtual std::vector<TableDescription> getTables() = 0;
    /// A table named exactly (case kept); an empty schema means the one the name resolves to.
    virtual std::vector<ColumnDescription> getColumns(std::string_view table,
                                                      std::string_view schema = {}) = 0;
    /// The key's column names in key order; empty when the table has no primary key.
    virtual std::vector<std::string> getPrimaryKeys(std::string_view table,
                                                    std::string_view schema = {}) = 0;

    virtual std::string getDatabaseProductName() = 0;
    virtual std::string getDatabaseProductVersion() = 0;
    /// The connection's URL with any password masked.
    virtual std::string getURL() = 0;
    virtual std::string getUserName() = 0;
};

} // namespace formwork::sql
