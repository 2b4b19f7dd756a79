// SPDX-License-Identifier: MIT
// QueryNavigator: the events of each operation in order, record states and records by row, save
// and save-failure events, query by example through a bound control, task-bus messages, one UI
// trigger per operation, record classes by name, and master/detail paths.
#include "binding/QueryNavigator.h"

#include "binding/AutoDetail.h"
#include "binding/Bean.h"
#include "binding/BeanClass.h"
#include "binding/BindingException.h"
#include "binding/ChainTasks.h"
#include "binding/ColumnDataEvent.h"
#include "binding/ExceptionEvent.h"
#include "binding/Mediator.h"
#include "binding/MultiView.h"
#include "binding/PersistentObject.h"
#include "binding/RecordNavigateEvent.h"
#include "binding/RecordSaveEvent.h"
#include "binding/RelationView.h"
#include "binding/Request.h"
#include "binding/TaskBus.h"
#include "binding/TriggerUIEvent.h"
#include "rt/Exception.h"
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/SQLException.h"
#include "sql/Statement.h"
#include "sql/Types.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace formwork;

namespace {

using binding::QueryNavigator;
using binding::RelationView;

// Writes every event it hears as a short word: "a2" after-navigate NEXT, "b9" boundary LAST ...
class Log : public binding::RecordNavigateEventListener,
            public binding::ColumnDataEventListener,
            public binding::RecordSaveEventListener,
            public binding::RecordSaveEventExceptionListener,
            public binding::ExceptionEventListener,
            public binding::TriggerUIListener,
            public binding::TaskBusMember,
            public binding::TaskBusEventListener {
public:
    std::vector<std::string> events;
    // Kept apart from events, so bus messages do not disturb the exact event lists the tests
    // compare. SetUp leaves this list as it is; a test that reads it from index 0 clears it first.
    std::vector<std::string> bus;
    int triggers = 0;
    std::string saveFailure;

    void onAfterRecordNavigate(const binding::RecordNavigateEvent& e) override {
        events.push_back("a" + std::to_string(e.getType()));
    }
    void onBoundaryRecord(const binding::RecordNavigateEvent& e) override {
        events.push_back("b" + std::to_string(e.getType()));
    }
    void onAfterColumnDataChange(const binding::ColumnDataEvent& e) override {
        events.push_back("c" + std::to_string(e.getType()) + ":" +
                         std::to_string(e.getColumnIndex()));
    }
    void onAfterRecordSave(const binding::RecordSaveEvent& e) override {
        // The three numbers follow the "s" with no separator: "s021" is event type 0, save type 2
        // and status 1.
        events.push_back("s" + std::to_string(e.getEventType()) + std::to_string(e.getSaveType()) +
                         std::to_string(e.getStatus()));
    }
    void onRecordSaveException(const binding::RecordSaveExceptionEvent& e) override {
        saveFailure = e.getMessage();
        events.push_back("fail");
    }
    void handleExceptionEvent(const binding::ExceptionEvent& e) override {
        // Seven characters are enough to tell messages apart without tying the tests to the full
        // text: "CHECK constraint failed" is logged as "x:CHECK c".
        events.push_back("x:" + e.getMessage().substr(0, 7));
    }
    void commitUI(const binding::TriggerUIEvent&) override { ++triggers; }
    void handleTaskBusEvent(const binding::TaskBusEvent& e) override {
        // A message that carries a task is logged as the task name directly followed by its
        // parameter; one without a task as parameter, colon, message. Absent parts become empty
        // text.
        if (e.getChainTasks())
            bus.push_back(e.getChainTasks()->getName() + e.getParameter().value_or(""));
        else
            bus.push_back(e.getParameter().value_or("") + ":" + e.getMessage().value_or(""));
    }
    // Hands over the words so far and leaves the list empty, so each comparison covers just what
    // happened since the previous take(). Events nobody takes stay and show up in the next
    // comparison.
    std::vector<std::string> take() { return std::exchange(events, {}); }
};

using Events = std::vector<std::string>;

// A minimal control for a Mediator to drive. Its setter and getter are found by the signature
// strings registered in cls(), so the strings given to setSetMethods and setGetMethods must match
// those exactly.
class Field : public binding::Bean {
public:
    std::string text;
    binding::BeanValue last;
    static const binding::BeanClass& cls() {
        // Built once, on first use; the inner c is a separate local that is returned into the
        // static one.
        static binding::BeanClass c = [] {
            binding::BeanClass c("NavField");
            c.add<Field>("setData(Value)", [](Field& f, binding::BeanClass::Args a) {
                // The raw value is kept beside its text because an object delivered through a
                // binding, such as the navigator itself, can be recovered from the value but not
                // from the text.
                f.last = a[0];
                f.text = a[0].toString();
            });
            c.add<Field>("getData()", [](Field& f, binding::BeanClass::Args) { return f.text; });
            return c;
        }();
        return c;
    }
    const binding::BeanClass& getBeanClass() const override { return cls(); }
};

// The member order matters: nav is declared last and so destroyed first, while the log it has as a
// listener and the shared view connection still exist.
class QueryNavigatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto c = sql::DriverManager::getConnection("sqlite::memory:");
        auto st = c->createStatement();
        // The CHECK on qty gives the save tests an edit that the navigator accepts and the
        // database refuses.
        st->executeUpdate("CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                          "qty INTEGER CHECK (qty >= 0))");
        st->executeUpdate("INSERT INTO items VALUES (1, 'item 1', 1), (2, 'item 2', 2), "
                          "(3, 'item 3', 3)");
        // The connection moves into the MultiView, so later statements have to go through it. An
        // in-memory SQLite database belongs to its connection, and a second one would not see
        // these tables.
        mv = binding::MultiView::create(std::move(c));
        nav = std::make_unique<QueryNavigator>(
            "Nav", std::make_unique<RelationView>(
                       binding::Request(mv, "SELECT id, name, qty FROM items ORDER BY id")));
        nav->addRecordNavigateListener(&log);
        nav->addColumnDataListener(&log);
        nav->addRecordSaveListener(&log);
        nav->addRecordSaveExceptionListener(&log);
        nav->addExceptionListener(&log);
        nav->addTriggerUIListener(&log);
        binding::TaskBus::joinTaskBus(&log);
        // Drops whatever the set-up itself caused, so that a test starts from an empty event list
        // and a trigger count of zero.
        log.take();
        log.triggers = 0;
    }
    // The bus outlives the fixture and was given the log's address. Without this removal, messages
    // of later tests would go to a destroyed object.
    void TearDown() override { binding::TaskBus::getDefault().removeMember(&log); }

    Log log;
    std::shared_ptr<binding::MultiView> mv;
    std::unique_ptr<QueryNavigator> nav;
};

