// SPDX-License-Identifier: MIT
// DbDataSuites: the row cache (with its Position) and the database data source over a real
// relation view, as suites parameterised by the database, plus the DataSource contract factory
// for this source. Include it in exactly one file of a binary, which instantiates the suites.
#pragma once

#include "DataSourceContract.h"
#include "DbDataFixture.h"
#include "binding/QueryNavigator.h"
#include "db/awt/DataNotAvailable.h"
#include "db/awt/ImageStringData.h"
#include "db/awt/TypeNotSupported.h"

#include <gtest/gtest.h>

namespace formwork::db::awt::test {

class DbData : public ::testing::TestWithParam<const BackendMaker*> {
protected:
    void SetUp() override { fx = std::make_unique<DbFixture>(*GetParam()); }
    void TearDown() override {
        // The stores refer to relation views owned by the fixture, so the chains must go before it
        // does. The fixture then drops its tables and removes the database.
        chains.clear();
        fx.reset();
    }
    // Chains are held by pointer, so a reference returned here stays valid when the vector grows.
    Chain& chain(binding::RelationView& rv) {
        chains.push_back(std::make_unique<Chain>(rv, &stub));
        return *chains.back();
    }
    // Call this once per fixture, because creating the table a second time would fail.
    Chain& people(int n) {
        fx->createPeople(n);
        return chain(fx->people());
    }

    StubView stub;
    std::unique_ptr<DbFixture> fx;
    std::vector<std::unique_ptr<Chain>> chains;
};

// --- Row cache: fetching, reading, states -------------------------------------------------------

TEST_P(DbData, ValidDataRowRangeFetchesNoFurtherThanOnePastBottom) {
    // The store answers with the smaller of the record count and bottom + 2: 10 records with
    // bottom 1 give 3, and 3 records with bottom 10 give 3. A top at or past the record count
    // fails, though a negative top is accepted even on an empty table.
    struct Case {
        int records, top, bottom;
        int answer; // -1: fails
        int fetched;
    } cases[] = {
        {3, 0, 10, 3, 3}, {3, 3, 10, -1, 3}, {10, 0, 1, 3, 3},   {3, -1, 5, 3, 3},
        {0, -1, 3, 0, 0}, {0, 0, 3, -1, 0},  {20, 0, 9, 11, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.records) + " records, " + std::to_string(c.top) + ".." +
                     std::to_string(c.bottom));
        chains.clear();
        // The new fixture is built before the old one is destroyed, and the old destructor drops
        // `people`. On a shared server the table may therefore be created only after this
        // assignment. The chains go first because they refer to views of the old fixture.
        fx = std::make_unique<DbFixture>(*GetParam());
        Chain& ch = people(c.records);
        if (c.answer < 0) {
            try {
                ch.store->validDataRowRange(c.top, c.bottom);
                ADD_FAILURE() << "no failure";
            } catch (const DataNotAvailable& e) {
                EXPECT_STREQ(e.what(), "top is greater than last row in database");
            }
        } else {
            EXPECT_EQ(ch.store->validDataRowRange(c.top, c.bottom), c.answer);
            // The store gives a count and the source an index, hence the difference of one; an
            // empty table gives -1. This repeated request must not fetch any further rows, as the
            // counts below confirm.
            EXPECT_EQ(ch.source->validDataRowRange(c.top, c.bottom), c.answer - 1);
        }
        EXPECT_EQ(ch.store->rowsRetrieved(), c.fetched);
        EXPECT_EQ(ch.source->rows(), c.fetched);
    }
}

TEST_P(DbData, ReadsCellsAsTextAndFailsPastTheLastRow) {
    Chain& ch = people(3);
    EXPECT_EQ(ch.source->rows(), 0) << "nothing is fetched before the grid asks";
    struct Case {
        int row, col; // data-source coordinates, 0-based
        const char* text;
    } cases[] = {{0, 1, "p1"}, {1, 2, ""}, {2, 2, "n3"}, {2, 3, "30"}, {1, 4, "40"}, {0, 0, "1"}};
    for (const auto& c : cases)
        EXPECT_EQ(ch.source->getData(c.row, c.col)->toString(), c.text) << c.row << "," << c.col;
    EXPECT_EQ(ch.store->fetchAllRows(), 3);
    EXPECT_EQ(ch.store->rowsRetrieved(), 3);

    struct Bad {
        int row;
        const char* message;
    } bad[] = {{5, "Ran out of rows to fetch at row=4"},
               {-1, "Could not move to row 0"},
               {-7, "Could not move to row -6"}};
    for (const auto& b : bad) {
        try {
            ch.store->getData(b.row, 1);
            ADD_FAILURE() << b.row;
        } catch (const DataNotAvailable& e) {
            EXPECT_STREQ(e.what(), b.message);
        }
    }
    EXPECT_THROW(ch.store->getData(0, 9), DataNotAvailable) << "a column past the last";
}

