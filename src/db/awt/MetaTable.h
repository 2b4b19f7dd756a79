// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::MetaTable
/// MetaTable: sets up a grid's columns from a database source's column description and answers
/// which cells may be edited. Rows are 0-based display rows, columns 1-based.
#pragma once

#include "db/StoresExport.h"

#include <vector>

namespace formwork::db::awt {

class Data;
class DbDataSource;
class TableViewHost;

class FORMWORK_DB_STORES_EXPORT MetaTable {
public:
    virtual ~MetaTable() = default;

    /// Creates and configures the grid's columns.
    virtual void setupTableView(TableViewHost& view) = 0;
    virtual void setDbDataSource(DbDataSource* ds) = 0;
    virtual bool isDataEditable(int row, int col) = 0;
    /// Rearranges one row's values for display; the values stay owned by the caller.
    virtual std::vector<Data*> arrangeForViewing(std::vector<Data*> values) = 0;
};

} // namespace formwork::db::awt
