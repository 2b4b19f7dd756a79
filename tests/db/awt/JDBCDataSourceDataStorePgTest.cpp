// SPDX-License-Identifier: MIT
// The result-set store over a record navigator on the throwaway PostgreSQL cluster of this test
// process, with the DataSource contract for a database source over it.
#include "DbPgBackend.h"
#include "JDBCDataSourceDataStoreSuites.h"

namespace formwork::db::awt::test {
namespace {

const BackendMaker kPostgres = postgresBackend();

INSTANTIATE_TEST_SUITE_P(Postgres, RsStore, ::testing::Values(&kPostgres),
                         [](const auto&) { return std::string("PostgreSQL"); });
INSTANTIATE_TEST_SUITE_P(
    JDBCDataSourceDataStore, DataSourceContract,
    ::testing::Values(rsContractParam("JDBCDataSourceDataStorePostgreSQL", &kPostgres),
                      rsContractParam("JDBCDataSourceDataStorePostgreSQLServerMode", &kPostgres,
                                      true)),
    contractParamName);

} // namespace
} // namespace formwork::db::awt::test
