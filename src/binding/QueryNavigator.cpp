// SPDX-License-Identifier: MIT
// QueryNavigator: operations and the events they fire, records by row, the navigator as a named
// data source, and how changes made by others on the relation view are passed on.
//
// Contents: registry and construction - operations - events - state and records - data source.
#include "binding/QueryNavigator.h"

#include "binding/BeanClass.h"
#include "binding/BindingException.h"
#include "binding/ChainTasks.h"
#include "binding/ColumnDataEvent.h"
#include "binding/DataSourceRegistry.h"
#include "binding/ExceptionEvent.h"
#include "binding/MultiView.h"
#include "binding/PersistentObject.h"
#include "binding/RecordNavigateEvent.h"
#include "binding/RecordSaveEvent.h"
#include "binding/TaskBus.h"
#include "binding/TriggerUIEvent.h"
#include "rt/Exception.h"
#include "rt/Secrets.h"
#include "rt/StringUtil.h"
#include "sql/SQLException.h"

#include <map>
#include <mutex>

namespace formwork::binding {

// --- Registry and construction -----------------------------------------------------------------

namespace {

// Navigators by name, guarded by the mutex. The pointers are not owned: init enters one and the
// destructor takes it out. std::less<> lets find take a string_view without building a string.
struct Navigators {
    std::mutex mutex;
    std::map<std::string, QueryNavigator*, std::less<>> byName;
};

// The static is made on the first call, and the language makes that first call thread-safe, so
// navigators may be created from several threads.
Navigators& navigators() {
    static Navigators n;
    return n;
}

} // namespace

// Marks the calling thread as inside an operation of the navigator: the relation view's own
// notifications of it are then not passed on a second time.
class QueryNavigator::Operation {
public:
    // A nested operation on the same thread only raises the depth. When a listener called from
    // next() calls save(), the depth goes 1, 2 and back to 1, and the thread stays marked until
    // next() itself ends.
    explicit Operation(QueryNavigator& n) : m_n(n) {
        std::thread::id me = std::this_thread::get_id();
        if (m_n.m_opThread.load() == me) {
            ++m_n.m_opDepth;
        } else {
            m_n.m_opThread.store(me);
            m_n.m_opDepth = 1;
        }
    }
    ~Operation() {
        // The thread is compared first, so the depth is counted down only by the thread that is
        // marked. The mark is cleared when the outermost operation ends, also when it ends by an
        // exception.
        if (m_n.m_opThread.load() == std::this_thread::get_id() && --m_n.m_opDepth == 0)
            m_n.m_opThread.store(std::thread::id());
    }

private:
    QueryNavigator& m_n;
};

// The lock covers the lookup, not the use of the result: the pointer does not keep the navigator
// alive. Callers that hold on to it can watch lifeToken().
QueryNavigator* QueryNavigator::getQueryNavigatorObject(std::string_view name) {
    auto& n = navigators();
    std::lock_guard lock(n.mutex);
    auto it = n.byName.find(name);
    return it == n.byName.end() ? nullptr : it->second;
}

// m_ownedView is declared before m_view, so it already holds the view when m_view is taken from
// it. The null check must come before init, which uses the view at once.
QueryNavigator::QueryNavigator(std::string name, std::unique_ptr<RelationView> view,
                               std::string recordClassName)
    : m_name(std::move(name)), m_ownedView(std::move(view)), m_view(m_ownedView.get()) {
    if (!m_view)
        throw rt::NullPointerException("A navigator needs a relation view");
    init(std::move(recordClassName));
}

// The view is referenced, not owned. It must outlive the navigator, because the destructor still
// takes its listener off the view.
QueryNavigator::QueryNavigator(std::string name, RelationView& view, std::string recordClassName)
    : m_name(std::move(name)), m_view(&view) {
    init(std::move(recordClassName));
}

// The record class and its members are checked before the name is entered in the registry: when a
// constructor throws, the destructor that would take the name out again does not run.
void QueryNavigator::init(std::string recordClassName) {
    if (m_name.empty())
        throw rt::IllegalArgumentException("A navigator needs a name");
    if (recordClassName.empty()) {
        // A record class of the view's own columns.
        // A navigator's name is unique while it lives, so a class left by an earlier navigator
        // of this name is replaced by one of this view's columns.
        recordClassName = m_name + ".Record";
        // Tested before the class is replaced, so a duplicate name does not pull the record class
        // away from the living navigator. The emplace further down decides again under the lock.
        if (getQueryNavigatorObject(m_name))
            throw BindingException("A navigator named " + m_name + " exists already");
        auto& md = m_view->getMetaData();
        std::vector<PersistentObjectMemberModel> members;
        // View columns count from 1, so the first member of the model, index 0, comes from column
        // 1.
        for (int c = 1; c <= md.getColumnCount(); ++c)
            members.emplace_back(md.getColumnLabel(c), md.getColumnType(c), md.isWritable(c));
        PersistentObject::unregisterClass(recordClassName);
        PersistentObject::registerClass(recordClassName,
                                        PersistentObjectModel(recordClassName, members));
    }
    m_className = recordClassName;
    // The prototype is on no row. It is kept for the navigator's life because getModel() hands out
    // a reference to its model.
    m_prototype = PersistentObject::newInstance(m_className);
    const PersistentObjectModel& model = m_prototype->getModel();
    // Builds the map from member index to view column, which need not be in the same order: a
    // class with members A and B over a view with columns B, X, A gives {3, 1}. findColumn answers
    // 0 for a name the view lacks.
    for (int i = 0; i < model.getMemberCount(); ++i) {
        const std::string& member = model.getMember(i).getName();
        int column = m_view->getMetaData().findColumn(member);
        if (column == 0)
            throw BindingException("Member " + member + " of record class " + m_className +
                                   " has no column in " + m_view->toString());
        m_memberColumns.push_back(column);
    }
    {
        auto& n = navigators();
        std::lock_guard lock(n.mutex);
        // emplace leaves an existing entry as it is and reports false, so the test and the entry
        // are one step under the lock and two navigators cannot both get the name.
        if (!n.byName.emplace(m_name, this).second)
            throw BindingException("A navigator named " + m_name + " exists already");
    }
    std::vector<std::string> columns;
    for (int i = 0; i < model.getMemberCount(); ++i)
        columns.push_back(model.getMember(i).getName());
    // The three extra columns follow the members in this order, and getValue and setValue count on
    // it. With 4 members, indexes 0 to 3 are members, 4 is the row number, 5 the row state and 6
    // the navigator itself.
    columns.push_back(RelationView::ROW_NUMBER);
    columns.push_back(RelationView::ROW_STATE);
    columns.push_back(RelationView::CURRENT_DATA_SOURCE);
    // Both callbacks capture this, so the registration must not outlast the navigator; the
    // destructor removes it.
    m_registration = DataSourceRegistry::instance().add(
        m_name, columns, this, this, [this](int row, int column) { return getValue(row, column); },
        [this](const BeanValue& v, int row, int column) { setValue(v, row, column); });
    // Comes last, so that a notification from the view finds the member columns and the
    // registration in place.
    m_view->addRelationViewListener(this);
}

QueryNavigator::~QueryNavigator() {
    // The navigator lets go of its life token before anything is taken down, so holders of a weak
    // token can see that it is going. Listener and registration follow, as both lead back to this
    // object.
    m_life.reset();
    m_view->removeRelationViewListener(this);
    DataSourceRegistry::instance().remove(m_registration);
    auto& n = navigators();
    std::lock_guard lock(n.mutex);
    auto it = n.byName.find(m_name);
    // Erases the entry only if it points to this navigator, so another one under the same name
    // would be left alone.
    if (it != n.byName.end() && it->second == this)
        n.byName.erase(it);
}

std::string QueryNavigator::getRecordClassName() const {
    return "class " + m_className;
}

const PersistentObjectModel& QueryNavigator::getModel() const {
    return m_prototype->getModel();
}

std::string QueryNavigator::toString() const {
    return "QueryNavigator[" + m_name + "]";
}

// Turns a 0-based member index into the 1-based view column. Cell access goes through here, so an
// index outside the members throws before the view is asked.
int QueryNavigator::viewColumn(int member) const {
    if (member < 0 || member >= getColumnCount())
        throw rt::IndexOutOfBoundsException("No member " + std::to_string(member) + " in " +
                                            toString());
    return m_memberColumns[static_cast<size_t>(member)];
}

// True while the calling thread is inside an operation of this navigator. The relation callbacks
// return early then, since the operation fires its own events; a change made by a different thread
// is still passed on.
bool QueryNavigator::own() const {
    return m_opThread.load() == std::this_thread::get_id();
}

// --- Operations
// -----------------------------------------------------------------------------------

bool QueryNavigator::move(int type, const std::function<bool()>& step) {
    // The common course of the moves: the before event, the step on the view, then the after
    // event, one UI trigger and the boundary events. If the step returns false, only the boundary
    // events follow, so listeners may see a before event with no after event.
    Operation op(*this);
    navigate(type, true);
    bool moved;
    try {
        moved = step();
    } catch (const std::exception& e) {
        // Listeners and the task bus hear of the failure first, then the bare throw passes on the
        // same exception with its own type.
        failed(e, false);
        throw;
    }
    if (!moved) {
        boundaries();
        return false;
    }
    // Read again after the step: this is the row arrived at, while the before event carried the
    // row being left.
    int row = getCurrentRowNumber();
    navigate(type);
    trigger(TriggerUIEvent::CURRENT_ROW, row - 1);
    boundaries();
    return true;
}

// The task is posted whether or not the row changed, so followers of the bus also learn of a move
// that was not possible. An exception from the move skips the post.
bool QueryNavigator::first() {
    bool moved = move(RecordNavigateEvent::FIRST, [&] { return m_view->first(); });
    post("FIRST", "");
    return moved;
}

bool QueryNavigator::previous() {
    bool moved = move(RecordNavigateEvent::PREVIOUS, [&] { return m_view->previous(); });
    post("PREVIOUS", "");
    return moved;
}

bool QueryNavigator::next() {
    bool moved = move(RecordNavigateEvent::NEXT, [&] { return m_view->next(); });
    post("NEXT", "");
    return moved;
}

bool QueryNavigator::last() {
    bool moved = move(RecordNavigateEvent::LAST, [&] { return m_view->last(); });
    post("LAST", "");
    return moved;
}

bool QueryNavigator::goToRow(int row) {
    bool moved = move(RecordNavigateEvent::GOTO, [&] { return m_view->goTo(row); });
    // The parameter starts with a space and holds the row really reached, not the one asked for: "
    // 7", or " 7 LAST_ROW" on the last row.
    std::string parameter = " " + std::to_string(getCurrentRowNumber());
    // The count covers the rows fetched so far, so it marks the last row only once everything is
    // fetched. On row 50 with 50 rows fetched and more to come, LAST_ROW is left out.
    if (moved && m_view->isAllFetched() && getCurrentRowNumber() == m_view->getRecordCount())
        parameter += std::string(" ") + LAST_ROW;
    post(ChainTasks::GO_TO, parameter);
    return moved;
}

void QueryNavigator::insert() {
    Operation op(*this);
    navigate(RecordNavigateEvent::ROWS_CHANGED, true);
    try {
        m_view->getNewRecord();
    } catch (const std::exception& e) {
        failed(e, false);
        throw;
    }
    // Read after the new record is made, so the after event and the trigger speak of the new row.
    int row = getCurrentRowNumber();
    navigate(RecordNavigateEvent::ROWS_CHANGED);
    trigger(TriggerUIEvent::ROW_INSERTED, row - 1);
    boundaries();
    post("INSERT", "");
}

void QueryNavigator::deleteRecord() {
    Operation op(*this);
    // The row is noted before the call so that the before event, the after event and the trigger
    // name the same row. If the view throws, the after event is not sent.
    int row = getCurrentRowNumber();
    ColumnDataEvent event(this, ColumnDataEvent::DELETED, 0, row);
    m_columnListeners.fire([&](ColumnDataEventListener* l) { l->onBeforeColumnDataChange(event); });
    try {
        m_view->deleteRecord();
    } catch (const std::exception& e) {
        failed(e, false);
        throw;
    }
    m_columnListeners.fire([&](ColumnDataEventListener* l) { l->onAfterColumnDataChange(event); });
    trigger(TriggerUIEvent::ROW_STATE, row);
    post("DELETE", "");
}

void QueryNavigator::undoChanges() {
    Operation op(*this);
    // In query-by-example mode undo means leaving the mode; no record is undone and no column
    // event is fired. Clearing m_lastKnown lets boundaries() report the known last row once more.
    if (m_view->isQBE()) {
        m_view->stopQBE();
        m_lastKnown = false;
        navigate(RecordNavigateEvent::INITIALIZED);
        navigate(RecordNavigateEvent::GOTO);
        trigger(TriggerUIEvent::ROWS_CHANGED, 0);
        boundaries();
        post("UNDO", "");
        return;
    }
    int row = getCurrentRowNumber();
    ColumnDataEvent event(this, ColumnDataEvent::UNDONE, 0, row);
    m_columnListeners.fire([&](ColumnDataEventListener* l) { l->onBeforeColumnDataChange(event); });
    try {
        m_view->undoRecord();
    } catch (const std::exception& e) {
        failed(e, false);
        throw;
    }
    m_columnListeners.fire([&](ColumnDataEventListener* l) { l->onAfterColumnDataChange(event); });
    trigger(TriggerUIEvent::ROW_CHANGED, row);
    post("UNDO", "");
}

void QueryNavigator::save() {
    Operation op(*this);
    // The flags are read before the save, while they still tell what is to be saved. Deletion is
    // tested first, so a record both new and marked for deletion is announced as DELETE rather
    // than INSERT.
    std::uint8_t flags = getRecordFlags(getCurrentRowNumber() - 1);
    int saveType = (flags & RowStore::DELETED) ? RecordSaveEvent::DELETE
                   : (flags & RowStore::NEW)   ? RecordSaveEvent::INSERT
                                               : RecordSaveEvent::UPDATE;
    // The event sent beforehand carries FAILED as its result; DONE appears only in the second
    // event, built after the view has returned without throwing.
    RecordSaveEvent before(this, RecordSaveEvent::RECORD, saveType, RecordSaveEvent::FAILED);
    m_saveListeners.fire([&](RecordSaveEventListener* l) { l->onBeforeRecordSave(before); });
    try {
        // Row 0 means there is no current record. The save on the view is skipped then, but the
        // after event, the trigger and the post still follow.
        if (getCurrentRowNumber() > 0)
            m_view->saveCurrentRecord();
    } catch (const std::exception& e) {
        // The true asks for the save-failure event as well as the general exception event.
        failed(e, true);
        throw;
    }
    RecordSaveEvent after(this, RecordSaveEvent::RECORD, saveType, RecordSaveEvent::DONE);
    m_saveListeners.fire([&](RecordSaveEventListener* l) { l->onAfterRecordSave(after); });
    trigger(TriggerUIEvent::ROWS_CHANGED, 0);
    boundaries();
    post("SAVE", "");
}

void QueryNavigator::saveAll() {
    Operation op(*this);
    // One pair of events stands for the whole multi-view. Its save type is UPDATE whatever mix of
    // inserts, updates and deletions is saved.
    RecordSaveEvent before(this, RecordSaveEvent::ALL, RecordSaveEvent::UPDATE,
                           RecordSaveEvent::FAILED);
    m_saveListeners.fire([&](RecordSaveEventListener* l) { l->onBeforeRecordSave(before); });
    try {
        m_view->saveMultiView();
    } catch (const std::exception& e) {
        failed(e, true);
        throw;
    }
    RecordSaveEvent after(this, RecordSaveEvent::ALL, RecordSaveEvent::UPDATE,
                          RecordSaveEvent::DONE);
    m_saveListeners.fire([&](RecordSaveEventListener* l) { l->onAfterRecordSave(after); });
    trigger(TriggerUIEvent::ROWS_CHANGED, 0);
    boundaries();
    post("SAVEALL", "");
}

void QueryNavigator::restart() {
    Operation op(*this);
    try {
        m_view->restart();
    } catch (const std::exception& e) {
        failed(e, false);
        throw;
    }
    retrieved();
}

void QueryNavigator::announce() {
    Operation op(*this);
    retrieved();
}

void QueryNavigator::retrieved() {
    getTaskBus().post(TaskBusEvent::message(this, m_view->getRequest().getSelect(),
                                            std::string(TaskBusEvent::SQL)));
    m_lastKnown = false;
    trigger(TriggerUIEvent::ROWS_RETRIEVED, 0);
    positionEvents();
    post("RETRIEVE", "");
}

void QueryNavigator::startQBE() {
    Operation op(*this);
    try {
        m_view->startQBE();
    } catch (const std::exception& e) {
        failed(e, false);
        throw;
    }
    // No boundary events here: boundaries() returns at once in query-by-example mode.
    navigate(RecordNavigateEvent::QBE);
    trigger(TriggerUIEvent::ROWS_CHANGED, 0);
    post("QBE", "");
}

// --- Events -------------------------------------------------------------------------------------

void QueryNavigator::positionEvents() {
    // Announces a fresh result. An empty one is reported to the exception listeners as NO_ROWS, as
    // an event and not a throw, followed by the NO_RECORDS boundary; otherwise a FIRST navigation
    // comes before the boundaries.
    navigate(RecordNavigateEvent::INITIALIZED);
    if (isEmpty()) {
        ExceptionEvent e(this, ExceptionEvent::NO_ROWS);
        m_exceptionListeners.fire([&](ExceptionEventListener* l) { l->handleExceptionEvent(e); });
        boundaries();
        return;
    }
    navigate(RecordNavigateEvent::FIRST);
    boundaries();
}

std::vector<int> QueryNavigator::boundaryTypes() {
    if (m_view->isQBE())
        return {};
    if (isEmpty())
        return {RecordNavigateEvent::NO_RECORDS};
    std::vector<int> types;
    const int row = getCurrentRowNumber();
    if (row == 1)
        types.push_back(RecordNavigateEvent::FIRST_RECORD);
    if (row >= 1 && m_view->getRecordState(row + 1) == RelationView::INVALID)
        types.push_back(RecordNavigateEvent::LAST_RECORD);
    if (m_view->isAllFetched())
        types.push_back(RecordNavigateEvent::LAST_ROW_KNOWN);
    return types;
}

void QueryNavigator::boundaries() {
    for (int type : boundaryTypes()) {
        // That the row count is final is told once per run.
        if (type == RecordNavigateEvent::LAST_ROW_KNOWN && m_lastKnown.exchange(true))
            continue;
        RecordNavigateEvent e(this, type, getCurrentRowNumber());
        m_navigateListeners.fire([&](RecordNavigateEventListener* l) { l->onBoundaryRecord(e); });
    }
}

RecordNavigateEvent QueryNavigator::navigateEvent(int type) {
    int row = getCurrentRowNumber();
    bool recordDirty = false;
    if (row > 0) {
        std::uint8_t f = getRecordFlags(row - 1);
        recordDirty = (f & (RowStore::MODIFIED | RowStore::DELETED)) != 0;
    }
    return RecordNavigateEvent(this, type, row, recordDirty, isSetDirty());
}

void QueryNavigator::navigate(int type, bool before) {
    const RecordNavigateEvent e = navigateEvent(type);
    m_navigateListeners.fire([&](RecordNavigateEventListener* l) {
        if (before)
            l->onBeforeRecordNavigate(e);
        else
            l->onAfterRecordNavigate(e);
    });
}

void QueryNavigator::fireRecordNavigate(const RecordNavigateEvent& event) {
    m_navigateListeners.fire([&](RecordNavigateEventListener* l) {
        // Relies on the order of the type numbers: the boundary types must stay at FIRST_RECORD
        // and above, and the navigation types below it.
        if (event.getType() >= RecordNavigateEvent::FIRST_RECORD)
            l->onBoundaryRecord(event);
        else
            l->onAfterRecordNavigate(event);
    });
}

void QueryNavigator::describeTo(RecordNavigateEventListener& l) {
    const int row = getCurrentRowNumber();
    l.onAfterRecordNavigate(RecordNavigateEvent(this, RecordNavigateEvent::INITIALIZED, row));
    if (m_view->isQBE()) {
        l.onAfterRecordNavigate(RecordNavigateEvent(this, RecordNavigateEvent::QBE, row));
        return;
    }
    if (!isEmpty() && row < 1)
        return;
    if (!isEmpty())
        l.onAfterRecordNavigate(navigateEvent(RecordNavigateEvent::GOTO));
    for (int type : boundaryTypes())
        l.onBoundaryRecord(RecordNavigateEvent(this, type, row));
}

// Callers differ in how they count the row: CURRENT_ROW and ROW_INSERTED are sent with a 0-based
// row, ROW_STATE and ROW_CHANGED with the 1-based number.
void QueryNavigator::trigger(int type, int row) {
    TriggerUIEvent e(this, type, row);
    m_triggerListeners.fire([&](TriggerUIListener* l) { l->commitUI(e); });
}

void QueryNavigator::failed(const std::exception& e, bool save) {
    // Shown by every listener below; a failure not of the drivers may quote a secret too.
    std::string message = rt::maskSecrets(e.what());
    std::string state;
    if (auto* s = dynamic_cast<const sql::SQLException*>(&e))
        state = s->getSQLState();
    if (save) {
        RecordSaveExceptionEvent event(this, message, state);
        m_saveExceptionListeners.fire(
            [&](RecordSaveEventExceptionListener* l) { l->onRecordSaveException(event); });
    }
    ExceptionEvent event(this, message);
    m_exceptionListeners.fire([&](ExceptionEventListener* l) { l->handleExceptionEvent(event); });
    getTaskBus().post(TaskBusEvent::message(this, message, std::string(TaskBusEvent::ERROR)));
}

// The operations call this last, so bus followers hear of an action after the navigator's own
// listeners have, and not when it threw.
void QueryNavigator::post(const std::string& action, const std::string& parameter) {
    getTaskBus().post(TaskBusEvent(this, &ChainTasks::forAction(action), nullptr,
                                   TaskBusEvent::FINISHED, parameter));
}

void QueryNavigator::setTaskBus(TaskBus* bus) {
    m_bus.store(bus);
}

TaskBus& QueryNavigator::getTaskBus() const {
    // Loaded once into a local, so a setTaskBus on another thread cannot change the pointer
    // between the test and the use. Setting null goes back to the default bus.
    TaskBus* bus = m_bus.load();
    return bus ? *bus : TaskBus::getDefault();
}

void QueryNavigator::addRecordNavigateListener(RecordNavigateEventListener* l) {
    m_navigateListeners.add(l);
}
void QueryNavigator::removeRecordNavigateListener(RecordNavigateEventListener* l) {
    m_navigateListeners.remove(l);
}
void QueryNavigator::addColumnDataListener(ColumnDataEventListener* l) {
    m_columnListeners.add(l);
}
void QueryNavigator::removeColumnDataListener(ColumnDataEventListener* l) {
    m_columnListeners.remove(l);
}
void QueryNavigator::addRecordSaveListener(RecordSaveEventListener* l) {
    m_saveListeners.add(l);
}
void QueryNavigator::removeRecordSaveListener(RecordSaveEventListener* l) {
    m_saveListeners.remove(l);
}
void QueryNavigator::addRecordSaveExceptionListener(RecordSaveEventExceptionListener* l) {
    m_saveExceptionListeners.add(l);
}
void QueryNavigator::removeRecordSaveExceptionListener(RecordSaveEventExceptionListener* l) {
    m_saveExceptionListeners.remove(l);
}
void QueryNavigator::addExceptionListener(ExceptionEventListener* l) {
    m_exceptionListeners.add(l);
}
void QueryNavigator::removeExceptionListener(ExceptionEventListener* l) {
    m_exceptionListeners.remove(l);
}

void QueryNavigator::addTriggerUIListener(TriggerUIListener* listener) {
    // A newly added listener is called at once, so it can show the present state without waiting
    // for the next operation. When add reports false, this first call is left out.
    if (m_triggerListeners.add(listener))
        listener->commitUI(TriggerUIEvent(this));
}

void QueryNavigator::removeTriggerUIListener(TriggerUIListener* listener) {
    m_triggerListeners.remove(listener);
}

// Changes others made on the relation view (a grid, controls bound to the view itself).
void QueryNavigator::relationRecordSetChanged(RelationView&) {
    if (own())
        return;
    m_lastKnown = false;
    navigate(RecordNavigateEvent::INITIALIZED);
    trigger(TriggerUIEvent::ROWS_RETRIEVED, 0);
    // A view in server mode knows its count at once: the bars hear it with the new rows.
    if (m_view->isKeyed())
        boundaries();
}

void QueryNavigator::relationCountChanged(RelationView&) {
    navigate(RecordNavigateEvent::ROWS_CHANGED);
}

void QueryNavigator::relationRowChanged(RelationView&) {
    if (own())
        return;
    int row = getCurrentRowNumber();
    // With no current row the number is 0 and the trigger carries -1.
    trigger(TriggerUIEvent::CURRENT_ROW, row - 1);
    navigate(RecordNavigateEvent::GOTO);
    boundaries();
}

void QueryNavigator::relationRowStateChanged(RelationView&) {
    if (own())
        return;
    const int row = getCurrentRowNumber();
    // A deletion, undeletion or undo made by others (a grid's row toolbar) is told as if made
    // here, so toolbars and bars bound to the navigator show the record's new state.
    if (row > 0 && !m_view->isQBE()) {
        const std::uint8_t f = getRecordFlags(row - 1);
        int type = -1;
        if (f & RowStore::DELETED)
            type = ColumnDataEvent::DELETED;
        else if (!(f & (RowStore::MODIFIED | RowStore::NEW)))
            type = ColumnDataEvent::UNDONE;
        if (type >= 0) {
            ColumnDataEvent e(this, type, 0, row);
            m_columnListeners.fire(
                [&](ColumnDataEventListener* l) { l->onAfterColumnDataChange(e); });
        }
    }
    trigger(TriggerUIEvent::ROW_STATE, row);
}

bool QueryNavigator::relationFailure(RelationView&, const std::exception& failure) {
    failed(failure, false);
    return !m_exceptionListeners.empty();
}

void QueryNavigator::relationDataChanged(RelationView&, int column) {
    // In query-by-example mode the view's columns hold criteria, not record data, so no column
    // event is sent.
    if (own() || m_view->isQBE())
        return;
    // Looks the view column up backwards. With member columns {3, 1}, column 1 gives member 1, and
    // column 2 gives -1; the event is sent even then. If two members share a column, the later one
    // is named.
    int member = -1;
    for (size_t i = 0; i < m_memberColumns.size(); ++i) {
        if (m_memberColumns[i] == column)
            member = static_cast<int>(i);
    }
    int row = getCurrentRowNumber();
    ColumnDataEvent e(this, ColumnDataEvent::CHANGED, member, row);
    m_columnListeners.fire([&](ColumnDataEventListener* l) { l->onAfterColumnDataChange(e); });
    trigger(TriggerUIEvent::ROW_CHANGED, row);
}

// --- State and records
// ----------------------------------------------------------------------------

int QueryNavigator::getCurrentRowNumber() {
    return m_view->getCurrentRecordNumber();
}
int QueryNavigator::getRowCount() {
    return m_view->getRecordCount();
}
bool QueryNavigator::isLastRowKnown() {
    return m_view->isAllFetched();
}
bool QueryNavigator::isKeyed() {
    return m_view->isKeyed();
}
bool QueryNavigator::isRowCountExact() {
    return m_view->isCountExact();
}
std::optional<std::pair<int, bool>> QueryNavigator::getUnfilteredRowCount() {
    return m_view->getUnfilteredCount();
}
bool QueryNavigator::isEmpty() {
    return m_view->isEmpty();
}
bool QueryNavigator::isSetDirty() {
    return m_view->isSetDirty();
}
bool QueryNavigator::isQBE() {
    return m_view->isQBE();
}
bool QueryNavigator::isEditBlocked() {
    return m_editBlocked || m_view->isReadOnly();
}
void QueryNavigator::setEditBlocked(bool blocked) {
    m_editBlocked = blocked;
}

std::uint8_t QueryNavigator::getRecordFlags(int index) {
    // Record indexes count from 0 here and from 1 in the view; getRecordAt and getCellValue shift
    // them the same way.
    return m_view->getRecordFlags(index + 1);
}

std::shared_ptr<PersistentObject> QueryNavigator::getRecordAt(int index) {
    // The view's INVALID state decides, not the row count, so a row not fetched so far is not
    // refused merely for lying past the count.
    if (index < 0 || m_view->getRecordState(index + 1) == RelationView::INVALID)
        throw PositionOutOfRangeException("Row " + std::to_string(index) +
                                          " is past the last row of " + toString());
    std::shared_ptr<PersistentObject> record = PersistentObject::newInstance(m_className);
    // A new handle is made per call and tied to the row by its index. Two calls for one row give
    // two objects that read the same row's flags and values.
    record->attach(this, index);
    return record;
}

std::shared_ptr<PersistentObject> QueryNavigator::getCurrentRecord() {
    int row = getCurrentRowNumber();
    if (row == 0 || m_view->isQBE()) {
        // Callers ask the current record for its flags after every event, also when there is
        // none: they get a record on no row, which is clean.
        return PersistentObject::newInstance(m_className);
    }
    return getRecordAt(row - 1);
}

rt::Value QueryNavigator::getCellValue(int row, int column) {
    return m_view->getObjectAt(row + 1, viewColumn(column));
}

void QueryNavigator::setCellValue(const std::string& text, int row, int column) {
    setCellObject(rt::Value(text), row, column);
}

void QueryNavigator::setCellObject(const rt::Value& value, int row, int column) {
    Operation op(*this);
    int c = viewColumn(column);
    {
        // Holds the multi-view for the move and the write together, so another thread that takes
        // the guard cannot change the current record in between. The block ends before the events
        // fire, so listeners run without this guard.
        MultiView::Guard g(m_view->getMultiView());
        // The write goes to the current record, so the navigator moves to the row first and stays
        // there. For row 4, 5 is compared with the current number, and goTo is left out when they
        // agree.
        if (row + 1 != getCurrentRowNumber() && !m_view->goTo(row + 1))
            throw PositionOutOfRangeException("Row " + std::to_string(row) +
                                              " is past the last row of " + toString());
        // Null is tested first. Text goes to the view for conversion to the column, and other
        // kinds are set as they are.
        if (value.isNull())
            m_view->setNull(c);
        else if (value.kind() == rt::Value::Kind::String)
            m_view->setValueFromString(c, value.asString());
        else
            m_view->setObject(c, value);
    }
    // A criterion is not record data, so the column event is left out, but the UI trigger is still
    // sent.
    if (!m_view->isQBE()) {
        ColumnDataEvent e(this, ColumnDataEvent::CHANGED, column, row + 1);
        m_columnListeners.fire([&](ColumnDataEventListener* l) { l->onAfterColumnDataChange(e); });
    }
    trigger(TriggerUIEvent::ROW_CHANGED, row + 1);
}

// --- Data source ---------------------------------------------------------------------------------

Synchronizable* QueryNavigator::getParentSynchronizable() const {
    RelationView* master = m_view->getMaster();
    if (!master)
        return nullptr;
    auto& n = navigators();
    std::lock_guard lock(n.mutex);
    // A search through the navigators in name order, under the lock. If several stand over the
    // master view, the first by name is the parent; if none does, the result is null.
    for (auto& [name, nav] : n.byName) {
        if (&nav->getRelationView() == master)
            return nav;
    }
    return nullptr;
}

int QueryNavigator::getTotalNumberOfRows() {
    return m_view->getTotalNumberOfRows();
}

BeanValue QueryNavigator::getValue(int row, int column) {
    int n = getColumnCount();
    if (column < 0 || column >= n + 3)
        throw rt::IndexOutOfBoundsException("Column index out of range: " + std::to_string(column));
    bool qbe = m_view->isQBE();
    int current = getCurrentRowNumber();
    // The extra columns ignore the row argument and speak of the current record. In
    // query-by-example mode number and state both read "0".
    if (column == n)
        return qbe ? std::string("0") : std::to_string(current);
    if (column == n + 1)
        return qbe ? std::string("0")
                   : RelationView::getStateString(m_view->getCurrentRecordState());
    if (column == n + 2)
        return BeanValue::object(this);
    int c = viewColumn(column);
    if (qbe)
        return m_view->getQBECriterion(c);
    // Rows count from 1 here, unlike in getCellValue, and 0 or less means the current row. If
    // there is no such record the result is the unknown value, not an exception.
    int record = row > 0 ? row : current;
    if (record == 0 || m_view->getRecordState(record) == RelationView::INVALID)
        return BeanValue::unknown();
    return m_view->getObjectAt(record, c);
}

void QueryNavigator::setValue(const BeanValue& value, int row, int column) {
    int n = getColumnCount();
    if (column < 0 || column >= n + 3)
        throw rt::IndexOutOfBoundsException("Column index out of range: " + std::to_string(column));
    if (column == n) {
        // Writing the row number moves the navigator. Text that is not a number is ignored, while
        // other exceptions from the move reach the caller.
        try {
            goToRow(rt::parseInt(rt::trim(value.toString())));
        } catch (const rt::NumberFormatException&) {
        }
        return;
    }
    // Row state and data source cannot be written, and a value that is an object or unknown is
    // dropped without an error.
    if (column > n || value.isObject() || value.isUnKnownColValue())
        return;
    int current = getCurrentRowNumber();
    int record = row > 0 ? row : current;
    if (!m_view->isQBE() && record == 0)
        return;
    // Back to a 0-based row: with row 0 and current row 5, 4 is passed on and no move follows. In
    // query-by-example mode the row argument is ignored and the current number used, so
    // setCellObject does not try to move.
    setCellObject(value.value(), (m_view->isQBE() ? current : record) - 1, column);
}

const BeanClass& QueryNavigator::beanClass() {
    // Built once on first use and shared by all navigators. The arguments arrive in the order
    // written in the signature, so for setValue the value is a[0] and row and column follow.
    static const BeanClass cls = [] {
        BeanClass c("QueryNavigator");
        c.add<QueryNavigator>("getValue(Row,Col)", [](QueryNavigator& q, BeanClass::Args a) {
            return q.getValue(a[0].value().asInt32(), a[1].value().asInt32());
        });
        c.add<QueryNavigator>("setValue(Value,Row,Col)", [](QueryNavigator& q, BeanClass::Args a) {
            q.setValue(a[0], a[1].value().asInt32(), a[2].value().asInt32());
        });
        return c;
    }();
    return cls;
}

const BeanClass& QueryNavigator::getBeanClass() const {
    return beanClass();
}

} // namespace formwork::binding
