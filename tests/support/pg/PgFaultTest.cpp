// SPDX-License-Identifier: MIT
// The fault support on a real cluster: a relay that is transparent until told to cut, cuts at
// each point of a statement's round trip, and a server killed and started again.
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/PreparedStatement.h"
#include "sql/ResultSet.h"
#include "sql/SQLException.h"
#include "support/PgRelay.h"
#include "support/PgServer.h"
#include "support/PgTestEnvironment.h"
#include "support/SqlFailure.h"

#include <gtest/gtest.h>
#include <thread>

using namespace formwork;
using fwtest::PgRelay;
using fwtest::PgServer;

namespace {

std::unique_ptr<sql::Connection> connect(const PgServer& pg, const std::string& url) {
    return sql::DriverManager::getConnection(url, pg.user(), pg.password());
}

std::int64_t scalar(sql::Connection& c, const std::string& query) {
    auto rs = c.createStatement()->executeQuery(query);
    EXPECT_TRUE(rs->next()) << query;
    return rs->getLong(1);
}

// How the driver reports a link that ended under a statement, whatever the point of the cut:
// libpq's own message for an end of file (or a reset) from the server.
void expectLostLink(const sql::SQLException& e) {
    EXPECT_EQ("08006", e.getSQLState()) << e.getMessage();
    EXPECT_EQ(0u, e.getMessage().find("server closed the connection unexpectedly"))
        << e.getMessage();
}

// ... and every later statement on that connection.
void expectNoConnection(const sql::SQLException& e) {
    EXPECT_EQ("08006", e.getSQLState()) << e.getMessage();
    EXPECT_EQ("no connection to the server", e.getMessage());
}

// Waits until the relay has no link left open (the driver closes its socket on destruction).
bool drained(const PgRelay& relay) {
    for (int i = 0; i < 500 && relay.openLinks() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return relay.openLinks() == 0;
}

class PgFault : public ::testing::Test {
protected:
    void SetUp() override {
        direct = connect(pg(), pg().url());
        direct->createStatement()->executeUpdate("DROP TABLE IF EXISTS saved");
        direct->createStatement()->executeUpdate("CREATE TABLE saved (id INTEGER PRIMARY KEY)");
    }
    static PgServer& pg() { return PgServer::shared(); }
    std::int64_t saved(int id) {
        return scalar(*direct, "SELECT count(*) FROM saved WHERE id = " + std::to_string(id));
    }

    std::unique_ptr<sql::Connection> direct;
};

TEST_F(PgFault, RelayIsTransparentOverManyConnectionsInSequence) {
    PgRelay relay(pg());
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        auto c = connect(pg(), relay.url());
        c->setAutoCommit(false);
        auto insert = c->prepareStatement("INSERT INTO saved VALUES (?)");
        insert->setInt(1, i);
        EXPECT_EQ(1, insert->executeUpdate());
        c->commit();
        c->createStatement()->executeUpdate("INSERT INTO saved VALUES (1000)");
        c->rollback();
        EXPECT_EQ(i, scalar(*c, "SELECT count(*) FROM saved"));
        // A result larger than the socket buffers, read through the driver's cursor batches.
        auto rs = c->createStatement()->executeQuery(
            "SELECT g, repeat('x', 200) FROM generate_series(1, 20000) g");
        std::int64_t sum = 0;
        while (rs->next())
            sum += rs->getLong(1);
        EXPECT_EQ(20000LL * 20001 / 2, sum);
    }
    EXPECT_EQ(6, saved(1) + saved(2) + saved(3) + saved(4) + saved(5) + saved(6));
    EXPECT_EQ(0, saved(1000));
    EXPECT_EQ(6, relay.accepted());
    EXPECT_EQ(0, relay.cuts());
    EXPECT_TRUE(drained(relay));
}

// A transaction inserting a row whose COMMIT meets a cut: the client's commit fails as a lost
// connection either way; whether the row was saved depends on whether the server got COMMIT.
TEST_F(PgFault, CommitCutAtEachPointOfItsRoundTrip) {
    struct Case {
        const char* name;
        PgRelay::Cut at;
        bool saved;
    } cases[] = {
        {"before the server gets COMMIT", PgRelay::Cut::BeforeForward, false},
        {"right after the server gets COMMIT", PgRelay::Cut::AfterForward, true},
        {"the server's answer withheld", PgRelay::Cut::BeforeReply, true},
        {"after CommandComplete, before ReadyForQuery", PgRelay::Cut::AfterReply, true},
    };
    PgRelay relay(pg());
    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        auto conn = connect(pg(), relay.url());
        conn->setAutoCommit(false);
        conn->createStatement()->executeUpdate("INSERT INTO saved VALUES (" + std::to_string(id) +
                                               ")");
        relay.dropOnClientQuery("commit", c.at);
        expectLostLink(fwtest::sqlFailure([&] { conn->commit(); }));
        EXPECT_FALSE(relay.dropArmed());
        if (c.at == PgRelay::Cut::BeforeReply) {
            // The server finished before the client heard anything: no settle() needed.
            EXPECT_EQ(1, saved(id));
        }
        EXPECT_TRUE(relay.settle());
        EXPECT_EQ(c.saved ? 1 : 0, saved(id));
        // The connection stays broken; the relay serves the next one.
        expectNoConnection(fwtest::sqlFailure([&] { scalar(*conn, "SELECT 1"); }));
        EXPECT_EQ(1, scalar(*connect(pg(), relay.url()), "SELECT 1"));
    }
    EXPECT_EQ(4, relay.drops());
    EXPECT_EQ(4, relay.cuts());
    EXPECT_TRUE(drained(relay));
}

