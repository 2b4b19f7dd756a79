// SPDX-License-Identifier: MIT
// PostgreSQL session settings for waits: keepalives on the client's socket, timeouts that
// outlive the transaction they were set in, and the statement limit given at connect.
#include "rt/Exception.h"
#include "sql/ConnectOptions.h"
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/ResultSet.h"
#include "sql/SQLException.h"
#include "sql/Statement.h"
#include "support/PgServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <sys/socket.h>
#include <thread>

using namespace formwork;

namespace {

using fwtest::PgServer;

std::string show(sql::Connection& c, const std::string& setting) {
    auto rs = c.createStatement()->executeQuery("SHOW " + setting);
    return rs->next() ? rs->getString(1) : "<none>";
}

// The keepalive options of every TCP socket of this process connected to the server's port.
struct Keepalive {
    int on, idle, interval, count;
};
std::vector<Keepalive> keepalivesToPort(int port) {
    std::vector<Keepalive> out;
    for (int fd = 0; fd < 1024; ++fd) {
        sockaddr_in peer{};
        socklen_t len = sizeof peer;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &len) != 0 ||
            peer.sin_family != AF_INET || ntohs(peer.sin_port) != port)
            continue;
        Keepalive k{};
        socklen_t n = sizeof(int);
        getsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &k.on, &n);
        getsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &k.idle, &n);
        getsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &k.interval, &n);
        getsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &k.count, &n);
        out.push_back(k);
    }
    return out;
}

class PgWait : public ::testing::Test {
protected:
    static PgServer& pg() { return PgServer::shared(); }
    std::unique_ptr<sql::Connection> connect(const sql::ConnectOptions& options,
                                             const std::string& query = {}) {
        return sql::DriverManager::getConnection(pg().url() + query, pg().user(), pg().password(),
                                                 options);
    }
};

TEST_F(PgWait, KeepalivesReachTheSocketAndTheUrlsOwnWin) {
    sql::ConnectOptions options;
    options.keepalivesIdle = 42;
    options.keepalivesInterval = 7;
    options.keepalivesCount = 3;
    {
        auto c = connect(options);
        auto sockets = keepalivesToPort(pg().port());
        ASSERT_EQ(sockets.size(), 1u);
        EXPECT_NE(sockets[0].on, 0);
        EXPECT_EQ(sockets[0].idle, 42);
        EXPECT_EQ(sockets[0].interval, 7);
        EXPECT_EQ(sockets[0].count, 3);
    }
    {
        auto c = connect(options, "?keepalives_idle=33");
        auto sockets = keepalivesToPort(pg().port());
        ASSERT_EQ(sockets.size(), 1u);
        EXPECT_EQ(sockets[0].idle, 33);
        EXPECT_EQ(sockets[0].interval, 7);
    }
}

TEST_F(PgWait, TimeoutsAreSentAtConnectAndOutliveARolledBackTransaction) {
    sql::ConnectOptions options;
    options.lockTimeout = 1500;
    auto c = connect(options);
    EXPECT_EQ(show(*c, "lock_timeout"), "1500ms");
    EXPECT_EQ(show(*c, "statement_timeout"), "0") << "no limit is sent unless one is set";
    c->setAutoCommit(false);
    show(*c, "lock_timeout"); // a transaction is open
    c->setLockTimeout(2500);
    c->setStatementTimeout(4000);
    c->rollback();
    c->setAutoCommit(true);
    EXPECT_EQ(show(*c, "lock_timeout"), "2500ms");
    EXPECT_EQ(show(*c, "statement_timeout"), "4s");
    EXPECT_EQ(c->getLockTimeout(), 2500);
    EXPECT_THROW(c->setLockTimeout(-1), rt::IllegalArgumentException);
}

TEST_F(PgWait, TheStatementLimitGivenAtConnectStopsASlowQuery) {
    sql::ConnectOptions options;
    options.statementTimeout = 300;
    auto c = connect(options);
    auto start = std::chrono::steady_clock::now();
    try {
        c->createStatement()->executeQuery("SELECT pg_sleep(3)");
        FAIL() << "the query should be stopped";
    } catch (const sql::SQLException& e) {
        EXPECT_EQ(e.getSQLState(), "57014") << e.getMessage();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1300));
    c->cancel(); // nothing runs: the next statement is not reached
    EXPECT_EQ(show(*c, "statement_timeout"), "300ms");
}

TEST_F(PgWait, CancelFromAnotherThreadEndsALockWaitWithoutLimit) {
    sql::ConnectOptions options;
    options.lockTimeout = 0;
    auto c = connect(options);
    auto holder = connect({});
    c->createStatement()->executeUpdate("DROP TABLE IF EXISTS held");
    c->createStatement()->executeUpdate("CREATE TABLE held (id INTEGER)");
    holder->setAutoCommit(false);
    holder->createStatement()->executeUpdate("LOCK TABLE held IN ACCESS EXCLUSIVE MODE");
    std::optional<sql::SQLException> error;
    std::chrono::steady_clock::time_point end;
    std::thread worker([&] {
        try {
            c->createStatement()->executeUpdate("INSERT INTO held VALUES (1)");
        } catch (const sql::SQLException& e) {
            error = e;
        }
        end = std::chrono::steady_clock::now();
    });
    // Waits until the server shows the insert waiting for the lock.
    auto watcher = connect({});
    for (int i = 0; i < 2000; ++i) {
        auto rs = watcher->createStatement()->executeQuery(
            "SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock'");
        if (rs->next() && rs->getInt(1) > 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    auto cancelled = std::chrono::steady_clock::now();
    c->cancel();
    worker.join();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->getSQLState(), "57014") << error->getMessage();
    EXPECT_EQ(error->getMessage(), "canceling statement due to user request");
    EXPECT_LT(end - cancelled, std::chrono::milliseconds(500));
    holder->rollback();
    EXPECT_EQ(c->createStatement()->executeUpdate("INSERT INTO held VALUES (1)"), 1);
    c->createStatement()->executeUpdate("DROP TABLE held");
}

} // namespace
