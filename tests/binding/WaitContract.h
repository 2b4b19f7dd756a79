// SPDX-License-Identifier: MIT
// WaitContract: bounded waits and cancel of a multi-view's saves and fetches on every database:
// a lock another session holds fails the save or fetch in the lock timeout, the statement limit
// stops a slow statement, cancel() from another thread stops a running save or fetch, and none
// of them loses an edit, writes half a save or spoils a later operation.
#pragma once

#include "binding/ConnectionInfo.h"
#include "binding/MultiView.h"
#include "binding/RelationView.h"
#include "binding/Request.h"
#include "rt/Exception.h"
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/PreparedStatement.h"
#include "sql/ResultSet.h"
#include "sql/SQLException.h"
#include "sql/Statement.h"
#include "sql/Transaction.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace waittest {
using namespace formwork;
using Clock = std::chrono::steady_clock;

struct WaitBackend {
    std::string name;
    // url, user, password of a fresh database; the cleanup runs after the case.
    std::function<std::vector<std::string>()> open;
    std::function<void()> drop;
    // Statements making fw_nap(ms) (sleeps, answers 1), an update trigger on items that runs
    // about five seconds (items_slow) and one that records each written id in writes.
    std::vector<std::string> setup;
    std::string slowTrigger;
    std::string dropSlowTrigger;
    // Holds row `id` of items on the blocker in an open transaction.
    std::function<void(sql::Connection& blocker, int id)> lockRow;
    // Holds items so that nothing can read it.
    std::function<void(sql::Connection& blocker)> lockTable;
    // Whether a statement of another session sleeps in fw_nap now.
    std::function<bool(sql::Connection& other)> napping;
    std::vector<std::string> audit; // run once items exists
    std::string lockState;          // what a lock timeout reports
    // The items, after fw_nap's for as many milliseconds as slowness.n says (several seconds
    // at 1000).
    std::string slowItems;
};

class WaitContract : public ::testing::TestWithParam<const WaitBackend*> {
protected:
    void SetUp() override {
        auto where = GetParam()->open();
        url = where[0], user = where[1], password = where[2];
        other = sql::DriverManager::getConnection(url, user, password);
        blocker = sql::DriverManager::getConnection(url, user, password);
        for (const auto& s : GetParam()->setup)
            exec(s);
        exec("CREATE TABLE items (id INTEGER PRIMARY KEY, name VARCHAR(40) NOT NULL)");
        exec("CREATE TABLE writes (id INTEGER)");
        exec("CREATE TABLE nap (id INTEGER PRIMARY KEY)");
        exec("INSERT INTO nap (id) WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g "
             "WHERE n < 1000) SELECT n FROM g");
        exec("INSERT INTO items (id, name) VALUES (1, 'item 1'), (2, 'item 2'), (3, 'item 3')");
        exec("CREATE TABLE slowness (n INTEGER)");
        exec("INSERT INTO slowness (n) VALUES (0)");
        for (const auto& s : GetParam()->audit)
            exec(s);
    }
    void TearDown() override {
        views.clear();
        mv.reset();
        blocker.reset();
        other.reset();
        if (GetParam()->drop)
            GetParam()->drop();
    }

    void exec(const std::string& text) { other->createStatement()->executeUpdate(text); }
    std::string scalar(const std::string& text) {
        auto rs = other->createStatement()->executeQuery(text);
        return rs->next() ? rs->getString(1) : "<no row>";
    }
    void release() {
        if (blocker->getAutoCommit()) {
            blocker->createStatement()->executeUpdate("ROLLBACK"); // a BEGIN of its own
            return;
        }
        blocker->rollback();
        blocker->setAutoCommit(true);
    }

    binding::MultiView& multiView(int lockTimeout = 1000, int statementTimeout = 0) {
        if (!mv) {
            binding::ConnectionInfo info(url, user, password);
            info.setLockTimeout(lockTimeout);
            info.setStatementTimeout(statementTimeout);
            mv = binding::MultiView::connect(info);
        }
        return *mv;
    }
    binding::RelationView& view(const std::string& select, int fetchSize = 100) {
        multiView();
        views.push_back(std::make_unique<binding::RelationView>(
            binding::Request(mv, select).setFetchSize(fetchSize)));
        return *views.back();
    }
    binding::RelationView& items() {
        binding::RelationView& rv = view("SELECT id, name FROM items ORDER BY id");
        rv.fetchAll(); // SQLite lets no other session write while a result is being read
        return rv;
    }
    // Edits every item's name to "<name> edited".
    void editAll(binding::RelationView& rv) {
        for (int r = 1; r <= 3; ++r) {
            ASSERT_TRUE(rv.goTo(r));
            rv.setValueFromString(2, "item " + std::to_string(r) + " edited");
        }
    }
    void expectEditsPending(binding::RelationView& rv) {
        for (int r = 1; r <= 3; ++r) {
            EXPECT_EQ(rv.getRecordState(r), binding::RelationView::MODIFIED) << r;
            EXPECT_EQ(rv.getStringValueAt(r, 2), "item " + std::to_string(r) + " edited");
        }
    }
    void expectTableUnchanged() {
        EXPECT_EQ(scalar("SELECT count(*) FROM writes"), "0");
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(scalar("SELECT name FROM items WHERE id = " + std::to_string(r)),
                      "item " + std::to_string(r));
    }
    void expectEachWrittenOnce() {
        EXPECT_EQ(scalar("SELECT count(*) FROM writes"), "3");
        EXPECT_EQ(scalar("SELECT count(DISTINCT id) FROM writes"), "3");
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(scalar("SELECT name FROM items WHERE id = " + std::to_string(r)),
                      "item " + std::to_string(r) + " edited");
    }

