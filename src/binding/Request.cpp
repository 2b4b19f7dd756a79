// SPDX-License-Identifier: MIT
// Request: the query description and the SELECT forTable builds.
#include "binding/Request.h"

#include "binding/MultiView.h"
#include "rt/Exception.h"
#include "sql/Connection.h"
#include "sql/DatabaseMetaData.h"

namespace formwork::binding {

// Builds and adjusts the query that a relation view runs. The constructor takes finished SQL,
// while forTable writes the SELECT from a table name and its columns and then goes through the
// same constructor, so the checks there hold for both ways. The setters return the request itself,
// so calls can be chained.
Request::Request(std::shared_ptr<MultiView> multiView, std::string select,
                 std::vector<rt::Value> parameters)
    : m_multiView(std::move(multiView)), m_select(std::move(select)),
      m_parameters(std::move(parameters)) {
    if (!m_multiView)
        throw rt::NullPointerException("A request needs a multi-view");
    if (m_select.empty())
        throw rt::IllegalArgumentException("A request needs a SELECT text");
}

Request Request::forTable(std::shared_ptr<MultiView> multiView, const std::string& table,
                          const std::vector<std::string>& columns) {
    if (!multiView)
        throw rt::NullPointerException("A request needs a multi-view");
    if (table.empty())
        throw rt::IllegalArgumentException("A request needs a table name");
    sql::Connection& c = multiView->getConnection();
    bool rowid = multiView->isSQLite() && c.getMetaData().getPrimaryKeys(table).empty();
    std::string select = "SELECT ";
    if (rowid)
        select += std::string("rowid AS ") + c.quoteIdentifier(ROWID_COLUMN) + ", ";
    if (columns.empty()) {
        select += rowid ? c.quoteIdentifier(table) + ".*" : "*";
    } else {
        for (size_t i = 0; i < columns.size(); ++i)
            select += (i ? ", " : "") + c.quoteIdentifier(columns[i]);
    }
    select += " FROM " + c.quoteIdentifier(table);
    Request r(std::move(multiView), std::move(select));
    r.m_updateTable = table;
    r.m_rowid = rowid;
    r.m_table = table;
    return r;
}

Request& Request::setOrderBy(std::string orderBy) {
    m_orderBy = std::move(orderBy);
    return *this;
}

Request& Request::setUpdateTable(std::string table) {
    m_updateTable = std::move(table);
    return *this;
}

Request& Request::setServerMode(bool on) {
    m_serverMode = on;
    return *this;
}

Request& Request::setReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    return *this;
}

Request& Request::setFetchSize(int rows) {
    // Zero is accepted. A negative count throws before m_fetchSize is touched, so the old value
    // stays.
    if (rows < 0)
        throw rt::IllegalArgumentException("Fetch size must not be negative");
    m_fetchSize = rows;
    return *this;
}

Request& Request::setParameters(std::vector<rt::Value> parameters) {
    m_parameters = std::move(parameters);
    return *this;
}

} // namespace formwork::binding
