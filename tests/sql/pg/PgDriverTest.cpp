// SPDX-License-Identifier: MIT
// PostgreSQL specifics: secrets kept out of failures, cursor batches, transactions that end
// under a result, the server's own transaction rules.
#include "sql/Connection.h"
#include "sql/DatabaseMetaData.h"
#include "sql/DriverManager.h"
#include "sql/PgResultSet.h"
#include "sql/PreparedStatement.h"
#include "sql/SQLException.h"
#include "sql/Transaction.h"
#include "sql/Types.h"
#include "support/PgServer.h"
#include "support/SqlFailure.h"

#include <gtest/gtest.h>

using namespace formwork;

namespace {

using fwtest::PgServer;

class PgDriver : public ::testing::Test {
protected:
    void SetUp() override {
        conn = sql::DriverManager::getConnection(pg().url(), pg().user(), pg().password());
        update("DROP TABLE IF EXISTS nums");
        update("CREATE TABLE nums (id INTEGER PRIMARY KEY, name TEXT)");
    }
    void TearDown() override {
        if (conn && !conn->isClosed()) {
            if (!conn->getAutoCommit())
                conn->rollback();
            conn->setAutoCommit(true);
            update("DROP TABLE IF EXISTS nums");
        }
    }
    static PgServer& pg() { return PgServer::shared(); }
    int update(const std::string& sql) { return conn->createStatement()->executeUpdate(sql); }
    void fill(int n) {
        pg().execute("INSERT INTO nums SELECT g, 'n' || g FROM generate_series(1, " +
                     std::to_string(n) + ") g");
    }
    std::int64_t scalar(const std::string& sql) {
        auto rs = conn->createStatement()->executeQuery(sql);
        EXPECT_TRUE(rs->next());
        return rs->getLong(1);
    }

