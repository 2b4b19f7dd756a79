// SPDX-License-Identifier: MIT
// The result-set store over a record navigator on the throwaway PostgreSQL cluster of this test
// process, with the DataSource contract for a database source over it.
#include "JDBCDataSourceDataStoreSuites.h"
#include "support/PgServer.h"

namespace formwork::db::awt::test {
namespace {

// Stops the cluster when the run ends, even if cases failed.
class PgEnvironment : public ::testing::Environment {
public:
    void TearDown() override { fwtest::PgServer::stopShared(); }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new PgEnvironment);

DbBackend openPostgres() {
    auto& pg = fwtest::PgServer::shared();
    return DbBackend{"PostgreSQL", pg.url(), pg.user(), pg.password(), {}};
}

const BackendMaker kPostgres = openPostgres;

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
