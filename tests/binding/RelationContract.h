// SPDX-License-Identifier: MIT
// RelationContract: what a relation view promises on every database, as one parameterised
// suite: navigation, typed reads, edits and record states, saving in one transaction, failures
// that keep every edit, concurrent changes, query by example and master/detail views. The SQLite
// and PostgreSQL test binaries each instantiate it with their Backend.
#pragma once

#include "binding/AutoDetail.h"
#include "binding/ConnectionInfo.h"
#include "binding/ExceptionEvent.h"
#include "binding/MultiView.h"
#include "binding/PersistentObject.h"
#include "binding/QueryNavigator.h"
#include "binding/RecordSaveEvent.h"
#include "binding/RelationView.h"
#include "binding/Request.h"
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/PreparedStatement.h"
#include "sql/ResultSet.h"
#include "sql/SQLException.h"
#include "sql/Statement.h"
#include "sql/Transaction.h"
#include "sql/Types.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace bindingtest {
using namespace formwork;

// One database for one test case.
struct Database {
    std::string url;
    std::string user;
    std::string password;
    // May be empty; TearDown calls it only if it is set, after the second session is closed.
    std::function<void()> drop; // removes what the case made
};

struct Backend {
    std::string name;
    std::function<Database()> open;
    bool sqlite;
    bool keyed = false; // views in server mode
};

class RelationContract : public ::testing::TestWithParam<const Backend*> {
protected:
    void SetUp() override {
        db = GetParam()->open();
        other = sql::DriverManager::getConnection(db.url, db.user, db.password);
        // Clears tables left by an earlier case that did not reach its own clean-up, in a database
        // that is kept between cases.
        for (const char* t : {"lines", "orders", "items"})
            exec(std::string("DROP TABLE IF EXISTS ") + t);
    }
    void TearDown() override {
        // The views and their connection go first: a result still being read could hold locks that
        // block the DROP statements sent through the other session.
        views.clear();
        mv.reset();
        // TearDown also runs when SetUp failed, and then there may be no second session to use.
        if (other && !other->isClosed()) {
            for (const char* t : {"lines", "orders", "items"})
                exec(std::string("DROP TABLE IF EXISTS ") + t);
        }
        other.reset();
        if (db.drop)
            db.drop();
    }

    bool sqlite() const { return GetParam()->sqlite; }
    bool keyed() const { return GetParam()->keyed; }

    // Runs on the second session, so to the views under test these statements are the work of
    // another user.
    void exec(const std::string& sqlText) { other->createStatement()->executeUpdate(sqlText); }

    // Reads the first column of the first row through the second session, which sees committed
    // data; a value found here proves that a save was committed and not just sent. The two markers
    // keep a missing row and a null apart from empty text.
    std::string scalar(const std::string& sqlText) {
        auto rs = other->createStatement()->executeQuery(sqlText);
        if (!rs->next())
            return "<no row>";
        std::string v = rs->getString(1);
        // wasNull speaks of the column read last, so it has to come after getString.
        return rs->wasNull() ? "<null>" : v;
    }

    // items: id 1..n, name "item <id>", qty <id>, price <id> * 1.5, born 2001-03-<id % 28 + 1>.
    void createItems(int n) {
        // NOT NULL and the CHECK on qty let a test provoke a refusal by the database itself; a
        // negative qty is the usual way below.
        exec("CREATE TABLE items (id INTEGER PRIMARY KEY, name VARCHAR(40) NOT NULL, "
             "qty INTEGER CHECK (qty >= 0), price NUMERIC(10,2), born DATE)");
        // One transaction for all rows spares a commit per insert, which matters for the case with
        // 2000 rows. With n = 0 the table is simply left empty.
        sql::Transaction tx(*other);
        auto ps = other->prepareStatement(
            "INSERT INTO items (id, name, qty, price, born) VALUES (?, ?, ?, ?, ?)");
        for (int i = 1; i <= n; ++i) {
            ps->setInt(1, i);
            ps->setString(2, "item " + std::to_string(i));
            ps->setInt(3, i);
            ps->setDouble(4, i * 1.5);
            // The remainder keeps the day between 1 and 28, valid in March: id 1 gives day 2, id
            // 27 gives day 28 and id 28 gives day 1.
            ps->setDate(5, sql::Date(2001, 3, i % 28 + 1));
            ps->executeUpdate();
        }
        tx.commit();
    }

