// SPDX-License-Identifier: MIT
// Sorting and filtering a grid from its headings over a relation view on the throwaway
// PostgreSQL cluster of this test process (the suites of GridSortSuites.h).
#include "DbPgBackend.h"
#include "GridSortSuites.h"

namespace formwork::db::awt::test {
namespace {

const BackendMaker kPostgres = postgresBackend();

INSTANTIATE_TEST_SUITE_P(Postgres, GridSort, ::testing::Values(&kPostgres),
                         [](const auto&) { return std::string("PostgreSQL"); });

} // namespace
} // namespace formwork::db::awt::test
