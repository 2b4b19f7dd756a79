// SPDX-License-Identifier: MIT
// The relation-view contract against PostgreSQL, on the throwaway cluster of this test process.
#include "binding/ServerModeContract.h"
#include "support/PgServer.h"
#include "support/PgTestEnvironment.h"

namespace bindingtest {
namespace {

Database openPostgres() {
    auto& pg = fwtest::PgServer::shared();
    return Database{pg.url(), pg.user(), pg.password(), {}};
}

const Backend kPostgres{"PostgreSQL", openPostgres, false};
const Backend kPostgresKeyed{"PostgreSQLServerMode", openPostgres, false, true};

INSTANTIATE_TEST_SUITE_P(Postgres, RelationContract, ::testing::Values(&kPostgres, &kPostgresKeyed),
                         [](const auto& info) { return info.param->name; });

INSTANTIATE_TEST_SUITE_P(Postgres, ServerModeCase, ::testing::Values(&kPostgresKeyed),
                         [](const auto& info) { return info.param->name; });

} // namespace
} // namespace bindingtest