    // Runs `work` and returns its SQLException (none: a failure) and how long it took.
    template <class F> std::optional<sql::SQLException> failure(F&& work) {
        try {
            work();
        } catch (const sql::SQLException& e) {
            return e;
        }
        ADD_FAILURE() << "no SQLException";
        return std::nullopt;
    }
    static double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }
    // Waits (up to 20 s) until `ready` holds.
    template <class F> bool waitFor(F&& ready) {
        auto until = Clock::now() + std::chrono::seconds(20);
        while (!ready()) {
            if (Clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    // Runs `work` on a worker while this thread cancels once a statement naps; the work's
    // failure and the seconds from the cancel to the end of the work.
    struct Cancelled {
        std::optional<sql::SQLException> error;
        double afterCancel = 0;
    };
    template <class F> Cancelled cancelWhileNapping(F&& work) {
        Cancelled out;
        std::atomic<bool> done{false};
        Clock::time_point end;
        std::thread worker([&] {
            try {
                work();
            } catch (const sql::SQLException& e) {
                out.error = e;
            }
            end = Clock::now();
            done = true;
        });
        bool napping = waitFor([&] { return GetParam()->napping(*other) || done; });
        auto cancelled = Clock::now();
        mv->cancel();
        worker.join();
        EXPECT_TRUE(napping);
        out.afterCancel = seconds(end - cancelled);
        return out;
    }

    std::string url, user, password;
    std::unique_ptr<sql::Connection> other;   // checks the database, as another user would
    std::unique_ptr<sql::Connection> blocker; // holds locks
    std::shared_ptr<binding::MultiView> mv;
    std::vector<std::unique_ptr<binding::RelationView>> views;
};

using binding::RelationView;

TEST_P(WaitContract, ASaveBlockedByARowLockFailsInTheLockTimeoutAndKeepsEveryEdit) {
    multiView(1000);
    RelationView& rv = items();
    editAll(rv);
    GetParam()->lockRow(*blocker, 2);
    auto start = Clock::now();
    auto e = failure([&] { rv.saveMultiView(); });
    double took = seconds(Clock::now() - start);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->getSQLState(), GetParam()->lockState) << e->getMessage();
    EXPECT_GE(took, 0.9) << "the save waits for the lock first";
    EXPECT_LT(took, 2.0) << "lock timeout 1 s";
    std::cout << "[ measured ] " << GetParam()->name << " save failed after " << took
              << " s: " << e->getMessage() << "\n";
    expectEditsPending(rv);
    release();
    expectTableUnchanged();

    rv.saveMultiView();
    expectEachWrittenOnce();
    EXPECT_EQ(rv.getRecordState(2), RelationView::EXISTING);
}

TEST_P(WaitContract, AFetchBlockedByALockFailsInTheLockTimeoutAndKeepsTheRows) {
    multiView(1000);
    RelationView& rv = items();
    GetParam()->lockTable(*blocker);
    auto start = Clock::now();
    auto e = failure([&] { mv->restartMultiView(); });
    double took = seconds(Clock::now() - start);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->getSQLState(), GetParam()->lockState) << e->getMessage();
    EXPECT_GE(took, 0.9);
    EXPECT_LT(took, 2.0);
    EXPECT_EQ(rv.getRecordCount(), 3) << "the rows read before stay";
    EXPECT_EQ(rv.getStringValueAt(3, 2), "item 3");
    release();
    mv->restartMultiView();
    EXPECT_EQ(rv.fetchAll(), 3);
}

TEST_P(WaitContract, TheStatementLimitStopsASlowSaveAndKeepsEveryEdit) {
    multiView(1000, 500);
    exec(GetParam()->slowTrigger);
    RelationView& rv = items();
    editAll(rv);
    auto start = Clock::now();
    auto e = failure([&] { rv.saveMultiView(); });
    double took = seconds(Clock::now() - start);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->getSQLState(), "57014") << e->getMessage();
    EXPECT_LT(took, 1.5) << "statement limit 0.5 s";
    std::cout << "[ measured ] " << GetParam()->name << " statement limit hit after " << took
              << " s: " << e->getMessage() << "\n";
    expectEditsPending(rv);
    expectTableUnchanged();
    exec(GetParam()->dropSlowTrigger);
    rv.saveMultiView();
    expectEachWrittenOnce();
}