// The extended protocol: a prepared INSERT in auto-commit is one Parse..Sync batch, cut before
// it reaches the server or right after.
TEST_F(PgFault, PreparedStatementCutBeforeOrAfterTheServerGetsIt) {
    PgRelay relay(pg());
    for (auto [at, expected] :
         {std::pair{PgRelay::Cut::BeforeForward, 0}, std::pair{PgRelay::Cut::AfterForward, 1},
          std::pair{PgRelay::Cut::AfterReply, 1}}) {
        int id = 10 + static_cast<int>(at);
        SCOPED_TRACE(id);
        auto conn = connect(pg(), relay.url());
        auto insert = conn->prepareStatement("  insert INTO saved VALUES (?)");
        insert->setInt(1, id);
        relay.dropOnClientQuery("INSERT", at);
        expectLostLink(fwtest::sqlFailure([&] { insert->executeUpdate(); }));
        EXPECT_TRUE(relay.settle());
        EXPECT_EQ(expected, saved(id));
    }
}

// A rule fires once, on the first matching statement only, and can be withdrawn.
TEST_F(PgFault, DropRuleIsOneShotAndMatchesOnlyItsPrefix) {
    PgRelay relay(pg());
    auto conn = connect(pg(), relay.url());
    relay.dropBeforeClientQuery("DELETE");
    EXPECT_TRUE(relay.dropArmed());
    conn->createStatement()->executeUpdate("INSERT INTO saved VALUES (1)");
    EXPECT_EQ(1, scalar(*conn, "SELECT count(*) FROM saved /* DELETE */"));
    relay.clearDrop();
    EXPECT_FALSE(relay.dropArmed());
    conn->createStatement()->executeUpdate("DELETE FROM saved");
    EXPECT_EQ(0, relay.drops());

    relay.dropBeforeClientQuery("INSERT");
    expectLostLink(fwtest::sqlFailure(
        [&] { conn->createStatement()->executeUpdate("INSERT INTO saved VALUES (2)"); }));
    auto next = connect(pg(), relay.url());
    next->createStatement()->executeUpdate("INSERT INTO saved VALUES (3)");
    EXPECT_EQ(1, relay.drops());
    EXPECT_EQ(0, saved(2));
    EXPECT_EQ(1, saved(3));
}