TEST_F(QueryNavigatorTest, NavigationFiresMovesAndBoundariesInOrder) {
    nav->restart();
    // Three rows, standing on the first: b8 reports the start, but b9 is absent because row 1 is
    // not the last.
    EXPECT_EQ(log.take(), (Events{"a7", "a0", "b8"}));
    EXPECT_TRUE(nav->next());
    EXPECT_EQ(log.take(), (Events{"a2"}));
    EXPECT_TRUE(nav->next());
    // Row 3 is the last one. b11 comes with b9 on the move that first finds the end of the result;
    // later arrivals at the end, as after last() below, give b9 alone.
    EXPECT_EQ(log.take(), (Events{"a2", "b9", "b11"}));
    EXPECT_FALSE(nav->next());
    // A refused move gives the boundary event without an "a" event, since the position did not
    // change.
    EXPECT_EQ(log.take(), (Events{"b9"}));
    EXPECT_TRUE(nav->previous());
    EXPECT_EQ(log.take(), (Events{"a3"}));
    EXPECT_TRUE(nav->first());
    EXPECT_EQ(log.take(), (Events{"a0", "b8"}));
    EXPECT_TRUE(nav->last());
    EXPECT_EQ(log.take(), (Events{"a1", "b9"}));
    EXPECT_FALSE(nav->goToRow(4)) << "past the end";
    EXPECT_EQ(nav->getCurrentRowNumber(), 3);
    EXPECT_TRUE(nav->goToRow(2));
    // Two calls are seen here, as the log was not emptied between them: b9 comes from the refused
    // goToRow(4), a6 from goToRow(2). Row 2 of 3 touches neither end, so no boundary event
    // follows.
    EXPECT_EQ(log.take(), (Events{"b9", "a6"}));
    EXPECT_EQ(nav->getRowCount(), 3);
    EXPECT_TRUE(nav->isLastRowKnown());
}

