// SPDX-License-Identifier: MIT
// DataStoreMetaTable: columns of a result-set store from the record class's member models.
#include "db/awt/DataStoreMetaTable.h"

#include "binding/PersistentObject.h"
#include "rt/Exception.h"
#include "rt/Utf8.h"
#include "sql/SQLException.h"

namespace formwork::db::awt {

// Answers questions about columns from the member model of a prototype record, which it owns. Each
// query goes back to that model, with the column number passed on as the member index. The
// constructor tests t because prototype has already been moved from by then.
JDBCDataSourceDataStore::DataStoreMetaTable::DataStoreMetaTable(
    JDBCDataSourceDataStore& store, std::unique_ptr<binding::PersistentObject> prototype)
    : m_store(store), t(std::move(prototype)) {
    if (!t)
        throw rt::NullPointerException("A meta table needs a prototype record");
}

JDBCDataSourceDataStore::DataStoreMetaTable::~DataStoreMetaTable() = default;

int JDBCDataSourceDataStore::DataStoreMetaTable::getColumnCount() const {
    return t->getModel().getMemberCount();
}

std::string JDBCDataSourceDataStore::DataStoreMetaTable::getColumnLabel(int c) const {
    return t->getModel().getMember(c).getName();
}

int JDBCDataSourceDataStore::DataStoreMetaTable::getColumnType(int c) const {
    return t->getModel().getMember(c).getSQLType();
}

bool JDBCDataSourceDataStore::DataStoreMetaTable::isWritable(int c) const {
    return t->getModel().getMember(c).isWritable();
}

// Measures the heading and not the cell contents: a column labelled "city" gives 4 however long
// its values are.
int JDBCDataSourceDataStore::DataStoreMetaTable::getColumnDisplaySize(int c) const {
    return int(rt::Utf8::length(getColumnLabel(c)));
}

// Compares exactly, case included, and scans from column 0, so a later column with a duplicate
// label cannot be reached by name.
int JDBCDataSourceDataStore::DataStoreMetaTable::columnNumberfromName(
    const std::string& name) const {
    const int count = getColumnCount();
    for (int c = 0; c < count; ++c)
        if (getColumnLabel(c) == name)
            return c;
    throw sql::SQLException("column name: " + name + "not found!");
}

} // namespace formwork::db::awt