TEST_P(DbData, RowStatesFollowTheRecordStates) {
    Chain& ch = people(4);
    DbDataSource& ds = *ch.source;
    EXPECT_EQ(ds.rowState(0), DataSource::CLEAN_ROW);
    ds.getData(1, 1)->setText(std::string_view("changed"));
    ds.commitData();
    EXPECT_EQ(ds.rowState(1), DataSource::MODIFIED_ROW);
    ds.deleteRow(2);
    EXPECT_EQ(ds.rowState(2), DataSource::DELETED_ROW);
    EXPECT_EQ(ds.rowState(4), DataSource::NONEXISTS_ROW);
    EXPECT_EQ(ds.rowState(-3), DataSource::NONEXISTS_ROW);
    EXPECT_EQ(ds.appendRow(), 0);
    EXPECT_EQ(ds.rowState(4), DataSource::NEW_ROW);
    EXPECT_EQ(ds.rowState(5), DataSource::NONEXISTS_ROW);
}

TEST_P(DbData, TheRowMapGrowsGeometricallyFromItsFirstCapacity) {
    Chain& ch = people(1000);
    EXPECT_EQ(ch.store->mapCapacity(), DbaDataStore::START_SIZE);
    struct Case {
        int fetch, capacity;
    } cases[] = {{97, 100}, {98, 200}, {198, 400}, {1000, 1600}};
    for (const auto& c : cases) {
        ch.store->validDataRowRange(0, c.fetch - 2);
        EXPECT_EQ(ch.store->rowsRetrieved(), c.fetch);
        EXPECT_EQ(ch.store->mapCapacity(), c.capacity) << c.fetch;
    }
    EXPECT_EQ(ch.source->getData(999, 1)->toString(), "p1000");
    EXPECT_EQ(ch.source->getData(0, 1)->toString(), "p1");
}

// --- Editing and saving -------------------------------------------------------------------------

TEST_P(DbData, AnEditedCellIsSaved) {
    Chain& ch = people(3);
    DbDataSource& ds = *ch.source;
    Data& d = *ds.getData(1, 1);
    d.setText(std::string_view("renamed"));
    EXPECT_EQ(ds.getData(1, 1).get(), &d) << "the current cell keeps its value";
    ds.commitData();
    EXPECT_EQ(ds.rowState(1), DataSource::MODIFIED_ROW);
    EXPECT_EQ(fx->scalar("SELECT name FROM people WHERE id = 2"), "p2") << "not saved yet";
    ds.save();
    EXPECT_EQ(fx->scalar("SELECT name FROM people WHERE id = 2"), "renamed");
    EXPECT_EQ(ds.rowState(1), DataSource::CLEAN_ROW);
    EXPECT_EQ(ds.getData(1, 1)->toString(), "renamed");
}

TEST_P(DbData, AnInsertedRowIsSaved) {
    Chain& ch = people(3);
    DbDataSource& ds = *ch.source;
    ds.insertRow(1);
    EXPECT_EQ(ds.validDataRowRange(0, 10), 3) << "the new row goes after the last";
    const std::pair<int, const char*> values[] = {{0, "9"}, {1, "fresh"}, {3, "90"}};
    for (const auto& [c, text] : values) {
        ds.getData(3, c)->setText(std::string_view(text));
        ds.commitData();
    }
    EXPECT_EQ(ds.rowState(3), DataSource::NEW_ROW);
    ds.save();
    EXPECT_EQ(fx->scalar("SELECT name FROM people WHERE id = 9"), "fresh");
    EXPECT_EQ(fx->scalar("SELECT note FROM people WHERE id = 9"), "<null>");
    EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM people"), "4");
    EXPECT_EQ(ds.getData(1, 1)->toString(), "p2");
}

