// SPDX-License-Identifier: MIT
// Saves that lose their server, on the throwaway PostgreSQL cluster, the faults made for real: a
// loopback relay cuts the link at the COMMIT (before it reaches the server, or once the server
// committed but before its answer), and the server is stopped at once between the edit and the
// save. Each row of the table checks what the user is told, which edits stay pending and that the
// database holds every row exactly once.
#include "binding/ConnectionInfo.h"
#include "binding/Messages.h"
#include "binding/MultiView.h"
#include "binding/RelationView.h"
#include "binding/Request.h"
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/ResultSet.h"
#include "sql/SQLException.h"
#include "sql/Statement.h"
#include "support/PgRelay.h"
#include "support/PgServer.h"
#include "support/PgTestEnvironment.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace formwork;

namespace {

// Hears what the view's listeners are told after a save.
struct Told : binding::RelationViewListener {
    std::vector<std::string> texts;
    bool relationFailure(binding::RelationView&, const std::exception& e) override {
        texts.emplace_back(e.what());
        return true;
    }
};

class PgLostServer : public ::testing::Test {
protected:
    void SetUp() override {
        pg = &fwtest::PgServer::shared();
        exec("DROP TABLE IF EXISTS notes");
        exec("CREATE TABLE notes (id SERIAL PRIMARY KEY, body TEXT NOT NULL)");
        exec("INSERT INTO notes (body) VALUES ('one'), ('two')");
    }
    void TearDown() override {
        view.reset();
        mv.reset();
        relay.reset();
    }
    std::unique_ptr<sql::Connection> direct() {
        return sql::DriverManager::getConnection(pg->url(), pg->user(), pg->password());
    }
    void exec(const std::string& sql) { direct()->createStatement()->executeUpdate(sql); }
    std::string scalar(const std::string& sql) {
        auto c = direct();
        auto rs = c->createStatement()->executeQuery(sql);
        return rs->next() ? rs->getString(1) : std::string("<none>");
    }
    // The form's connection goes through the relay; its password comes from the application's
    // source each time one is needed, as many times as `passwords` says (then a wrong one).
    void open() {
        relay = std::make_unique<fwtest::PgRelay>(*pg);
        binding::ConnectionInfo info(relay->url(), pg->user(), pg->password());
        info.setPasswordSource([this] { return goodPasswords-- > 0 ? pg->password() : "wrong"; });
        mv = binding::MultiView::connect(info);
        view = std::make_unique<binding::RelationView>(
            binding::Request(mv, "SELECT id, body FROM notes ORDER BY id"));
        view->addRelationViewListener(&told);
        view->fetchAll();
    }
    // One edit and one new record pending.
    void edit() {
        ASSERT_TRUE(view->first());
        view->setValueFromString(2, "one edited");
        view->getNewRecord();
        view->setValueFromString(2, "three");
    }
    void expectSavedOnce() {
        EXPECT_EQ(scalar("SELECT body FROM notes WHERE id = 1"), "one edited");
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM notes WHERE body = 'three'"), "1");
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM notes"), "3");
    }

    fwtest::PgServer* pg = nullptr;
    std::unique_ptr<fwtest::PgRelay> relay;
    std::shared_ptr<binding::MultiView> mv;
    std::unique_ptr<binding::RelationView> view;
    Told told;
    int goodPasswords = 100;
};

const std::string kCommitted = "The save reached the database before the connection was lost";
const std::string kAborted = "The save did not reach the database";
const std::string kUnknown = "The connection was lost while committing";

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The server committed but its answer was lost: the save asks on a new connection, learns it
// committed, and settles the records as saved. Saving again writes nothing.
TEST_F(PgLostServer, ACommitWhoseAnswerIsLostIsLearntAndSettled) {
    open();
    edit();
    relay->dropBeforeServerReply("COMMIT");
    ASSERT_NO_THROW(mv->saveMultiView());
    EXPECT_FALSE(view->isSetDirty());
    ASSERT_EQ(told.texts.size(), 1u);
    EXPECT_TRUE(startsWith(told.texts[0], kCommitted)) << told.texts[0];
    expectSavedOnce();
    mv->saveMultiView();
    expectSavedOnce();
    EXPECT_EQ(view->getStringValue(2), "three");
    EXPECT_NE(view->getStringValue(1), "") << "the new record keeps the key the server gave it";
}

// The COMMIT never reached the server: the save fails saying so, every edit stays pending, and
// the next save writes each row once.
TEST_F(PgLostServer, ACommitThatNeverArrivedKeepsTheEditsForTheNextSave) {
    open();
    edit();
    relay->dropBeforeClientQuery("COMMIT");
    try {
        mv->saveMultiView();
        ADD_FAILURE() << "the save did not fail";
    } catch (const sql::SQLException& e) {
        EXPECT_EQ(e.getSQLState(), "08007");
        EXPECT_TRUE(startsWith(e.getMessage(), kAborted)) << e.getMessage();
    }
    EXPECT_TRUE(view->isSetDirty());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM notes"), "2");
    mv->saveMultiView();
    expectSavedOnce();
}

// The answer was lost and the new connection cannot be made (the password source refuses): the
// outcome is unknown, said as such, and the views take no edits until a save learns it; once the
// connection can be made again that save settles what had been committed.
TEST_F(PgLostServer, AnUnknownOutcomeFreezesTheEditsUntilASaveLearnsIt) {
    open();
    edit();
    goodPasswords = 0;
    relay->dropBeforeServerReply("COMMIT");
    try {
        mv->saveMultiView();
        ADD_FAILURE() << "the save did not fail";
    } catch (const sql::SQLException& e) {
        EXPECT_EQ(e.getSQLState(), "08007");
        EXPECT_TRUE(startsWith(e.getMessage(), kUnknown)) << e.getMessage();
    }
    EXPECT_TRUE(mv->isOutcomePending());
    EXPECT_THROW(view->setValueFromString(2, "more"), sql::SQLException);
    EXPECT_EQ(view->getStringValue(2), "three");

    goodPasswords = 100;
    ASSERT_NO_THROW(mv->saveMultiView());
    EXPECT_FALSE(mv->isOutcomePending());
    EXPECT_FALSE(view->isSetDirty());
    expectSavedOnce();
    ASSERT_FALSE(told.texts.empty());
    EXPECT_TRUE(startsWith(told.texts.back(), kCommitted)) << told.texts.back();
}

// The server stops between the edit and the save and comes back: the save opens the connection
// again by itself, the edits carried over, and writes each row once.
TEST_F(PgLostServer, AServerRestartedBetweenEditAndSaveIsReconnectedTo) {
    open();
    edit();
    pg->stopImmediate();
    pg->restart();
    ASSERT_NO_THROW(mv->saveMultiView());
    EXPECT_FALSE(view->isSetDirty());
    expectSavedOnce();
}

// While the server is down the save fails with the server's message and keeps every edit; once
// it is back the same save goes through.
TEST_F(PgLostServer, ASaveWhileTheServerIsDownKeepsTheEdits) {
    open();
    edit();
    pg->stopImmediate();
    EXPECT_THROW(mv->saveMultiView(), sql::SQLException);
    EXPECT_TRUE(view->isSetDirty());
    EXPECT_EQ(view->getStringValue(2), "three");
    pg->restart();
    ASSERT_NO_THROW(mv->saveMultiView());
    expectSavedOnce();
}

} // namespace
