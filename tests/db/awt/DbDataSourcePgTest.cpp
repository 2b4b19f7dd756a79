// SPDX-License-Identifier: MIT
// The database data source and its row cache on the throwaway PostgreSQL cluster of this test
// process, with the DataSource contract for this source.
#include "DbDataSuites.h"
#include "DbPgBackend.h"

namespace formwork::db::awt::test {
namespace {

const BackendMaker kPostgres = postgresBackend();

INSTANTIATE_TEST_SUITE_P(Postgres, DbData, ::testing::Values(&kPostgres),
                         [](const auto&) { return std::string("PostgreSQL"); });
INSTANTIATE_TEST_SUITE_P(DbDataSource, DataSourceContract,
                         ::testing::Values(dbContractParam("DbaDataStorePostgreSQL", &kPostgres),
                                           dbContractParam("DbaDataStorePostgreSQLServerMode",
                                                           &kPostgres, true)),
                         contractParamName);

} // namespace
} // namespace formwork::db::awt::test
