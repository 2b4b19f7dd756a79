// SPDX-License-Identifier: MIT
// The bound timestamp field over the throwaway PostgreSQL cluster of this test process: date,
// time and timestamp(6) columns, through the database suite.
#include "DBTstampSuites.h"
#include "sql/DriverManager.h"
#include "support/PgServer.h"
#include "support/PgTestEnvironment.h"

using namespace formwork;

namespace dbtstamp {
namespace {

std::unique_ptr<sql::Connection> openPostgres() {
    auto& pg = fwtest::PgServer::shared();
    return sql::DriverManager::getConnection(pg.url(), pg.user(), pg.password());
}

const Backend kPostgres{"PostgreSQL", openPostgres, "date", "time", "timestamp(6)"};

INSTANTIATE_TEST_SUITE_P(Postgres, DBTstampDatabase, ::testing::Values(&kPostgres), backendName);

} // namespace
} // namespace dbtstamp
