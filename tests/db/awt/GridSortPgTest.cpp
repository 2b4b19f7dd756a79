// SPDX-License-Identifier: MIT
// Sorting and filtering a grid from its headings over a relation view on the throwaway
// PostgreSQL cluster of this test process (the suites of GridSortSuites.h).
#include "GridSortSuites.h"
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

INSTANTIATE_TEST_SUITE_P(Postgres, GridSort, ::testing::Values(&kPostgres),
                         [](const auto&) { return std::string("PostgreSQL"); });

} // namespace
} // namespace formwork::db::awt::test
