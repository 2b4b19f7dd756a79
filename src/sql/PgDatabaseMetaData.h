// SPDX-License-Identifier: MIT
// PgDatabaseMetaData: the catalogue of a PostgreSQL database from pg_class, pg_attribute and
// pg_index; queries run in whatever transaction is open, without starting or ending one
// (driver-internal).
#pragma once

#include "sql/DatabaseMetaData.h"

#include <memory>

namespace formwork::sql::detail {

class PgSession;

class PgDatabaseMetaData : public DatabaseMetaData {
public:
    explicit PgDatabaseMetaData(std::shared_ptr<PgSession> session)
        : m_session(std::move(session)) {}

    std::vector<TableDescription> getTables() override;
    std::vector<ColumnDescription> getColumns(std::string_view table,
                                              std::string_view schema) override;
    std::vector<std::string> getPrimaryKeys(std::string_view table,
                                            std::string_view schema) override;
    std::string getDatabaseProductName() override { return "PostgreSQL"; }
    std::string getDatabaseProductVersion() override;
    std::string getURL() override;
    std::string getUserName() override;

private:
    std::shared_ptr<PgSession> m_session;
};

} // namespace formwork::sql::detail
