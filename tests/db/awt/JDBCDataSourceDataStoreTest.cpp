// SPDX-License-Identifier: MIT
// The result-set store on SQLite (a fresh file per case): the shared suites and the contract,
// then the trigger handling, the column setup from the record class, construction failures and
// a grid on screen showing the navigator's rows.
#include "JDBCDataSourceDataStoreSuites.h"
#include "TableViewTestSupport.h"
#include "binding/RecordNavigateEvent.h"
#include "binding/TriggerUIEvent.h"
#include "sql/SQLException.h"
#include "sql/Types.h"

#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>

using namespace formwork;

namespace formwork::db::awt::test {
namespace {

const BackendMaker openSqlite = sqliteBackend("fw-rsstore");

const BackendMaker kSqlite = openSqlite;

INSTANTIATE_TEST_SUITE_P(Sqlite, RsStore, ::testing::Values(&kSqlite),
                         [](const auto&) { return std::string("SQLite"); });
INSTANTIATE_TEST_SUITE_P(
    JDBCDataSourceDataStore, DataSourceContract,
    ::testing::Values(rsContractParam("JDBCDataSourceDataStoreSQLite", &kSqlite),
                      rsContractParam("JDBCDataSourceDataStoreSQLiteServerMode", &kSqlite, true)),
    contractParamName);

class RsStoreOnSqlite : public ::testing::Test {
protected:
    RsStoreOnSqlite() : fx(openSqlite) { fx.createPeople(5); }
    ~RsStoreOnSqlite() override { chain.reset(); }

    RsChain& bind(int coltoshow = 0, std::optional<std::string> list = std::nullopt) {
        chain.reset();
        chain = std::make_unique<RsChain>(fx.people(), true, [&](JDBCDataSourceDataStore& s) {
            s.setColtoShow(coltoshow);
            s.setColumnsNamesToShow(list);
        });
        guitest::pumpEvents(); // the first trigger, sent when the store started to listen
        chain->grid->calls.clear();
        return *chain;
    }

