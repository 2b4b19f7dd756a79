// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::DbDataStore
/// DbDataStore: how a database data source reads its rows: row counts fetched on demand, cell
/// values, row states and the current record. Rows are 0-based display rows, columns 1-based.
#pragma once

#include "db/StoresExport.h"
#include "db/awt/DataSource.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace formwork::db::awt {

class Data;
class DbDataSource;

class FORMWORK_DB_STORES_EXPORT DbDataStore {
public:
    virtual ~DbDataStore() = default;

    /// Attaches the store to its data source (referenced); called once by the source.
    virtual void setDbDataSource(DbDataSource* ds) = 0;
    /// True when the store keeps its own row cache, so the data source need not keep one.
    virtual bool supportsCaching() = 0;
    /// Brackets a batch of reads: true before, false after (the grid's paint passes).
    virtual void fetchMode(bool manual) = 0;
    /// Fetches the rows and returns the 1-based number of the last existing row probed; fails with
    /// DataNotAvailable when row `top` does not exist.
    virtual int validDataRowRange(int top, int bottom) = 0;
    /// A fresh value of the cell, owned by the caller. Fails with DataNotAvailable.
    virtual std::unique_ptr<Data> getData(int row, int col) = 0;
    /// Writes a cell's value. Fails with TypeNotSupported.
    virtual void update(int row, int col, const Data& data) = 0;
    /// Re-runs the query.
    virtual void refresh() = 0;
    /// Drops the pending changes of that row.
    virtual void undoRow(int row) = 0;
    /// Forgets every fetched row.
    virtual void clear() = 0;
    virtual int rowsRetrieved() = 0;
    /// Fetches every row; returns the row count.
    virtual int fetchAllRows() = 0;
    /// One of the DataSource row-state constants.
    virtual int rowState(int row) = 0;
    /// Makes the row the relation's current record.
    virtual void setCurrentRow(int row) = 0;
    /// Passes a failure for the user to the listeners of the rows (see DataSource::reportFailure).
    virtual void reportFailure(const std::exception& failure) { (void)failure; }
    /// Orders the rows by `col` (1-based) as DataSource::sortRows does; false when the store
    /// cannot (the default) or refused (and reported why).
    virtual bool sortRows(int /*col*/, DataSource::SortDirection /*direction*/) { return false; }
    /// Filters the rows as DataSource::filterRows does (criteria of columns 1, 2, ...).
    virtual bool filterRows(const std::vector<std::string>& /*criteria*/) { return false; }
    /// Server mode of the relation view the rows come from (RelationView::setServerMode); a
    /// store without one keeps reading as it does.
    virtual void setServerMode(bool /*on*/) {}
    virtual bool isServerMode() { return false; }
};

} // namespace formwork::db::awt
