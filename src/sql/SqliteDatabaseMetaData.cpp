// SPDX-License-Identifier: MIT
// SqliteDatabaseMetaData: catalogue queries, table names bound as parameters.
#include "sql/SqliteDatabaseMetaData.h"

#include "sql/Connection.h"
#include "sql/PreparedStatement.h"
#include "sql/ResultSet.h"
#include "sql/ResultSetMetaData.h"
#include "sql/SqliteSession.h"
#include "sql/TypeInfo.h"
#include "sql/Types.h"

#include <sqlite3.h>

namespace formwork::sql::detail {
namespace {

// pragma_table_info takes the schema as its second argument; "main" when none was given.
std::unique_ptr<ResultSet> tableInfo(Connection& c, std::string_view table,
                                     std::string_view schema) {
    // The subquery repeats the number of key columns on every row as column 7, which lets
    // getColumns() tell a single-column key from a composite one. The numbered parameters ?1 and
    // ?2 occur twice each but are bound once.
    auto ps = c.prepareStatement("SELECT cid, name, type, \"notnull\", dflt_value, pk, "
                                 "(SELECT count(*) FROM pragma_table_info(?1, ?2) WHERE pk > 0) "
                                 "FROM pragma_table_info(?1, ?2) ORDER BY cid");
    ps->setString(1, table);
    ps->setString(2, schema.empty() ? std::string_view("main") : schema);
    return ps->executeQuery();
}

} // namespace

std::vector<TableDescription> SqliteDatabaseMetaData::getTables() {
    // The escaped underscore matches only itself. Unescaped, LIKE would let it stand for any
    // character and also hide a user table named "sqlitecache". The schema of each description is
    // left empty.
    auto ps = m_connection.prepareStatement(
        "SELECT name, type FROM sqlite_schema WHERE type IN ('table', 'view') "
        "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name");
    auto rs = ps->executeQuery();
    std::vector<TableDescription> out;
    while (rs->next())
        out.push_back({"", rs->getString(1), rs->getString(2) == "view" ? "VIEW" : "TABLE"});
    return out;
}

std::vector<ColumnDescription> SqliteDatabaseMetaData::getColumns(std::string_view table,
                                                                  std::string_view schema) {
    auto rs = tableInfo(m_connection, table, schema);
    std::vector<ColumnDescription> out;
    while (rs->next()) {
        ColumnDescription d;
        // cid counts from 0, the ordinal from 1.
        d.ordinal = rs->getInt(1) + 1;
        d.name = rs->getString(2);
        SqliteType t = sqliteDeclaredType(rs->getStringView(3));
        d.type = t.type;
        d.typeName = t.name;
        d.size = t.precision;
        d.decimalDigits = t.scale;
        // pk is 0 outside the key and otherwise the column's position within it, counted from 1.
        bool primaryKey = rs->getInt(6) > 0;
        // INTEGER PRIMARY KEY is the rowid: never null and assigned when left out.
        bool rowid = primaryKey && rs->getInt(7) == 1 && t.name == "INTEGER";
        // An INTEGER PRIMARY KEY declared without NOT NULL has notnull 0 but still reports
        // columnNoNulls through rowid. In a key of two INTEGER columns the count is 2, rowid is
        // false, and each column follows its own notnull flag.
        d.nullable = (rs->getInt(4) != 0 || rowid) ? ResultSetMetaData::columnNoNulls
                                                   : ResultSetMetaData::columnNullable;
        // SQLite gives the default as the expression text, so a string default still carries its
        // quotes.
        d.defaultValue = rs->getString(5);
        d.autoIncrement = rowid;
        out.push_back(std::move(d));
    }
    return out;
}

std::vector<std::string> SqliteDatabaseMetaData::getPrimaryKeys(std::string_view table,
                                                                std::string_view schema) {
    // Sorting by pk gives key order, not table order: PRIMARY KEY (b, a) returns b first even when
    // a is declared first. A table without a key gives an empty vector.
    auto ps = m_connection.prepareStatement(
        "SELECT name FROM pragma_table_info(?1, ?2) WHERE pk > 0 ORDER BY pk");
    ps->setString(1, table);
    ps->setString(2, schema.empty() ? std::string_view("main") : schema);
    auto rs = ps->executeQuery();
    std::vector<std::string> out;
    while (rs->next())
        out.push_back(rs->getString(1));
    return out;
}

std::string SqliteDatabaseMetaData::getDatabaseProductVersion() {
    // The version of the SQLite library in use at run time, not something read from the database
    // file.
    return sqlite3_libversion();
}

std::string SqliteDatabaseMetaData::getURL() {
    return m_connection.getURL();
}

} // namespace formwork::sql::detail