TEST_P(DbData, DeleteUndeleteAndUndoActOnTheirOwnRow) {
    Chain& ch = people(5);
    DbDataSource& ds = *ch.source;
    binding::RelationView& rv = ch.store->getRelationView();
    ds.getData(3, 1)->setText(std::string_view("edited 4"));
    ds.commitData();
    ds.getData(0, 2)->setText(std::string_view("edited 1"));
    ds.commitData();

    ds.deleteRow(1);
    EXPECT_EQ(ds.rowState(1), DataSource::DELETED_ROW);
    ds.undeleteRow(1);
    EXPECT_EQ(ds.rowState(1), DataSource::CLEAN_ROW);

    // The record current now is row 1's; undoing row 3 must drop row 3's edit only.
    ds.undoRow(3);
    EXPECT_EQ(ds.getData(3, 1)->toString(), "p4");
    EXPECT_EQ(ds.rowState(3), DataSource::CLEAN_ROW);
    EXPECT_EQ(ds.getData(0, 2)->toString(), "edited 1");
    EXPECT_EQ(ds.rowState(0), DataSource::MODIFIED_ROW);
    EXPECT_EQ(rv.getRecordState(1), binding::RelationView::MODIFIED);

    ds.deleteRow(4);
    ds.save();
    EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM people"), "4");
    EXPECT_EQ(fx->scalar("SELECT note FROM people WHERE id = 1"), "edited 1");
    EXPECT_EQ(ds.fetchAllRows(), 4);
    EXPECT_EQ(ds.rowState(4), DataSource::NONEXISTS_ROW);
}

TEST_P(DbData, AFailedSaveKeepsEveryEditAndASecondSaveSucceeds) {
    Chain& ch = people(3);
    DbDataSource& ds = *ch.source;
    ds.getData(2, 2)->setText(std::string_view("kept"));
    ds.commitData();
    ds.getData(1, 1)->setText(std::string_view("p1")); // the unique name of row 0
    ds.commitData();
    try {
        ds.save();
        ADD_FAILURE() << "the duplicate was saved";
    } catch (const TypeNotSupported& e) {
        EXPECT_FALSE(std::string(e.what()).empty());
    }
    EXPECT_EQ(ds.rowState(1), DataSource::MODIFIED_ROW);
    EXPECT_EQ(ds.rowState(2), DataSource::MODIFIED_ROW);
    EXPECT_EQ(ds.getData(1, 1)->toString(), "p1");
    EXPECT_EQ(ds.getData(2, 2)->toString(), "kept");
    EXPECT_EQ(fx->scalar("SELECT note FROM people WHERE id = 3"), "n3");

    ds.getData(1, 1)->setText(std::string_view("unique"));
    ds.commitData();
    ds.save();
    EXPECT_EQ(fx->scalar("SELECT name FROM people WHERE id = 2"), "unique");
    EXPECT_EQ(fx->scalar("SELECT note FROM people WHERE id = 3"), "kept");
    EXPECT_EQ(ds.rowState(1), DataSource::CLEAN_ROW);
}