    DbFixture fx;
    std::unique_ptr<RsChain> chain;
};

// --- Triggers -----------------------------------------------------------------------------------

struct NavigateLog : binding::RecordNavigateEventListener {
    void onBoundaryRecord(const binding::RecordNavigateEvent& e) override {
        types.push_back(e.getType());
    }
    std::vector<int> types;
};

TEST_F(RsStoreOnSqlite, TriggersRepaintTheGridByType) {
    struct Case {
        int type, row;
        std::vector<std::string> calls;
    } cases[] = {
        {1, 0, {"refresh"}},  {2, 3, {"current 4"}},
        {3, 4, {"redraw 4"}}, {4, 2, {"refresh", "focus 3"}},
        {5, 0, {"refresh"}},  {6, 1, {"redraw 1"}},
        {7, 0, {"refresh"}},  {0, 0, {"refresh"}},
    };
    RsChain& ch = bind();
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        NavigateLog log;
        ch.nav->addRecordNavigateListener(&log);
        ch.grid->calls.clear();
        ch.store->commitUI(binding::TriggerUIEvent(ch.nav.get(), c.type, c.row));
        guitest::pumpEvents();
        EXPECT_EQ(ch.grid->calls, c.calls);
        EXPECT_EQ(log.types, c.type == 1 ? std::vector<int>{11} : std::vector<int>{});
        const bool known = c.type >= 1 && c.type <= 6;
        EXPECT_EQ(ch.store->isIgnoringEvent(), !known) << "an unknown type skips the next one";
        ch.grid->calls.clear();
        ch.store->commitUI(binding::TriggerUIEvent(ch.nav.get(), 2, 0));
        guitest::pumpEvents();
        EXPECT_EQ(ch.grid->calls.empty(), !known);
        EXPECT_FALSE(ch.store->isIgnoringEvent());
        ch.nav->removeRecordNavigateListener(&log);
    }
}

// The navigator's own triggers: moves and edits made by others reach the grid, the echoes of
// the store's own calls do not, and each skip lasts exactly one trigger.
TEST_F(RsStoreOnSqlite, OnlyOthersTriggersReachTheGrid) {
    RsChain& ch = bind();
    struct Case {
        const char* name;
        std::function<void()> op;
        std::vector<std::string> calls;
    } cases[] = {
        {"others move", [&] { ch.nav->goToRow(3); }, {"current 3"}},
        {"others edit", [&] { ch.nav->setCellValue("x", 1, 1); }, {"redraw 2"}},
        {"others delete", [&] { ch.nav->deleteRecord(); }, {"redraw 2"}},
        {"store move", [&] { ch.store->setCurrentRow(3); }, {}},
        {"store delete", [&] { ch.store->deleteRow(2); }, {}},
        {"store undo", [&] { ch.store->undoRow(2); }, {}},
        {"store new", [&] { ch.store->appendRow(); }, {}},
        {"store save", [&] { ch.store->save(); }, {}},
        {"store refresh", [&] { ch.store->refresh(); }, {}},
        {"others move after", [&] { ch.nav->goToRow(2); }, {"current 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ch.grid->calls.clear();
        c.op();
        guitest::pumpEvents();
        EXPECT_EQ(ch.grid->calls, c.calls);
        EXPECT_FALSE(ch.store->isIgnoringEvent());
    }
}

// A navigator moved by a worker thread: the grid is told on the event thread, not the worker's.
TEST_F(RsStoreOnSqlite, TriggersFromAnotherThreadReachTheGridOnTheEventThread) {
    RsChain& ch = bind();
    std::thread worker([&] { ch.nav->goToRow(4); });
    worker.join();
    EXPECT_TRUE(guitest::waitUntil([&] { return !ch.grid->calls.empty(); }));
    EXPECT_EQ(ch.grid->calls, std::vector<std::string>{"current 4"});
    EXPECT_EQ(ch.grid->focusThread, std::this_thread::get_id());

    // A store gone before its queued trigger runs is simply not told.
    std::thread late([&] { ch.nav->goToRow(2); });
    late.join();
    ch.grid->calls.clear();
    chain.reset();
    EXPECT_NO_THROW(guitest::pumpEvents());
}

TEST_F(RsStoreOnSqlite, TriggersBeforeAttachingAreIgnored) {
    binding::QueryNavigator nav(freshNavigatorName(), fx.people());
    JDBCDataSourceDataStore store(&nav);
    EXPECT_NO_THROW(store.commitUI(binding::TriggerUIEvent(&nav, 1, 0)));
    EXPECT_NO_THROW(nav.goToRow(2));
    EXPECT_FALSE(store.isIgnoringEvent());
}

// --- Columns ------------------------------------------------------------------------------------

TEST_F(RsStoreOnSqlite, ColumnsComeFromTheRecordClass) {
    RsChain& ch = bind();
    TableView& v = *ch.grid;
    expectPeopleColumns(v);
    if (HasFatalFailure())
        return;
    for (int row : {0, 3, 99}) {
        EXPECT_TRUE(ch.store->isDataEditable(row, 2)) << row;
        EXPECT_FALSE(ch.store->isDataEditable(row, 5)) << row;
    }

    const auto& meta = *ch.store->getMeta();
    EXPECT_EQ(meta.getColumnCount(), 5);
    EXPECT_EQ(meta.getColumnDisplaySize(4), 5);
    EXPECT_EQ(meta.getColumnType(3), sql::Types::INTEGER);
    EXPECT_FALSE(meta.isCurrency(0));
    EXPECT_EQ(meta.columnNumberfromName("qty"), 3);
    try {
        meta.columnNumberfromName("QTY");
        ADD_FAILURE();
    } catch (const sql::SQLException& e) {
        EXPECT_STREQ(e.what(), "column name: QTYnot found!");
    }
}

TEST_F(RsStoreOnSqlite, TheColumnListPicksVisibleColumns) {
    struct Case {
        int coltoshow;
        std::optional<std::string> list;
        int cols;
        std::set<int> shown;
    } cases[] = {
        {0, std::nullopt, 5, {1, 2, 3, 4, 5}},
        {2, std::nullopt, 2, {1, 2}},
        {7, std::nullopt, 5, {1, 2, 3, 4, 5}},
        {0, "People", 5, {1, 2, 3, 4, 5}},
        {0, "People@aLL", 5, {1, 2, 3, 4, 5}},
        {0, "People@name,3", 5, {2, 3}},
        {0, "People@qty,,name%note,1", 5, {2, 4}},
        {0, "People@name,bogus", 5, {1, 2, 3, 4, 5}},
        // Columns past the grid's are clipped; a list left with none shows every column.
        {2, "People@name,note,4", 2, {2}},
        {0, "People@9,-1,0", 5, {1, 2, 3, 4, 5}},
        {3, "People@twice", 3, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.coltoshow) + " " + c.list.value_or("<none>"));
        RsChain& ch = bind(c.coltoshow, c.list);
        EXPECT_EQ(ch.grid->cols(), c.cols);
        EXPECT_EQ(visibleColumns(*ch.grid), c.shown);
        EXPECT_TRUE(ch.grid->getAutoRedraw());
        EXPECT_TRUE(ch.grid->failures.empty());
    }
}

// --- Construction -------------------------------------------------------------------------------

// A record class that cannot be made leaves a store without columns; the failure reaches the
// grid's handler when the store is attached, and the grid keeps its automatic redraw.
TEST_F(RsStoreOnSqlite, ConstructionFailuresAreReported) {
    static const binding::PersistentObjectModel model("test.RsGone",
                                                      {{"name", sql::Types::VARCHAR}});
    binding::PersistentObject::unregisterClass("test.RsGone");
    binding::PersistentObject::registerClass("test.RsGone", model);
    binding::QueryNavigator nav(freshNavigatorName(), fx.people(), "test.RsGone");
    binding::PersistentObject::unregisterClass("test.RsGone");

    JDBCDataSourceDataStore store(&nav);
    EXPECT_EQ(store.getMeta(), nullptr);
    EXPECT_EQ(store.getNavigator(), &nav);
    auto owned = std::make_unique<TriggerGrid>();
    TriggerGrid& grid = *owned;
    DbDataSource source(&grid, &store, &store, &store);
    EXPECT_EQ(grid.failures, std::vector<std::string>{"-1,-1: No record class named test.RsGone"});
    grid.setDataSource(&source);
    EXPECT_EQ(grid.cols(), 0);
    EXPECT_TRUE(grid.getAutoRedraw());
    EXPECT_FALSE(store.isDataEditable(0, 1));
    EXPECT_EQ(store.getData(0, 1)->toString(), "p1") << "the navigator is still read";

    grid.calls.clear();
    nav.goToRow(2);
    EXPECT_TRUE(grid.calls.empty()) << "a store that failed does not listen";
    owned.reset(); // the grid goes first: it references its source
}

// A column setup that fails half-way keeps the columns made so far and the grid's automatic
// redraw, and the navigator's exception listeners hear why: nobody else asked for the setup.
TEST_F(RsStoreOnSqlite, AFailedSetupIsReportedToTheNavigator) {
    struct Case {
        const char* what;
        std::function<void()> fail;
        const char* message;
    } cases[] = {
        {"database", [] { throw sql::SQLException("connection lost", "08006"); },
         "connection lost"},
        {"other", [] { throw std::runtime_error("heading refused"); }, "heading refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        binding::QueryNavigator nav(freshNavigatorName(), fx.people());
        ExceptionLog log;
        nav.addExceptionListener(&log);
        JDBCDataSourceDataStore store(&nav);
        auto grid = std::make_unique<FailingGrid>(c.fail);
        DbDataSource source(grid.get(), &store, &store, &store);
        grid->setDataSource(&source);
        EXPECT_EQ(grid->cols(), 5);
        EXPECT_EQ(grid->getHeading(1), "id");
        EXPECT_TRUE(grid->getAutoRedraw());
        EXPECT_EQ(log.messages, std::vector<std::string>{c.message});
        nav.removeExceptionListener(&log);
        grid.reset();
    }
}

// A record whose state cannot be read (here the smallest integer, which has no absolute value,
// fails the fetch of record 3) counts as a row that is not there rather than as a new one, and
// the navigator's exception listeners hear why.
TEST_F(RsStoreOnSqlite, ARecordWhoseStateCannotBeReadIsNotShownAsNew) {
    fx.exec("UPDATE people SET qty = -9223372036854775807 - 1 WHERE id = 3");
    binding::QueryNavigator nav(
        freshNavigatorName(),
        fx.view("SELECT id, name, note, abs(qty) AS qty FROM people ORDER BY id", 1));
    ExceptionLog log;
    nav.addExceptionListener(&log);
    JDBCDataSourceDataStore store(&nav);
    DbDataSource source(&store, &store, &store);
    EXPECT_EQ(store.rowState(0), DataSource::CLEAN_ROW);
    EXPECT_EQ(store.rowState(1), DataSource::CLEAN_ROW);
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(store.rowState(2), DataSource::NONEXISTS_ROW);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_NE(log.messages[0].find("overflow"), std::string::npos) << log.messages[0];
    nav.removeExceptionListener(&log);
}

// The application may destroy the navigator first: the store then has none, fails as one
// without a navigator does, and its own destruction touches nothing freed.
TEST_F(RsStoreOnSqlite, ANavigatorDestroyedFirstLeavesTheStoreWithoutOne) {
    auto nav = std::make_unique<binding::QueryNavigator>(freshNavigatorName(), fx.people());
    auto store = std::make_unique<JDBCDataSourceDataStore>(nav.get());
    ASSERT_EQ(store->getNavigator(), nav.get());
    nav.reset();
    EXPECT_EQ(store->getNavigator(), nullptr);
    EXPECT_THROW(store->validDataRowRange(0, 3), rt::NullPointerException);
    store.reset();
}

TEST(RsStoreWithoutNavigator, FailsCleanly) {
    JDBCDataSourceDataStore store(nullptr);
    EXPECT_EQ(store.getMeta(), nullptr);
    TriggerGrid grid;
    DbDataSource source(&grid, &store, &store, &store);
    EXPECT_TRUE(grid.failures.empty());
    EXPECT_THROW(store.getData(0, 1), DataNotAvailable);
    EXPECT_THROW(store.update(0, 1, ImageStringData(nullptr, "x")), TypeNotSupported);
    EXPECT_THROW(store.setCurrentRow(0), TypeNotSupported);
    EXPECT_EQ(store.rowState(0), DataSource::NONEXISTS_ROW) << "no row is claimed to be new";
    EXPECT_FALSE(store.isCurrentRow(0));
    EXPECT_THROW(store.validDataRowRange(0, 3), rt::NullPointerException);
    EXPECT_THROW(store.deleteRow(0), rt::NullPointerException);
    EXPECT_FALSE(store.isIgnoringEvent());
}

// --- On screen ----------------------------------------------------------------------------------

TEST_F(RsStoreOnSqlite, AGridOnScreenShowsTheNavigatorsRows) {
    fx.exec("DROP TABLE people");
    fx.createPeople(300);
    RsChain& ch = bind();
    TableView& v = *ch.grid;
    GridOnScreen screen(v, 400, 200);
    v.redraw();
    EXPECT_EQ(v.getCellText(1, 2), "p1");
    EXPECT_EQ(v.getCellText(3, 3), "n3");
    const int shown = ch.store->rowsRetrieved();
    EXPECT_GT(shown, 3);
    EXPECT_LT(shown, 30) << "only the visible rows and the look-ahead are probed";

    // The note of row 1 shows as dark text pixels, the empty note of row 2 shows none.
    auto image = redrawAndGrab(v);
    ASSERT_NE(image, nullptr);
    const host::Rectangle filled = v.getCellBounds(Coordinate(0, 2), nullptr);
    const host::Rectangle empty = v.getCellBounds(Coordinate(1, 2), nullptr);
    auto dark = [&](const host::Rectangle& r) {
        int n = 0;
        const int right = std::min(r.x + r.width - 1, image->getWidth());
        const int bottom = std::min(r.y + r.height - 1, image->getHeight());
        for (int y = r.y + 1; y < bottom; ++y)
            for (int x = r.x + 1; x < right; ++x) {
                const host::Color c = at(*image, x, y);
                n += c.getRed() + c.getGreen() + c.getBlue() < 200 ? 1 : 0;
            }
        return n;
    };
    EXPECT_GT(dark(filled), 5);
    EXPECT_EQ(dark(empty), 0);

    v.makeCellVisible(250, 1);
    v.redraw();
    EXPECT_EQ(v.getCellText(250, 2), "p250");
    EXPECT_GE(ch.store->rowsRetrieved(), 250);
    EXPECT_EQ(ch.nav->getCurrentRowNumber(), 1) << "showing rows moves no record";
}

} // namespace
} // namespace formwork::db::awt::test
