// SPDX-License-Identifier: MIT
// The driver contract against PostgreSQL, on the throwaway cluster of this test process.
#include "sql/DriverContract.h"
#include "sql/DriverManager.h"
#include "support/PgServer.h"
#include "support/PgTestEnvironment.h"

using namespace formwork;

namespace sqltest {
namespace {

const Backend kPostgres{
    "PostgreSQL",
    [] {
        auto& pg = fwtest::PgServer::shared();
        return sql::DriverManager::getConnection(pg.url(), pg.user(), pg.password());
    },
    "BYTEA",
    "id SERIAL PRIMARY KEY",
    sql::Types::BINARY,
    sql::Types::INTEGER,
    false,
    "duplicate key value violates unique constraint \"ct_pkey\"\n  Detail: Key (id)=(1) already "
    "exists.",
    "null value in column \"name\" of relation \"ct\" violates not-null constraint",
};

INSTANTIATE_TEST_SUITE_P(Postgres, DriverContract, ::testing::Values(&kPostgres),
                         [](const auto&) { return std::string("PostgreSQL"); });

} // namespace
} // namespace sqltest