TEST_P(WaitContract, CancelStopsARunningSaveKeepsEveryEditAndSparesOtherResults) {
    multiView();
    exec(GetParam()->slowTrigger);
    RelationView& rv = items();
    // A result still being read when the save is cancelled must read on afterwards.
    RelationView& lazy = view("SELECT id FROM nap ORDER BY id", 10);
    ASSERT_EQ(lazy.getStringValueAt(1, 1), "1");
    editAll(rv);
    auto run = cancelWhileNapping([&] { rv.saveMultiView(); });
    ASSERT_TRUE(run.error);
    EXPECT_EQ(run.error->getSQLState(), "57014") << run.error->getMessage();
    EXPECT_LT(run.afterCancel, 1.0);
    std::cout << "[ measured ] " << GetParam()->name << " save ended " << run.afterCancel
              << " s after cancel: " << run.error->getMessage() << "\n";
    expectEditsPending(rv);
    expectTableUnchanged();
    EXPECT_EQ(lazy.fetchAll(), 1000);

    exec(GetParam()->dropSlowTrigger);
    rv.saveMultiView();
    expectEachWrittenOnce();
}

TEST_P(WaitContract, CancelStopsARunningFetchAndTheViewStillWorks) {
    multiView();
    RelationView& rv = items();
    RelationView& slow = view("SELECT id, fw_nap(20) AS nap FROM nap ORDER BY id", 10);
    ASSERT_GE(slow.getRecordCount(), 1);
    auto run = cancelWhileNapping([&] { slow.fetchAll(); });
    ASSERT_TRUE(run.error);
    EXPECT_EQ(run.error->getSQLState(), "57014") << run.error->getMessage();
    EXPECT_LT(run.afterCancel, 1.0);
    std::cout << "[ measured ] " << GetParam()->name << " fetch ended " << run.afterCancel
              << " s after cancel: " << run.error->getMessage() << "\n";
    int read = slow.getRecordCount();
    EXPECT_GE(read, 1);
    EXPECT_LT(read, 1000);
    ASSERT_TRUE(slow.first());
    EXPECT_EQ(slow.getStringValue(1), "1");

    // The multi-view goes on: a save, and the slow view read afresh.
    editAll(rv);
    rv.saveMultiView();
    expectEachWrittenOnce();
    mv->restartMultiView();
    ASSERT_TRUE(slow.goTo(5));
    EXPECT_EQ(slow.getStringValue(1), "5");
}

TEST_P(WaitContract, CancelStopsARestartInASlowQueryAndKeepsTheRowsRead) {
    multiView();
    RelationView& rv = view(GetParam()->slowItems);
    ASSERT_EQ(rv.fetchAll(), 3);
    ASSERT_TRUE(rv.goTo(2));
    exec("UPDATE slowness SET n = 1000");
    auto run = cancelWhileNapping([&] { mv->restartMultiView(); });
    ASSERT_TRUE(run.error);
    EXPECT_EQ(run.error->getSQLState(), "57014") << run.error->getMessage();
    EXPECT_LT(run.afterCancel, 1.0);
    std::cout << "[ measured ] " << GetParam()->name << " query ended " << run.afterCancel
              << " s after cancel: " << run.error->getMessage() << "\n";
    EXPECT_EQ(rv.getRecordCount(), 3);
    EXPECT_EQ(rv.getCurrentRecordNumber(), 2);
    EXPECT_EQ(rv.getStringValue(2), "item 2");
    exec("UPDATE slowness SET n = 0");
    mv->restartMultiView();
    EXPECT_EQ(rv.fetchAll(), 3);
}

TEST_P(WaitContract, TheSettingsReachTheConnectionOfTheMultiView) {
    binding::ConnectionInfo info(url, user, password);
    info.setLockTimeout(1234);
    info.setStatementTimeout(2345);
    EXPECT_THROW(info.setLockTimeout(-1), rt::IllegalArgumentException);
    EXPECT_THROW(info.setKeepalivesIdle(0), rt::IllegalArgumentException);
    binding::ConnectionInfo copy(info);
    auto m = binding::MultiView::connect(copy);
    EXPECT_EQ(m->getConnection().getLockTimeout(), 1234);
    EXPECT_EQ(m->getConnection().getStatementTimeout(), 2345);
    EXPECT_EQ(binding::ConnectionInfo().getLockTimeout(), 10000);
    EXPECT_EQ(binding::ConnectionInfo().getStatementTimeout(), 0);
}

TEST_P(WaitContract, ACancelWithNothingRunningReachesNoLaterOperation) {
    multiView();
    RelationView& rv = items();
    RelationView& lazy = view("SELECT id FROM nap ORDER BY id", 10);
    std::thread([&] { mv->cancel(); }).join();
    mv->cancel();
    editAll(rv);
    rv.saveMultiView();
    expectEachWrittenOnce();
    EXPECT_EQ(lazy.fetchAll(), 1000);
    mv->cancel();
    mv->restartMultiView();
    EXPECT_EQ(rv.fetchAll(), 3);
}

} // namespace waittest
