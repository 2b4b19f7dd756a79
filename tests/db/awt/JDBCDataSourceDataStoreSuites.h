// SPDX-License-Identifier: MIT
// JDBCDataSourceDataStoreSuites: the result-set store over a record navigator on a real database,
// as suites parameterised by the database, plus the DataSource contract factory for a database
// source over this store. Include it in exactly one file of a binary, which instantiates them.
#pragma once

#include "DataSourceContract.h"
#include "DbDataFixture.h"
#include "binding/PersistentObject.h"
#include "binding/QueryNavigator.h"
#include "db/awt/DataNotAvailable.h"
#include "db/awt/DataStoreMetaTable.h"
#include "db/awt/ImageStringData.h"
#include "db/awt/JDBCDataSourceDataStore.h"
#include "db/awt/TableView.h"
#include "db/awt/TypeNotSupported.h"
#include "support/GuiTest.h"

#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace formwork::db::awt::test {

inline std::string freshNavigatorName() {
    static std::atomic<int> counter{0};
    return "RsNav" + std::to_string(++counter);
}

// A grid that notes what the store's trigger handling asks of it.
class TriggerGrid : public TableView {
public:
    void refreshView() override {
        calls.push_back("refresh");
        TableView::refreshView();
    }
    void setFocusToRow(int row) override {
        calls.push_back("focus " + std::to_string(row));
        focusThread = std::this_thread::get_id();
        TableView::setFocusToRow(row);
    }
    void moveCurrentToRow(int row) override {
        calls.push_back("current " + std::to_string(row));
        focusThread = std::this_thread::get_id();
        TableView::moveCurrentToRow(row);
    }
    void redrawRow(int row) override {
        calls.push_back("redraw " + std::to_string(row));
        TableView::redrawRow(row);
    }
    void handleException(int row, int col, const std::exception& ex) override {
        failures.push_back(std::to_string(row) + "," + std::to_string(col) + ": " + ex.what());
    }
    std::vector<std::string> calls;
    std::vector<std::string> failures;
    std::thread::id focusThread;
};

// A navigator over the fixture's `people` and a store, data source and grid over it.
struct RsChain {
    // `configure` runs before the store is attached (it is attached only once).
    RsChain(binding::RelationView& rv, bool withGrid,
            const std::function<void(JDBCDataSourceDataStore&)>& configure = {})
        : nav(std::make_unique<binding::QueryNavigator>(freshNavigatorName(), rv)),
          store(std::make_unique<JDBCDataSourceDataStore>(nav.get())) {
        if (configure)
            configure(*store);
        if (withGrid)
            grid = std::make_unique<TriggerGrid>();
        source = std::make_unique<DbDataSource>(grid.get(), store.get(), store.get(), store.get());
        if (grid)
            grid->setDataSource(source.get());
    }
    ~RsChain() {
        grid.reset();
        source.reset();
        store.reset();
        nav.reset();
    }
    std::unique_ptr<binding::QueryNavigator> nav;
    std::unique_ptr<JDBCDataSourceDataStore> store;
    std::unique_ptr<TriggerGrid> grid;
    std::unique_ptr<DbDataSource> source;
};

class RsStore : public ::testing::TestWithParam<const BackendMaker*> {
protected:
    void SetUp() override { fx = std::make_unique<DbFixture>(*GetParam()); }
    void TearDown() override {
        chains.clear();
        fx.reset();
    }
    RsChain& people(int n, bool withGrid = true) {
        fx->createPeople(n);
        chains.push_back(std::make_unique<RsChain>(fx->people(), withGrid));
        return *chains.back();
    }

    std::unique_ptr<DbFixture> fx;
    std::vector<std::unique_ptr<RsChain>> chains;
};