TEST_F(QueryNavigatorTest, AnEmptyResultGivesTheNoRecordsEvent) {
    // The rows are deleted through the navigator's own connection, the one that holds the
    // in-memory database.
    nav->getRelationView().getMultiView().getConnection().createStatement()->executeUpdate(
        "DELETE FROM items");
    nav->restart();
    // With no row to stand on, the a0 of a normal restart is missing; the exception event comes
    // before the boundary event b10.
    EXPECT_EQ(log.take(), (Events{"a7", "x:NO ROWS", "b10"}));
    EXPECT_TRUE(nav->isEmpty());
    auto none = nav->getCurrentRecord();
    ASSERT_NE(none, nullptr) << "a record on no row, so callers can ask its flags";
    EXPECT_FALSE(none->isDirty());
    EXPECT_FALSE(none->isDeleted());
    EXPECT_EQ(none->getRowIndex(), -1);
}

TEST_F(QueryNavigatorTest, EditsInsertsDeletesAndUndoChangeTheRecordStates) {
    // Cell positions count rows and columns from 0, so (0, 1) is the name in the first row, and
    // c0:1 reports the same zero-based column.
    nav->setCellValue("renamed", 0, 1);
    EXPECT_EQ(log.take(), (Events{"c0:1"}));
    auto record = nav->getCurrentRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->isModified());
    EXPECT_TRUE(record->isDirty());
    EXPECT_EQ(nav->getRelationView().getCurrentRecordState(), RelationView::MODIFIED);
    EXPECT_EQ(nav->getCellValue(0, 1), rt::Value("renamed"));
    nav->undoChanges();
    EXPECT_EQ(log.take(), (Events{"c1:0"}));
    EXPECT_EQ(nav->getCellValue(0, 1), rt::Value("item 1"));
    // The record was fetched before the undo and still answers for the row's present state, so it
    // is not a snapshot taken at the time of the edit.
    EXPECT_FALSE(record->isDirty());

    nav->insert();
    // Row numbers count from 1 while getRecordAt counts from 0: the new row after the three stored
    // ones is number 4 and record index 3.
    EXPECT_EQ(nav->getCurrentRowNumber(), 4);
    EXPECT_EQ(nav->getRelationView().getCurrentRecordState(), RelationView::NEW);
    EXPECT_TRUE(nav->getRecordAt(3)->isNew());
    EXPECT_EQ(log.take(), (Events{"a4", "b9", "b11"})) << "inserting fetched every row";
    nav->deleteRecord();
    EXPECT_EQ(log.take(), (Events{"c2:0"}));
    // Deleting an inserted row marks it and does not remove it, so index 3 stays valid and 4 is
    // the first index out of range.
    EXPECT_TRUE(nav->getRecordAt(3)->isDeleted());
    EXPECT_THROW(nav->getRecordAt(4), binding::PositionOutOfRangeException);
    EXPECT_THROW(nav->getRecordAt(-1), binding::PositionOutOfRangeException);
}

// The steps share one navigator and build on each other: saveAll, for instance, runs with a row
// marked for deletion and an empty inserted row pending. The count must stay at one even where a
// step does several things inside, as insert does when it fetches the remaining rows.
TEST_F(QueryNavigatorTest, EachOperationSendsOneTrigger) {
    struct Step {
        const char* name;
        std::function<void()> run;
    } steps[] = {
        {"next", [&] { nav->next(); }},
        {"goToRow", [&] { nav->goToRow(1); }},
        {"setCellValue", [&] { nav->setCellValue("x", 1, 1); }},
        {"undoChanges", [&] { nav->undoChanges(); }},
        {"deleteRecord", [&] { nav->deleteRecord(); }},
        {"insert", [&] { nav->insert(); }},
        {"saveAll", [&] { nav->saveAll(); }},
        {"restart", [&] { nav->restart(); }},
        {"startQBE", [&] { nav->startQBE(); }},
    };
    for (const auto& s : steps) {
        log.triggers = 0;
        s.run();
        EXPECT_EQ(log.triggers, 1) << s.name;
    }
}

