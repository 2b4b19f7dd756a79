// SPDX-License-Identifier: MIT
// The database data source and its row cache on SQLite (a fresh file per case), the DataSource
// contract for this source, and the source's own cache for stores that keep no rows.
#include "DbDataSuites.h"
#include "db/awt/DbDataStore.h"
#include "db/awt/DbDataUpdater.h"

#include <map>

using namespace formwork;

namespace formwork::db::awt::test {
namespace {

// This holds only the recipe. A database file comes into being when a fixture calls the maker, so
// each case gets its own.
const BackendMaker openSqlite = sqliteBackend("fw-dbdata");

// The suites keep a pointer to this maker and follow it when a case runs, so it has to live as
// long as the program.
const BackendMaker kSqlite = openSqlite;

INSTANTIATE_TEST_SUITE_P(Sqlite, DbData, ::testing::Values(&kSqlite),
                         [](const auto&) { return std::string("SQLite"); });
INSTANTIATE_TEST_SUITE_P(DbDataSource, DataSourceContract,
                         ::testing::Values(dbContractParam("DbaDataStoreSQLite", &kSqlite),
                                           dbContractParam("DbaDataStoreSQLiteServerMode", &kSqlite,
                                                           true)),
                         contractParamName);

// A store that keeps no rows, so the data source caches values and row states itself.
class PlainStore : public DbDataStore, public DbDataUpdater {
public:
    void setDbDataSource(DbDataSource*) override {}
    // This answer is what makes the data source switch on its own cache, so isCaching() is true in
    // the tests below.
    bool supportsCaching() override { return false; }
    void fetchMode(bool) override {}
    // One row past the bottom is reported, in the manner of a store that looks ahead.
    int validDataRowRange(int, int bottom) override { return bottom + 1; }
    // The text spells out the arguments received, which lets a test see how the source translates
    // coordinates, and the counter tells a cached read from a real one.
    std::unique_ptr<Data> getData(int row, int col) override {
        ++reads;
        return std::make_unique<ImageStringData>(nullptr, "s" + std::to_string(row) + "," +
                                                              std::to_string(col));
    }
    // The map stays empty as long as the source holds edits back in its cache.
    void update(int row, int col, const Data& d) override { updates[{row, col}] = d.toString(); }
    void refresh() override {}
    void undoRow(int) override {}
    void clear() override {}
    int rowsRetrieved() override { return 10; }
    int fetchAllRows() override { return 10; }
    // The store calls every row clean, so a deleted or new state seen in a test must come from the
    // source's own records.
    int rowState(int) override { return DataSource::CLEAN_ROW; }
    void setCurrentRow(int) override {}
    void deleteRow(int) override {}
    void undeleteRow(int) override {}
    void save() override {}
    void insertRow(int) override {}
    int appendRow() override { return 0; }

    int reads = 0;
    std::map<std::pair<int, int>, std::string> updates;
};

TEST(DbDataSourceCache, KeepsValuesAndRowStatesWhenTheStoreDoesNot) {
    PlainStore store;
    DbDataSource ds(&store, &store, nullptr);
    ASSERT_TRUE(ds.isCaching());
    EXPECT_TRUE(ds.isDataEditable(3, 7)) << "no meta table: every cell is editable";

    ds.setData(2, 0, std::make_unique<ImageStringData>(nullptr, "v"));
    EXPECT_TRUE(store.updates.empty());
    ASSERT_NE(ds.getRowDataState(2), nullptr);
    EXPECT_TRUE(ds.getRowDataState(2)->isNew()) << "a row never read counts as new";
    EXPECT_EQ(ds.readData(2, 0)->toString(), "v");
    EXPECT_EQ(store.reads, 0);

    EXPECT_EQ(ds.readData(4, 1)->toString(), "s4,2");
    EXPECT_EQ(ds.readData(4, 1)->toString(), "s4,2");
    EXPECT_EQ(store.reads, 1) << "the second read comes from the cache";
    ASSERT_NE(ds.getRowDataState(4), nullptr);
    EXPECT_TRUE(ds.getRowDataState(4)->isClean());

    ds.deleteRow(4);
    EXPECT_TRUE(ds.getRowDataState(4)->deleted());
    ds.undeleteRow(4);
    EXPECT_FALSE(ds.getRowDataState(4)->deleted());
    EXPECT_TRUE(ds.getRowDataState(4)->isClean());

    std::vector<std::shared_ptr<Data>> values{std::make_shared<ImageStringData>(nullptr, "a"),
                                              std::make_shared<ImageStringData>(nullptr, "b")};
    const int r = ds.appendResultSetRow(values);
    EXPECT_EQ(r, 5);
    EXPECT_EQ(ds.lastCachedRow(), 5);
    EXPECT_EQ(ds.readData(5, 1)->toString(), "b");
    EXPECT_TRUE(ds.getRowDataState(5)->isNew());
}

TEST(DbDataSourceCache, StubbedOperationsAnswerAsDocumented) {
    PlainStore store;
    DbDataSource ds(&store, &store, nullptr);
    for (const auto& fail :
         std::vector<std::function<void()>>{[&] { ds.getMask(0, 0); }, [&] { ds.getChoices(0, 0); },
                                            [&] {
                                                StubView v;
                                                ds.setupTableView(v);
                                            }}) {
        EXPECT_THROW(fail(), TypeNotSupported);
    }
    // The loop above has already shown that this call throws, so here only the message is checked.
    try {
        StubView v;
        ds.setupTableView(v);
    } catch (const TypeNotSupported& e) {
        EXPECT_STREQ(e.what(), "MetaTable not set");
    }
    EXPECT_EQ(ds.subString(0, 0, 0, 1), "stubbed");
    EXPECT_EQ(ds.toString(0, 0), "stubbed");
    EXPECT_EQ(ds.type(1, 1), Data::STRING);
    EXPECT_TRUE(ds.supports(Coordinate(0, 0), Data::STRING));
    EXPECT_FALSE(ds.supports(Coordinate(0, 0), Data::IMAGE));
    // The store answers 3 + 1 = 4, a count of rows, and the source takes one off to give the last
    // valid row index.
    EXPECT_EQ(ds.validDataRowRange(0, 3), 3);
    // A missing store is refused at construction, whereas a missing meta table is accepted, as the
    // other cases show.
    EXPECT_THROW(DbDataSource(nullptr, &store, nullptr), rt::NullPointerException);
}

} // namespace
} // namespace formwork::db::awt::test
