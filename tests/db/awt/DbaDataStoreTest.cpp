// SPDX-License-Identifier: MIT
// The row cache setting up a real grid's columns from a SQLite relation: column count limit,
// headings, alignment by type, editability and the column list that picks visible columns.
#include "DbDataFixture.h"
#include "TableViewTestSupport.h"
#include "binding/QueryNavigator.h"
#include "db/awt/CellHints.h"
#include "db/awt/DataNotAvailable.h"
#include "db/awt/DefaultTvEventHandler.h"
#include "db/awt/Label.h"
#include "db/awt/TableView.h"
#include "host/Beans.h"
#include "host/Button.h"
#include "rt/Exception.h"
#include "sql/SQLException.h"
#include "support/GuiTest.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <stdexcept>

using namespace formwork;

namespace formwork::db::awt::test {
namespace {

const BackendMaker sqliteFile = sqliteBackend("fw-dbcols");

class DbaDataStoreColumns : public ::testing::Test {
protected:
    DbaDataStoreColumns() : fx(sqliteFile) { fx.createPeople(4); }

    struct Grid {
        std::unique_ptr<TableView> view = std::make_unique<TableView>();
        std::unique_ptr<DbaDataStore> store;
        std::unique_ptr<DbDataSource> source;
        ~Grid() {
            view.reset();
            source.reset();
            store.reset();
        }
    };
    std::unique_ptr<Grid> bind(int coltoshow, std::optional<std::string> list) {
        auto g = std::make_unique<Grid>();
        g->store = std::make_unique<DbaDataStore>(fx.people());
        g->store->setColtoShow(coltoshow);
        g->store->setColumnsNamesToShow(std::move(list));
        g->source = std::make_unique<DbDataSource>(g->view.get(), g->store.get(), g->store.get(),
                                                   g->store.get());
        g->view->setDataSource(g->source.get());
        return g;
    }

