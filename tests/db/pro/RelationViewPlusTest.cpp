// SPDX-License-Identifier: MIT
// RelationViewPlus over a real SQLite relation: the mediator's binding, values by (row, column)
// converted by column type, the pseudo-columns, the record without values, trigger listeners,
// and the faults: streams written whole, refused writes reported, a rename that lets the old name
// go, and a listener added before the view was named.
#include "db/pro/RelationViewPlus.h"

#include "binding/BeanClass.h"
#include "binding/BindingException.h"
#include "binding/DataSourceRegistry.h"
#include "binding/ExceptionEvent.h"
#include "binding/Mediator.h"
#include "binding/MultiView.h"
#include "binding/Request.h"
#include "binding/TriggerUIEvent.h"
#include "db/pro/StreamValue.h"
#include "host/Beans.h"
#include "rt/Exception.h"
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/SQLException.h"
#include "sql/Statement.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

using namespace formwork;

namespace {

using binding::BeanClass;
using binding::BeanValue;
using binding::RelationView;
using db::pro::RelationViewPlus;

// A control as the mediator sees it: shows what it is given, reports what it holds.
class Field : public rt::Object, public binding::Bean {
public:
    // Holds the last value delivered, and is also what getData() hands back, so a test assigns it
    // to play the part of typing.
    BeanValue value;
    int deliveries = 0;
    // The method table is built once, on first use, and shared by all Field objects. Its signature
    // strings must match the ones bind() gives the mediator.
    static const BeanClass& cls() {
        static BeanClass c = [] {
            BeanClass c("Field");
            c.add<Field>("setData(Value)", [](Field& f, BeanClass::Args a) {
                f.value = a[0];
                ++f.deliveries;
            });
            c.add<Field>("getData()", [](Field& f, BeanClass::Args) { return f.value; });
            return c;
        }();
        return c;
    }
    const BeanClass& getBeanClass() const override { return cls(); }
};

// Counts calls and ignores the event, so tests compare totals taken before and after an action.
struct Counter : binding::TriggerUIListener {
    int calls = 0;
    void commitUI(const binding::TriggerUIEvent&) override { ++calls; }
};

struct Failures : binding::ExceptionEventListener {
    std::vector<std::string> messages;
    void handleExceptionEvent(const binding::ExceptionEvent& e) override {
        messages.push_back(e.getMessage());
    }
};

// Hands out its bytes three at a time, so what is available at any moment is a small part.
class Trickle : public std::streambuf {
public:
    explicit Trickle(std::string data) : m_data(std::move(data)) {}

protected:
    // Called when the current chunk is used up. It copies the next bytes and resets the get area:
    // 10000 bytes come as 3333 chunks of three and a last one of one. m_pos counts the bytes
    // already handed out, so reaching the size means end of file.
    int_type underflow() override {
        if (m_pos >= m_data.size())
            return traits_type::eof();
        size_t n = std::min<size_t>(sizeof m_chunk, m_data.size() - m_pos);
        std::memcpy(m_chunk, m_data.data() + m_pos, n);
        m_pos += n;
        setg(m_chunk, m_chunk, m_chunk + n);
        // The conversion keeps a byte such as 0xff distinct from the end-of-file value, which
        // returning a plain signed char would not.
        return traits_type::to_int_type(m_chunk[0]);
    }

private:
    std::string m_data;
    size_t m_pos = 0;
    // Its size is the upper limit on what in_avail() can report for this buffer.
    char m_chunk[3];
};

// These count from 0, as getValue and setValue do, while the view's own getters count from 1: QTY
// is 2 here but getStringValue(3) reads it.
constexpr int ID = 0, ITEM = 1, QTY = 2, NOTE = 3, PIC = 4, DUE = 5;
// The pseudo-columns follow the six selected columns, so adding a column to the query shifts all
// three.
constexpr int ROW_NUMBER = 6, ROW_STATE = 7, CURRENT = 8;

// Each test gets a fresh database and a view without a name. Tests name it themselves, since some
// check what happens before naming or after a rename.
class RelationViewPlusTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::Beans::setDesignTime(false);
        auto c = sql::DriverManager::getConnection("sqlite::memory:");
        auto st = c->createStatement();
        st->executeUpdate("CREATE TABLE orders (id INTEGER PRIMARY KEY, item VARCHAR(20), "
                          "qty INTEGER, note LONGVARCHAR, pic LONGVARBINARY, due DATE)");
        // Record 1 has a value in each column, record 2 has nulls in the last three, and record 3
        // gives the moves a further target.
        st->executeUpdate("INSERT INTO orders VALUES (1, 'one', 10, 'n1', x'0001', '2024-01-31'),"
                          " (2, 'two', 20, NULL, NULL, NULL), (3, 'three', 30, 'n3', x'ff', NULL)");
        mv = binding::MultiView::create(std::move(c));
        rv = std::make_unique<RelationViewPlus>(
            binding::Request(mv, "SELECT id, item, qty, note, pic, due FROM orders ORDER BY id"));
    }
    // The design-time flag is global, so it is reset even when a test that turned it on stops
    // early.
    void TearDown() override { host::Beans::setDesignTime(false); }

    // A mediator bound like a control: the field sees every value the binding delivers.
    std::unique_ptr<binding::Mediator> bind(Field& field, const std::string& binding) {
        auto m = std::make_unique<binding::Mediator>();
        m->setOutput(&field);
        m->setSetMethods({"setData(Value)"});
        m->setGetMethods({"getData()"});
        // The binding is set last, once the target and its methods are known, because the current
        // value is delivered during this call; tests read the field right after bind() returns.
        m->setDataBinding(binding);
        return m;
    }

    std::shared_ptr<binding::MultiView> mv;
    std::unique_ptr<RelationViewPlus> rv;
};