    // Connects on first use and then returns the same object, so the views of one case share a
    // connection and saveMultiView covers a master and its detail together.
    binding::MultiView& multiView() {
        if (!mv) {
            binding::ConnectionInfo info(db.url, db.user, db.password);
            mv = binding::MultiView::connect(info);
        }
        return *mv;
    }
    std::shared_ptr<binding::MultiView> multiViewPtr() {
        // Called for its effect of filling mv, which may still be null.
        multiView();
        return mv;
    }

    binding::RelationView& view(const std::string& select, int fetchSize = 100) {
        views.push_back(
            std::make_unique<binding::RelationView>(binding::Request(multiViewPtr(), select)
                                                        .setFetchSize(fetchSize)
                                                        .setServerMode(keyed())));
        return *views.back();
    }
    binding::RelationView& items(int fetchSize = 100) {
        return view("SELECT id, name, qty, price, born FROM items ORDER BY id", fetchSize);
    }

    Database db;
    std::unique_ptr<sql::Connection> other; // a second session, as another user would have
    std::shared_ptr<binding::MultiView> mv;
    std::vector<std::unique_ptr<binding::RelationView>> views;
};

using binding::RelationView;

TEST_P(RelationContract, NavigatesFromOneAndRefusesMovesPastTheEnds) {
    createItems(5);
    RelationView& rv = items();
    EXPECT_EQ(rv.getCurrentRecordNumber(), 1);
    // Records are fetched as callers move; in server mode the count is the table's from the start.
    EXPECT_EQ(rv.getRecordCount(), keyed() ? 5 : 1)
        << "only the first record is fetched on opening";
    EXPECT_TRUE(rv.next());
    EXPECT_EQ(rv.getCurrentRecordNumber(), 2);
    EXPECT_TRUE(rv.last());
    EXPECT_EQ(rv.getCurrentRecordNumber(), 5);
    EXPECT_FALSE(rv.next());
    EXPECT_FALSE(rv.goTo(6));
    EXPECT_FALSE(rv.goTo(0));
    EXPECT_EQ(rv.getCurrentRecordNumber(), 5);
    EXPECT_TRUE(rv.previous());
    EXPECT_EQ(rv.getStringValue(2), "item 4");
    EXPECT_TRUE(rv.first());
    EXPECT_FALSE(rv.previous());
    EXPECT_EQ(rv.getCurrentRecordState(), RelationView::EXISTING);
    rv.beforeFirst();
    EXPECT_EQ(rv.getCurrentRecordState(), RelationView::INVALID);
    EXPECT_TRUE(rv.next());
    EXPECT_EQ(rv.getCurrentRecordNumber(), 1);
}

TEST_P(RelationContract, AnEmptyResultHasNoUsableRecord) {
    // Creates the table without rows. Position 0 then stands for "no record", and reading a column
    // throws instead of giving empty text.
    createItems(0);
    RelationView& rv = items();
    EXPECT_EQ(rv.getCurrentRecordNumber(), 0);
    EXPECT_EQ(rv.getCurrentRecordState(), RelationView::INVALID);
    EXPECT_TRUE(rv.isEmpty());
    EXPECT_FALSE(rv.first());
    EXPECT_THROW(rv.getStringValue(1), sql::SQLException);
}

TEST_P(RelationContract, ReadsTextAndValuesTypedByTheDeclaredType) {
    createItems(3);
    // Done before the view is opened, so that the view reads the null as the stored value.
    exec("UPDATE items SET price = NULL WHERE id = 2");
    RelationView& rv = items();
    auto& md = rv.getMetaData();
    ASSERT_EQ(md.getColumnCount(), 5);
    EXPECT_EQ(md.getColumnLabel(2), "name");
    EXPECT_EQ(md.getColumnType(2), sql::Types::VARCHAR);
    EXPECT_EQ(md.getColumnType(5), sql::Types::DATE);
    EXPECT_TRUE(md.isWritable(2));
    EXPECT_EQ(rv.getObject(1), rt::Value(std::int32_t(1)));
    EXPECT_EQ(rv.getStringValue(2), "item 1");
    EXPECT_DOUBLE_EQ(rv.getDouble(4), 1.5);
    // Id 1 was born on day 1 % 28 + 1 = 2, so the date is 2 March 2001, both as a value and as
    // text.
    EXPECT_EQ(rv.getObject(5), rt::Value(rt::Date{2001, 3, 2}));
    EXPECT_EQ(rv.getStringValue(5), "2001-03-02");
    EXPECT_EQ(rv.getDate(5), sql::Date(2001, 3, 2));
    ASSERT_TRUE(rv.next());
    // A null reads as empty text, so isNull is what tells it from a value that really is empty.
    EXPECT_TRUE(rv.isNull(4));
    EXPECT_EQ(rv.getStringValue(4), "");
    // Columns count from 1 in the order of the SELECT: id, name, qty.
    EXPECT_EQ(rv.findProjByName("qty"), 3);
    EXPECT_THROW(rv.findProjByName("nope"), std::exception);
    EXPECT_THROW(rv.getStringValue(6), sql::SQLException);
}

