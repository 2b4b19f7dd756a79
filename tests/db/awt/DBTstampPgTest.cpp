// SPDX-License-Identifier: MIT
// The bound timestamp field over the throwaway PostgreSQL cluster of this test process: date,
// time and timestamp(6) columns, through the database suite.
#include "DBTstampSuites.h"
#include "sql/DriverManager.h"
#include "support/PgServer.h"

using namespace formwork;

namespace dbtstamp {
namespace {

// Stops the cluster when the run ends, even if cases failed.
class PgEnvironment : public ::testing::Environment {
public:
    void TearDown() override { fwtest::PgServer::stopShared(); }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new PgEnvironment);

std::unique_ptr<sql::Connection> openPostgres() {
    auto& pg = fwtest::PgServer::shared();
    return sql::DriverManager::getConnection(pg.url(), pg.user(), pg.password());
}

const Backend kPostgres{"PostgreSQL", openPostgres, "date", "time", "timestamp(6)"};

INSTANTIATE_TEST_SUITE_P(Postgres, DBTstampDatabase, ::testing::Values(&kPostgres), backendName);

} // namespace
} // namespace dbtstamp
