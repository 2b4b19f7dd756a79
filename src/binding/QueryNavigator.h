// SPDX-License-Identifier: MIT
/// \class formwork::binding::QueryNavigator
/// QueryNavigator: a named record navigator over a relation view whose rows are records of one
/// record class. Toolbars, status bars, labels and grids find it by name (getQueryNavigatorObject),
/// drive it (first, next, save ...) and follow it through its events: record navigation and
/// boundaries, column data, record save, save failure, exceptions, task-bus messages and UI
/// triggers. Rows are 0-based for record and cell access and 1-based in goToRow and
/// getCurrentRowNumber. It is also a named data source: its members by name plus "RowNumber",
/// "RowState" and "CurrentDataSource" ("N@CurrentDataSource" delivers the navigator itself).
///
/// Threads: events fire on the thread that called the operation (or that changed the relation view
/// underneath), after the view's lock is let go. Each operation sends its UI listeners exactly one
/// trigger, which the grid's store relies on to skip the echo of its own calls.
#pragma once

#include "binding/BasicDataSource.h"
#include "binding/Bean.h"
#include "binding/Export.h"
#include "binding/RelationView.h"
#include "binding/Synchronizable.h"
#include "rt/ListenerList.h"
#include "rt/Object.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace formwork::binding {

class ColumnDataEvent;
class ColumnDataEventListener;
class ExceptionEvent;
class ExceptionEventListener;
class NamedDataSource;
class PersistentObject;
class PersistentObjectModel;
class RecordNavigateEvent;
class RecordNavigateEventListener;
class RecordSaveEvent;
class RecordSaveEventListener;
class RecordSaveEventExceptionListener;
class RecordSaveExceptionEvent;
class TaskBus;
class TriggerUIEvent;
class TriggerUIListener;