TEST_P(DbData, ARowChangedByAnotherSessionFailsTheSaveWithoutLoss) {
    Chain& ch = people(3);
    DbDataSource& ds = *ch.source;
    EXPECT_EQ(ds.fetchAllRows(), 3); // SQLite lets no one else write while a result is open
    ds.getData(0, 3)->setText(std::string_view("77"));
    ds.commitData();
    fx->exec("UPDATE people SET name = 'theirs' WHERE id = 1");
    try {
        ds.save();
        ADD_FAILURE() << "the save should fail";
    } catch (const TypeNotSupported& e) {
        EXPECT_NE(std::string(e.what()).find("changed or deleted by another user"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(ds.rowState(0), DataSource::MODIFIED_ROW);
    EXPECT_EQ(ds.getData(0, 3)->toString(), "77");
    EXPECT_EQ(fx->scalar("SELECT qty FROM people WHERE id = 1"), "10");
}

// Rows mapped before the relation lost records it did not report: every write path must refuse
// instead of acting on whatever record is current.
TEST_P(DbData, WritesToARowThatCannotBeReachedFailAndChangeNothing) {
    Chain& ch = people(5);
    DbDataSource& ds = *ch.source;
    binding::RelationView& rv = ch.store->getRelationView();
    EXPECT_EQ(ds.fetchAllRows(), 5);
    // With notifications off the cache does not hear that record 5 goes away, so its map still
    // leads from row 4 to a record that no longer exists.
    rv.enableBindingNotify(false, true);
    rv.goTo(5);
    rv.deleteRecord();
    rv.saveMultiView();
    ASSERT_EQ(fx->scalar("SELECT COUNT(*) FROM people"), "4");
    // Record 2 is made current as a known starting point. Each refused operation must leave it
    // current and the record set without changes.
    rv.goTo(2);

    ImageStringData value(nullptr, "x");
    // Setting a new text makes the value differ from the one it was built with, so there is
    // something to write.
    value.setText(std::string_view("y"));
    struct Case {
        const char* name;
        std::function<void()> op;
    } cases[] = {
        {"update", [&] { ch.store->update(4, 2, value); }}, {"delete", [&] { ds.deleteRow(4); }},
        {"undelete", [&] { ds.undeleteRow(4); }},           {"undo", [&] { ds.undoRow(4); }},
        {"current row", [&] { ds.setCurrentRow(4); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.op();
            ADD_FAILURE() << "no failure";
        } catch (const TypeNotSupported& e) {
            EXPECT_STREQ(e.what(), "Could not move to row 5");
        }
        EXPECT_EQ(rv.getCurrentRecordNumber(), 2);
        EXPECT_FALSE(rv.isSetDirty());
    }
    rv.enableBindingNotify(true, true);
}

// --- The current cell ---------------------------------------------------------------------------

TEST_P(DbData, TheCurrentValueIsReadOnceAndDroppedByReadsOfOtherCellsOnlyWhenUnchanged) {
    Chain& ch = people(5);
    DbDataSource& ds = *ch.source;
    const std::shared_ptr<Data> first = ds.getData(3, 1);
    EXPECT_EQ(ds.getData(3, 1), first);
    ds.getData(3, 2);
    EXPECT_EQ(ds.getCurrentDataRow(), 3);
    EXPECT_EQ(ds.getCurrentDataCol(), 3);
    ds.commitData(); // unchanged: nothing written, the value stays current
    EXPECT_EQ(ds.getCurrentDataCol(), 3);

    // A pending edit survives the grid painting other cells.
    Data& typed = *ds.getData(0, 1);
    typed.setText(std::string_view("typed"));
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            ds.getData(r, c);
    EXPECT_EQ(ds.getData(0, 1).get(), &typed);
    EXPECT_EQ(ds.getData(0, 1)->toString(), "typed");
    EXPECT_EQ(ds.rowState(0), DataSource::CLEAN_ROW) << "not written before the commit";

    // The grid's focus moving to another cell writes the edit before the new cell takes over.
    StubCell cell(&ds, 2, 1);
    stub.current = &cell;
    EXPECT_EQ(ds.getData(2, 1)->toString(), "p3");
    EXPECT_EQ(ds.rowState(0), DataSource::MODIFIED_ROW);
    EXPECT_EQ(ds.getCurrentDataRow(), 2);
    stub.current = nullptr;
    EXPECT_EQ(ds.getData(0, 1)->toString(), "typed");

    // Undo forgets the value; the next read shows the stored text.
    ds.getData(4, 1)->setText(std::string_view("dropped"));
    ds.rollbackCurrentData();
    EXPECT_EQ(ds.getData(4, 1)->toString(), "p5");
}

TEST_P(DbData, AFailedCommitKeepsTheValueUncommitted) {
    Chain& ch = people(2);
    DbDataSource& ds = *ch.source;
    Data& d = *ds.getData(0, 3);
    d.setText(std::string_view("not a number"));
    EXPECT_THROW(ds.commitData(), TypeNotSupported);
    EXPECT_EQ(ds.getData(0, 3).get(), &d);
    EXPECT_TRUE(d.changed());
    EXPECT_EQ(ds.rowState(0), DataSource::CLEAN_ROW);

    // The focus moving on tries the write, reports its failure and keeps the edit.
    StubCell cell(&ds, 1, 1);
    stub.current = &cell;
    EXPECT_EQ(ds.getData(1, 1)->toString(), "p2");
    ASSERT_EQ(stub.exceptions.size(), 1u);
    EXPECT_EQ(stub.exceptions[0].rfind("0,3: ", 0), 0u) << stub.exceptions[0];
    stub.current = nullptr;
    EXPECT_EQ(ds.getData(0, 3).get(), &d);
    EXPECT_EQ(d.toString(), "not a number");
}

// --- Position discipline ------------------------------------------------------------------------

TEST_P(DbData, ReadingRowsDoesNotMoveAnotherConsumersRecord) {
    Chain& ch = people(40);
    DbDataSource& ds = *ch.source;
    binding::RelationView& rv = ch.store->getRelationView();
    ASSERT_TRUE(rv.goTo(7));
    BoundConsumer consumer;
    rv.bindCurrentRecord(&consumer);
    rv.bindRecordSet(&consumer);
    // The count is taken after binding, so a notification sent by the binding itself would not
    // matter.
    const int changesBefore = consumer.recordChanges;

    struct Case {
        const char* name;
        std::function<void()> read;
    } cases[] = {
        {"range", [&] { ds.validDataRowRange(0, 25); }},
        {"cells", [&] { ds.getData(30, 1), ds.getData(2, 3), ds.getData(12, 0); }},
        {"state", [&] { ds.rowState(20), ds.rowState(50); }},
        {"editable", [&] { ds.isDataEditable(15, 1); }},
        {"all", [&] { ds.fetchAllRows(); }},
        {"paint pass",
         [&] {
             ds.fetchMode(true);
             for (int r = 5; r < 35; ++r)
                 ds.getData(r, 1), ds.rowState(r);
             ds.fetchMode(false);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.read();
        // Reading has to move the relation view to other records, so each read must put back the
        // current record, the notification switches and the ignore count before it returns.
        EXPECT_EQ(rv.getCurrentRecordNumber(), 7);
        EXPECT_EQ(consumer.recordChanges, changesBefore);
        EXPECT_EQ(consumer.recordSetChanges, 0);
        EXPECT_TRUE(rv.isBindingNotifyEnabled());
        EXPECT_TRUE(rv.isDetailSQLEnabled());
        EXPECT_FALSE(ch.store->getPosition().isFrozen());
        EXPECT_EQ(ch.store->getPosition().getIgnoreCount(), 0);
    }
    // The consumer lives in this function while the view belongs to the fixture, so it is unbound
    // before it goes out of scope.
    rv.unbindCurrentRecord(&consumer);
    rv.unbindRecordSet(&consumer);
}

TEST_P(DbData, PositionFreezesOnlyInsideTheOutermostBracket) {
    Chain& ch = people(10);
    Position& p = ch.store->getPosition();
    binding::RelationView& rv = ch.store->getRelationView();
    ASSERT_TRUE(rv.goTo(3));
    EXPECT_TRUE(p.set(3));
    EXPECT_FALSE(p.isFrozen()) << "a move to the current record does not freeze";

    // The mode is opened twice to show that brackets nest. Moving to record 8 remembers record 3
    // and silences notifications, and only the second close moves back to 3 and turns them on
    // again.
    p.setNotificationMode(true);
    p.setNotificationMode(true);
    EXPECT_TRUE(p.set(8));
    EXPECT_TRUE(p.isFrozen());
    EXPECT_EQ(p.get(), 3);
    EXPECT_EQ(rv.getCurrentRecordNumber(), 8);
    EXPECT_FALSE(rv.isBindingNotifyEnabled());
    p.setNotificationMode(false);
    EXPECT_TRUE(p.isFrozen()) << "one close of two";
    p.setNotificationMode(false);
    EXPECT_FALSE(p.isFrozen());
    EXPECT_EQ(rv.getCurrentRecordNumber(), 3);
    EXPECT_TRUE(rv.isBindingNotifyEnabled());
    EXPECT_EQ(p.getIgnoreCount(), 0);

    p.setNotificationMode(false); // unmatched: the mode must still open with one call
    // Had the unmatched close counted down to -1, this single open would only bring the count back
    // to 0 and the mode would stay off.
    p.setNotificationMode(true);
    EXPECT_TRUE(p.getNotificationMode());
    p.setNotificationMode(false);

    // There are 10 records, so the move fails, leaving the current record in place and the ignore
    // count balanced.
    EXPECT_FALSE(p.set(11));
    EXPECT_EQ(rv.getCurrentRecordNumber(), 3);
    EXPECT_EQ(p.getIgnoreCount(), 0);
}

// --- Notifications ------------------------------------------------------------------------------

TEST_P(DbData, ARecordSetChangeClearsTheMapUnlessTheCacheCausedIt) {
    Chain& ch = people(6);
    binding::RelationView& rv = ch.store->getRelationView();
    EXPECT_EQ(ch.source->fetchAllRows(), 6);
    ch.store->getPosition().ignoreNotification(true);
    rv.restart();
    EXPECT_EQ(ch.store->rowsRetrieved(), 6) << "ignored while the cache's own action runs";
    ch.store->getPosition().ignoreNotification(false);

    EXPECT_EQ(ch.source->fetchAllRows(), 6);
    rv.restart();
    EXPECT_EQ(ch.store->rowsRetrieved(), 0);
    EXPECT_EQ(ch.source->getData(5, 1)->toString(), "p6");
}

// The grid's handler hears it, and so do the exception listeners of a navigator over the
// relation, which show it to the user.
TEST_P(DbData, ARefreshThatFailsReachesTheGridsHandlerAndTheNavigator) {
    Chain& ch = people(3);
    binding::QueryNavigator nav("RefreshNav", ch.store->getRelationView());
    ExceptionLog log;
    nav.addExceptionListener(&log);
    EXPECT_EQ(ch.source->fetchAllRows(), 3);
    ch.source->refresh();
    EXPECT_TRUE(stub.exceptions.empty());
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(ch.source->fetchAllRows(), 3);
    // Dropped on the view's own connection, so no lock of its open result stands in the way.
    ch.store->getRelationView().fetchAll();
    fx->multiView()->getConnection().createStatement()->executeUpdate("DROP TABLE people");
    ch.source->refresh();
    ASSERT_EQ(stub.exceptions.size(), 1u);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_NE(stub.exceptions[0].find(log.messages[0]), std::string::npos)
        << stub.exceptions[0] << " / " << log.messages[0];
    nav.removeExceptionListener(&log);
}

// The store reaches its grid through TableViewHost alone, so any host gets the column setup and
// the clearing on a new record set, not only a TableView.
TEST_P(DbData, TheStoreSetsUpAndClearsAnyGridThroughItsHost) {
    Chain& ch = people(3);
    stub.autoRedraw = false;
    ch.source->setupTableView(stub);
    EXPECT_EQ(stub.columns, 5) << "id, name, note, qty, twice";
    EXPECT_TRUE(stub.autoRedraw) << "the setup ends with automatic redraw";
    EXPECT_EQ(stub.clears, 0);
    EXPECT_EQ(ch.source->fetchAllRows(), 3);
    ch.store->getRelationView().restart();
    EXPECT_EQ(stub.clears, 1);
}

// --- The DataSource contract --------------------------------------------------------------------

// A relation view over `contract`: columns c0..c<cols-1> holding contractCellText, c0 the key.
class DbContractFixture : public DataSourceFixture {
public:
    DbContractFixture(const BackendMaker& make, TableViewHost& view, int rows, int cols,
                      bool serverMode)
        : fx(make) {
        const std::string query = fx.createContract(rows, cols, contractCellText);
        store = std::make_unique<DbaDataStore>(fx.view(query));
        if (serverMode)
            store->setServerMode(true);
        ds = std::make_unique<DbDataSource>(&view, store.get(), store.get(), store.get());
    }
    ~DbContractFixture() override {
        ds.reset();
        store.reset();
    }
    DataSource& source() override { return *ds; }

private:
    // It is declared first so that it is destroyed last, after everything that uses its views.
    DbFixture fx;
    std::unique_ptr<DbaDataStore> store;
    std::unique_ptr<DbDataSource> ds;
};

// `serverMode`: the relation view reads by key ranges, so rows() counts every row at once.
inline DataSourceContractParam dbContractParam(const std::string& name, const BackendMaker* make,
                                               bool serverMode = false) {
    DataSourceExpectations e;
    e.rowsCountFetchedOnly = !serverMode;
    e.validRangeLookAhead = 1;
    e.negativeTopFails = false;
    e.cellTextThroughSource = false;
    e.insertAppends = true;
    e.appendRowResult = 0;
    return {name,
            [make, serverMode](TableViewHost& view, int rows,
                               int cols) -> std::unique_ptr<DataSourceFixture> {
                return std::make_unique<DbContractFixture>(*make, view, rows, cols, serverMode);
            },
            e};
}

} // namespace formwork::db::awt::test
