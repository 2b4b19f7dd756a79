// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::JDBCDataSourceDataStore
/// JDBCDataSourceDataStore: a grid's database store over a record navigator's result set. Rows are
/// addressed by index straight through the navigator (no row map), row states come from each
/// row's record, and the columns from a prototype record of the navigator's record class. The
/// navigator's UI triggers repaint the grid, except the echo of the store's own calls. Rows are
/// 0-based display rows and columns 1-based, as for every DbDataStore.
#pragma once

#include "binding/NavigatorRef.h"
#include "binding/TriggerUIEvent.h"
#include "db/StoresExport.h"
#include "db/awt/DbDataStore.h"
#include "db/awt/DbDataUpdater.h"
#include "db/awt/MetaTable.h"
#include "host/EventListener.h"
#include "rt/Object.h"

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace formwork::binding {
class QueryNavigator;
class RelationView;
} // namespace formwork::binding

namespace formwork::db::awt::detail {
class EventThreadCalls;
class IndexSteps;
} // namespace formwork::db::awt::detail

namespace formwork::db::awt {

class DataSource;

class FORMWORK_DB_STORES_EXPORT JDBCDataSourceDataStore : public rt::Object,
                                                          public DbDataStore,
                                                          public DbDataUpdater,
                                                          public MetaTable,
                                                          public binding::TriggerUIListener,
                                                          public host::EventListener {
public:
    class DataStoreMetaTable;

    static constexpr int MAX_DISPLAY_SIZE = 60;

    /// The navigator is referenced and must outlive the store. A null navigator gives a store
    /// that shows nothing; a record class that cannot be made gives one without columns, and the
    /// failure is reported when the store is attached to its data source.
    explicit JDBCDataSourceDataStore(binding::QueryNavigator* q);
    ~JDBCDataSourceDataStore() override;
    JDBCDataSourceDataStore(const JDBCDataSourceDataStore&) = delete;
    JDBCDataSourceDataStore& operator=(const JDBCDataSourceDataStore&) = delete;

    /// DbDataStore
    void fetchMode(bool manual) override;
    virtual bool manualRowChangeFlag();
    /// TypeNotSupported with the failure's message, or "Could not move to row <row + 1>".
    void setCurrentRow(int row) override;
    /// `n` is the navigator's 1-based row number.
    virtual bool isCurrentRow(int n);
    void setDbDataSource(DbDataSource* ds) override;
    bool supportsCaching() override { return true; }
    int validDataRowRange(int top, int bottom) override;
    std::unique_ptr<Data> getData(int row, int col) override;
    void update(int row, int col, const Data& data) override;
    int rowState(int row) override;
    void clear() override;
    void refresh() override;
    bool sortRows(int col, DataSource::SortDirection direction) override;
    bool filterRows(const std::vector<std::string>& criteria) override;
    void undoRow(int row) override;
    /// The rows probed so far; for a navigator over a view in server mode, its row count.
    int rowsRetrieved() override;
    int fetchAllRows() override;
    /// Server mode of the navigator's relation view (see RelationView::setServerMode).
    void setServerMode(bool on) override;
    bool isServerMode() override;
    /// A failure no caller hears: to the navigator's view (its exception listeners and task bus),
    /// printed without a navigator. Never throws.
    void reportFailure(const std::exception& failure) override;

    /// DbDataUpdater
    void undeleteRow(int row) override;
    void deleteRow(int row) override;
    /// Saves every changed record of the navigator.
    void save() override;
    virtual void getNewRecord();
    /// The navigator decides where the new record goes.
    void insertRow(int row) override;
    int appendRow() override;

    /// Column setup: "<data source>@<name or number>,...[%...]", or null for all columns.
    virtual void setColumnsNamesToShow(std::optional<std::string> list);
    virtual void setColumnsToShow();
    /// How many leading columns the grid gets; 0: all.
    virtual void setColtoShow(int n) { coltoshow = n; }

    /// MetaTable
    void setupTableView(TableViewHost& view) override;
    virtual void setDataSource(DataSource*) {}
    bool isDataEditable(int row, int col) override;
    std::vector<Data*> arrangeForViewing(std::vector<Data*> values) override { return values; }
    virtual void setupColumn(TableViewHost& view, int col);

    /// TriggerUIListener. What a trigger asks of the grid is done on the event thread, after the
    /// change that sent it.
    void commitUI(const binding::TriggerUIEvent& e) override;
    virtual void setDataBinding(const std::string&) {}

    std::string toString() const override;
    binding::QueryNavigator* getNavigator() const { return jdbcDataSource; }
    /// Null when the record class could not be made.
    DataStoreMetaTable* getMeta() const { return meta.get(); }
    /// Whether the next trigger from the navigator will be skipped.
    bool isIgnoringEvent() const { return ignoreEvent.load(); }

private:
    /// Runs a new order or filter on the navigator's view and announces the result; false (and
    /// reported) when it failed or was refused.
    bool requery(const std::function<void(binding::RelationView&)>& run);
    friend class QuietCall;

    void setManRowChangeFlag(bool value);
    void initRowMapping();
    binding::QueryNavigator& navigator();
    /// Moves the navigator to display row `row`; TypeNotSupported when it cannot get there.
    void moveTo(int row);
    void applyColumnList(TableViewHost& view);
    TableViewHost* grid();
    /// What a trigger asks of the grid; on the event thread only.
    void showTrigger(int type, int row);

    binding::NavigatorRef jdbcDataSource;
    std::unique_ptr<DataStoreMetaTable> meta;
    int coltoshow = 0;
    bool fetchModeFlag = false;
    DbDataSource* source = nullptr;
    /// Set from the grid's thread, cleared from whichever thread the navigator triggers on.
    std::atomic<bool> ignoreEvent{false};
    std::optional<std::string> m_InputColumnNames;
    int lastIndex_ = 0;
    bool m_listening = false;
    /// Why the prototype record could not be made; reported once the store is attached.
    std::exception_ptr m_constructionFailure;
    /// Lets a trigger heard on another thread reach the grid on the event thread, in the order
    /// the triggers came; closed first by the destructor.
    const std::unique_ptr<detail::EventThreadCalls> m_triggers;
    /// Server mode: the view's count and index, built in steps through m_triggers.
    const std::unique_ptr<detail::IndexSteps> m_indexSteps;
};

} // namespace formwork::db::awt