TEST_P(RelationContract, EditsMoveTheRecordStateAndUndoRestoresThem) {
    createItems(3);
    RelationView& rv = items();
    rv.setValueFromString(2, "item 1");
    EXPECT_EQ(rv.getCurrentRecordState(), RelationView::EXISTING) << "an equal value is no edit";
    rv.setValueFromString(2, "changed");
    EXPECT_EQ(rv.getCurrentRecordState(), RelationView::MODIFIED);
    EXPECT_EQ(rv.getStringValue(2), "changed");
    EXPECT_TRUE(rv.isSetDirty());
    rv.undoRecord();
    EXPECT_EQ(rv.getStringValue(2), "item 1");
    EXPECT_EQ(rv.getCurrentRecordState(), RelationView::EXISTING);
    EXPECT_FALSE(rv.isSetDirty());

    rv.getNewRecord();
    // The new record goes behind the three stored ones, which makes it number 4.
    EXPECT_EQ(rv.getCurrentRecordNumber(), 4);
    EXPECT_EQ(rv.getCurrentRecordState(), RelationView::NEW);
    rv.setValueFromString(2, "fresh");
    EXPECT_EQ(rv.getCurrentRecordState(), RelationView::NEW_MODIFIED);
    rv.deleteRecord();
    EXPECT_EQ(rv.getCurrentRecordState(), RelationView::MARKED_FOR_DELETION);
    // A record marked for deletion takes no edits until the mark is undone.
    EXPECT_THROW(rv.setValueFromString(2, "x"), sql::SQLException);
    // The deletion mark lies on top of the earlier state, so one undo takes off the mark and
    // brings back NEW_MODIFIED with its edits.
    rv.undoRecord();
    EXPECT_EQ(rv.getCurrentRecordState(), RelationView::NEW_MODIFIED);
    EXPECT_EQ(rv.getStringValue(2), "fresh") << "undeleting keeps the edits";

    EXPECT_THROW(rv.setValueFromString(3, "many"), sql::SQLException) << "not a number";
    // The text is checked against the column type when it is set; a refused value leaves the state
    // as it was.
    EXPECT_EQ(rv.getCurrentRecordState(), RelationView::NEW_MODIFIED);
}

TEST_P(RelationContract, SaveWritesUpdatesInsertsAndDeletesInOneTransaction) {
    createItems(3);
    RelationView& rv = items();
    rv.setValueFromString(2, "renamed");
    ASSERT_TRUE(rv.goTo(2));
    rv.deleteRecord();
    rv.getNewRecord();
    rv.setValueFromString(1, "10");
    rv.setValueFromString(2, "it's new");
    rv.setValueFromString(5, "2002-02-02");
    rv.getNewRecord(); // left empty: nothing to save
    rv.saveMultiView();

    EXPECT_EQ(scalar("SELECT name FROM items WHERE id = 1"), "renamed");
    EXPECT_EQ(scalar("SELECT count(*) FROM items WHERE id = 2"), "0");
    EXPECT_EQ(scalar("SELECT name FROM items WHERE id = 10"), "it's new");
    EXPECT_EQ(scalar("SELECT count(*) FROM items"), "3");
    // Five records were held before the save: three stored, the one with id 10 and the empty one.
    // The deleted and the empty one are gone, leaving ids 1, 3 and 10, so record 3 is now id 10.
    EXPECT_EQ(rv.getRecordCount(), 3);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(rv.getRecordState(r), RelationView::EXISTING) << r;
    EXPECT_FALSE(rv.isSetDirty());
    ASSERT_TRUE(rv.goTo(3));
    EXPECT_EQ(rv.getStringValue(2), "it's new");

    // The saved values are the new originals: a second round of edits saves as well.
    rv.setValueFromString(3, "7");
    ASSERT_TRUE(rv.goTo(1));
    rv.setValueFromString(4, "2.25");
    rv.saveMultiView();
    EXPECT_EQ(scalar("SELECT qty FROM items WHERE id = 10"), "7");
    // Compared as a number, because the databases may write the same decimal differently as text.
    EXPECT_DOUBLE_EQ(std::stod(scalar("SELECT price FROM items WHERE id = 1")), 2.25);
}

