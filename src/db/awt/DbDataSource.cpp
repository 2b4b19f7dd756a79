// SPDX-License-Identifier: MIT
// DbDataSource: the current-cell value, the optional own cache and the forwarding of a database
// grid's reads and row operations to its store and updater.
#include "db/awt/DbDataSource.h"

#include "db/awt/DataNotAvailable.h"
#include "db/awt/DbDataStore.h"
#include "db/awt/DbDataUpdater.h"
#include "db/awt/MetaTable.h"
#include "db/awt/TableCell.h"
#include "db/awt/TableViewHost.h"
#include "db/awt/TypeNotSupported.h"
#include "db/awt/event/CellEvent.h"
#include "host/Image.h"
#include "rt/Exception.h"

namespace formwork::db::awt {

// Serves a grid's cell reads and edits from a store, with row operations going to an updater.
// Callers count columns from 0, while the store and the cache get column + 1, which leaves cache
// column 0 free for each row's DataState. getData normally makes a cell current, edits collect in
// currData, and commitData writes them to the cache or the store. Operations that change rows or
// reload call forget first or along the way, so the current value is read anew afterwards.
DbDataSource::DbDataSource(TableViewHost* v, DbDataStore* s, DbDataUpdater* u, MetaTable* m)
    : view(v) {
    setupSource(s, u, m);
}

DbDataSource::DbDataSource(DbDataStore* s, DbDataUpdater* u, MetaTable* m)
    : DbDataSource(nullptr, s, u, m) {}

DbDataSource::~DbDataSource() = default;

// Both required parts are tested before anything is assigned, so a failure leaves the members as
// they were. The meta table is optional. The own cache is used only when the store does no caching
// itself.
void DbDataSource::setupSource(DbDataStore* s, DbDataUpdater* u, MetaTable* m) {
    if (!s)
        throw rt::NullPointerException("store");
    if (!u)
        throw rt::NullPointerException("updater");
    store = s;
    store->setDbDataSource(this);
    updater = u;
    meta = m;
    if (meta)
        meta->setDbDataSource(this);
    caching = !store->supportsCaching();
}

void DbDataSource::fetchMode(bool manual) {
    store->fetchMode(manual);
}

void DbDataSource::setupTableView(TableViewHost& v) {
    if (!meta)
        throw TypeNotSupported("MetaTable not set");
    meta->setupTableView(view ? *view : v);
}

// Does nothing without a changed current value. The value is marked committed and let go only
// after the write has succeeded, so when the store throws the edit is still pending and can be
// tried again.
void DbDataSource::commitData() {
    if (!currData || !currData->changed())
        return;
    const int col = currDataCol - 1;
    if (caching) {
        rowCache.updateElement(currDataRow, currDataCol,
                               std::make_unique<DbCacheEntry>(DbCacheEntry{currData, nullptr}));
        markModified(currDataRow);
    } else {
        store->update(currDataRow, col + 1, *currData);
    }
    currData->commit();
    forget();
}

void DbDataSource::setCurrentRow(int row) {
    store->setCurrentRow(row);
}

// currDataCol is kept 1-based: grid column 2 matches a stored 3. After forget the null currData
// alone makes this false.
bool DbDataSource::isCurrentCell(int row, int col) const {
    return currData && currDataRow == row && currDataCol == col + 1;
}

// Without a view or a current cell the answer is false, and getData then leaves a pending edit
// alone.
bool DbDataSource::gridIsAt(int row, int col) {
    if (!view)
        return false;
    TableCell* cell = view->getCurrentCell();
    if (!cell)
        return false;
    const Coordinate at = cell->getCoordinates();
    return at.row == row && at.col == col;
}

// Looks at the current value first, then the cache, then the store. If the store throws, nothing
// has been cached and the row is not marked.
std::shared_ptr<Data> DbDataSource::read(int row, int col) {
    if (isCurrentCell(row, col))
        return currData;
    if (caching) {
        if (DbCacheEntry* e = rowCache.lookup(row, col + 1); e && e->data)
            return e->data;
    }
    std::shared_ptr<Data> d = store->getData(row, col + 1);
    if (caching) {
        rowCache.addElement(row, col + 1, std::make_unique<DbCacheEntry>(DbCacheEntry{d, nullptr}));
        // Runs for every cell fetched, yet does not hide edits: marking clean keeps the modified
        // and deleted bits, so a row at 3 stays at 3.
        markClean(row);
    }
    return d;
}

std::shared_ptr<Data> DbDataSource::readData(int row, int col) {
    return read(row, col);
}

std::shared_ptr<Data> DbDataSource::getData(int row, int col) {
    if (isCurrentCell(row, col))
        return currData;
    // A pending edit is never dropped by a read of another cell (painting reads every visible
    // cell): only the grid's own current cell takes the current value over, and then the edit
    // is written first.
    if (currData && currData->changed()) {
        if (!gridIsAt(row, col))
            return read(row, col);
        try {
            commitData();
        } catch (const std::exception& e) {
            handleException(currDataRow, currDataCol - 1, e);
            return read(row, col);
        }
    }
    currData = read(row, col);
    currDataRow = row;
    currDataCol = col + 1;
    return currData;
}

void DbDataSource::insertResultSetRow(int row, std::vector<std::shared_ptr<Data>> values) {
    std::lock_guard guard(m_fillLock);
    for (std::size_t c = 1; c <= values.size(); ++c)
        rowCache.updateElement(
            row, int(c), std::make_unique<DbCacheEntry>(DbCacheEntry{values[c - 1], nullptr}));
    markNew(row);
}

int DbDataSource::appendResultSetRow(std::vector<std::shared_ptr<Data>> values) {
    std::lock_guard guard(m_fillLock);
    // The row count doubles as the new row's index: with 5 rows cached, the new one is 5. Taking
    // it under the lock keeps two appends from getting the same number.
    const int r = rowCache.rows();
    for (std::size_t c = 1; c <= values.size(); ++c)
        rowCache.addElement(r, int(c),
                            std::make_unique<DbCacheEntry>(DbCacheEntry{values[c - 1], nullptr}));
    markNew(r);
    return r;
}

void DbDataSource::addResultSetRow(int row, std::vector<std::shared_ptr<Data>> values) {
    for (std::size_t c = 1; c <= values.size(); ++c)
        rowCache.updateElement(
            row, int(c), std::make_unique<DbCacheEntry>(DbCacheEntry{values[c - 1], nullptr}));
    markClean(row);
}

void DbDataSource::setData(int row, int col, std::unique_ptr<Data> value) {
    if (!value)
        throw rt::NullPointerException("value");
    if (caching) {
        rowCache.updateElement(row, col + 1,
                               std::make_unique<DbCacheEntry>(
                                   DbCacheEntry{std::shared_ptr<Data>(std::move(value)), nullptr}));
        markModified(row);
        return;
    }
    // The value is destroyed when this method returns, so the reference passed to the store is
    // good only for that time.
    store->update(row, col + 1, *value);
}

std::string DbDataSource::getText(const Coordinate& c) {
    return getData(c)->toString();
}

// Any pending edit is left uncommitted. While caching, the row's own state loses its deleted bit
// as well, so 5 becomes 1.
void DbDataSource::undeleteRow(int row) {
    forget();
    if (caching)
        stateOf(row).markUndelete();
    updater->undeleteRow(row);
}

void DbDataSource::deleteRow(int row) {
    forget();
    if (caching)
        markDeleted(row);
    updater->deleteRow(row);
}

void DbDataSource::insertRow(int row) {
    forget();
    updater->insertRow(row);
}

// Unlike insertRow, this keeps the current value and its pending edit.
int DbDataSource::appendRow() {
    return updater->appendRow();
}

std::shared_ptr<host::Image> DbDataSource::getImage(const Coordinate& c) {
    return getData(c)->toImage();
}

void DbDataSource::handleCellEvent(event::CellEvent& e) {
    if (e.getID() == event::CellEvent::UNDO_CELL_EVENT)
        rollback();
}

void DbDataSource::handleException(int row, int col, const std::exception& failure) {
    if (view) {
        view->handleException(row, col, failure);
        return;
    }
    rt::printDiagnostic(failure);
}

void DbDataSource::reportFailure(const std::exception& failure) {
    store->reportFailure(failure);
}

int DbDataSource::rowState(int row) {
    return store->rowState(row);
}

void DbDataSource::clear() {
    rowCache.removeAllElements();
    forget();
    store->clear();
}

// Emptying the cache also discards the row states, since they live in its column 0.
void DbDataSource::refresh() {
    rowCache.removeAllElements();
    forget();
    store->refresh();
}

bool DbDataSource::sortRows(int col, SortDirection direction) {
    if (!store->sortRows(col + 1, direction))
        return false;
    rowCache.removeAllElements();
    forget();
    return true;
}

bool DbDataSource::filterRows(const std::vector<std::string>& criteria) {
    if (!store->filterRows(criteria))
        return false;
    rowCache.removeAllElements();
    forget();
    return true;
}

void DbDataSource::undoRow(int row) {
    forget();
    store->undoRow(row);
}

// Does not commit a pending edit; commitData has to run before this for the edit to be written.
void DbDataSource::save() {
    forget();
    updater->save();
}

// Without a meta table every cell is editable. A cell with no data available is not; other
// failures reach the caller.
bool DbDataSource::isDataEditable(int row, int col) {
    if (!meta)
        return true;
    try {
        return meta->isDataEditable(row, col + 1);
    } catch (const DataNotAvailable&) {
        return false;
    }
}

DataState* DbDataSource::getRowDataState(int row) {
    DbCacheEntry* e = rowCache.lookup(row, 0);
    return e ? e->state.get() : nullptr;
}

DataState& DbDataSource::stateOf(int row) {
    if (DataState* s = getRowDataState(row))
        return *s;
    auto entry = std::make_unique<DbCacheEntry>();
    entry->state = std::make_unique<DataState>();
    // Taken before the move, because entry is null afterwards; the state itself stays at the same
    // heap address.
    DataState& s = *entry->state;
    rowCache.updateElement(row, 0, std::move(entry));
    return s;
}

void DbDataSource::markModified(int row) {
    if (DataState* s = getRowDataState(row)) {
        s->markModified();
        return;
    }
    // A row this source never read from the store counts as a new one.
    stateOf(row).markNew();
}

void DbDataSource::markNew(int row) {
    stateOf(row).markNew();
}

void DbDataSource::markDeleted(int row) {
    stateOf(row).markDeleted();
}

void DbDataSource::markClean(int row) {
    stateOf(row).markClean();
}

// The store's answer is one higher than the row reported: 10 there becomes 9 here.
int DbDataSource::validDataRowRange(int top, int bottom) {
    return store->validDataRowRange(top, bottom) - 1;
}

int DbDataSource::rows() {
    return store->rowsRetrieved();
}

int DbDataSource::fetchAllRows() {
    return store->fetchAllRows();
}

void DbDataSource::rollback() {
    forget();
}

void DbDataSource::valueChanged(int row, int col, bool undone) {
    if (!currData || currDataRow != row || (col >= 0 && currDataCol != col + 1))
        return;
    if (currData->changed() && !undone)
        return;
    forget();
}

std::string DbDataSource::getMask(int, int) {
    throw TypeNotSupported("stubbed");
}

std::vector<std::shared_ptr<Data>> DbDataSource::getChoices(int, int) {
    throw TypeNotSupported("stubbed");
}

void DbDataSource::forget() {
    currData.reset();
    currDataRow = -1;
}

} // namespace formwork::db::awt
