// SPDX-License-Identifier: MIT
// The sample generator against PostgreSQL, each case in a database of its own on this test
// process's throwaway cluster: the same rows as on SQLite, the same constraints, all or nothing.
#include "apps/browse/SampleDigest.h"
#include "browse/SampleDatabase.h"
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/SQLException.h"
#include "support/PgServer.h"
#include "support/PgTestEnvironment.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

using namespace formwork;

namespace {

namespace fs = std::filesystem;
using browse::SampleDatabase;
using browse::SampleOptions;
using browsetest::count;
using browsetest::digests;

constexpr int kItems = 2'345;

SampleOptions small() {
    SampleOptions o;
    o.itemRows = kItems;
    return o;
}

class SamplePg : public ::testing::Test {
protected:
    void SetUp() override {
        auto& pg = fwtest::PgServer::shared();
        // The counter is static because the fixture is built anew for each test. The names run
        // sample_1, sample_2 and so on, so CREATE DATABASE never meets a name this process has
        // already used.
        static int serial = 0;
        std::string db = "sample_" + std::to_string(++serial);
        // PostgreSQL refuses CREATE DATABASE inside a transaction block, so this must run outside
        // one.
        pg.execute("CREATE DATABASE " + db);
        conn = sql::DriverManager::getConnection("postgresql://" + pg.host() + ":" +
                                                     std::to_string(pg.port()) + "/" + db,
                                                 pg.user(), pg.password());
    }

    std::unique_ptr<sql::Connection> conn;
};

TEST_F(SamplePg, SameRowsAsOnSqlite) {
    EXPECT_FALSE(SampleDatabase::isPresent(*conn));
    auto build = SampleDatabase::generate(*conn, small());
    EXPECT_TRUE(build.created);
    EXPECT_TRUE(SampleDatabase::isPresent(*conn));

    std::string pattern = (fs::temp_directory_path() / "fw-sample-pg-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    fs::path file = fs::path(pattern) / "sample.db";
    // Both builds must use the same options, or the row totals and digests below would differ.
    auto lite = SampleDatabase::ensure(file, small());
    auto sqlite = sql::DriverManager::getConnection(SampleDatabase::url(file));
    EXPECT_EQ(build.rows, lite.rows);
    // Cell by cell, in each database's own types: texts in four languages, decimals, dates,
    // timestamps and nulls all arrive alike.
    EXPECT_EQ(digests(*conn), digests(*sqlite));
    // The SQLite connection is closed before its folder is removed.
    sqlite.reset();
    fs::remove_all(pattern);
}

TEST_F(SamplePg, UniqueConstraintGivesTheServersState) {
    SampleDatabase::generate(*conn, small());
    try {
        conn->createStatement()->executeUpdate(
            "INSERT INTO customers (id, name, email, zip, city, country, since) SELECT 9001, "
            "'X', email, '12345', 'Y', 'US', DATE '2020-01-01' FROM customers WHERE id = 1");
        FAIL() << "the duplicate was stored";
    } catch (const sql::SQLException& e) {
        EXPECT_EQ(e.getSQLState(), "23505");
        // PostgreSQL names an unnamed unique constraint after table and column with the suffix
        // _key, so this shows that the e-mail caused the refusal and not the id.
        EXPECT_NE(std::string(e.what()).find("customers_email_key"), std::string::npos) << e.what();
    }
}

TEST_F(SamplePg, SecondGenerateFailsAndKeepsTheFirst) {
    SampleDatabase::generate(*conn, small());
    auto before = digests(*conn);
    try {
        SampleDatabase::generate(*conn, small());
        FAIL() << "generated twice";
    } catch (const sql::SQLException& e) {
        // 42P07 is PostgreSQL's state for a table that already exists.
        EXPECT_EQ(e.getSQLState(), "42P07") << e.what();
    }
    // PostgreSQL rejects further statements in a failed transaction until it is rolled back, so
    // being able to read here also shows that generate ended its own.
    EXPECT_EQ(digests(*conn), before);
    EXPECT_EQ(count(*conn, "SELECT count(*) FROM items"), kItems);
}

} // namespace