    std::unique_ptr<sql::Connection> conn;
};

TEST_F(PgDriver, PasswordsNeverAppearInFailuresOrUrls) {
    std::string port = std::to_string(pg().port());
    const std::string secret = "S3cret'pw";
    struct Case {
        std::string url;
        std::string user;
        std::string password;
    } cases[] = {
        {pg().url(), pg().user(), secret},
        {"postgresql://fwtest:S3cret%27pw@127.0.0.1:" + port + "/fwtest", "", ""},
        {"postgresql://fwtest:S3cret'pw@127.0.0.1:" + port + "/fwtest?sslmode=disable", "", ""},
        {"postgresql://127.0.0.1:" + port + "/fwtest?password=S3cret'pw&user=fwtest", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto e = fwtest::sqlFailure(
            [&] { sql::DriverManager::getConnection(c.url, c.user, c.password); });
        EXPECT_EQ("28P01", e.getSQLState());
        EXPECT_NE(std::string::npos, e.getMessage().find("password authentication failed"))
            << e.getMessage();
        EXPECT_EQ(std::string::npos, e.getMessage().find("S3cret")) << e.getMessage();
    }
    auto good = sql::DriverManager::getConnection(
        "postgresql://" + pg().user() + ":" + pg().password() + "@127.0.0.1:" + port + "/fwtest");
    EXPECT_EQ(std::string::npos, good->getURL().find(pg().password()));
    EXPECT_EQ(std::string::npos, good->getMetaData().getURL().find(pg().password()));
    auto e = fwtest::sqlFailure([&] {
        sql::DriverManager::getConnection("postgresql://127.0.0.1:" + port + "/nodb", pg().user(),
                                          pg().password());
    });
    EXPECT_EQ("3D000", e.getSQLState());
}

// Masking goes by shape: a value that equals the connection's password is data and shows, a
// PASSWORD clause never does, in the message or in the statement the failure carries.
TEST_F(PgDriver, DataEqualToThePasswordStaysVisibleWhilePasswordClausesAreMasked) {
    const std::string secret = "Pw-equals-data-91";
    pg().execute("DROP ROLE IF EXISTS fw_masking; CREATE ROLE fw_masking LOGIN PASSWORD '" +
                 secret + "'");
    auto own = sql::DriverManager::getConnection(pg().url(), "fw_masking", secret);
    auto run = [&](const std::string& sql) { own->createStatement()->executeUpdate(sql); };
    run("CREATE TEMP TABLE words (w TEXT UNIQUE)");
    const std::string insert = "INSERT INTO words VALUES ('" + secret + "')";
    run(insert);
    auto duplicate = fwtest::sqlFailure([&] { run(insert); });
    EXPECT_EQ("23505", duplicate.getSQLState());
    EXPECT_NE(std::string::npos, duplicate.getMessage().find("Key (w)=(" + secret + ")"))
        << duplicate.getMessage();
    EXPECT_EQ(insert, duplicate.getSQL());

    auto alter =
        fwtest::sqlFailure([&] { run("ALTER ROLE fw_no_such_role PASSWORD '" + secret + "'"); });
    EXPECT_EQ("42704", alter.getSQLState()) << alter.getMessage();
    EXPECT_EQ("ALTER ROLE fw_no_such_role PASSWORD '****'", alter.getSQL());
    EXPECT_EQ(std::string::npos, alter.getMessage().find(secret)) << alter.getMessage();
    own.reset();
    pg().execute("DROP ROLE fw_masking");
}

// Cursors of the connection other than the one counting them.
constexpr const char* kOurCursors =
    "SELECT count(*) FROM pg_cursors WHERE statement NOT LIKE '%pg_cursors%'";

TEST_F(PgDriver, ScanHoldsOneBatchInTheClient) {
    fill(20000);
    auto ps = conn->prepareStatement("SELECT id, name FROM nums ORDER BY id");
    ps->setFetchSize(500);
    auto rs = ps->executeQuery();
    auto* pgRs = dynamic_cast<sql::detail::PgResultSet*>(rs.get());
    ASSERT_NE(nullptr, pgRs);
    ASSERT_TRUE(rs->next());
    // A short first batch brings the first row at once; later ones come 500 at a time.
    EXPECT_EQ(sql::detail::PgResultSet::kFirstBatch, pgRs->bufferedRows());
    // The rows wait on the server, in the connection's cursor.
    EXPECT_EQ(1, scalar(kOurCursors));
    int rows = 1;
    while (rs->next()) {
        ++rows;
        ASSERT_LE(pgRs->bufferedRows(), 500);
        ASSERT_EQ(rows, rs->getInt(1));
    }
    EXPECT_EQ(20000, rows);
    EXPECT_EQ(0, scalar(kOurCursors));
}

// A batch is bounded by the fetch size and, once the first batch showed the row width, by
// kBatchBytes; without a fetch size narrow rows come in batches bigger than the first one.
TEST_F(PgDriver, BatchesAreSizedByRowWidth) {
    using sql::detail::PgResultSet;
    const int rows = 3000;
    const int wide = 8000; // bytes of text per wide row
    pg().execute("INSERT INTO nums SELECT g, CASE WHEN g <= " + std::to_string(rows / 2) +
                 " THEN 'n' || g ELSE repeat('w', " + std::to_string(wide) +
                 ") END FROM generate_series(1, " + std::to_string(rows) + ") g");
    struct Case {
        const char* label;
        const char* where;
        int fetchSize;
        int firstBatch;
        int widthBytes; // of each row's text, 0 for narrow rows
    } cases[] = {
        {"narrow rows, driver's choice", "id <= 1500", 0, PgResultSet::kFirstBatch, 0},
        {"narrow rows, fetch size", "id <= 1500", 400, PgResultSet::kFirstBatch, 0},
        {"narrow rows, small fetch size", "id <= 1500", 40, 40, 0},
        {"wide rows, driver's choice", "id > 1500", 0, PgResultSet::kFirstBatch, wide},
        {"wide rows, fetch size", "id > 1500", 1000, PgResultSet::kFirstBatch, wide},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto ps = conn->prepareStatement(std::string("SELECT id, name FROM nums WHERE ") + c.where +
                                         " ORDER BY id");
        ps->setFetchSize(c.fetchSize);
        auto rs = ps->executeQuery();
        auto* pgRs = dynamic_cast<sql::detail::PgResultSet*>(rs.get());
        ASSERT_NE(nullptr, pgRs);
        ASSERT_TRUE(rs->next());
        EXPECT_EQ(c.firstBatch, pgRs->bufferedRows());
        int first = rs->getInt(1);
        int read = 1;
        int largestLater = 0;
        while (rs->next()) {
            ASSERT_EQ(first + read, rs->getInt(1));
            if (c.widthBytes > 0) {
                ASSERT_EQ(static_cast<size_t>(c.widthBytes), rs->getStringView(2).size());
            }
            if (++read > c.firstBatch)
                largestLater = std::max(largestLater, pgRs->bufferedRows());
        }
        EXPECT_EQ(rows / 2, read);
        if (c.fetchSize > 0) {
            EXPECT_LE(largestLater, c.fetchSize);
        }
        if (c.widthBytes > 0) {
            EXPECT_GE(largestLater, 1);
            EXPECT_LE(static_cast<size_t>(largestLater) * c.widthBytes, PgResultSet::kBatchBytes);
        } else if (c.fetchSize == 0) {
            EXPECT_GT(largestLater, c.firstBatch);
            EXPECT_LE(largestLater, PgResultSet::kMaxBatch);
        }
    }
}

TEST_F(PgDriver, ClosingTheConnectionMidScanEndsTheResultCleanly) {
    fill(5000);
    auto ps = conn->prepareStatement("SELECT id FROM nums ORDER BY id");
    ps->setFetchSize(100);
    auto rs = ps->executeQuery();
    for (int i = 0; i < 150; ++i)
        ASSERT_TRUE(rs->next()); // batches are in flight now
    conn->close();
    auto e = fwtest::sqlFailure([&] { rs->next(); });
    EXPECT_EQ("This connection has been closed.", e.getMessage());
    conn = sql::DriverManager::getConnection(pg().url(), pg().user(), pg().password());
}

TEST_F(PgDriver, ResultOfARolledBackTransactionFailsWithoutHarmingTheNext) {
    fill(100);
    conn->setAutoCommit(false);
    auto ps = conn->prepareStatement("SELECT id FROM nums ORDER BY id");
    ps->setFetchSize(10);
    auto rs = ps->executeQuery();
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(rs->next());
    conn->rollback();
    auto e = fwtest::sqlFailure([&] { rs->next(); });
    EXPECT_EQ("34000", e.getSQLState());
    rs.reset(); // closing the gone cursor must not abort the next transaction
    update("INSERT INTO nums VALUES (1000, 'x')");
    conn->commit();
    EXPECT_EQ(101, scalar("SELECT count(*) FROM nums"));
}

TEST_F(PgDriver, CommitAfterAFailedStatementReportsTheRollback) {
    conn->setAutoCommit(false);
    update("INSERT INTO nums VALUES (1, 'a')");
    EXPECT_THROW(update("INSERT INTO nums VALUES (1, 'again')"), sql::SQLException);
    auto e = fwtest::sqlFailure([&] { conn->commit(); });
    EXPECT_EQ("40000", e.getSQLState());
    EXPECT_EQ(0, scalar("SELECT count(*) FROM nums"));
}

TEST_F(PgDriver, TransactionsAreTheConnectionsBusiness) {
    for (const char* sql : {"COMMIT", "BEGIN", "rollback", "END", "START TRANSACTION"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ("25000", fwtest::sqlFailure([&] { update(sql); }).getSQLState());
    }
    conn->setAutoCommit(false);
    update("SAVEPOINT s");
    update("INSERT INTO nums VALUES (1, 'a')");
    update("ROLLBACK TO SAVEPOINT s");
    conn->commit();
    EXPECT_EQ(0, scalar("SELECT count(*) FROM nums"));
}

TEST_F(PgDriver, LockingQueriesReadInsideTheirTransaction) {
    fill(30);
    sql::Transaction tx(*conn);
    auto rs = conn->createStatement()->executeQuery("SELECT id FROM nums ORDER BY id FOR UPDATE");
    int n = 0;
    while (rs->next())
        ++n;
    EXPECT_EQ(30, n);
    update("UPDATE nums SET name = 'locked' WHERE id = 1");
    tx.commit();
}

TEST_F(PgDriver, AFailingQueryLeavesOtherOpenResultsReadable) {
    fill(50);
    auto ps = conn->prepareStatement("SELECT id FROM nums ORDER BY id");
    ps->setFetchSize(10);
    auto first = ps->executeQuery();
    ASSERT_TRUE(first->next());
    auto e = fwtest::sqlFailure(
        [&] { conn->createStatement()->executeQuery("SELECT 1 / (id - id) FROM nums"); });
    EXPECT_EQ("22012", e.getSQLState());
    EXPECT_EQ("division by zero", e.getMessage());
    auto second = conn->createStatement()->executeQuery("SELECT count(*) FROM nums");
    ASSERT_TRUE(second->next());
    EXPECT_EQ(50, second->getInt(1));
    int n = 1;
    while (first->next())
        ++n;
    EXPECT_EQ(50, n);
}

TEST_F(PgDriver, NonQueriesRunDirectly) {
    auto rs = conn->createStatement()->executeQuery(
        "INSERT INTO nums VALUES (7, 'seven') RETURNING id, name");
    ASSERT_TRUE(rs->next());
    EXPECT_EQ(7, rs->getInt(1));
    auto show = conn->createStatement()->executeQuery("SHOW DateStyle");
    ASSERT_TRUE(show->next());
    EXPECT_EQ("ISO, MDY", show->getString(1));
    auto e = fwtest::sqlFailure([&] { conn->createStatement()->executeQuery("DELETE FROM nums"); });
    EXPECT_EQ("No results were returned by the query.", e.getMessage());
    auto text = conn->prepareStatement("INSERT INTO nums VALUES (8, ?)");
    text->setString(1, std::string("a\0b", 3));
    EXPECT_EQ("22021", fwtest::sqlFailure([&] { text->executeUpdate(); }).getSQLState());
}

TEST_F(PgDriver, DatesBeforeTheCommonEraAndTimeZones) {
    auto ps = conn->prepareStatement(
        "SELECT ?::date, ?::timestamp, '2001-02-03 04:05:06+00'::timestamptz");
    ps->setDate(1, sql::Date(-43, 3, 15));                        // 44 BC
    ps->setTimestamp(2, sql::Timestamp(0, 1, 1, 12, 0, 0, 5000)); // 1 BC
    auto rs = ps->executeQuery();
    ASSERT_TRUE(rs->next());
    EXPECT_EQ("0044-03-15 BC", rs->getString(1));
    EXPECT_EQ(-43, rs->getDate(1).getYear());
    EXPECT_EQ(0, rs->getTimestamp(2).getDate().getYear());
    EXPECT_EQ(5000, rs->getTimestamp(2).getNanos());
    EXPECT_EQ(sql::Types::TIMESTAMP, rs->getMetaData().getColumnType(3));
    EXPECT_NO_THROW(rs->getTimestamp(3));
}

} // namespace
