// SPDX-License-Identifier: MIT
// The driver contract against SQLite, each case on a fresh in-memory database.
#include "sql/DriverContract.h"
#include "sql/DriverManager.h"

using namespace formwork;

namespace sqltest {
namespace {

const Backend kSqlite{
    "SQLite",
    [] { return sql::DriverManager::getConnection("sqlite::memory:"); },
    "BLOB",
    "id INTEGER PRIMARY KEY AUTOINCREMENT",
    sql::Types::BLOB,
    sql::Types::NULL_TYPE, // a computed column of an empty result has no type to show
    true,
    "UNIQUE constraint failed: ct.id",
    "NOT NULL constraint failed: ct.name",
};

INSTANTIATE_TEST_SUITE_P(Sqlite, DriverContract, ::testing::Values(&kSqlite),
                         [](const auto&) { return std::string("SQLite"); });

} // namespace
} // namespace sqltest