TEST_F(PgFault, CutNowBreaksOpenLinksOnly) {
    PgRelay relay(pg());
    auto first = connect(pg(), relay.url());
    auto second = connect(pg(), relay.url());
    first->setAutoCommit(false);
    first->createStatement()->executeUpdate("INSERT INTO saved VALUES (7)");
    relay.cutNow();
    EXPECT_EQ(2, relay.cuts());
    for (auto* c : {first.get(), second.get()}) {
        expectLostLink(fwtest::sqlFailure([&] { scalar(*c, "SELECT 1"); }));
    }
    EXPECT_TRUE(relay.settle());
    // The server rolled back the transaction of the link it lost.
    EXPECT_EQ(0, saved(7));
    auto later = connect(pg(), relay.url());
    EXPECT_EQ(1, scalar(*later, "SELECT 1"));
    EXPECT_EQ(3, relay.accepted());
    EXPECT_EQ(2, relay.cuts());
}

// A server of its own: killed between an edit and its save, then brought back on its port.
TEST(PgServerRestart, StopImmediateFailsOpenConnectionsAndRestartKeepsCommittedData) {
    auto pg = PgServer::start();
    PgRelay relay(*pg);
    int port = pg->port();
    auto setup = connect(*pg, pg->url());
    setup->createStatement()->executeUpdate("CREATE TABLE saved (id INTEGER PRIMARY KEY)");
    setup->createStatement()->executeUpdate("INSERT INTO saved VALUES (1)");
    auto editing = connect(*pg, pg->url());
    editing->setAutoCommit(false);
    editing->createStatement()->executeUpdate("INSERT INTO saved VALUES (2)");
    auto relayed = connect(*pg, relay.url());

    pg->stopImmediate();
    EXPECT_FALSE(pg->running());
    // The backends' notice of the shutdown is a warning the driver does not show: the client
    // just finds the link gone, direct or through the relay.
    expectLostLink(fwtest::sqlFailure([&] { editing->commit(); }));
    expectLostLink(fwtest::sqlFailure([&] { scalar(*setup, "SELECT 1"); }));
    expectLostLink(fwtest::sqlFailure([&] { scalar(*relayed, "SELECT 1"); }));
    auto refused = fwtest::sqlFailure([&] { connect(*pg, pg->url()); });
    EXPECT_EQ("08001", refused.getSQLState());
    EXPECT_NE(std::string::npos, refused.getMessage().find("Connection refused"))
        << refused.getMessage();
    // The relay accepts and finds no server behind it: the client reads end-of-file.
    auto unrelayed = fwtest::sqlFailure([&] { connect(*pg, relay.url()); });
    EXPECT_EQ("08001", unrelayed.getSQLState());
    EXPECT_NE(std::string::npos,
              unrelayed.getMessage().find("server closed the connection unexpectedly"))
        << unrelayed.getMessage();

    pg->restart();
    EXPECT_TRUE(pg->running());
    EXPECT_EQ(port, pg->port());
    for (const std::string& url : {pg->url(), relay.url()}) {
        SCOPED_TRACE(url);
        auto after = connect(*pg, url);
        EXPECT_EQ(1, scalar(*after, "SELECT count(*) FROM saved WHERE id = 1"));
        EXPECT_EQ(0, scalar(*after, "SELECT count(*) FROM saved WHERE id = 2"));
    }
    // Restarting a running server stops it first; stop() ends the cluster for good.
    pg->restart();
    EXPECT_EQ(1, scalar(*connect(*pg, pg->url()), "SELECT count(*) FROM saved"));
    pg->stop();
    EXPECT_THROW(pg->restart(), std::runtime_error);
}

} // namespace