TEST_P(RsStore, ValidDataRowRangeProbesThreeRowsPastBottom) {
    struct Case {
        int records, top, bottom;
        int answer; // -1: fails
        int retrieved;
    } cases[] = {
        {20, 0, 9, 13, 13}, {3, 0, 9, 3, 3},  {0, 0, 3, -1, 0},     {0, -5, 2, 0, 0},
        {3, 3, 5, -1, 0},   {3, -1, 5, 3, 3}, {20, 15, 15, 19, 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.records) + " records, " + std::to_string(c.top) + ".." +
                     std::to_string(c.bottom));
        chains.clear();
        fx = std::make_unique<DbFixture>(*GetParam());
        RsChain& ch = people(c.records, false);
        if (c.answer < 0) {
            try {
                ch.store->validDataRowRange(c.top, c.bottom);
                ADD_FAILURE() << "no failure";
            } catch (const DataNotAvailable& e) {
                EXPECT_STREQ(e.what(), "top is greater than last row in database");
            }
        } else {
            EXPECT_EQ(ch.store->validDataRowRange(c.top, c.bottom), c.answer);
            EXPECT_EQ(ch.source->validDataRowRange(c.top, c.bottom), c.answer - 1);
        }
        EXPECT_EQ(ch.store->rowsRetrieved(), c.retrieved);
        EXPECT_FALSE(ch.store->manualRowChangeFlag()) << "the flag is cleared after the read";
    }
}