TEST_P(RelationContract, AFailedSaveRollsBackAndKeepsEveryEditAndState) {
    createItems(3);
    RelationView& rv = items();
    rv.setValueFromString(2, "first edit");
    ASSERT_TRUE(rv.goTo(3));
    rv.setValueFromString(3, "-1"); // violates the CHECK constraint
    ASSERT_TRUE(rv.goTo(2));
    // Three changes are now pending, on records 1, 2 and 3, and one of them is bad. The two good
    // ones must not reach the table either.
    rv.deleteRecord();
    try {
        rv.saveMultiView();
        FAIL() << "the save should fail";
    } catch (const sql::SQLException& e) {
        EXPECT_NE(e.getMessage().find(sqlite() ? "CHECK constraint failed" : "check constraint"),
                  std::string::npos)
            << e.getMessage();
        // SQLSTATE class 23 stands for a violated integrity constraint in the SQL standard, so
        // this check is the same for both databases.
        EXPECT_EQ(e.getSQLState().substr(0, 2), "23") << e.getSQLState();
    }
    EXPECT_EQ(scalar("SELECT name FROM items WHERE id = 1"), "item 1");
    EXPECT_EQ(scalar("SELECT count(*) FROM items"), "3");
    EXPECT_EQ(rv.getRecordState(1), RelationView::MODIFIED);
    EXPECT_EQ(rv.getRecordState(2), RelationView::MARKED_FOR_DELETION);
    EXPECT_EQ(rv.getRecordState(3), RelationView::MODIFIED);
    // Reads by record and column without moving, so the current record stays where the test left
    // it.
    EXPECT_EQ(rv.getStringValueAt(1, 2), "first edit");
    EXPECT_EQ(rv.getStringValueAt(3, 3), "-1");

    ASSERT_TRUE(rv.goTo(3));
    rv.setValueFromString(3, "30");
    rv.saveMultiView();
    // Just the bad value was corrected. The edit of record 1 and the deletion of record 2 were
    // still pending from the failed save and are written now, leaving 3 - 1 = 2 rows.
    EXPECT_EQ(scalar("SELECT name FROM items WHERE id = 1"), "first edit");
    EXPECT_EQ(scalar("SELECT qty FROM items WHERE id = 3"), "30");
    EXPECT_EQ(scalar("SELECT count(*) FROM items"), "2");
}

TEST_P(RelationContract, AConcurrentChangeFailsTheSaveWithoutLosingTheEdit) {
    createItems(3);
    RelationView& rv = items();
    // SQLite lets no other connection write while a result is still being read.
    rv.fetchAll();
    rv.setValueFromString(3, "42");
    // The other user changes name while the view edited qty. The save must fail even so, which
    // means an update checks more of the original row than the column it sets.
    exec("UPDATE items SET name = 'theirs' WHERE id = 1");
    try {
        rv.saveMultiView();
        FAIL() << "the save should fail";
    } catch (const sql::SQLException& e) {
        EXPECT_NE(e.getMessage().find("changed or deleted by another user"), std::string::npos)
            << e.getMessage();
    }
    EXPECT_EQ(scalar("SELECT qty FROM items WHERE id = 1"), "1");
    EXPECT_EQ(scalar("SELECT name FROM items WHERE id = 1"), "theirs");
    EXPECT_EQ(rv.getCurrentRecordState(), RelationView::MODIFIED);
    EXPECT_EQ(rv.getStringValue(3), "42");

    // A row deleted meanwhile fails a deletion the same way.
    ASSERT_TRUE(rv.goTo(2));
    rv.deleteRecord();
    exec("DELETE FROM items WHERE id = 2");
    EXPECT_THROW(rv.saveMultiView(), sql::SQLException);
    EXPECT_EQ(rv.getRecordState(2), RelationView::MARKED_FOR_DELETION);

    // After a restart the view reads the current rows and saves again.
    rv.restart();
    // The restart dropped the pending edit and the deletion mark, which is why 42 has to be
    // entered again below.
    EXPECT_EQ(rv.getStringValue(2), "theirs");
    rv.setValueFromString(3, "42");
    rv.saveMultiView();
    EXPECT_EQ(scalar("SELECT qty FROM items WHERE id = 1"), "42");
}