    DbFixture fx;
};

TEST_F(DbaDataStoreColumns, HeadingsAlignmentAndEditabilityFollowTheRelation) {
    auto g = bind(0, std::nullopt);
    TableView& v = *g->view;
    expectPeopleColumns(v);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(visibleColumns(v), (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(g->source->isDataEditable(0, 1));
    EXPECT_FALSE(g->source->isDataEditable(0, 4));
    EXPECT_FALSE(g->source->isDataEditable(10, 1)) << "no such row";
}

TEST_F(DbaDataStoreColumns, TheColumnListPicksVisibleColumns) {
    struct Case {
        int coltoshow;
        std::optional<std::string> list;
        int cols;
        std::set<int> shown;
    } cases[] = {
        {0, std::nullopt, 5, {1, 2, 3, 4, 5}},
        {2, std::nullopt, 2, {1, 2}},
        {7, std::nullopt, 5, {1, 2, 3, 4, 5}},
        {-1, std::nullopt, 5, {1, 2, 3, 4, 5}},
        {0, "People", 5, {1, 2, 3, 4, 5}},
        {0, "People@aLL", 5, {1, 2, 3, 4, 5}},
        {0, "People@name,3", 5, {2, 3}},
        {0, "People@qty,,name%note,1", 5, {2, 4}},
        {0, "People@name,bogus", 5, {1, 2, 3, 4, 5}},
        // Columns past the grid's are clipped; a list left with none shows every column.
        {2, "People@name,note,4", 2, {2}},
        {0, "People@9,-1", 5, {1, 2, 3, 4, 5}},
        {3, "People@twice", 3, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.coltoshow) + " " + c.list.value_or("<none>"));
        auto g = bind(c.coltoshow, c.list);
        EXPECT_EQ(g->view->cols(), c.cols);
        EXPECT_EQ(visibleColumns(*g->view), c.shown);
        EXPECT_TRUE(g->view->getAutoRedraw());
    }
}

// A failure half-way through the setup (here while the second heading is set), of the database
// or of anything else, ends the setup but must not leave the grid without automatic redraw, and
// a navigator over the relation tells the user why the grid is incomplete.
TEST_F(DbaDataStoreColumns, AFailedSetupRestoresAutomaticRedrawAndIsReported) {
    struct Case {
        const char* what;
        std::function<void()> fail;
        const char* message;
    } cases[] = {
        {"database", [] { throw sql::SQLException("connection lost", "08006"); },
         "connection lost"},
        {"other", [] { throw std::runtime_error("heading refused"); }, "heading refused"},
        {"ours", [] { throw rt::IllegalStateException("no room"); }, "no room"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        binding::RelationView& rv = fx.people();
        binding::QueryNavigator nav(std::string("SetupNav") + c.what, rv);
        ExceptionLog log;
        nav.addExceptionListener(&log);
        auto g = std::make_unique<Grid>();
        g->view = std::make_unique<FailingGrid>(c.fail);
        g->store = std::make_unique<DbaDataStore>(rv);
        g->source = std::make_unique<DbDataSource>(g->view.get(), g->store.get(), g->store.get(),
                                                   g->store.get());
        ASSERT_TRUE(g->view->getAutoRedraw());
        testing::internal::CaptureStdout();
        g->view->setDataSource(g->source.get());
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(g->view->getHeading(1), "id");
        EXPECT_TRUE(g->view->getAutoRedraw());
        EXPECT_EQ(log.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(out, "") << "shown by the navigator's listeners, not printed as well";
        nav.removeExceptionListener(&log);
        g.reset();
    }
}

// A record whose state cannot be read (here the relation, restarted behind the cache's back,
// fails to fetch it again) is no row to insert: the grid does not mark it new, and the user
// hears why through the navigator; the rows before it read as they are.
TEST_F(DbaDataStoreColumns, ARowWhoseStateCannotBeReadIsNotShownAsNew) {
    binding::RelationView& rv =
        fx.view("SELECT id, name, abs(qty) AS q FROM people ORDER BY id", 1);
    binding::QueryNavigator nav("StateNav", rv);
    ExceptionLog log;
    nav.addExceptionListener(&log);
    auto g = std::make_unique<Grid>();
    g->store = std::make_unique<DbaDataStore>(rv);
    g->source = std::make_unique<DbDataSource>(g->view.get(), g->store.get(), g->store.get(),
                                               g->store.get());
    g->view->setDataSource(g->source.get());
    ASSERT_EQ(g->source->fetchAllRows(), 4);
    // The smallest integer has no absolute value: fetching record 3 again now fails.
    fx.exec("UPDATE people SET qty = -9223372036854775807 - 1 WHERE id = 3");
    rv.enableBindingNotify(false, true);
    rv.restart();
    rv.enableBindingNotify(true, true);
    const int current = rv.getCurrentRecordNumber();
    EXPECT_EQ(g->view->rowState(1), DataSource::CLEAN_ROW);
    EXPECT_EQ(g->view->rowState(2), DataSource::CLEAN_ROW);
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(g->view->rowState(3), DataSource::NONEXISTS_ROW);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_NE(log.messages[0].find("overflow"), std::string::npos) << log.messages[0];
    EXPECT_EQ(rv.getCurrentRecordNumber(), current);
    EXPECT_FALSE(g->store->getPosition().isFrozen());
    EXPECT_TRUE(rv.isBindingNotifyEnabled());
    nav.removeExceptionListener(&log);
}

// Saving keeps the first row on screen where it was, the last row at the top included (a row
// past the end is not a deleted one).
TEST_F(DbaDataStoreColumns, SavingKeepsTheTopRow) {
    fx.exec("DROP TABLE people");
    fx.createPeople(20);
    for (int top : {20, 19, 7, 1}) {
        SCOPED_TRACE("top row " + std::to_string(top));
        auto g = bind(0, std::nullopt);
        TableView& v = *g->view;
        const std::string name = "saved" + std::to_string(top);
        v.setCurrentCell(top, 2);
        v.getCurrentCellData()->setText(std::string_view(name));
        v.setTopRow(top);
        ASSERT_EQ(v.getTopRow(), top - 1);
        v.save();
        EXPECT_EQ(v.getTopRow(), top - 1);
        EXPECT_EQ(fx.scalar("SELECT name FROM people WHERE id = " + std::to_string(top)), name);
        EXPECT_EQ(v.getCurrentCellCoordinates(), std::nullopt);
    }
}

// A column going away under the current cell of a database grid: an edit in a column that is
// hidden is written to the relation there; one in a column the grid no longer has is dropped and
// writes nothing anywhere.
TEST_F(DbaDataStoreColumns, AnEditInAColumnThatGoesIsWrittenThereOrDropped) {
    auto g = bind(0, std::nullopt);
    TableView& v = *g->view;
    binding::RelationView& rv = g->store->getRelationView();
    v.setCurrentCell(2, 3);
    v.getCurrentCellData()->setText(std::string_view("typed"));
    v.showColumn(3, false);
    EXPECT_EQ(v.getCurrentCellCoordinates(), Coordinate(2, 4));
    EXPECT_EQ(rv.getRecordState(2), binding::RelationView::MODIFIED);
    EXPECT_EQ(g->source->getData(1, 2)->toString(), "typed");

    v.setCurrentCell(3, 4);
    v.getCurrentCellData()->setText(std::string_view("99"));
    v.createColumns(3);
    EXPECT_EQ(v.getCurrentCellCoordinates(), Coordinate(3, 3));
    EXPECT_EQ(rv.getRecordState(3), binding::RelationView::EXISTING);
    EXPECT_EQ(g->source->getData(2, 3)->toString(), "30");
    EXPECT_EQ(g->source->getData(2, 2)->toString(), "n3");
    v.save();
    EXPECT_EQ(fx.scalar("SELECT note FROM people WHERE id = 2"), "typed");
    EXPECT_EQ(fx.scalar("SELECT qty || '/' || coalesce(note, '') FROM people WHERE id = 3"),
              "30/n3");

    // An edit that cannot be written does not hold the current cell in a column being hidden:
    // the grid's handler hears why, and the edit goes.
    auto h = bind(0, std::nullopt);
    TableView& w = *h->view;
    w.setCurrentCell(1, 4);
    w.getCurrentCellData()->setText(std::string_view("not a number"));
    testing::internal::CaptureStdout();
    w.showColumn(4, false);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("TypeNotSupported"), std::string::npos) << out;
    EXPECT_EQ(w.getCurrentCellCoordinates(), Coordinate(1, 5));
    EXPECT_EQ(h->store->getRelationView().getRecordState(1), binding::RelationView::EXISTING);
    EXPECT_EQ(h->source->getData(0, 3)->toString(), "10");
}

// A grid made over a data source has no event handler, yet its row toolbar acts as the default
// handler's does: Save and Delete reach the database, and a failure is printed. A handler the
// application installs (even none) takes the toolbar over.
TEST_F(DbaDataStoreColumns, TheRowToolbarOfAGridMadeOverASourceActsByDefault) {
    struct ToolbarGrid : TableView {
        using TableView::TableView;
        void click(const std::string& name) {
            for (host::Component* c : m_toolbar->getComponents())
                if (auto* b = dynamic_cast<host::Button*>(c); b && b->getName() == name)
                    return b->doClick();
            ADD_FAILURE() << "no button " << name;
        }
    };
    DbaDataStore store(fx.people());
    DbDataSource source(&store, &store, &store);
    ToolbarGrid v(&source);
    EXPECT_EQ(v.getEventHandler(), nullptr);
    v.addSaveButton();
    v.addDeleteButton();

    v.setCurrentCell(2, 2);
    v.getCurrentCellData()->setText(std::string_view("renamed"));
    v.click(TableView::saveName);
    EXPECT_EQ(fx.scalar("SELECT name FROM people WHERE id = 2"), "renamed");
    v.setCurrentCell(4, 2);
    v.click(TableView::deleteName);
    v.click(TableView::saveName);
    EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM people WHERE id = 4"), "0");

    v.setCurrentCell(1, 2);
    v.getCurrentCellData()->setText(std::string_view("renamed"));
    testing::internal::CaptureStdout();
    v.click(TableView::saveName);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("UNIQUE"), std::string::npos) << out;
    EXPECT_EQ(fx.scalar("SELECT name FROM people WHERE id = 1"), "p1");
    EXPECT_EQ(v.getEventHandler(), nullptr);

    struct Own : DefaultTvEventHandler {
        void saveView(TableView&) override { ++saves; }
        int saves = 0;
    };
    auto own = std::make_unique<Own>();
    Own& handler = *own;
    v.installEventHandler(std::move(own));
    v.getCurrentCellData()->setText(std::string_view("mine"));
    v.click(TableView::saveName);
    EXPECT_EQ(handler.saves, 1);
    v.installEventHandler(nullptr);
    v.click(TableView::saveName);
    EXPECT_EQ(fx.scalar("SELECT name FROM people WHERE id = 1"), "p1") << "nobody saved";
}

// What the relation tells the cache reaches the grid: another control's move scrolls the
// record into view, a new record set empties the grid and the map, and the grid reads afresh.
TEST_F(DbaDataStoreColumns, TheRelationsNotificationsReachTheGrid) {
    fx.exec("DROP TABLE people");
    fx.createPeople(80);
    auto g = bind(0, std::nullopt);
    TableView& v = *g->view;
    v.setSize(400, 200);
    binding::RelationView& rv = g->store->getRelationView();
    EXPECT_EQ(g->source->getData(1, 1)->toString(), "p2");

    ASSERT_TRUE(rv.goTo(60));
    // The grid follows on the event thread, once the move is done.
    EXPECT_TRUE(guitest::waitUntil([&] { return v.getTopRow() > 40; }))
        << "record 60 scrolled into view";
    EXPECT_LE(v.getTopRow(), 59);
    EXPECT_EQ(rv.getCurrentRecordNumber(), 60);
    EXPECT_EQ(g->source->getData(59, 1)->toString(), "p60");

    EXPECT_EQ(g->source->fetchAllRows(), 80);
    rv.restart();
    EXPECT_LT(g->store->rowsRetrieved(), 20) << "the map starts again from the first record";
    EXPECT_EQ(v.getTopRow(), 0);
    EXPECT_EQ(g->source->getData(0, 1)->toString(), "p1");
}

// Two grids' caches and a bound label over one relation: reading rows through one cache moves
// nobody's current record and the label hears nothing; real navigation still reaches everyone.
TEST_F(DbaDataStoreColumns, ReadingOneGridDisturbsNoOtherConsumer) {
    host::Beans::setDesignTime(false);
    binding::RelationView& rv = fx.people();
    rv.setName("People");
    ASSERT_TRUE(rv.goTo(3));
    Label label("name");
    label.setDataBinding("People@name");
    ASSERT_EQ(label.getText(), "p3");
    DbaDataStore storeA(rv), storeB(rv);
    DbDataSource a(&storeA, &storeA, &storeA), b(&storeB, &storeB, &storeB);
    TableView gridA, gridB; // the grids go first: they reference their sources
    gridA.setDataSource(&a);
    gridB.setDataSource(&b);

    a.fetchMode(true);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            a.getData(r, c);
    EXPECT_EQ(a.rowState(0), DataSource::CLEAN_ROW);
    a.fetchMode(false);
    EXPECT_EQ(a.validDataRowRange(0, 10), 3);
    EXPECT_EQ(rv.getCurrentRecordNumber(), 3);
    EXPECT_EQ(label.getText(), "p3");
    EXPECT_TRUE(storeB.isCurrentRow(3));
    EXPECT_EQ(storeB.getPosition().get(), 3);

    ASSERT_TRUE(rv.goTo(2));
    EXPECT_EQ(label.getText(), "p2");
    EXPECT_TRUE(storeA.isCurrentRow(2));
    EXPECT_TRUE(storeB.isCurrentRow(2));
    rv.setName("");
}

// A grid on screen fetches only the rows it shows, fetches on to a later row it is asked to
// show, and leaves the relation's current record where it was.
TEST_F(DbaDataStoreColumns, AGridOnScreenFetchesOnlyWhatItShows) {
    fx.exec("DROP TABLE people");
    fx.createPeople(500);
    auto g = bind(0, std::nullopt);
    TableView& v = *g->view;
    binding::RelationView& rv = g->store->getRelationView();
    GridOnScreen screen(v, 400, 200);
    v.redraw();
    const int shown = g->store->rowsRetrieved();
    EXPECT_GT(shown, 2);
    EXPECT_LT(shown, 30);
    EXPECT_EQ(v.getCellText(1, 2), "p1");

    v.makeCellVisible(305, 1);
    EXPECT_TRUE(v.isCellVisible(305, 1)) << "top row " << v.getTopRow();
    v.redraw();
    EXPECT_GE(g->store->rowsRetrieved(), 305);
    EXPECT_LT(g->store->rowsRetrieved(), 340);
    EXPECT_EQ(v.getCellText(305, 2), "p305");
    EXPECT_EQ(rv.getCurrentRecordNumber(), 1);
    EXPECT_TRUE(rv.isBindingNotifyEnabled());
}

// Values taken from the grid stay the caller's: each getCellData moves the source's current
// value on, and scrolling and redrawing read hundreds more, yet the first ones still read as
// they did, through a refresh of the source as well.
TEST_F(DbaDataStoreColumns, CellValuesFromTheGridOutliveLaterReadsAndScrolling) {
    fx.exec("DROP TABLE people");
    fx.createPeople(300);
    auto g = bind(0, std::nullopt);
    TableView& v = *g->view;
    GridOnScreen screen(v, 400, 200);
    v.redraw();
    const std::shared_ptr<Data> first = v.getCellData(1, 2);
    const std::shared_ptr<Data> second = v.getCellData(2, 4);
    for (int row = 3; row <= 40; ++row)
        EXPECT_EQ(v.getCellData(row, 2)->toString(), "p" + std::to_string(row));
    for (int row : {120, 250, 10, 299}) {
        v.makeCellVisible(row, 1);
        v.redraw();
    }
    EXPECT_EQ(first->toString(), "p1");
    EXPECT_EQ(second->toString(), "20");
    g->source->refresh();
    v.redraw();
    EXPECT_EQ(first->toString(), "p1");
    EXPECT_EQ(v.getCellText(299, 2), "p299");
}

TEST_F(DbaDataStoreColumns, ColumnNumbersByExactName) {
    auto g = bind(0, std::nullopt);
    EXPECT_EQ(g->store->columnNumberfromName("qty"), 4);
    try {
        g->store->columnNumberfromName("QTY");
        ADD_FAILURE();
    } catch (const sql::SQLException& e) {
        EXPECT_STREQ(e.what(), "column name: QTYnot found!");
    }
}

} // namespace
} // namespace formwork::db::awt::test
