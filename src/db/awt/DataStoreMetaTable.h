// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::JDBCDataSourceDataStore::DataStoreMetaTable
/// DataStoreMetaTable: the column description of a result-set store, read from a prototype record
/// of the navigator's record class. Columns are 0-based member indices.
#pragma once

#include "db/StoresExport.h"
#include "db/awt/JDBCDataSourceDataStore.h"

#include <memory>
#include <string>

namespace formwork::binding {
class PersistentObject;
} // namespace formwork::binding

namespace formwork::db::awt {

class FORMWORK_DB_STORES_EXPORT JDBCDataSourceDataStore::DataStoreMetaTable {
public:
    DataStoreMetaTable(JDBCDataSourceDataStore& store,
                       std::unique_ptr<binding::PersistentObject> t);
    ~DataStoreMetaTable();
    DataStoreMetaTable(const DataStoreMetaTable&) = delete;
    DataStoreMetaTable& operator=(const DataStoreMetaTable&) = delete;

    int getColumnCount() const;
    /// The member's name: the heading and the column name.
    std::string getColumnLabel(int c) const;
    /// A standard SQL type code.
    int getColumnType(int c) const;
    bool isWritable(int c) const;
    /// The label's length in characters.
    int getColumnDisplaySize(int c) const;
    bool isCurrency(int) const { return false; }
    /// The first column whose label is `name`; SQLException "column name: <name>not found!".
    int columnNumberfromName(const std::string& name) const;

    JDBCDataSourceDataStore& getStore() const { return m_store; }
    const binding::PersistentObject& getPrototype() const { return *t; }

private:
    JDBCDataSourceDataStore& m_store;
    std::unique_ptr<binding::PersistentObject> t;
};

} // namespace formwork::db::awt