TEST_P(RelationContract, NullOriginalsCompareNullSafely) {
    createItems(2);
    exec("UPDATE items SET price = NULL, born = NULL WHERE id = 1");
    RelationView& rv = items();
    // The edit touches name, but the row's original price and born are null. In SQL a comparison
    // with = NULL is not true, so a plain equality test on the originals would match no row and
    // look like a change by another user.
    rv.setValueFromString(2, "with nulls");
    rv.saveMultiView();
    EXPECT_EQ(scalar("SELECT name FROM items WHERE id = 1"), "with nulls");
    rv.setValueFromString(4, "");
    EXPECT_EQ(rv.getCurrentRecordState(), RelationView::EXISTING) << "empty is null already";
    rv.setValueFromString(4, "3.5");
    rv.saveMultiView();
    // Goes the other way, from 3.5 back to null. The save before it made 3.5 the original, so this
    // counts as an edit.
    rv.setNull(4);
    rv.saveMultiView();
    EXPECT_EQ(scalar("SELECT price FROM items WHERE id = 1"), "<null>");
}

// A real that no short decimal writes exactly (0.1 + 0.2) is read back as the same double, so
// the save's check of the row's old values finds the row.
TEST_P(RelationContract, AnInexactRealStillIdentifiesItsRow) {
    // No key: the old values alone identify the row.
    exec("CREATE TABLE items (id INTEGER, name VARCHAR(40), ratio DOUBLE PRECISION)");
    exec("INSERT INTO items VALUES (1, 'one', 0.1 + 0.2)");
    RelationView& rv = view("SELECT id, name, ratio FROM items");
    rv.setValueFromString(2, "renamed");
    ASSERT_NO_THROW(rv.saveMultiView());
    EXPECT_EQ(scalar("SELECT name FROM items WHERE id = 1"), "renamed");
}

TEST_P(RelationContract, SavesWhileTheRelationIsOnlyPartlyFetched) {
    createItems(2000);
    RelationView& rv = items(50);
    ASSERT_TRUE(rv.goTo(5));
    if (!keyed()) {
        EXPECT_LT(rv.getRecordCount(), 2000);
    }
    rv.setValueFromString(2, "saved early");
    rv.saveMultiView();
    EXPECT_EQ(scalar("SELECT name FROM items WHERE id = 5"), "saved early");

    // A failed save leaves the rest of the result readable too.
    rv.setValueFromString(3, "-5");
    EXPECT_THROW(rv.saveMultiView(), sql::SQLException);
    ASSERT_TRUE(rv.goTo(2000));
    EXPECT_EQ(rv.getStringValue(2), "item 2000");
    EXPECT_EQ(rv.getRecordCount(), 2000);
    EXPECT_FALSE(rv.goTo(2001));
    ASSERT_TRUE(rv.goTo(5));
    EXPECT_EQ(rv.getStringValue(3), "-5");
}

TEST_P(RelationContract, DatesTravelAsDatesBothWays) {
    createItems(1);
    RelationView& rv = items();
    // The day before 1 January 1970, so a conversion that counts days from that date has to cope
    // with a negative count.
    rv.setDate(5, sql::Date(1969, 12, 31));
    rv.saveMultiView();
    EXPECT_EQ(scalar("SELECT born FROM items WHERE id = 1"), "1969-12-31");
    rv.restart();
    EXPECT_EQ(rv.getObject(5), rt::Value(rt::Date{1969, 12, 31}));
    EXPECT_THROW(rv.setValueFromString(5, "not a date"), sql::SQLException);
}

