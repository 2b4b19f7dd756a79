// SPDX-License-Identifier: MIT
// PgDatabaseMetaData: catalogue queries with the table and schema names bound as parameters.
#include "sql/PgDatabaseMetaData.h"

#include "sql/PgSession.h"
#include "sql/ResultSetMetaData.h"
#include "sql/TypeInfo.h"

#include <cstdlib>

namespace formwork::sql::detail {
namespace {

// The named table: in the given schema, or the one the search path finds.
constexpr const char* kTableMatch =
    "c.relname = $1 AND (($2 = '' AND pg_table_is_visible(c.oid)) OR n.nspname = $2)";

} // namespace

// Views and materialized views both report VIEW; ordinary, partitioned and foreign tables report
// TABLE. Temporary tables show only when they are in this session's own temporary schema. The
// doubled backslash reaches the server as one, so the underscores in the LIKE patterns match
// literally.
std::vector<TableDescription> PgDatabaseMetaData::getTables() {
    PgResult r = m_session->exec(
        "SELECT n.nspname, c.relname, CASE WHEN c.relkind IN ('v', 'm') THEN 'VIEW' ELSE 'TABLE' "
        "END FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
        "WHERE c.relkind IN ('r', 'p', 'v', 'm', 'f') "
        "AND n.nspname NOT IN ('pg_catalog', 'information_schema') "
        "AND n.nspname NOT LIKE 'pg\\_toast%' "
        "AND (n.nspname NOT LIKE 'pg\\_temp\\_%' OR n.oid = pg_my_temp_schema()) "
        "ORDER BY 1, 2",
        "getTables");
    std::vector<TableDescription> out;
    for (int i = 0; i < PQntuples(r.get()); ++i)
        out.push_back(
            {PQgetvalue(r.get(), i, 0), PQgetvalue(r.get(), i, 1), PQgetvalue(r.get(), i, 2)});
    return out;
}

// An unknown table gives an empty list, not an error, because the query then matches no rows.
// System columns (attnum below 1) and dropped columns are left out.
std::vector<ColumnDescription> PgDatabaseMetaData::getColumns(std::string_view table,
                                                              std::string_view schema) {
    // The order is fixed by kTableMatch: $1 is the table and $2 the schema.
    PgParams p = pgParams({rt::Value(table), rt::Value(schema)});
    PgResult r = m_session->exec(
        std::string("SELECT a.attname, a.atttypid, a.atttypmod, t.typname, a.attnotnull, "
                    "pg_get_expr(d.adbin, d.adrelid), a.attnum, "
                    "a.attidentity <> '' OR coalesce(pg_get_expr(d.adbin, d.adrelid) LIKE "
                    "'nextval(%', false) "
                    "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                    "JOIN pg_namespace n ON n.oid = c.relnamespace "
                    "JOIN pg_type t ON t.oid = a.atttypid "
                    "LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
                    "WHERE ") +
            kTableMatch + " AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum",
        p, "getColumns");
    std::vector<ColumnDescription> out;
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        ColumnDescription d;
        d.name = PQgetvalue(r.get(), i, 0);
        // OIDs are unsigned 32-bit numbers, so strtoul reads them where atoi could overflow; the
        // type modifier is signed, with -1 for none.
        PgType t = pgType(static_cast<Oid>(std::strtoul(PQgetvalue(r.get(), i, 1), nullptr, 10)),
                          std::atoi(PQgetvalue(r.get(), i, 2)));
        d.type = t.type;
        // The catalogue's own name is used, so types that pgType() has no name for are still
        // named.
        d.typeName = PQgetvalue(r.get(), i, 3);
        d.size = t.precision > 0 ? t.precision : defaultPrecisionFor(t.type);
        d.decimalDigits = t.scale;
        d.nullable = *PQgetvalue(r.get(), i, 4) == 't' ? ResultSetMetaData::columnNoNulls
                                                       : ResultSetMetaData::columnNullable;
        // libpq returns an empty string for SQL NULL, so a column without a default gets an empty
        // defaultValue.
        d.defaultValue = PQgetvalue(r.get(), i, 5);
        // This is attnum, which PostgreSQL does not renumber: after dropping the second of three
        // columns the ordinals are 1 and 3.
        d.ordinal = std::atoi(PQgetvalue(r.get(), i, 6));
        d.autoIncrement = *PQgetvalue(r.get(), i, 7) == 't';
        out.push_back(std::move(d));
    }
    return out;
}

// Columns come in key order, not table order, since the position within indkey does the sorting: a
// key on (b, a) gives b, then a. A table without a primary key gives an empty list.
std::vector<std::string> PgDatabaseMetaData::getPrimaryKeys(std::string_view table,
                                                            std::string_view schema) {
    PgParams p = pgParams({rt::Value(table), rt::Value(schema)});
    PgResult r = m_session->exec(
        std::string("SELECT a.attname FROM pg_index i JOIN pg_class c ON c.oid = i.indrelid "
                    "JOIN pg_namespace n ON n.oid = c.relnamespace "
                    "CROSS JOIN LATERAL unnest(i.indkey) WITH ORDINALITY AS k(attnum, ord) "
                    "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = k.attnum "
                    "WHERE i.indisprimary AND ") +
            kTableMatch + " ORDER BY k.ord",
        p, "getPrimaryKeys");
    std::vector<std::string> out;
    for (int i = 0; i < PQntuples(r.get()); ++i)
        out.emplace_back(PQgetvalue(r.get(), i, 0));
    return out;
}

std::string PgDatabaseMetaData::getDatabaseProductVersion() {
    m_session->checkOpen();
    const char* v = PQparameterStatus(m_session->conn(), "server_version");
    // libpq returns null for a parameter the server has not reported, and a std::string must not
    // be built from null.
    return v ? v : "";
}

std::string PgDatabaseMetaData::getURL() {
    return m_session->url();
}

std::string PgDatabaseMetaData::getUserName() {
    m_session->checkOpen();
    const char* u = PQuser(m_session->conn());
    return u ? u : "";
}

} // namespace formwork::sql::detail