class FORMWORK_BINDING_EXPORT QueryNavigator : public rt::Object,
                                               public Bean,
                                               public BasicDataSource,
                                               public DataAccess,
                                               public Synchronizable,
                                               private RelationViewListener {
public:
    /// A go-to's task-bus parameter holds this when the row reached is the last one.
    static constexpr const char* LAST_ROW = "LAST_ROW";

    /// Over a view it owns / references. The record class must be registered; an empty name makes
    /// one from the view's columns ("<name>.Record"). Members map to the view's columns by name;
    /// BindingException when a member has no column, the class or the name is unknown or taken.
    QueryNavigator(std::string name, std::unique_ptr<RelationView> view,
                   std::string recordClassName = {});
    QueryNavigator(std::string name, RelationView& view, std::string recordClassName = {});
    QueryNavigator(const QueryNavigator&) = delete;
    QueryNavigator& operator=(const QueryNavigator&) = delete;
    ~QueryNavigator() override;

    /// The navigator registered under `name`, or null.
    static QueryNavigator* getQueryNavigatorObject(std::string_view name);

    const std::string& getName() const { return m_name; }
    /// Expires when the navigator is destroyed (see NavigatorRef).
    std::weak_ptr<const void> lifeToken() const { return m_life; }
    RelationView& getRelationView() const { return *m_view; }
    /// "class <record class name>": its last word names the class.
    std::string getRecordClassName() const;
    const PersistentObjectModel& getModel() const;
    int getColumnCount() const { return static_cast<int>(m_memberColumns.size()); }
    std::string toString() const override;

    // --- Operations (each fires its events; a move that is not possible returns false) ---------
    bool first();
    bool previous();
    bool next();
    bool last();
    /// 1-based row.
    bool goToRow(int row);
    /// A new record after the last.
    void insert();
    /// The navigator's delete(): marks the current record for deletion.
    void deleteRecord();
    /// Saves the current record; saveAll saves every change of the multi-view. A failure fires the
    /// save-failure and exception events (with the server's message), then is thrown.
    void save();
    void saveAll();
    /// Drops the current record's changes (and leaves query-by-example mode).
    void undoChanges();
    /// Re-runs the query (filtered by the criteria when in query-by-example mode).
    void restart();
    /// Tells every listener, bars and buses included, what restart() would about the result the
    /// view holds now, without running the query again: for a navigator made over a view that
    /// has just run it.
    void announce();
    void startQBE();

    // --- State --------------------------------------------------------------------------------
    int getCurrentRowNumber() override;
    /// Rows fetched so far (the total once isLastRowKnown()).
    int getRowCount();
    bool isLastRowKnown();
    /// The view is in server mode (its count is known from the start), and whether that count
    /// is exact yet or the database's estimate (RelationView::isCountExact).
    bool isKeyed();
    bool isRowCountExact();
    /// In server mode with a filter on: the rows it is applied to and whether that count is
    /// exact (RelationView::getUnfilteredCount).
    std::optional<std::pair<int, bool>> getUnfilteredRowCount();
    bool isEmpty();
    bool isSetDirty();
    bool isQBE();
    /// Editing functions stay off after a save: the view is read-only or editing was blocked.
    bool isEditBlocked();
    void setEditBlocked(bool blocked);
    /// The current record (a clean record on no row when there is none) and the record of a
    /// 0-based row (PositionOutOfRangeException past the last row).
    std::shared_ptr<PersistentObject> getCurrentRecord();
    std::shared_ptr<PersistentObject> getRecordAt(int index);
    std::uint8_t getRecordFlags(int index);
    /// Cells by 0-based row and member; null for SQL null.
    rt::Value getCellValue(int row, int column);
    void setCellValue(const std::string& text, int row, int column);
    void setCellObject(const rt::Value& value, int row, int column);

    // --- Events -------------------------------------------------------------------------------
    void addRecordNavigateListener(RecordNavigateEventListener* l);
    void removeRecordNavigateListener(RecordNavigateEventListener* l);
    void addColumnDataListener(ColumnDataEventListener* l);
    void removeColumnDataListener(ColumnDataEventListener* l);
    void addRecordSaveListener(RecordSaveEventListener* l);
    void removeRecordSaveListener(RecordSaveEventListener* l);
    void addRecordSaveExceptionListener(RecordSaveEventExceptionListener* l);
    void removeRecordSaveExceptionListener(RecordSaveEventExceptionListener* l);
    void addExceptionListener(ExceptionEventListener* l);
    void removeExceptionListener(ExceptionEventListener* l);
    /// Boundary types (8 and up) go to onBoundaryRecord, the others to onAfterRecordNavigate.
    void fireRecordNavigate(const RecordNavigateEvent& event);
    /// Tells one listener, bound after the query ran, where the navigator stands: the events a
    /// fresh run would have sent it (initialized, the move to the current row with its dirty
    /// flags, and the boundaries that hold), so it needs no restart to show the right state.
    void describeTo(RecordNavigateEventListener& listener);
    /// The bus the navigator posts its actions and messages to (the default one unless set).
    void setTaskBus(TaskBus* bus);
    TaskBus& getTaskBus() const;

    /// --- Tree, data source, bean
    /// ------------------------------------------------------------------
    Synchronizable* getParentSynchronizable() const override;
    int getTotalNumberOfRows() override;
    void addTriggerUIListener(TriggerUIListener* listener) override;
    void removeTriggerUIListener(TriggerUIListener* listener) override;
    BeanValue getValue(int row, int column) override;
    void setValue(const BeanValue& value, int row, int column) override;
    const BeanClass& getBeanClass() const override;
    static const BeanClass& beanClass();

private:
    class Operation;
    void init(std::string recordClassName);
    bool own() const;
    bool move(int type, const std::function<bool()>& step);
    void positionEvents();
    void boundaries();
    /// The boundary events that hold for the current row now (the final count included).
    std::vector<int> boundaryTypes();
    /// A navigation event of `type` for the current row, with its dirty flags.
    RecordNavigateEvent navigateEvent(int type);
    /// What a run of the query tells the listeners and the bus.
    void retrieved();
    void trigger(int type, int row);
    void navigate(int type, bool before = false);
    void failed(const std::exception& e, bool save);
    void post(const std::string& action, const std::string& parameter);
    int viewColumn(int member) const;

    void relationRecordSetChanged(RelationView& view) override;
    void relationRowChanged(RelationView& view) override;
    void relationRowStateChanged(RelationView& view) override;
    void relationDataChanged(RelationView& view, int column) override;
    bool relationFailure(RelationView& view, const std::exception& failure) override;
    void relationCountChanged(RelationView& view) override;

    std::string m_name;
    std::shared_ptr<const void> m_life = std::make_shared<int>(0);
    std::unique_ptr<RelationView> m_ownedView;
    RelationView* m_view;
    std::string m_className;
    std::unique_ptr<PersistentObject> m_prototype;
    std::vector<int> m_memberColumns; // 1-based view column per member
    bool m_editBlocked = false;
    std::atomic<bool> m_lastKnown{false};
    std::atomic<TaskBus*> m_bus{nullptr};
    std::shared_ptr<NamedDataSource> m_registration;

    std::atomic<std::thread::id> m_opThread{};
    int m_opDepth = 0; // on m_opThread

    rt::ListenerList<RecordNavigateEventListener> m_navigateListeners;
    rt::ListenerList<ColumnDataEventListener> m_columnListeners;
    rt::ListenerList<RecordSaveEventListener> m_saveListeners;
    rt::ListenerList<RecordSaveEventExceptionListener> m_saveExceptionListeners;
    rt::ListenerList<ExceptionEventListener> m_exceptionListeners;
    rt::ListenerList<TriggerUIListener> m_triggerListeners;
};

} // namespace formwork::binding