TEST_F(RelationViewPlusTest, NamingRegistersEveryColumnThenThePseudoColumns) {
    rv->setName("Orders");
    auto entry = binding::DataSourceRegistry::instance().find("Orders");
    ASSERT_NE(entry, nullptr);
    const std::vector<std::string> expected = {
        "id", "item", "qty", "note", "pic", "due", "RowNumber", "RowState", "CurrentDataSource"};
    EXPECT_EQ(entry->getColumnNames(), expected);
    EXPECT_EQ(entry->getObject(), rv.get());
    // The data name lists only the selected columns; the pseudo-columns are registered but left
    // out here.
    EXPECT_EQ(rv->getDataName(";"), "Orders@id;item;qty;note;pic;due");
    EXPECT_EQ(rv->getBeanClass().getName(), "RelationViewPlus");

    // What the ready-made grid binds to by name: the view itself.
    Field grid;
    auto m = bind(grid, "Orders@CurrentDataSource");
    ASSERT_TRUE(grid.value.isObject());
    EXPECT_EQ(grid.value.getObjectAs<RelationViewPlus>(), rv.get());
}

TEST_F(RelationViewPlusTest, CellsAreReadFromTheCurrentRecordWhateverTheRow) {
    rv->setName("Orders");
    // Record 1 is current throughout, so even rows 0 and 99, which match no record, must give its
    // values.
    for (int row : {0, 1, 3, 99}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(rv->getValue(row, ID).toString(), "1");
        EXPECT_EQ(rv->getValue(row, ITEM).toString(), "one");
        EXPECT_EQ(rv->getValue(row, NOTE).toString(), "n1");
        EXPECT_EQ(rv->getValue(row, PIC).value(), rt::Value(rt::Bytes{0x00, 0x01}));
        EXPECT_EQ(rv->getValue(row, DUE).value(), rt::Value(rt::Date{2024, 1, 31}));
        EXPECT_EQ(rv->getValue(row, ROW_NUMBER).toString(), "1");
        EXPECT_EQ(rv->getValue(row, ROW_STATE).toString(), "Existing");
        EXPECT_EQ(rv->getValue(row, CURRENT).getObject(), rv.get());
    }
    ASSERT_TRUE(rv->next());
    EXPECT_EQ(rv->getValue(1, ITEM).toString(), "two");
    // A null long text reads as empty text, whereas the null binary and date cells below stay
    // null.
    EXPECT_TRUE(rv->getValue(1, NOTE).toString().empty());
    EXPECT_TRUE(rv->getValue(1, PIC).isNull());
    EXPECT_TRUE(rv->getValue(1, DUE).isNull());
    EXPECT_EQ(rv->getValue(1, ROW_NUMBER).toString(), "2");
    // The valid columns run from 0 to 8, so -1 and 9 are the nearest values outside on each side.
    for (int column : {-1, CURRENT + 1})
        EXPECT_THROW(rv->getValue(1, column), rt::IndexOutOfBoundsException) << column;
}

