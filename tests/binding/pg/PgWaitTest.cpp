// SPDX-License-Identifier: MIT
// The wait and cancel contract on PostgreSQL, on the throwaway cluster of this test process.
#include "binding/Logon.h"
#include "binding/WaitContract.h"
#include "support/PgServer.h"
#include "support/PgTestEnvironment.h"

namespace waittest {
namespace {

const WaitBackend kPostgres{
    "PostgreSQL",
    [] {
        auto& pg = fwtest::PgServer::shared();
        pg.execute("DROP TABLE IF EXISTS items, writes, nap, slowness CASCADE");
        return std::vector<std::string>{pg.url(), pg.user(), pg.password()};
    },
    [] {
        fwtest::PgServer::shared().execute(
            "DROP TABLE IF EXISTS items, writes, nap, slowness CASCADE");
    },
    {"CREATE OR REPLACE FUNCTION fw_nap(ms integer) RETURNS integer LANGUAGE sql AS "
     "'SELECT 1 FROM pg_sleep(ms / 1000.0)'",
     "CREATE OR REPLACE FUNCTION fw_slow() RETURNS trigger LANGUAGE plpgsql AS "
     "'BEGIN PERFORM fw_nap(5000); RETURN NEW; END'",
     "CREATE OR REPLACE FUNCTION fw_audit() RETURNS trigger LANGUAGE plpgsql AS "
     "'BEGIN INSERT INTO writes VALUES (NEW.id); RETURN NEW; END'"},
    "CREATE TRIGGER items_slow BEFORE UPDATE ON items FOR EACH ROW EXECUTE FUNCTION fw_slow()",
    "DROP TRIGGER items_slow ON items",
    [](sql::Connection& blocker, int id) {
        blocker.setAutoCommit(false);
        auto rs = blocker.createStatement()->executeQuery(
            "SELECT id FROM items WHERE id = " + std::to_string(id) + " FOR UPDATE");
        ASSERT_TRUE(rs->next());
    },
    [](sql::Connection& blocker) {
        blocker.setAutoCommit(false);
        blocker.createStatement()->executeUpdate("LOCK TABLE items IN ACCESS EXCLUSIVE MODE");
    },
    [](sql::Connection& other) {
        auto rs = other.createStatement()->executeQuery(
            "SELECT count(*) FROM pg_stat_activity WHERE wait_event = 'PgSleep' AND pid <> "
            "pg_backend_pid()");
        return rs->next() && rs->getInt(1) > 0;
    },
    {"CREATE TRIGGER items_audit AFTER UPDATE ON items FOR EACH ROW EXECUTE FUNCTION "
     "fw_audit()"},
    "55P03",
    "SELECT id, name FROM items WHERE fw_nap((SELECT n FROM slowness)) = 1 ORDER BY id",
};

INSTANTIATE_TEST_SUITE_P(Postgres, WaitContract, ::testing::Values(&kPostgres),
                         [](const auto&) { return std::string("PostgreSQL"); });

std::string show(sql::Connection& c, const std::string& setting) {
    auto rs = c.createStatement()->executeQuery("SHOW " + setting);
    return rs->next() ? rs->getString(1) : "<none>";
}

// Corrects the password once.
class FixPassword : public binding::Logon {
public:
    bool logonFailed(binding::ConnectionInfo& info, int) override {
        if (m_asked++)
            return false;
        info.setPassword(fwtest::PgServer::shared().password());
        return true;
    }

private:
    int m_asked = 0;
};

TEST(PgWaitSettings, TheSessionALogonRetryOpensGetsTheTimeoutsToo) {
    auto& pg = fwtest::PgServer::shared();
    FixPassword logon;
    binding::ConnectionInfo info(pg.url(), pg.user(), "wrong");
    info.setLogon(&logon);
    info.setLockTimeout(1234);
    info.setStatementTimeout(2345);
    auto m = binding::MultiView::connect(info);
    EXPECT_EQ(show(m->getConnection(), "lock_timeout"), "1234ms");
    EXPECT_EQ(show(m->getConnection(), "statement_timeout"), "2345ms");
}

} // namespace
} // namespace waittest