TEST_F(QueryNavigatorTest, SavesFireSaveEventsAndFailuresCarryTheServerMessage) {
    nav->setCellValue("saved", 0, 1);
    log.take();
    nav->save();
    // After a single save the first digit is 0; the saveAll at the end of this test gives s121, so
    // that digit tells the two operations apart.
    EXPECT_EQ(log.take(), (Events{"s021", "b8"})) << "the boundaries of the record after the save";
    EXPECT_EQ(nav->getRelationView().getCurrentRecordState(), RelationView::EXISTING);

    nav->setCellValue("-4", 0, 2);
    log.take();
    log.bus.clear();
    // The error reaches the caller as well as the listeners. The save-failure listener hears it
    // before the exception listener, as the next comparison shows.
    EXPECT_THROW(nav->save(), sql::SQLException);
    EXPECT_EQ(log.take(), (Events{"fail", "x:CHECK c"}));
    EXPECT_NE(log.saveFailure.find("CHECK constraint failed"), std::string::npos)
        << log.saveFailure;
    ASSERT_FALSE(log.bus.empty());
    // rfind with start position 0 can match just at the beginning, so this is a prefix test; 0u
    // means the message starts with the text.
    EXPECT_EQ(log.bus.back().rfind("ERROR:CHECK constraint failed", 0), 0u) << log.bus.back();
    EXPECT_TRUE(nav->getCurrentRecord()->isModified()) << "the edit stays";
    // The edit was given as text but reads back as an integer, the type of the column, even though
    // the database refused it.
    EXPECT_EQ(nav->getCellValue(0, 2), rt::Value(std::int32_t(-4)));

    nav->setCellValue("4", 0, 2);
    nav->saveAll();
    // The first word belongs to the setCellValue above, the other two to saveAll, because the log
    // was last emptied after the failed save.
    EXPECT_EQ(log.take(), (Events{"c0:2", "s121", "b8"}));
}

TEST_F(QueryNavigatorTest, QueryByExampleThroughABoundControl) {
    Field name, number, state;
    // Declared after the fields, so the mediators are destroyed before the beans they point to.
    binding::Mediator m, mn, ms;
    for (auto [mediator, bean, binding] :
         {std::tuple{&m, &name, "Nav@name"}, std::tuple{&mn, &number, "Nav@RowNumber"},
          std::tuple{&ms, &state, "Nav@RowState"}}) {
        mediator->setOutput(bean);
        mediator->setSetMethods({"setData(Value)"});
        mediator->setGetMethods({"getData()"});
        // The binding is set after the bean and its methods; the fields are already filled when
        // the loop ends, with no navigation in between.
        mediator->setDataBinding(binding);
    }
    EXPECT_EQ(name.text, "item 1");
    EXPECT_EQ(number.text, "1");
    EXPECT_EQ(state.text, "Existing");
    nav->startQBE();
    EXPECT_EQ(log.take(), (Events{"a5"}));
    EXPECT_EQ(name.text, "");
    EXPECT_EQ(number.text, "0");
    EXPECT_EQ(state.text, "0");
    name.text = "item 2";
    // The control's text was changed directly, so the mediator has to be told to pick it up and
    // hand it to the navigator, which in this mode takes it as a criterion.
    m.valueChanged();
    EXPECT_TRUE(log.take().empty()) << "criteria are no edits";
    nav->restart();
    // One row matches "item 2", and it is both first and last, so both boundary events and b11
    // arrive in the same restart.
    EXPECT_EQ(log.take(), (Events{"a7", "a0", "b8", "b9", "b11"}));
    EXPECT_EQ(nav->getRowCount(), 1);
    EXPECT_EQ(name.text, "item 2");
    EXPECT_EQ(state.text, "Existing");

    // Undo leaves query-by-example mode without running the query.
    nav->startQBE();
    nav->undoChanges();
    EXPECT_FALSE(nav->isQBE());
    EXPECT_EQ(name.text, "item 2");
}