TEST_P(RelationContract, QueryByExampleFiltersWithBoundParameters) {
    createItems(6);
    // The doubled quote is SQL notation for a single one, so the stored name is O'Brien. Its qty
    // of 3 keeps it out of the ">= 4" query further down.
    exec("INSERT INTO items (id, name, qty) VALUES (7, 'O''Brien', 3)");
    RelationView& rv = items();
    rv.startQBE();
    // No record is current in this mode, yet values can be set and read back: they are the
    // criteria.
    EXPECT_EQ(rv.getCurrentRecordState(), RelationView::INVALID);
    rv.setValueFromString(2, "O'Brien");
    EXPECT_EQ(rv.getStringValue(2), "O'Brien");
    rv.restart();
    EXPECT_FALSE(rv.isQBE());
    EXPECT_EQ(rv.fetchAll(), 1);
    EXPECT_EQ(rv.getObject(1), rt::Value(std::int32_t(7)));

    rv.startQBE();
    // The percent sign works as a wildcard, and both criteria must hold: ids 4, 5 and 6 match,
    // which gives the count of 3.
    rv.setValueFromString(2, "item%");
    rv.setValueFromString(3, ">= 4");
    rv.restart();
    EXPECT_EQ(rv.fetchAll(), 3);
    EXPECT_EQ(rv.getStringValue(2), "item 4");

    // A quote cannot break out of its parameter: it is only text that matches nothing.
    rv.startQBE();
    rv.setValueFromString(2, "x' OR '1'='1");
    rv.restart();
    EXPECT_EQ(rv.fetchAll(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM items"), "7");

    rv.startQBE();
    // The text is accepted as a criterion here, unlike an edit, and fails when restart turns it
    // into a query.
    rv.setValueFromString(3, "> many");
    EXPECT_THROW(rv.restart(), sql::SQLException);
    EXPECT_TRUE(rv.isQBE()) << "a criterion that does not read keeps the mode";
    rv.stopQBE();
    // Leaving the mode and dropping the filter are separate steps; after both, the restart returns
    // all seven rows.
    rv.clearQBEFilter();
    rv.restart();
    EXPECT_EQ(rv.fetchAll(), 7);
}

TEST_P(RelationContract, DetailViewsFollowTheirMaster) {
    exec("CREATE TABLE orders (id INTEGER PRIMARY KEY, customer VARCHAR(20))");
    exec("CREATE TABLE lines (id INTEGER PRIMARY KEY, order_id INTEGER, item VARCHAR(20))");
    exec("INSERT INTO orders VALUES (1, 'ann'), (2, 'bob'), (3, 'cy')");
    exec("INSERT INTO lines VALUES (1, 1, 'a'), (2, 1, 'b'), (3, 2, 'c')");
    RelationView& orders = view("SELECT id, customer FROM orders ORDER BY id");
    views.push_back(std::make_unique<RelationView>(binding::AutoDetail(
        orders,
        binding::Request(multiViewPtr(), "SELECT id, order_id, item FROM lines WHERE order_id = ?")
            .setOrderBy("id"),
        {"id"})));
    // The detail shares the master's MultiView. The "id" of the current order fills the question
    // mark, so order 1 shows two lines, order 2 one and order 3 none, with no call on the detail
    // to move it.
    RelationView& lines = *views.back();
    EXPECT_EQ(lines.fetchAll(), 2);
    ASSERT_TRUE(orders.next());
    EXPECT_EQ(lines.fetchAll(), 1);
    EXPECT_EQ(lines.getStringValue(3), "c");
    ASSERT_TRUE(orders.next());
    EXPECT_EQ(lines.fetchAll(), 0);

    // While detail queries are off the detail stays; switching them on catches up.
    orders.enableDetailSQL(false);
    ASSERT_TRUE(orders.first());
    // The master is back on order 1, which has two lines, but the detail still shows the empty
    // result of order 3.
    EXPECT_EQ(lines.fetchAll(), 0);
    orders.enableDetailSQL(true);
    EXPECT_EQ(lines.fetchAll(), 2);

    // Unsaved detail edits hold the master; one save writes master and detail together.
    lines.setValueFromString(3, "edited");
    // The move throws instead of returning false, since moving would replace the detail rows and
    // lose their edits. After the common save the same call succeeds.
    EXPECT_THROW(orders.next(), sql::SQLException);
    orders.setValueFromString(2, "anne");
    orders.saveMultiView();
    EXPECT_EQ(scalar("SELECT item FROM lines WHERE id = 1"), "edited");
    EXPECT_EQ(scalar("SELECT customer FROM orders WHERE id = 1"), "anne");
    EXPECT_TRUE(orders.next());
}

// Hears a navigator's save failures and exception events.
class FailureLog : public binding::RecordSaveEventExceptionListener,
                   public binding::ExceptionEventListener {
public:
    // Lists rather than the last message, so a test can also see that one failure was reported
    // once to each listener.
    std::vector<std::string> saveFailures, exceptions;
    void onRecordSaveException(const binding::RecordSaveExceptionEvent& e) override {
        saveFailures.push_back(e.getMessage());
    }
    void handleExceptionEvent(const binding::ExceptionEvent& e) override {
        exceptions.push_back(e.getMessage());
    }
};

// A failure of the SQL that follows a committed save (re-reading the details for the master's
// new current record) is no failed save: every view is settled as saved first, the failure is
// reported on its own, and saving again writes nothing twice.
TEST_P(RelationContract, AFailureAfterTheCommitIsReportedAndNothingIsWrittenTwice) {
    // The detail's query fails for one master value only: abs() overflows on SQLite, the cast
    // of a non-number on PostgreSQL.
    exec(std::string("CREATE TABLE orders (id INTEGER PRIMARY KEY, code ") +
         (sqlite() ? "INTEGER" : "VARCHAR(30)") + ")");
    exec("CREATE TABLE lines (id INTEGER PRIMARY KEY, order_code INTEGER, item VARCHAR(20))");
    exec("INSERT INTO orders VALUES (1, 10), (2, 20)");
    exec("INSERT INTO lines VALUES (1, 20, 'b')");
    const std::string bad = sqlite() ? "-9223372036854775808" : "x";
    RelationView& orders = view("SELECT id, code FROM orders ORDER BY id");
    views.push_back(std::make_unique<RelationView>(binding::AutoDetail(
        orders,
        binding::Request(multiViewPtr(),
                         std::string("SELECT id, order_code, item FROM lines WHERE order_code = ") +
                             (sqlite() ? "abs(?)" : "CAST(? AS INTEGER)"))
            .setOrderBy("id"),
        {"code"})));
    RelationView& lines = *views.back();
    binding::QueryNavigator nav("AfterCommitNav", orders);
    FailureLog log;
    nav.addRecordSaveExceptionListener(&log);
    nav.addExceptionListener(&log);

    // Order 1 is deleted, order 2 takes the code the details cannot be read for and a new line.
    ASSERT_TRUE(orders.first());
    orders.deleteRecord();
    ASSERT_TRUE(orders.next());
    orders.setValueFromString(2, bad);
    lines.getNewRecord();
    lines.setValueFromString(1, "7");
    lines.setValueFromString(2, "20");
    lines.setValueFromString(3, "new line");
    ASSERT_NO_THROW(nav.saveAll());

    EXPECT_EQ(scalar("SELECT COUNT(*) FROM orders"), "1");
    EXPECT_EQ(scalar("SELECT code FROM orders WHERE id = 2"), bad);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM lines WHERE item = 'new line'"), "1");
    EXPECT_TRUE(log.saveFailures.empty()) << log.saveFailures.front();
    ASSERT_EQ(log.exceptions.size(), 1u);
    EXPECT_EQ(log.exceptions[0].rfind("Saved. Refreshing the details failed: ", 0), 0u)
        << log.exceptions[0];
    EXPECT_FALSE(orders.isSetDirty());
    EXPECT_FALSE(lines.isSetDirty());

    // Nothing is pending, so a second save writes nothing.
    ASSERT_NO_THROW(multiView().saveMultiView());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM lines WHERE item = 'new line'"), "1");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM lines"), "2");
}

