// SPDX-License-Identifier: MIT
// The form suite on the throwaway PostgreSQL cluster of this test process.
#include "FormSuites.h"
#include "support/PgServer.h"
#include "support/PgTestEnvironment.h"

namespace formtest {
namespace {

Backend openPostgres() {
    auto& pg = fwtest::PgServer::shared();
    return Backend{"PostgreSQL", pg.url(), pg.user(), pg.password(), true};
}

Backend openPostgresServerMode() {
    Backend b = openPostgres();
    b.name = "PostgreSQLServerMode";
    b.serverMode = true;
    return b;
}

const BackendMaker kPostgres = openPostgres;
const BackendMaker kPostgresServerMode = openPostgresServerMode;

INSTANTIATE_TEST_SUITE_P(Postgres, FormSuite, ::testing::Values(&kPostgres, &kPostgresServerMode),
                         [](const auto& info) {
                             return std::string(info.param == &kPostgres ? "PostgreSQL"
                                                                         : "PostgreSQLServerMode");
                         });

} // namespace
} // namespace formtest
