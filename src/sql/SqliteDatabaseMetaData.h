// SPDX-License-Identifier: MIT
// SqliteDatabaseMetaData: the catalogue of a SQLite database from sqlite_schema and
// pragma_table_info (driver-internal).
#pragma once

#include "sql/DatabaseMetaData.h"

#include <memory>

namespace formwork::sql {
// Describes the tables, columns and primary keys of a SQLite database by running queries over the
// connection it was built with. Nothing is cached in the object, so each catalogue call queries
// afresh.
class Connection;
}

namespace formwork::sql::detail {

class SqliteDatabaseMetaData : public DatabaseMetaData {
public:
    explicit SqliteDatabaseMetaData(Connection& connection) : m_connection(connection) {}

    std::vector<TableDescription> getTables() override;
    std::vector<ColumnDescription> getColumns(std::string_view table,
                                              std::string_view schema) override;
    std::vector<std::string> getPrimaryKeys(std::string_view table,
                                            std::string_view schema) override;
    std::string getDatabaseProductName() override { return "SQLite"; }
    std::string getDatabaseProductVersion() override;
    std::string getURL() override;
    // Empty because SQLite has no accounts.
    std::string getUserName() override { return {}; }

private:
    // Borrowed, not owned: the connection must outlive this object.
    Connection& m_connection;
};

} // namespace formwork::sql::detail