TEST_F(RelationViewPlusTest, CellsAreWrittenByTheColumnsType) {
    rv->setName("Orders");
    struct Case {
        const char* name;
        BeanValue value;
        int column;
        std::function<void(RelationView&)> check;
    };
    // Builds a check that compares one column as text; its column number counts from 1, so QTY is
    // paired with text(3, ...).
    auto text = [](int column, std::string expected) {
        return [=](RelationView& v) { EXPECT_EQ(v.getStringValue(column), expected); };
    };
    // The column's type decides what is accepted: an integer column takes 7 as its text, while the
    // long text column ignores the number and keeps n1. Strings and bytes both go into long text,
    // but a binary column takes the bytes and ignores the string.
    const Case cases[] = {
        {"text into an integer", BeanValue("42"), QTY, text(3, "42")},
        {"number into an integer goes in as its text", BeanValue(std::int32_t(7)), QTY,
         text(3, "7")},
        {"number into a long text is ignored", BeanValue(std::int32_t(7)), NOTE, text(4, "n1")},
        {"string into a long text", BeanValue("a long note"), NOTE, text(4, "a long note")},
        {"bytes into a long text", BeanValue(rt::Bytes{'a', 'b', 'c'}), NOTE, text(4, "abc")},
        {"bytes into a binary column", BeanValue(rt::Bytes{9, 0, 8}), PIC,
         [](RelationView& v) {
             EXPECT_EQ(v.getBytes(5), (rt::Bytes{9, 0, 8}));
         }},
        {"string into a binary column is ignored", BeanValue("zz"), PIC,
         [](RelationView& v) {
             EXPECT_EQ(v.getBytes(5), (rt::Bytes{0, 1}));
         }},
        {"date value", BeanValue(rt::Date{2025, 2, 28}), DUE, text(6, "2025-02-28")},
        {"null gives SQL null", BeanValue(), ITEM,
         [](RelationView& v) { EXPECT_TRUE(v.isNull(2)); }},
        {"the row plays no part", BeanValue("other"), ITEM, text(2, "other")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(rv->first());
        // Row 3 is passed while record 1 is current; the checks find the change in record 1 and
        // the position unmoved.
        rv->setValue(c.value, 3, c.column);
        EXPECT_EQ(rv->getCurrentRecordNumber(), 1);
        c.check(*rv);
        // Undoing the edit gives the next case the stored values again. The cases that expect n1
        // or the bytes 0 and 1 to survive depend on it.
        rv->undoRecord();
    }
}

TEST_F(RelationViewPlusTest, WritingRowNumberMovesTheRecordAndTheOtherPseudoColumnsIgnoreWrites) {
    rv->setName("Orders");
    // The text 3 is taken as a record number, so the view moves from record 1 to record 3,
    // whatever row is passed.
    rv->setValue(BeanValue("3"), 1, ROW_NUMBER);
    EXPECT_EQ(rv->getCurrentRecordNumber(), 3);
    struct Case {
        const char* name;
        BeanValue value;
        int column;
    };
    // Only a string naming an existing record moves the view. The integer 2 would be a valid
    // record but is not a string, and 9 is beyond the three records. Column 9 is ignored on
    // writing, although reading it throws.
    const Case ignored[] = {
        {"not a number", BeanValue("x"), ROW_NUMBER},
        {"no such record", BeanValue("9"), ROW_NUMBER},
        {"not a string", BeanValue(std::int32_t(2)), ROW_NUMBER},
        {"null", BeanValue(), ROW_NUMBER},
        {"RowState", BeanValue("1"), ROW_STATE},
        {"RowState, null", BeanValue(), ROW_STATE},
        {"CurrentDataSource", BeanValue("1"), CURRENT},
        {"past the pseudo-columns", BeanValue("1"), CURRENT + 1},
    };
    for (const Case& c : ignored) {
        SCOPED_TRACE(c.name);
        rv->setValue(c.value, 1, c.column);
        EXPECT_EQ(rv->getCurrentRecordNumber(), 3);
        // The state is checked as well as the position, because an ignored write must not mark the
        // record as modified either.
        EXPECT_EQ(rv->getCurrentRecordState(), RelationView::EXISTING);
    }
}

TEST_F(RelationViewPlusTest, RowStateReadsTheStateText) {
    rv->setName("Orders");
    struct Case {
        const char* name;
        std::function<void(RelationViewPlus&)> act;
        const char* text;
    };
    const Case cases[] = {
        {"clean", [](RelationViewPlus&) {}, "Existing"},
        {"edited", [](RelationViewPlus& v) { v.setValue(BeanValue("x"), 1, ITEM); }, "Modified"},
        {"new", [](RelationViewPlus& v) { v.getNewRecord(); }, "New"},
        {"new and edited",
         [](RelationViewPlus& v) {
             // The new record must come first: the edit then applies to it and gives the combined
             // state, not a change to record 1.
             v.getNewRecord();
             v.setValue(BeanValue("x"), 1, ITEM);
         },
         "New Modified"},
        {"marked", [](RelationViewPlus& v) { v.deleteRecord(); }, "Marked for Deletion"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarting drops the new, edited or marked record left by the previous case, so each
        // case begins on an unmodified first record.
        rv->restart();
        ASSERT_TRUE(rv->first());
        c.act(*rv);
        EXPECT_EQ(rv->getValue(1, ROW_STATE).toString(), c.text);
    }
    // The codes 100 to 106 each have a text, with 106 as the combined state. Codes outside that
    // range, such as 99 and 0, read the same as 105.
    const std::pair<int, const char*> texts[] = {
        {100, "Existing"}, {101, "Modified"}, {102, "New"},          {103, "Marked for Deletion"},
        {104, "Deleted"},  {105, "Invalid"},  {106, "New Modified"}, {99, "Invalid"},
        {0, "Invalid"}};
    for (const auto& [state, text] : texts)
        EXPECT_EQ(RelationViewPlus::getStateString(static_cast<std::uint8_t>(state)), text);
}

TEST_F(RelationViewPlusTest, WithoutAUsableRecordReadsAreEmptyAndWritesIgnored) {
    rv->setName("Orders");
    const std::pair<const char*, std::function<void(RelationViewPlus&)>> modes[] = {
        {"before the first record", [](RelationViewPlus& v) { v.beforeFirst(); }},
        {"query by example", [](RelationViewPlus& v) { v.startQBE(); }},
    };
    for (const auto& [name, enter] : modes) {
        SCOPED_TRACE(name);
        enter(*rv);
        // Both modes must really leave the view without a valid record, or the reads below would
        // prove nothing.
        ASSERT_EQ(rv->getCurrentRecordState(), RelationView::INVALID);
        for (int column : {ID, ITEM, PIC, DUE, ROW_NUMBER, ROW_STATE}) {
            BeanValue v = rv->getValue(1, column);
            // The empty result is a string and not a null, so a bound control receives blank text.
            EXPECT_TRUE(v.isString() && v.toString().empty()) << column;
        }
        // The view itself stays readable without a record, as this column does not depend on one.
        EXPECT_EQ(rv->getValue(1, CURRENT).getObject(), rv.get());
        rv->setValue(BeanValue("lost"), 1, ITEM);
        // Runs for both modes, though only the second started a query by example; first() then
        // returns to real data.
        rv->stopQBE();
        ASSERT_TRUE(rv->first());
        EXPECT_EQ(rv->getStringValue(2), "one");
        // Together with the unchanged item, this shows the ignored write left no pending change
        // behind.
        EXPECT_FALSE(rv->isSetDirty());
    }
}

TEST_F(RelationViewPlusTest, TriggerListenersHearEveryChangeWhileNotificationsAreOn) {
    rv->setName("Orders");
    Counter a, b;
    rv->addTriggerUIListener(&a);
    EXPECT_EQ(a.calls, 1);
    rv->addTriggerUIListener(&b);
    // Registration calls the whole list and not just the newcomer, so a is at 2 while b is at 1.
    EXPECT_EQ(a.calls, 2) << "adding one triggers all";
    EXPECT_EQ(b.calls, 1);

    // The order matters: the undo needs the edit made just before it, and the restart puts the
    // view back for the moves that follow.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"move", [&] { rv->next(); }},
        {"data", [&] { rv->setValue(BeanValue("x"), 1, ITEM); }},
        {"row state", [&] { rv->undoRecord(); }},
        {"record set", [&] { rv->restart(); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        int before = b.calls;
        change();
        // Only growth is required, since one action may raise more than one event.
        EXPECT_GT(b.calls, before);
    }

    rv->enableBindingNotify(false);
    int quiet = b.calls;
    rv->next();
    EXPECT_EQ(b.calls, quiet) << "nothing while binding notifications are off";
    // Notifications go back on before the removal check; otherwise a silent listener would not
    // show that it had been removed.
    rv->enableBindingNotify(true);

    rv->removeTriggerUIListener(&a);
    int removed = a.calls;
    rv->next();
    EXPECT_EQ(a.calls, removed);
    // The counters are locals and the view outlives them, so both are removed before the test
    // ends.
    rv->removeTriggerUIListener(&b);
}

TEST_F(RelationViewPlusTest, BoundControlsFollowThroughTheMediator) {
    rv->setName("Orders");
    Field item, number, state;
    auto mi = bind(item, "Orders@item");
    auto mn = bind(number, "Orders@RowNumber");
    auto ms = bind(state, "Orders@RowState");
    EXPECT_EQ(item.value.toString(), "one");
    EXPECT_EQ(number.value.toString(), "1");
    EXPECT_EQ(state.value.toString(), "Existing");

    ASSERT_TRUE(rv->next());
    EXPECT_EQ(item.value.toString(), "two");
    EXPECT_EQ(number.value.toString(), "2");

    item.value = BeanValue("changed");
    // Tells the mediator that the control changed. It fetches the value through getData() and
    // writes it to the current record, which in turn refreshes the state field.
    mi->valueChanged();
    EXPECT_EQ(rv->getStringValue(2), "changed");
    EXPECT_EQ(state.value.toString(), "Modified");

    number.value = BeanValue("3");
    // The same path through RowNumber moves the view to record 3 instead of storing anything, and
    // the item field follows.
    mn->valueChanged();
    EXPECT_EQ(rv->getCurrentRecordNumber(), 3);
    EXPECT_EQ(item.value.toString(), "three");
}

TEST_F(RelationViewPlusTest, ListenersRunOnTheChangingThreadWithoutTheViewsLock) {
    rv->setName("Orders");
    // Leaves the list from inside its own call: possible only when no lock is held meanwhile.
    struct Leaver : binding::TriggerUIListener {
        RelationViewPlus* view = nullptr;
        std::thread::id thread;
        int calls = 0;
        void commitUI(const binding::TriggerUIEvent&) override {
            if (++calls == 1)
                return; // the call that registration makes
            // Recorded on the second call, the one caused by the worker's move, so it can be
            // compared with the worker's own id.
            thread = std::this_thread::get_id();
            view->removeTriggerUIListener(this);
        }
    } leaver;
    leaver.view = rv.get();
    rv->addTriggerUIListener(&leaver);
    std::thread::id worker;
    std::thread t([&] {
        worker = std::this_thread::get_id();
        rv->next();
    });
    // Joining first ensures that the worker's writes to the thread id and the call count are
    // complete before they are read here.
    t.join();
    EXPECT_EQ(leaver.thread, worker);
    int calls = leaver.calls;
    rv->next();
    EXPECT_EQ(leaver.calls, calls) << "it is gone";
}

// --- Faults -----------------------------------------------------------------------------------

TEST_F(RelationViewPlusTest, AStreamIsWrittenWholeNotWhatHappensToBeAvailable) {
    rv->setName("Orders");
    std::string text(10000, 'x');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>('a' + i % 26);
    std::string bytes = text;
    // Replaces the f at index 5 with a zero byte. Code that treated the payload as a C string
    // would stop after five bytes.
    bytes[5] = '\0';
    struct Case {
        const char* name;
        int column;
        std::string payload;
    };
    const Case cases[] = {{"long text", NOTE, text}, {"binary", PIC, bytes}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Trickle buffer(c.payload);
        std::istream in(&buffer);
        // Peeking makes the buffer load its first chunk without consuming it, so three bytes are
        // available out of 10000.
        in.peek();
        ASSERT_LT(in.rdbuf()->in_avail(), 4) << "only a part is available";
        db::pro::StreamValue stream(in);
        // The value is given the address of a local wrapper, which lives until the stored bytes
        // have been compared.
        rv->setValue(BeanValue::object(&stream), 1, c.column);
        rt::Bytes stored = rv->getBytes(c.column + 1);
        // The sizes must match before the comparison, because std::equal walks the payload for as
        // long as the stored bytes last.
        ASSERT_EQ(stored.size(), c.payload.size());
        EXPECT_TRUE(std::equal(stored.begin(), stored.end(), c.payload.begin()));
    }
}

TEST_F(RelationViewPlusTest, ARefusedWriteIsReportedNotSwallowed) {
    rv->setName("Orders");
    Failures failures;
    rv->addExceptionListener(&failures);
    Field qty;
    auto m = bind(qty, "Orders@qty");
    qty.value = BeanValue("1a");
    // The refusal shows up twice: as an exception to the caller and as one event to the listener.
    EXPECT_THROW(m->valueChanged(), sql::SQLException);
    ASSERT_EQ(failures.messages.size(), 1u);
    EXPECT_NE(failures.messages[0].find("Bad value for type INTEGER : 1a"), std::string::npos)
        << failures.messages[0];
    EXPECT_EQ(qty.value.toString(), "1a") << "the control keeps what was typed";
    EXPECT_EQ(rv->getStringValue(3), "10");
    // A refused write leaves the record unmodified, not just its old value in place.
    EXPECT_EQ(rv->getCurrentRecordState(), RelationView::EXISTING);

    // Writes to the pseudo-columns still never fail.
    rv->setValue(BeanValue("x"), 1, ROW_NUMBER);
    // The count is still the one from the refused quantity, so the ignored record number raised no
    // event.
    EXPECT_EQ(failures.messages.size(), 1u);
    rv->removeExceptionListener(&failures);
}

TEST_F(RelationViewPlusTest, ARenameLetsTheOldNameGoAndKeepsTheViewsOwnListeners) {
    auto& registry = binding::DataSourceRegistry::instance();
    rv->setName("Orders");
    Field old;
    auto mOld = bind(old, "Orders@item");
    Counter listener;
    rv->addTriggerUIListener(&listener);

    rv->setName("Sales");
    EXPECT_EQ(registry.find("Orders"), nullptr) << "the old mediator's registration is gone";
    ASSERT_NE(registry.find("Sales"), nullptr);
    EXPECT_EQ(registry.find("Sales")->getObject(), rv.get());

    int heard = listener.calls;
    int delivered = old.deliveries;
    ASSERT_TRUE(rv->next());
    EXPECT_EQ(listener.calls, heard + 1) << "the view's own listener hears it under the new name";
    EXPECT_EQ(old.deliveries, delivered) << "a mediator of the old name is not carried over";
    EXPECT_TRUE(mOld->getNumberOfRows() == 0) << "the old binding reaches nothing";

    Field fresh;
    auto mNew = bind(fresh, "Sales@item");
    EXPECT_EQ(fresh.value.toString(), "two");
    EXPECT_THROW(bind(old, "Orders@item"), binding::BindingException);

    // A second rename carries the listener and the new name's mediator over as well.
    rv->setName("Archive");
    Field later;
    auto mLater = bind(later, "Archive@item");
    heard = listener.calls;
    delivered = fresh.deliveries;
    ASSERT_TRUE(rv->next());
    EXPECT_EQ(later.value.toString(), "three");
    EXPECT_GT(listener.calls, heard);
    EXPECT_EQ(fresh.deliveries, delivered) << "Sales is an old name now";

    // Removed, a listener stays removed across a rename, so it can be destroyed at once.
    rv->removeTriggerUIListener(&listener);
    rv->setName("Final");
    heard = listener.calls;
    ASSERT_TRUE(rv->previous());
    EXPECT_EQ(listener.calls, heard);
    mOld.reset();
    mNew.reset();
}

TEST_F(RelationViewPlusTest, AListenerAddedBeforeTheViewIsNamedFailsWithADefinedFailure) {
    Counter listener;
    // Used for two states without a listener list: a view never named, and one named only at
    // design time. The listener must not have been called in either.
    auto expectRefused = [&] {
        try {
            rv->addTriggerUIListener(&listener);
            ADD_FAILURE() << "added without a listener list";
        } catch (const rt::NullPointerException& e) {
            EXPECT_STREQ(e.what(),
                         "RelationViewPlus has no trigger listener list before it is named");
        }
        EXPECT_EQ(listener.calls, 0);
        rv->removeTriggerUIListener(&listener); // nothing to remove: no failure either
    };
    expectRefused();

    host::Beans::setDesignTime(true);
    rv->setName("Draft");
    expectRefused();
    host::Beans::setDesignTime(false);

    // The name is the same as before, but setting it outside design time creates the listener
    // list, so the registration now works.
    rv->setName("Draft");
    rv->addTriggerUIListener(&listener);
    EXPECT_EQ(listener.calls, 1);
    rv->removeTriggerUIListener(&listener);
}

TEST_F(RelationViewPlusTest, CloseTakesTheMediatorsRegistrationBack) {
    ::testing::internal::CaptureStdout();
    // Before naming there is no registration to take back; close() prints a message and returns
    // without throwing.
    rv->close();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Could not destroy MediatorDS\n");

    rv->setName("Orders");
    // The entry is fetched before closing so that its state can still be examined afterwards.
    auto entry = binding::DataSourceRegistry::instance().find("Orders");
    rv->close();
    EXPECT_FALSE(entry->isAttached());
}

} // namespace
