// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::DbDataSource
/// DbDataSource: the data source of a grid whose rows come from a database. It reads through a
/// DbDataStore, changes rows through a DbDataUpdater and lets a MetaTable set up the columns; what
/// it adds is the value of the cell being edited, handed out again while that cell stays current
/// and written to the store when the grid commits it. Every value it hands out is shared: a holder
/// keeps it past refreshes, deletions and any later read. For stores that keep no rows themselves
/// it keeps its own cache of values and row states. Rows and columns are 0-based, as for every data
/// source; the store it reads counts its columns from 1.
#pragma once

#include "db/StoresExport.h"
#include "db/awt/Data.h"
#include "db/awt/DataSource.h"
#include "db/awt/DataState.h"
#include "db/awt/genutil/Matrix.h"

#include <memory>
#include <mutex>
#include <vector>

namespace formwork::db::awt {

class DbDataStore;
class DbDataUpdater;
class MetaTable;

/// One entry of the source's own cache: a value (columns from 1) or the row's state (column 0).
struct FORMWORK_DB_STORES_EXPORT DbCacheEntry {
    std::shared_ptr<Data> data;
    std::unique_ptr<DataState> state;
};

class FORMWORK_DB_STORES_EXPORT DbDataSource : public DataSource {
public:
    using RowCache = genutil::Matrix<std::unique_ptr<DbCacheEntry>>;

    /// Store, updater and meta table are referenced; meta may be null. Usually one object plays
    /// all three roles.
    DbDataSource(TableViewHost* view, DbDataStore* store, DbDataUpdater* updater, MetaTable* meta);
    DbDataSource(DbDataStore* store, DbDataUpdater* updater, MetaTable* meta);
    ~DbDataSource() override;
    DbDataSource(const DbDataSource&) = delete;
    DbDataSource& operator=(const DbDataSource&) = delete;

    virtual void setupSource(DbDataStore* store, DbDataUpdater* updater, MetaTable* meta);

    TableViewHost* getView() override { return view; }
    void setTableView(TableViewHost* v) override { view = v; }
    void fetchMode(bool manual) override;
    void setDefaultData(std::unique_ptr<Data>) override {}
    void setDefaultData() override {}
    bool supportsMeta() override { return meta != nullptr; }
    virtual RowCache& getCache() { return rowCache; }
    virtual int lastCachedRow() { return rowCache.rows() - 1; }
    virtual MetaTable* getMetaTable() { return meta; }
    /// Fails with TypeNotSupported "MetaTable not set"; sets up the grid held in `view`.
    void setupTableView(TableViewHost& v) override;
    void commitData() override;
    void setCurrentRow(int row) override;
    std::shared_ptr<Data> readData(int row, int col) override;
    std::shared_ptr<Data> getData(const Coordinate& c) override { return getData(c.row, c.col); }
    std::shared_ptr<Data> getData(int row, int col) override;
    virtual void insertResultSetRow(int row, std::vector<std::shared_ptr<Data>> values);
    virtual int appendResultSetRow(std::vector<std::shared_ptr<Data>> values);
    virtual void addResultSetRow(int row, std::vector<std::shared_ptr<Data>> values);
    void setData(int row, int col, std::unique_ptr<Data> value) override;
    void setData(const Coordinate& c, std::unique_ptr<Data> value) override {
        setData(c.row, c.col, std::move(value));
    }
    std::string getText(const Coordinate& c) override;
    void undeleteRow(int row) override;
    void deleteRow(int row) override;
    void insertRow(int row) override;
    int appendRow() override;
    bool supports(const Coordinate&, int type) override { return type == Data::STRING; }
    std::shared_ptr<host::Image> getImage(const Coordinate& c) override;
    void handleTableEvent(event::TableEvent&) override {}
    void handleCellEvent(event::CellEvent& e) override;
    /// To the grid's handler; without a grid, printed as the two diagnostic lines.
    void handleException(int row, int col, const std::exception& failure) override;
    /// To the store, which tells the listeners of its rows.
    void reportFailure(const std::exception& failure) override;
    int rowState(int row) override;
    void clear() override;
    void refresh() override;
    bool sortRows(int col, SortDirection direction) override;
    bool filterRows(const std::vector<std::string>& criteria) override;
    void undoRow(int row) override;
    void save() override;
    bool isDataEditable(int row, int col) override;
    virtual DataState* getRowDataState(int row);
    virtual void markModified(int row);
    virtual void markNew(int row);
    virtual void markDeleted(int row);
    virtual void markClean(int row);
    int validDataRowRange(int top, int bottom) override;
    int rows() override;
    int fetchAllRows() override;
    int type(int, int) override { return Data::STRING; }
    virtual void rollback(int, int) { rollback(); }
    void rollbackCurrentData() override { rollback(); }
    /// Forgets the current value; the next read shows the stored text again.
    virtual void rollback();
    /// A value of `row` changed elsewhere (`col` 0-based, or -1 for the whole row): the current
    /// cell's value, when it is of that row, is dropped so the next read shows the new one, unless
    /// the user has edited it (then it stays, to be written when committed); `undone` drops an
    /// edited one as well.
    virtual void valueChanged(int row, int col, bool undone);
    void commit(int, int) override {}
    virtual bool isMasked(int, int) { return false; }
    virtual std::string getMask(int row, int col);
    bool supportsChoice(int, int) override { return false; }
    std::vector<std::shared_ptr<Data>> getChoices(int row, int col) override;
    /// A database grid edits the values getData hands out, never through these.
    void setText(int, int, std::string_view) override {}
    void insertChar(int, int, int, char32_t) override {}
    void setText(int, int, char32_t) override {}
    void appendChar(int, int, char32_t) override {}
    void clearText(int, int) override {}
    void deleteChar(int, int, int) override {}
    void setImage(int, int, std::shared_ptr<host::Image>) override {}
    std::string subString(int, int, int, int) override { return "stubbed"; }
    std::string toString(int, int) override { return "stubbed"; }
    std::shared_ptr<host::Image> toImage(int, int) override { return nullptr; }

    bool isCaching() const { return caching; }
    /// The current cell's row (-1 when none) and 1-based column.
    int getCurrentDataRow() const { return currDataRow; }
    int getCurrentDataCol() const { return currDataCol; }

private:
    void forget();
    std::shared_ptr<Data> read(int row, int col);
    bool isCurrentCell(int row, int col) const;
    bool gridIsAt(int row, int col);
    DataState& stateOf(int row);

    RowCache rowCache;
    TableViewHost* view = nullptr;
    DbDataStore* store = nullptr;
    DbDataUpdater* updater = nullptr;
    MetaTable* meta = nullptr;
    bool caching = false;
    std::shared_ptr<Data> currData;
    int currDataRow = 0;
    int currDataCol = 0;
    std::recursive_mutex m_fillLock;
};

} // namespace formwork::db::awt
