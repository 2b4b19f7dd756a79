// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::DbaDataStore
/// DbaDataStore: the row cache between a grid's database data source and a relation view. It maps
/// 0-based display rows to the view's record numbers, fetching records only as far as the grid
/// asks, reads and writes cells as text, forwards row operations, and sets up the grid's columns.
/// Every move of the view goes through a Position, so other controls bound to the view see none.
/// Columns are 1-based, as for every DbDataStore.
#pragma once

#include "binding/RelationView.h"
#include "db/StoresExport.h"
#include "db/awt/DbDataStore.h"
#include "db/awt/DbDataUpdater.h"
#include "db/awt/MetaTable.h"
#include "db/awt/Position.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace formwork::binding {
class MultiView;
class RelationView;
class RelationViewMetaData;
} // namespace formwork::binding

namespace formwork::db::awt {

class DataSource;
class DbaDataLink;

namespace detail {
class EventThreadCalls;
class IndexSteps;
} // namespace detail

class FORMWORK_DB_STORES_EXPORT DbaDataStore : public DbDataStore,
                                               public DbDataUpdater,
                                               public MetaTable {
public:
    static constexpr int MAX_DISPLAY_SIZE = 60;
    /// The row map's first capacity and its least growth step.
    static constexpr int START_SIZE = 100;
    static constexpr int INC_SIZE = 100;

    /// `master` is kept for applications; the cache itself does not use it.
    explicit DbaDataStore(binding::RelationView& rv, binding::RelationView* master = nullptr);
    ~DbaDataStore() override;
    DbaDataStore(const DbaDataStore&) = delete;
    DbaDataStore& operator=(const DbaDataStore&) = delete;

    /// Told by the link; ignored while the cache's own moves are in progress.
    virtual void resetRows();
    virtual void notifyRecordChange();
    /// Told by the link, from any thread: a value of the record (1-based) changed, in `column`
    /// (1-based) or anywhere for 0, or its edits were undone. The grid draws the changes on the
    /// event thread, all that came in one go together.
    virtual void recordChanged(int record, int column, bool undone);

    /// DbDataStore
    void fetchMode(bool manual) override;
    virtual bool manualRowChangeFlag();
    void setCurrentRow(int row) override;
    /// `index` is a 1-based display index.
    virtual bool isCurrentRow(int index);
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
    /// The rows mapped so far; in server mode, the view's record count.
    int rowsRetrieved() override;
    int fetchAllRows() override;
    /// To the relation's listeners (RelationView::reportFailure).
    void reportFailure(const std::exception& failure) override;

    /// Server mode of the relation view (see RelationView::setServerMode): every display row
    /// is a record, read when shown. Fails (SQLException) while the view has unsaved changes.
    void setServerMode(bool on) override;
    bool isServerMode() override;

    /// DbDataUpdater
    void undeleteRow(int row) override;
    void deleteRow(int row) override;
    void save() override;
    virtual void getNewRecord();
    /// The new record always goes after the last one.
    void insertRow(int row) override;
    int appendRow() override;

    /// Column setup: "<data source>@<name or number>,...[%...]", or null for all columns.
    virtual void setColumnsNamesToShow(std::optional<std::string> list);
    virtual void setColumnsToShow();
    /// Fails with SQLException "column name: <name>not found!".
    virtual int columnNumberfromName(const std::string& name);
    /// How many leading columns the grid gets; 0: all.
    virtual void setColtoShow(int n) { coltoshow = n; }

    /// MetaTable
    void setupTableView(TableViewHost& view) override;
    virtual void setDataSource(DataSource*) {}
    bool isDataEditable(int row, int col) override;
    std::vector<Data*> arrangeForViewing(std::vector<Data*> values) override { return values; }
    virtual void setupColumn(TableViewHost& view, int col);

    /// The lock callers sharing the relation's multi-view synchronize on.
    binding::MultiView& getSynchronizationObject() { return multiView; }

    Position& getPosition() { return *position; }
    binding::RelationView& getRelationView() { return relView; }
    binding::RelationView* getMaster() { return master; }
    int getLastRowRetrieved() const { return lastRowRetrieved; }
    /// Entries the row map holds room for.
    int mapCapacity() const { return int(rowMapping.size()); }

protected:
    void growMap();

private:
    friend class FetchBracket;

    void initRowMapping();
    int translateRow(int index);
    void setManRowChangeFlag(bool value);
    /// The record of `row` made current; TypeNotSupported when it cannot be.
    void moveForWrite(int row);
    TableViewHost* grid();
    void report(const std::exception& failure);
    /// On the event thread: draws what recordChanged and notifyRecordChange collected.
    void showChanges();
    /// Runs a change that reads the rows again (a new order or filter); false, reported, when
    /// it was refused or failed.
    bool reread(const std::function<void()>& change);

    std::unique_ptr<Position> position;
    binding::RelationView* master = nullptr;
    binding::RelationView& relView;
    binding::MultiView& multiView;
    DbDataSource* source = nullptr;
    std::unique_ptr<DbaDataLink> link;
    int coltoshow = 0;
    binding::RelationViewMetaData& meta;
    std::optional<std::string> m_InputColumnNames;
    std::vector<std::int32_t> rowMapping;
    int lastValidIndex = 0;
    int lastIndex_ = 0;
    int lastRowRetrieved = 0;
    bool m_linked = false;

    /// What the grid has still to show; filled from any thread, emptied on the event thread.
    struct Changes {
        std::vector<std::pair<int, int>> cells; // (record, column or 0)
        std::vector<int> undone;
        bool follow = false; // the current record moved
        bool posted = false;
    };
    std::mutex m_changesLock;
    Changes m_changes;
    /// Closed first by the destructor, so no change is drawn through a store that is going.
    const std::unique_ptr<detail::EventThreadCalls> m_calls;
    /// Server mode: the view's count and index, built in steps through m_calls.
    const std::unique_ptr<detail::IndexSteps> m_indexSteps;
    /// Server mode: a count that changed or became exact redraws the grid (its scrollbar's
    /// range follows the count), keeping its place.
    struct CountListener : binding::RelationViewListener {
        explicit CountListener(DbaDataStore& s) : store(s) {}
        void relationCountChanged(binding::RelationView& view) override;
        DbaDataStore& store;
    };
    CountListener m_countListener{*this};
};

} // namespace formwork::db::awt
