// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::DbDataUpdater
/// DbDataUpdater: the row operations of a database data source (delete, undelete, save, new
/// rows). Rows are 0-based display rows; failures arrive as TypeNotSupported.
#pragma once

#include "db/StoresExport.h"

namespace formwork::db::awt {

class DbDataSource;

class FORMWORK_DB_STORES_EXPORT DbDataUpdater {
public:
    virtual ~DbDataUpdater() = default;

    virtual void setDbDataSource(DbDataSource* ds) = 0;
    virtual void deleteRow(int row) = 0;
    virtual void undeleteRow(int row) = 0;
    virtual void save() = 0;
    /// A new record; where it goes is the updater's choice.
    virtual void insertRow(int row) = 0;
    virtual int appendRow() = 0;
};

} // namespace formwork::db::awt
