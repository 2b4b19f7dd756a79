// SPDX-License-Identifier: MIT
// SQLite specifics: URLs and files, the type affinity rules, foreign keys, error mapping.
#include "rt/Value.h"
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/PreparedStatement.h"
#include "sql/ResultSet.h"
#include "sql/SQLException.h"
#include "sql/SqliteSession.h"
#include "sql/Statement.h"
#include "sql/Types.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace formwork;

namespace {

using sql::Types;

TEST(SqliteDriver, OpensFilesAndKeepsTheirData) {
    // The process id in the name keeps test runs at the same time out of each other's files.
    auto dir = std::filesystem::temp_directory_path() / ("fw-sqlite-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string url = "sqlite:" + (dir / "data.db").string();
    {
        // The inner scope ends the first connection, so the row read afterwards must have come
        // from the file.
        auto c = sql::DriverManager::getConnection(url);
        c->createStatement()->executeUpdate("CREATE TABLE t (v TEXT)");
        c->createStatement()->executeUpdate("INSERT INTO t VALUES ('kept')");
        EXPECT_EQ(url, c->getURL());
    }
    // The same URL with a "jdbc:" prefix must lead to the same database.
    auto c = sql::DriverManager::getConnection("jdbc:" + url);
    auto rs = c->createStatement()->executeQuery("SELECT v FROM t");
    ASSERT_TRUE(rs->next());
    EXPECT_EQ("kept", rs->getString(1));
    // The result goes before the connection, and both before the directory is removed, so the file
    // is no longer open when it is deleted.
    rs.reset();
    c.reset();
    std::filesystem::remove_all(dir);
}

// Numbers read as text the way the library writes them: integers as SQLite does, reals as the
// shortest decimal that reads back as the same double (so an old value compares equal when a
// save checks it), whatever path the driver takes to write them.
TEST(SqliteDriver, NumbersReadAsTextReadBackAsTheSameValue) {
    auto c = sql::DriverManager::getConnection("sqlite::memory:");
    c->createStatement()->executeUpdate("CREATE TABLE n (i INTEGER, r REAL)");
    // (SQLite itself keeps no -0.0: it stores a whole real as an integer.)
    std::vector<double> reals = {0.001,   0.05,    0.1,        0.3,       0.1 + 0.2, 1.0, -1.0,
                                 5.5,     1247.76, -2048.125,  9999999.5, 1e-4,      1e7, 1e20,
                                 1.0 / 3, 2.0 / 3, 123456.789, 4.35,      0.015,     7e-3};
    std::uint64_t seed = 42;
    for (int k = 0; k < 2000; ++k) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        const double unit = static_cast<double>(seed >> 11) / 9007199254740992.0;
        reals.push_back((unit - 0.5) * (k % 2 ? 2e7 : 200.0));
        reals.push_back(std::round(unit * 1e6) / 100.0); // a price
    }
    std::vector<std::int64_t> ints = {
        0, 1, -1, 42, 9223372036854775807LL, -9223372036854775807LL - 1, 1000000};
    auto ins = c->prepareStatement("INSERT INTO n VALUES (?, ?)");
    for (size_t k = 0; k < reals.size(); ++k) {
        ins->setLong(1, ints[k % ints.size()]);
        ins->setDouble(2, reals[k]);
        ins->executeUpdate();
    }
    auto rs = c->createStatement()->executeQuery("SELECT i, r FROM n ORDER BY rowid");
    for (size_t k = 0; k < reals.size(); ++k) {
        ASSERT_TRUE(rs->next());
        SCOPED_TRACE(reals[k]);
        EXPECT_EQ(rs->getString(1), std::to_string(ints[k % ints.size()]));
        const std::string text = rs->getString(2);
        EXPECT_EQ(text, rt::doubleToString(reals[k]));
        EXPECT_EQ(std::stod(text), reals[k]);
    }
}

TEST(SqliteDriver, UnreachableDatabasesFailWithClearMessages) {
    // SQLite creates a missing file but not a missing directory, which makes the first URL fail.
    // The last one has a scheme no driver here answers to, and its password must appear masked in
    // the message.
    struct Case {
        std::string url;
        std::string message;
        std::string state;
    } cases[] = {
        {"sqlite:/no/such/dir/x.db", "unable to open database file: sqlite:/no/such/dir/x.db",
         "08001"},
        {"sqlite:", "The URL names no database file: sqlite:", "08001"},
        {"mysql://u:hunter2@h/db", "No suitable driver found for mysql://u:****@h/db", "08001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        try {
            // The password is passed as an argument too, so the search for it below covers both
            // ways it could reach the message.
            sql::DriverManager::getConnection(c.url, "u", "hunter2");
            ADD_FAILURE() << "connected";
        } catch (const sql::SQLException& e) {
            EXPECT_EQ(c.message, e.getMessage());
            EXPECT_EQ(c.state, e.getSQLState());
            EXPECT_EQ(std::string::npos, e.getMessage().find("hunter2"));
        }
    }
}

TEST(SqliteDriver, DeclaredTypesFollowTheAffinityRules) {
    // Precision and scale are 0 where the declaration gives none. Letter case and a space before
    // the bracket must not matter, as "int" and "character varying (30)" check.
    struct Case {
        const char* declared;
        int type;
        int precision;
        int scale;
    } cases[] = {
        {"INTEGER", Types::INTEGER, 0, 0},
        {"int", Types::INTEGER, 0, 0},
        {"BIGINT", Types::BIGINT, 0, 0},
        {"UNSIGNED BIG INT", Types::BIGINT, 0, 0},
        {"SMALLINT", Types::SMALLINT, 0, 0},
        {"TINYINT", Types::TINYINT, 0, 0},
        {"VARCHAR(20)", Types::VARCHAR, 20, 0},
        {"character varying (30)", Types::VARCHAR, 30, 0},
        {"NCHAR(5)", Types::CHAR, 5, 0},
        {"TEXT", Types::VARCHAR, 0, 0},
        {"CLOB", Types::CLOB, 0, 0},
        {"BLOB", Types::BLOB, 0, 0},
        {"", Types::BLOB, 0, 0},
        {"REAL", Types::REAL, 0, 0},
        {"DOUBLE PRECISION", Types::DOUBLE, 0, 0},
        {"FLOAT", Types::FLOAT, 0, 0},
        {"DECIMAL(10,5)", Types::DECIMAL, 10, 5},
        {"NUMERIC", Types::NUMERIC, 0, 0},
        {"BOOLEAN", Types::BOOLEAN, 0, 0},
        {"DATE", Types::DATE, 0, 0},
        {"DATETIME", Types::TIMESTAMP, 0, 0},
        {"TIMESTAMP", Types::TIMESTAMP, 0, 0},
        {"TIME", Types::TIME, 0, 0},
        // The rules' own surprises: "POINT" contains "INT"; an unknown name is NUMERIC.
        {"FLOATING POINT", Types::INTEGER, 0, 0},
        {"STRING", Types::NUMERIC, 0, 0},
        {"MYCHARS", Types::VARCHAR, 0, 0},
        {"DOUBLE UNSIGNED", Types::DOUBLE, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.declared);
        // Calls the driver's type parser directly, so no database or table is involved.
        auto t = sql::detail::sqliteDeclaredType(c.declared);
        EXPECT_EQ(c.type, t.type);
        EXPECT_EQ(c.precision, t.precision);
        EXPECT_EQ(c.scale, t.scale);
    }
}

TEST(SqliteDriver, ForeignKeysAreEnforcedAndMapped) {
    // An in-memory database disappears with its connection, so nothing has to be cleaned up.
    // SQLite normally leaves foreign keys unenforced until a connection switches them on, so the
    // first case below depends on the driver having done that.
    auto c = sql::DriverManager::getConnection("sqlite::memory:");
    auto st = c->createStatement();
    st->executeUpdate("CREATE TABLE parent (id INTEGER PRIMARY KEY)");
    st->executeUpdate("CREATE TABLE child (pid INTEGER REFERENCES parent (id), "
                      "n INTEGER CHECK (n > 0))");
    // Each insert into child breaks one rule only: 99 has no parent but 1 satisfies the check,
    // while a null pid is exempt from the foreign key and -1 fails the check. The last two states,
    // 42P01 and 42601, are PostgreSQL's codes for an undefined table and a syntax error, so
    // callers can test for the same codes on both databases.
    struct Case {
        const char* sql;
        const char* state;
        const char* message;
    } cases[] = {
        {"INSERT INTO child VALUES (99, 1)", "23503", "FOREIGN KEY constraint failed"},
        {"INSERT INTO child VALUES (NULL, -1)", "23514", "CHECK constraint failed: n > 0"},
        {"INSERT INTO nowhere VALUES (1)", "42P01", "no such table: nowhere"},
        {"SELEC 1", "42601", "near \"SELEC\": syntax error"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.sql);
        try {
            // One statement object serves all cases, so a failure must leave it usable for the
            // next.
            st->executeUpdate(k.sql);
            ADD_FAILURE() << "succeeded";
        } catch (const sql::SQLException& e) {
            EXPECT_EQ(k.state, e.getSQLState());
            EXPECT_EQ(k.message, e.getMessage());
            // SQLite's own code for success is 0, so a real failure must carry something else.
            EXPECT_NE(0, e.getErrorCode());
            EXPECT_EQ(k.sql, e.getSQL());
        }
    }
}

TEST(SqliteDriver, ReExecutingAStatementLeavesEarlierResultsReadable) {
    auto c = sql::DriverManager::getConnection("sqlite::memory:");
    auto ps = c->prepareStatement("WITH RECURSIVE s(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM s "
                                  "WHERE v < 3) SELECT v FROM s WHERE v >= ?");
    ps->setInt(1, 1);
    auto first = ps->executeQuery();
    // Rebinding and executing again while first is still unread must not change what first
    // returns.
    ps->setInt(1, 2);
    auto second = ps->executeQuery();
    ps.reset(); // results outlive their statement
    int a = 0, b = 0;
    while (first->next())
        a += first->getInt(1);
    while (second->next())
        b += second->getInt(1);
    // The source yields 1, 2, 3. From 1 upwards the sum is 6; from 2 upwards it is 2 + 3 = 5.
    EXPECT_EQ(6, a);
    EXPECT_EQ(5, b);
}

TEST(SqliteDriver, OnlyOneStatementPerPreparedStatement) {
    auto c = sql::DriverManager::getConnection("sqlite::memory:");
    // A second statement is refused when preparing, before anything runs. A closing semicolon
    // followed by blanks does not count as one.
    EXPECT_THROW(c->prepareStatement("SELECT 1; SELECT 2"), sql::SQLException);
    EXPECT_NO_THROW(c->prepareStatement("SELECT 1;  "));
}

} // namespace