// A reconnect carries every view over: the edits and record states stay, a view still reading
// goes on after the records it holds, and the save afterwards writes each row once. Where a
// password is needed only the application's password source is asked; without one the
// reconnect fails with the server's message and nothing changes.
TEST_P(RelationContract, AReconnectKeepsEveryEditAndGoesOnReading) {
    createItems(10);
    binding::ConnectionInfo info(db.url, db.user, db.password);
    int asked = 0;
    info.setPasswordSource([&] {
        ++asked;
        return db.password;
    });
    mv = binding::MultiView::connect(info);
    RelationView& rv = items(2);
    ASSERT_TRUE(rv.goTo(3));
    ASSERT_EQ(rv.isAllFetched(), keyed()); // server mode reads no result to its end
    ASSERT_TRUE(rv.goTo(2));
    rv.setValueFromString(2, "edited");

    const int held = rv.getRecordCount();
    ASSERT_GE(held, 3);
    // Another session changes the table meanwhile (a SQLite file stays locked while the view
    // reads it, so there only PostgreSQL can): a held row goes and a row comes. (Server mode
    // reads by key ranges and holds no result, so there the change waits for a refresh.)
    if (!sqlite() && !keyed()) {
        exec("DELETE FROM items WHERE id = 1");
        exec("INSERT INTO items (id, name, qty) VALUES (11, 'item 11', 11)");
    }
    const int total = sqlite() || keyed() ? 10 : 11;

    ASSERT_NO_THROW(mv->reconnect());
    // Asked whenever a connection is made without a password held: for the reconnect here, and
    // on SQLite (no password at all) for the first connection too.
    EXPECT_EQ(asked, sqlite() ? 2 : 1);
    EXPECT_EQ(rv.getCurrentRecordNumber(), 2);
    EXPECT_EQ(rv.getStringValue(2), "edited");
    EXPECT_EQ(rv.getCurrentRecordState(), RelationView::MODIFIED);
    // The held rows stay as they were; reading goes on with the first row not held, found by
    // its key, so nothing is skipped or read twice.
    ASSERT_TRUE(rv.goTo(1));
    EXPECT_EQ(rv.getStringValue(2), "item 1");
    if (held < total) {
        ASSERT_TRUE(rv.goTo(held + 1));
        EXPECT_EQ(rv.getStringValue(1), std::to_string(held + 1));
    }
    ASSERT_TRUE(rv.goTo(total));
    EXPECT_EQ(rv.getStringValue(2), "item " + std::to_string(total));
    EXPECT_FALSE(rv.goTo(total + 1));
    EXPECT_EQ(rv.getRecordCount(), total);

    mv->saveMultiView();
    EXPECT_EQ(scalar("SELECT name FROM items WHERE id = 2"), "edited");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM items"), "10");
    EXPECT_FALSE(rv.isSetDirty());

    if (sqlite())
        return; // a SQLite file needs no password
    // Without a source nor a logon handler the password is not there to be asked for.
    binding::ConnectionInfo bare(db.url, db.user, db.password);
    auto other = binding::MultiView::connect(bare);
    views.push_back(std::make_unique<RelationView>(
        binding::Request(other, "SELECT id, name FROM items ORDER BY id")));
    RelationView& second = *views.back();
    second.setValueFromString(2, "kept");
    EXPECT_THROW(other->reconnect(), sql::SQLException);
    EXPECT_EQ(second.getStringValue(2), "kept");
    EXPECT_TRUE(second.isSetDirty());
    views.pop_back();
}