TEST_F(QueryNavigatorTest, PostsActionsToTheTaskBus) {
    log.bus.clear();
    nav->next();
    nav->goToRow(3);
    nav->restart();
    // An assertion rather than an expectation, because the indexing below would read past the end
    // of a shorter list. More than four messages are accepted.
    ASSERT_GE(log.bus.size(), 4u);
    EXPECT_EQ(log.bus[0], "NEXT");
    // The view has three rows, so the message for row 3 also carries the last-row marker.
    EXPECT_EQ(log.bus[1],
              std::string(binding::ChainTasks::GO_TO) + " 3 " + QueryNavigator::LAST_ROW);
    EXPECT_EQ(log.bus[2], "SQL:SELECT id, name, qty FROM items ORDER BY id");
    EXPECT_EQ(log.bus[3], "RETRIEVE");
}

TEST_F(QueryNavigatorTest, MovesMadeOnTheViewByOthersReachTheNavigatorsListeners) {
    ASSERT_TRUE(nav->getRelationView().goTo(3));
    EXPECT_EQ(log.take(), (Events{"a6", "b9", "b11"}));
    EXPECT_EQ(log.triggers, 1);
    // The view counts columns from 1 and the event from 0, so column 2 here is reported as c0:1.
    nav->getRelationView().setValueFromString(2, "direct");
    EXPECT_EQ(log.take(), (Events{"c0:1"}));
}

TEST_F(QueryNavigatorTest, FailuresNoCallerHearsReachTheExceptionListenersAndTheBus) {
    log.bus.clear();
    nav->getRelationView().reportFailure(sql::SQLException("disk I/O error", "58030"));
    EXPECT_EQ(log.take(), (Events{"x:disk I/"}));
    EXPECT_EQ(log.bus, (std::vector<std::string>{"ERROR:disk I/O error"}));

    // A view no navigator shows prints the failure instead of dropping it.
    RelationView alone(binding::Request(mv, "SELECT id FROM items"));
    testing::internal::CaptureStdout();
    alone.reportFailure(sql::SQLException("lost", "08006"));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("lost"), std::string::npos);
}

// What reaches the bus (the status bar's log) and the exception listeners is masked: the SQL
// text, and a failure that quotes a connection URL, whatever its kind.
TEST_F(QueryNavigatorTest, TheBusAndTheListenersNeverSeeAPassword) {
    QueryNavigator quoting("Quoting",
                           std::make_unique<RelationView>(binding::Request(
                               mv, "SELECT id FROM items WHERE name <> 'dsn=h;pwd=hunter2;'")));
    log.bus.clear();
    quoting.restart();
    ASSERT_GE(log.bus.size(), 1u);
    EXPECT_EQ(log.bus[0], "SQL:SELECT id FROM items WHERE name <> 'dsn=h;pwd=****;'");

    log.bus.clear();
    log.take();
    nav->getRelationView().reportFailure(
        rt::IllegalStateException("cannot reach postgresql://ann:hunter2@db/x"));
    EXPECT_EQ(log.take(), (Events{"x:cannot "}));
    EXPECT_EQ(log.bus, (std::vector<std::string>{"ERROR:cannot reach postgresql://ann:****@db/x"}));
    for (const std::string& line : log.bus)
        EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
}

// announce() tells the listeners and the bus what restart() would, about the result the view
// already holds: the query does not run again, so an edit made meanwhile is still there.
TEST_F(QueryNavigatorTest, AnnouncingTellsWhatARestartWouldWithoutRunningAgain) {
    nav->restart();
    const Events restarted = log.take();
    const std::vector<std::string> restartBus = std::exchange(log.bus, {});
    const int restartTriggers = std::exchange(log.triggers, 0);
    nav->getRelationView().setValueFromString(2, "kept");
    nav->getRelationView().fetchAll(); // every row in memory: only a second run reads the table
    log.take();
    log.bus.clear();
    log.triggers = 0;
    // Another session changes the table: a second run would show it.
    nav->getRelationView().getMultiView().getConnection().createStatement()->executeUpdate(
        "UPDATE items SET qty = 9 WHERE id = 3");

    nav->announce();
    Events expected = restarted;
    expected.push_back("b11"); // and, every row being read now, that the count is final
    EXPECT_EQ(log.take(), expected);
    EXPECT_EQ(log.bus, restartBus);
    EXPECT_EQ(log.triggers, restartTriggers);
    EXPECT_EQ(nav->getRelationView().getStringValue(2), "kept");
    ASSERT_TRUE(nav->getRelationView().goTo(3));
    EXPECT_EQ(nav->getRelationView().getStringValue(3), "3") << "the query ran again";
}