TEST_P(RsStore, ReadsCellsByIndexThroughTheNavigator) {
    RsChain& ch = people(6);
    struct Case {
        int row, col; // store coordinates: 0-based row, 1-based column
        const char* text;
    } cases[] = {{0, 2, "p1"}, {4, 2, "p5"}, {1, 3, ""}, {2, 3, "n3"}, {5, 4, "60"}, {3, 5, "80"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        EXPECT_EQ(ch.store->getData(c.row, c.col)->toString(), c.text);
        EXPECT_EQ(ch.source->getData(c.row, c.col - 1)->toString(), c.text);
        EXPECT_GE(ch.store->rowsRetrieved(), c.row);
    }
    EXPECT_EQ(ch.nav->getCurrentRowNumber(), 1) << "reading moves no record";
    for (auto [row, col] : {std::pair{6, 1}, {0, 6}, {-1, 1}})
        EXPECT_THROW(ch.store->getData(row, col), DataNotAvailable) << row << "," << col;
    EXPECT_EQ(ch.store->rowsRetrieved(), 5) << "a failed read counts nothing";
    EXPECT_TRUE(ch.store->isCurrentRow(1));
    EXPECT_FALSE(ch.store->isCurrentRow(2));
}

TEST_P(RsStore, EditsRowStatesAndSaveGoThroughTheNavigator) {
    RsChain& ch = people(4);
    EXPECT_EQ(ch.store->rowState(0), DataSource::CLEAN_ROW);
    EXPECT_EQ(ch.store->rowState(4), DataSource::NONEXISTS_ROW);

    ch.store->update(1, 2, ImageStringData(nullptr, "edited"));
    EXPECT_EQ(ch.store->getData(1, 2)->toString(), "edited");
    EXPECT_EQ(ch.store->rowState(1), DataSource::MODIFIED_ROW);
    ch.store->deleteRow(2);
    EXPECT_EQ(ch.nav->getCurrentRowNumber(), 3);
    EXPECT_EQ(ch.store->rowState(2), DataSource::DELETED_ROW);
    EXPECT_EQ(ch.store->appendRow(), 0);
    EXPECT_EQ(ch.store->rowState(4), DataSource::NEW_ROW);
    ch.store->update(4, 1, ImageStringData(nullptr, "9"));
    ch.store->update(4, 2, ImageStringData(nullptr, "p9"));
    EXPECT_EQ(ch.store->validDataRowRange(0, 10), 5);

    ch.store->save();
    EXPECT_EQ(fx->scalar("SELECT name FROM people WHERE id = 2"), "edited");
    EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM people WHERE id = 3"), "0");
    EXPECT_EQ(fx->scalar("SELECT name FROM people WHERE id = 9"), "p9");
    EXPECT_FALSE(ch.store->isIgnoringEvent());

    // A new record deleted before it was saved is a deleted row.
    ch.store->insertRow(0);
    const int last = ch.store->validDataRowRange(0, 10) - 1;
    ch.store->deleteRow(last);
    EXPECT_EQ(ch.store->rowState(last), DataSource::DELETED_ROW);
}

TEST_P(RsStore, UndoAndUndeleteActOnTheirOwnRow) {
    RsChain& ch = people(4);
    ch.store->update(0, 2, ImageStringData(nullptr, "zero"));
    ch.store->update(3, 2, ImageStringData(nullptr, "three"));
    ch.store->undoRow(3);
    EXPECT_EQ(ch.store->getData(3, 2)->toString(), "p4");
    EXPECT_EQ(ch.store->getData(0, 2)->toString(), "zero") << "another row keeps its edit";
    EXPECT_EQ(ch.nav->getCurrentRowNumber(), 4);

    ch.store->deleteRow(1);
    ch.store->undeleteRow(1);
    EXPECT_EQ(ch.store->rowState(1), DataSource::CLEAN_ROW);
    EXPECT_EQ(ch.store->rowState(0), DataSource::MODIFIED_ROW);
}

// A row the navigator cannot reach fails the operation and leaves every record as it was: the
// current record is never undone or deleted in its place, and the skip of the echo is withdrawn.
TEST_P(RsStore, AFailedMoveChangesNothing) {
    RsChain& ch = people(3);
    ASSERT_TRUE(ch.nav->goToRow(2));
    ch.store->update(1, 2, ImageStringData(nullptr, "kept"));
    struct Case {
        const char* name;
        std::function<void()> op;
    } cases[] = {
        {"setCurrentRow", [&] { ch.store->setCurrentRow(9); }},
        {"undoRow", [&] { ch.store->undoRow(9); }},
        {"undeleteRow", [&] { ch.store->undeleteRow(9); }},
        {"deleteRow", [&] { ch.store->deleteRow(9); }},
        {"source deleteRow", [&] { ch.source->deleteRow(9); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.op();
            ADD_FAILURE() << "no failure";
        } catch (const TypeNotSupported& e) {
            EXPECT_STREQ(e.what(), "Could not move to row 10");
        }
        EXPECT_EQ(ch.nav->getCurrentRowNumber(), 2);
        EXPECT_EQ(ch.store->rowState(1), DataSource::MODIFIED_ROW);
        EXPECT_EQ(ch.store->getData(1, 2)->toString(), "kept");
        EXPECT_FALSE(ch.store->isIgnoringEvent());
    }
    guitest::pumpEvents();
    ch.grid->calls.clear();
    ASSERT_TRUE(ch.nav->goToRow(3));
    guitest::pumpEvents();
    EXPECT_EQ(ch.grid->calls, std::vector<std::string>{"current 3"})
        << "the next move by somebody else still reaches the grid";
}

// A save the database refuses keeps every edit and row state; after the fix it goes through.
TEST_P(RsStore, AFailedSaveKeepsTheEdits) {
    RsChain& ch = people(3);
    ch.store->update(0, 2, ImageStringData(nullptr, "p2"));
    ch.store->update(0, 3, ImageStringData(nullptr, "note"));
    EXPECT_ANY_THROW(ch.store->save());
    EXPECT_FALSE(ch.store->isIgnoringEvent());
    EXPECT_EQ(ch.store->rowState(0), DataSource::MODIFIED_ROW);
    EXPECT_EQ(ch.store->getData(0, 2)->toString(), "p2");
    EXPECT_EQ(ch.store->getData(0, 3)->toString(), "note");
    EXPECT_EQ(fx->scalar("SELECT name FROM people WHERE id = 1"), "p1");

    ch.store->update(0, 2, ImageStringData(nullptr, "p1b"));
    ch.store->save();
    EXPECT_EQ(fx->scalar("SELECT name || '/' || note FROM people WHERE id = 1"), "p1b/note");
    EXPECT_EQ(ch.store->rowState(0), DataSource::CLEAN_ROW);
}

TEST_P(RsStore, ARowChangedByAnotherSessionFailsTheSaveWithoutLoss) {
    RsChain& ch = people(3);
    EXPECT_EQ(ch.store->fetchAllRows(), 3); // SQLite lets no one else write while a result is open
    ch.store->update(0, 4, ImageStringData(nullptr, "77"));
    fx->exec("UPDATE people SET name = 'theirs' WHERE id = 1");
    try {
        ch.store->save();
        ADD_FAILURE() << "the save should fail";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("changed or deleted by another user"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(ch.store->rowState(0), DataSource::MODIFIED_ROW);
    EXPECT_EQ(ch.store->getData(0, 4)->toString(), "77");
    EXPECT_EQ(fx->scalar("SELECT qty FROM people WHERE id = 1"), "10");
    EXPECT_FALSE(ch.store->isIgnoringEvent());
}

TEST_P(RsStore, FetchAllRowsWalksToTheLastRow) {
    RsChain& ch = people(5);
    ch.grid->calls.clear();
    EXPECT_EQ(ch.store->fetchAllRows(), 5);
    EXPECT_EQ(ch.store->rowsRetrieved(), 5);
    EXPECT_EQ(ch.nav->getCurrentRowNumber(), 5);
    EXPECT_TRUE(ch.grid->calls.empty()) << "the walk's own triggers are skipped";
    EXPECT_FALSE(ch.store->isIgnoringEvent());
    ch.store->clear();
    EXPECT_EQ(ch.store->rowsRetrieved(), 0);
    ch.store->refresh();
    EXPECT_EQ(ch.store->rowsRetrieved(), 0);
    EXPECT_TRUE(ch.grid->calls.empty());
    EXPECT_EQ(ch.store->validDataRowRange(0, 0), 4);
}

// --- The DataSource contract --------------------------------------------------------------------

// A navigator over `contract`: columns c0..c<cols-1> holding contractCellText, c0 the key.
class RsContractFixture : public DataSourceFixture {
public:
    RsContractFixture(const BackendMaker& make, TableViewHost& view, int rows, int cols,
                      bool serverMode)
        : fx(make) {
        const std::string query = fx.createContract(rows, cols, contractCellText);
        nav = std::make_unique<binding::QueryNavigator>(freshNavigatorName(), fx.view(query));
        store = std::make_unique<JDBCDataSourceDataStore>(nav.get());
        if (serverMode)
            store->setServerMode(true);
        ds = std::make_unique<DbDataSource>(&view, store.get(), store.get(), store.get());
    }
    ~RsContractFixture() override {
        ds.reset();
        store.reset();
        nav.reset();
    }
    DataSource& source() override { return *ds; }

private:
    DbFixture fx;
    std::unique_ptr<binding::QueryNavigator> nav;
    std::unique_ptr<JDBCDataSourceDataStore> store;
    std::unique_ptr<DbDataSource> ds;
};

// `serverMode`: the navigator's view reads by key ranges, so rows() counts every row at once.
inline DataSourceContractParam rsContractParam(const std::string& name, const BackendMaker* make,
                                               bool serverMode = false) {
    DataSourceExpectations e;
    e.rowsCountFetchedOnly = !serverMode;
    e.validRangeLookAhead = 3;
    e.negativeTopFails = false;
    e.cellTextThroughSource = false;
    e.insertAppends = true;
    e.appendRowResult = 0;
    return {name,
            [make, serverMode](TableViewHost& view, int rows,
                               int cols) -> std::unique_ptr<DataSourceFixture> {
                return std::make_unique<RsContractFixture>(*make, view, rows, cols, serverMode);
            },
            e};
}

} // namespace formwork::db::awt::test
