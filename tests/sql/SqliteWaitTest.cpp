// SPDX-License-Identifier: MIT
// SQLite waits: the lock timeout as a busy handler, a cancel that ends a lock wait without limit
// or a long statement, and an interrupt that reaches neither a later statement nor a result
// still being read.
#include "sql/ConnectOptions.h"
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/ResultSet.h"
#include "sql/SQLException.h"
#include "sql/Statement.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

using namespace formwork;

namespace {

using Clock = std::chrono::steady_clock;

// Counts to n in one statement: several seconds of virtual-machine work at 1e8.
constexpr const char* kLongInsert =
    "INSERT INTO big WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g WHERE n < "
    "100000000) SELECT n FROM g";

class SqliteWait : public ::testing::Test {
protected:
    void SetUp() override {
        path = std::filesystem::temp_directory_path() /
               ("fw-sqlite-wait-" + std::to_string(::getpid()) + ".db");
        std::filesystem::remove(path);
        url = "sqlite:" + path.string();
        auto c = connect();
        c->createStatement()->executeUpdate("CREATE TABLE big (n INTEGER)");
        c->createStatement()->executeUpdate("CREATE TABLE small (n INTEGER)");
        c->createStatement()->executeUpdate(
            "INSERT INTO small WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g "
            "WHERE n < 50) SELECT n FROM g");
    }
    void TearDown() override {
        std::filesystem::remove(path);
        std::filesystem::remove(path.string() + "-journal");
    }
    std::unique_ptr<sql::Connection> connect(int lockTimeout = 10000) {
        sql::ConnectOptions options;
        options.lockTimeout = lockTimeout;
        return sql::DriverManager::getConnection(url, {}, {}, options);
    }
    // Runs `work` on a worker, cancels `c` after `delay` and returns the failure and the
    // seconds from the cancel to the end.
    template <class F>
    std::pair<std::optional<sql::SQLException>, double>
    cancelAfter(sql::Connection& c, std::chrono::milliseconds delay, F&& work) {
        std::optional<sql::SQLException> error;
        Clock::time_point end;
        std::thread worker([&] {
            try {
                work();
            } catch (const sql::SQLException& e) {
                error = e;
            }
            end = Clock::now();
        });
        // The work is one statement of several seconds: well inside it after the delay.
        std::this_thread::sleep_for(delay);
        auto cancelled = Clock::now();
        c.cancel();
        worker.join();
        return {error, std::chrono::duration<double>(end - cancelled).count()};
    }

    std::filesystem::path path;
    std::string url;
};

TEST_F(SqliteWait, TheLockTimeoutBoundsTheWaitForAnotherWriter) {
    auto holder = connect();
    holder->createStatement()->executeUpdate("BEGIN IMMEDIATE");
    auto c = connect(300);
    EXPECT_EQ(c->getLockTimeout(), 300);
    auto start = Clock::now();
    try {
        c->createStatement()->executeUpdate("INSERT INTO small VALUES (0)");
        FAIL() << "the insert should not get the lock";
    } catch (const sql::SQLException& e) {
        EXPECT_EQ(e.getMessage(), "database is locked");
        EXPECT_EQ(e.getSQLState(), "55P03");
        EXPECT_EQ(e.getErrorCode() & 0xff, 5) << "SQLITE_BUSY";
    }
    double took = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_GE(took, 0.29);
    EXPECT_LT(took, 1.0);
    holder->createStatement()->executeUpdate("ROLLBACK");
    EXPECT_EQ(c->createStatement()->executeUpdate("INSERT INTO small VALUES (0)"), 1);
}

TEST_F(SqliteWait, CancelEndsALockWaitWithoutLimit) {
    auto holder = connect();
    holder->createStatement()->executeUpdate("BEGIN IMMEDIATE");
    auto c = connect(0);
    auto [error, after] = cancelAfter(*c, std::chrono::milliseconds(300), [&] {
        c->createStatement()->executeUpdate("INSERT INTO small VALUES (0)");
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->getSQLState(), "57014") << error->getMessage();
    EXPECT_EQ(error->getMessage(), "The statement was cancelled.");
    EXPECT_LT(after, 0.5);
    holder->createStatement()->executeUpdate("ROLLBACK");
    EXPECT_EQ(c->createStatement()->executeUpdate("INSERT INTO small VALUES (0)"), 1);
}

TEST_F(SqliteWait, ACancelledStatementSparesTheNextOneAndAResultBeingRead) {
    auto c = connect();
    struct Case {
        const char* name;
        bool readerOpen; // a result is being read while the statement runs
    } cases[] = {{"alone (interrupted)", false}, {"beside a result", true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        std::unique_ptr<sql::ResultSet> reader;
        if (k.readerOpen) {
            reader = c->createStatement()->executeQuery("SELECT n FROM small ORDER BY n");
            ASSERT_TRUE(reader->next());
        }
        auto [error, after] = cancelAfter(*c, std::chrono::milliseconds(200), [&] {
            c->createStatement()->executeUpdate(kLongInsert);
        });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->getSQLState(), "57014") << error->getMessage();
        EXPECT_LT(after, 0.5);
        if (reader) {
            int rows = 1;
            while (reader->next())
                ++rows;
            EXPECT_EQ(rows, 50) << "the result reads on";
        }
        auto rs = c->createStatement()->executeQuery("SELECT count(*) FROM big");
        ASSERT_TRUE(rs->next());
        EXPECT_EQ(rs->getInt(1), 0) << "nothing of the cancelled insert stays";
    }
}

} // namespace