TEST_F(QueryNavigatorTest, IsANamedDataSourceThatDeliversItself) {
    EXPECT_EQ(QueryNavigator::getQueryNavigatorObject("Nav"), nav.get());
    EXPECT_EQ(QueryNavigator::getQueryNavigatorObject("Other"), nullptr);
    Field f;
    binding::Mediator m;
    m.setOutput(&f);
    m.setSetMethods({"setData(Value)"});
    m.setDataBinding("Nav@CurrentDataSource");
    EXPECT_EQ(f.last.getObjectAs<QueryNavigator>(), nav.get());
    // A name can be held by one live navigator at a time; nav still has "Nav", so the constructor
    // refuses it.
    EXPECT_THROW(QueryNavigator("Nav", nav->getRelationView()), binding::BindingException);
}

TEST_F(QueryNavigatorTest, RecordClassesAreFoundByNameAndCheckedFirst) {
    // Static for two reasons: a local struct cannot use automatic variables of the function around
    // it, and the factory registered below stays registered after the test returns. The false
    // marks qty as not writable.
    static const binding::PersistentObjectModel model(
        "test.Item", {{"name", sql::Types::VARCHAR}, {"qty", sql::Types::INTEGER, false}});
    struct Item : binding::PersistentObject {
        Item() : PersistentObject(model) {}
    };
    // The registration is not undone at the end, so a repeated run in the same process would
    // otherwise register the name a second time.
    if (!binding::PersistentObject::isRegistered("test.Item"))
        binding::PersistentObject::registerClass("test.Item",
                                                 [] { return std::make_unique<Item>(); });
    QueryNavigator items("Items", nav->getRelationView(), "test.Item");
    EXPECT_EQ(items.getRecordClassName(), "class test.Item");
    // The record class decides the columns: the query has three, the class names two, so column 1
    // is now qty instead of name.
    EXPECT_EQ(items.getColumnCount(), 2);
    EXPECT_EQ(items.getCellValue(0, 1), rt::Value(std::int32_t(1)));
    auto prototype = binding::PersistentObject::newInstance("test.Item");
    EXPECT_EQ(prototype->getModel().getMember(1).getName(), "qty");
    EXPECT_FALSE(prototype->getModel().getMember(1).isWritable());
    EXPECT_TRUE(prototype->isNew());
    try {
        QueryNavigator("Bad", nav->getRelationView(), "test.Missing");
        FAIL();
    } catch (const binding::BindingException& e) {
        EXPECT_EQ(e.getMessage(), "No record class named test.Missing");
    }
    // A constructor that fails its class check must leave no entry behind under the navigator's
    // name.
    EXPECT_EQ(QueryNavigator::getQueryNavigatorObject("Bad"), nullptr);
    // The class exists, but its member "colour" is no column of the query, so it is refused when a
    // navigator is built on it.
    binding::PersistentObject::registerClass(
        "test.Wrong",
        binding::PersistentObjectModel("test.Wrong", {{"colour", sql::Types::VARCHAR}}));
    EXPECT_THROW(QueryNavigator("Wrong", nav->getRelationView(), "test.Wrong"),
                 binding::BindingException);
    binding::PersistentObject::unregisterClass("test.Wrong");
}

TEST_F(QueryNavigatorTest, DetailNavigatorsHaveTheirMastersOnThePathFromTheRoot) {
    auto st = mv->getConnection().createStatement();
    st->executeUpdate("CREATE TABLE parts (id INTEGER PRIMARY KEY, item_id INTEGER, part TEXT)");
    // The listed master column "id" supplies the value for the question mark, which ties the parts
    // to the current item.
    auto detailView = std::make_unique<RelationView>(binding::AutoDetail(
        nav->getRelationView(),
        binding::Request(mv, "SELECT id, item_id, part FROM parts WHERE item_id = ?"), {"id"}));
    QueryNavigator parts("Parts", std::move(detailView));
    // The master is found through the views: parts was never told about nav, only its view about
    // nav's view. The path runs from the master down to the navigator asked about.
    auto path = binding::QuerySynchronizer::pathFromRootEnumeration(&parts);
    ASSERT_EQ(path.size(), 2u);
    EXPECT_EQ(path[0], nav.get());
    EXPECT_EQ(path[1], &parts);
}

} // namespace
