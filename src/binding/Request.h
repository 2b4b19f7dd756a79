// SPDX-License-Identifier: MIT
/// \class formwork::binding::Request
/// Request: the query of a relation view: the multi-view (connection) it runs on, a SELECT text
/// with "?" placeholders and their bound values, an optional ORDER BY applied outside any
/// query-by-example filter, and the table saves go to when the result does not say.
#pragma once

#include "binding/Export.h"
#include "rt/Value.h"

#include <memory>
#include <string>
#include <vector>

namespace formwork::binding {

class MultiView;

class FORMWORK_BINDING_EXPORT Request {
public:
    /// The label of the hidden rowid column forTable adds for a SQLite table without a key.
    static constexpr const char* ROWID_COLUMN = "fw_rowid";

    /// `select` is the application's own SQL; values only ever travel in `parameters`.
    Request(std::shared_ptr<MultiView> multiView, std::string select,
            std::vector<rt::Value> parameters = {});
    /// SELECT of the columns (all when empty) of one table, names quoted. On SQLite a table
    /// without a primary key also reads its rowid (hidden from the view) so saves can key on it.
    static Request forTable(std::shared_ptr<MultiView> multiView, const std::string& table,
                            const std::vector<std::string>& columns = {});

    Request& setOrderBy(std::string orderBy);
    Request& setUpdateTable(std::string table);
    Request& setReadOnly(bool readOnly);
    Request& setFetchSize(int rows);
    Request& setParameters(std::vector<rt::Value> parameters);
    /// The view starts in server mode (see RelationView::setServerMode).
    Request& setServerMode(bool on);

    MultiView& getMultiView() const { return *m_multiView; }
    const std::shared_ptr<MultiView>& getMultiViewPtr() const { return m_multiView; }
    const std::string& getSelect() const { return m_select; }
    const std::vector<rt::Value>& getParameters() const { return m_parameters; }
    const std::string& getOrderBy() const { return m_orderBy; }
    const std::string& getUpdateTable() const { return m_updateTable; }
    bool isReadOnly() const { return m_readOnly; }
    int getFetchSize() const { return m_fetchSize; }
    bool hasRowidColumn() const { return m_rowid; }
    bool isServerMode() const { return m_serverMode; }
    /// The table a forTable request reads, all of it; empty for any other SELECT.
    const std::string& getTable() const { return m_table; }

private:
    std::shared_ptr<MultiView> m_multiView;
    std::string m_select;
    std::vector<rt::Value> m_parameters;
    std::string m_orderBy;
    std::string m_updateTable;
    bool m_readOnly = false;
    bool m_rowid = false;
    bool m_serverMode = false;
    std::string m_table;
    int m_fetchSize = 1000;
};

} // namespace formwork::binding