TEST_P(RelationContract, ANavigatorReportsTheServersMessageThroughItsEvents) {
    createItems(2);
    views.push_back(std::make_unique<RelationView>(
        binding::Request(multiViewPtr(), "SELECT id, name, qty FROM items ORDER BY id")));
    // The navigator works on a view it does not own; the fixture keeps that view until TearDown,
    // after this local navigator is gone.
    binding::QueryNavigator nav("ContractNav", *views.back());
    FailureLog log;
    nav.addRecordSaveExceptionListener(&log);
    nav.addExceptionListener(&log);
    // The navigator counts from 0, so (0, 2) is qty in the first row, the column a view calls 3.
    nav.setCellValue("-1", 0, 2);
    // The exception still reaches the caller after both listeners have heard of it, and both got
    // the same text.
    EXPECT_THROW(nav.saveAll(), sql::SQLException);
    ASSERT_EQ(log.saveFailures.size(), 1u);
    ASSERT_EQ(log.exceptions.size(), 1u);
    EXPECT_EQ(log.saveFailures[0], log.exceptions[0]);
    EXPECT_NE(log.saveFailures[0].find(sqlite() ? "CHECK constraint failed" : "check constraint"),
              std::string::npos)
        << log.saveFailures[0];
    EXPECT_TRUE(nav.getCurrentRecord()->isModified());
    nav.setCellValue("5", 0, 2);
    nav.save();
    EXPECT_EQ(scalar("SELECT qty FROM items WHERE id = 1"), "5");
    EXPECT_FALSE(nav.isSetDirty());
}

} // namespace bindingtest
