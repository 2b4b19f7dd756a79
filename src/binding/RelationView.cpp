// SPDX-License-Identifier: MIT
// RelationView (1 of 3): construction, naming, running the query and fetching rows lazily,
// navigation, master/detail following, and the notifications.
//
// Contents: construction and naming - the query and its description - fetching - navigation
// - details - notifications and links.
#include "binding/RelationView.h"

#include "binding/AutoDetail.h"
#include "binding/BindingException.h"
#include "binding/ConnectionInfo.h"
#include "binding/DataSourceRegistry.h"
#include "binding/ListLink.h"
#include "binding/MultiView.h"
#include "binding/ProjLink.h"
#include "binding/Record.h"
#include "binding/RecordSetLink.h"
#include "binding/TriggerUIEvent.h"
#include "rt/StringUtil.h"
#include "sql/Connection.h"
#include "sql/PreparedStatement.h"
#include "sql/ResultSet.h"
#include "sql/SQLException.h"
#include "sql/Types.h"

#include <algorithm>
#include <typeinfo>

namespace formwork::binding {

// --- Construction and naming ---------------------------------------------------------------------

RelationView::RelationView(Request request)
    : m_multiView(request.getMultiViewPtr()), m_request(std::move(request)) {
    // The query runs inside the constructor, so a select the server rejects makes construction
    // throw and no view comes into being.
    setUp();
}

RelationView::RelationView(const AutoDetail& detail)
    : m_multiView(detail.getRequest().getMultiViewPtr()), m_request(detail.getRequest()),
      m_master(&detail.getMaster()), m_masterColumns(detail.getMasterColumns()) {
    // Compared by address: master and detail must share the same MultiView object, because a move
    // of the master re-runs the detail's query under the one lock they have in common.
    if (m_multiView.get() != &m_master->getMultiView())
        throw rt::IllegalArgumentException("A detail view must run on its master's multi-view");
    for (const auto& c : m_masterColumns)
        m_master->findProjByName(c); // fails now for a column the master does not have
    setUp();
}

void RelationView::setUp() {
    m_readOnly = m_request.isReadOnly();
    m_serverMode = m_request.isServerMode();
    m_multiView->addView(this);
    try {
        MultiView::Guard g(*m_multiView);
        if (m_master) {
            m_master->m_details.push_back(this);
            m_detailKey = masterValues();
        }
        execute();
        goToInitialRecPos();
    } catch (...) {
        if (m_master) {
            MultiView::Guard g(*m_multiView);
            auto& d = m_master->m_details;
            d.erase(std::remove(d.begin(), d.end(), this), d.end());
        }
        m_multiView->removeView(this);
        throw;
    }
}

RelationView::~RelationView() {
    m_life.reset();
    DataSourceRegistry::instance().remove(m_registration);
    {
        MultiView::Guard g(*m_multiView);
        if (m_master) {
            auto& d = m_master->m_details;
            d.erase(std::remove(d.begin(), d.end(), this), d.end());
        }
        for (RelationView* d : m_details)
            d->m_master = nullptr;
        auto& pending = m_multiView->m_pendingViews;
        pending.erase(std::remove(pending.begin(), pending.end(), this), pending.end());
        closeResult();
    }
    m_multiView->removeView(this);
}

// Replaces the registration in three steps: detach the old one under the lock, do the registry
// work without it, store the new one under the lock. An empty name just unregisters the view.
void RelationView::setName(std::string name) {
    std::shared_ptr<NamedDataSource> old;
    {
        MultiView::Guard g(*m_multiView);
        old = std::move(m_registration);
        m_name = name;
    }
    // Registry work happens outside the view's lock: calls through a registration take the
    // registration's lock first and the view's second.
    DataSourceRegistry::instance().remove(old);
    if (name.empty())
        return;
    // The callbacks capture this, so the registration must not outlive the view; the destructor
    // removes it first for that reason.
    auto registration = DataSourceRegistry::instance().add(
        name, getDataColumnNames(), this, this,
        [this](int row, int column) { return getValue(row, column); },
        [this](const BeanValue& v, int row, int column) { setValue(v, row, column); });
    MultiView::Guard g(*m_multiView);
    m_registration = std::move(registration);
}

std::string RelationView::getName() const {
    MultiView::Guard g(*m_multiView);
    return m_name;
}

std::string RelationView::toString() const {
    std::string name = getName();
    return "RelationView[" + (name.empty() ? std::string("unnamed") : name) + "]";
}

std::vector<RelationView*> RelationView::getDetails() const {
    MultiView::Guard g(*m_multiView);
    return m_details;
}

void RelationView::setReadOnly(bool readOnly) {
    MultiView::Guard g(*m_multiView);
    m_readOnly = readOnly;
}

bool RelationView::isReadOnly() const {
    MultiView::Guard g(*m_multiView);
    return m_readOnly;
}

// --- The query and its description
// ----------------------------------------------------------------

std::string RelationView::quoted(std::string_view identifier) const {
    return m_multiView->getConnection().quoteIdentifier(identifier);
}

std::string RelationView::effectiveSql(std::vector<rt::Value>& parameters, bool ordered) {
    parameters = m_request.getParameters();
    if (m_master) {
        for (auto& v : m_detailKey)
            parameters.push_back(v);
    }
    std::string sql = m_request.getSelect();
    std::string where;
    if (m_described) {
        for (size_t i = 0; i < m_filter.size() && i < m_columns.size(); ++i) {
            std::string_view text = rt::trimView(m_filter[i]);
            if (text.empty())
                continue;
            int column = static_cast<int>(i) + 1;
            std::string ref = "fw_q." + quoted(m_meta.getColumnLabel(column));
            std::string op = "=";
            Kind kind = m_columns[i].kind;
            if (kind == Kind::Text || kind == Kind::Other) {
                if (text.find_first_of("%_") != std::string_view::npos)
                    op = "LIKE";
            } else {
                for (const char* p : {"<=", ">=", "<>", "!=", "=", "<", ">"}) {
                    if (rt::startsWith(text, p)) {
                        op = std::string(p) == "!=" ? "<>" : p;
                        text = rt::trimView(text.substr(std::string_view(p).size()));
                        break;
                    }
                }
            }
            auto stored = parseText(column, text);
            if (!stored)
                continue;
            RowStore::Cell c{*stored, false};
            parameters.push_back(kind == Kind::Text || kind == Kind::Other
                                     ? rt::Value(std::string(text))
                                     : parameterFor(column, c));
            where += (where.empty() ? "" : " AND ") + ref + " " + op + " ?";
        }
    }
    if (!where.empty())
        sql = "SELECT * FROM (" + sql + ") fw_q WHERE " + where;
    if (m_keyed && !m_placed.empty()) {
        // Records typed here and saved show where they were typed, not again among the rows.
        std::string list;
        for (const auto& [text, key] : m_placed) {
            list += (list.empty() ? "" : ", ") + keyMarks();
            parameters.insert(parameters.end(), key.begin(), key.end());
        }
        sql = "SELECT * FROM (" + sql + ") fw_p WHERE NOT (" + keyRowSql() + " IN (" + list + "))";
    }
    if (!ordered)
        return sql;
    if (std::string orderBy = orderByClause(); !orderBy.empty())
        sql += " ORDER BY " + orderBy;
    return sql;
}

void RelationView::execute() {
    m_multiView->checkCancelled();
    if (m_serverMode && executeKeyed())
        return;
    m_keyed = false;
    m_reordering = false;
    // Everything that can fail on the way in happens before the current rows are let go.
    // A small first batch makes the first record arrive at once; the rest come in full ones.
    int fetchSize = m_request.getFetchSize();
    auto statement =
        prepareQuery(fetchSize > 0 && fetchSize < kFirstBatch ? fetchSize : kFirstBatch);
    auto result = statement->executeQuery();
    if (fetchSize != kFirstBatch)
        result->setFetchSize(fetchSize);
    closeResult();
    m_statement = std::move(statement);
    m_result = std::move(result);
    m_exhausted = false;
    m_reopenHeld.clear();
    if (!m_described)
        describe(*m_result);
    m_rows.clear();
    m_current = 0;
    m_cellsIndex = 0;
}

namespace {

bool isNumericType(int t) {
    switch (t) {
    case sql::Types::TINYINT:
    case sql::Types::SMALLINT:
    case sql::Types::INTEGER:
    case sql::Types::BIGINT:
    case sql::Types::FLOAT:
    case sql::Types::REAL:
    case sql::Types::DOUBLE:
    case sql::Types::NUMERIC:
    case sql::Types::DECIMAL:
        return true;
    default:
        return false;
    }
}

// Moves the binders serving `link` out of `binders`, in their order; the caller holds the lock.
template <class Binder, class Link>
std::vector<std::unique_ptr<Binder>> takeBindersOf(std::vector<std::unique_ptr<Binder>>& binders,
                                                   const Link* link) {
    // Ownership passes to the caller, which can then destroy the binders after releasing the lock.
    // A link bound to several columns has several binders, and all of them are taken.
    std::vector<std::unique_ptr<Binder>> taken;
    for (auto it = binders.begin(); it != binders.end();) {
        if (&(*it)->getLink() == link) {
            taken.push_back(std::move(*it));
            it = binders.erase(it);
        } else {
            ++it;
        }
    }
    return taken;
}

} // namespace

// Works out the view's own columns from the result's. A rowid column that the request added is
// hidden, so view numbers and result numbers can differ: for a result of rowid, A, B, A is view
// column 1 with resultColumn 2, and B is view column 2 with resultColumn 3.
void RelationView::describe(sql::ResultSet& rs) {
    const sql::ResultSetMetaData& md = rs.getMetaData();
    std::vector<sql::ColumnMetaData> columns;
    m_columns.clear();
    m_rowidColumn = 0;
    for (int i = 1; i <= md.getColumnCount(); ++i) {
        sql::ColumnMetaData m = md.column(i);
        if (m_request.hasRowidColumn() && m_rowidColumn == 0 && m.label == Request::ROWID_COLUMN) {
            // Only the first column with this label is hidden; a second one would be kept as an
            // ordinary column.
            m_rowidColumn = i;
            continue;
        }
        ColumnInfo info;
        info.resultColumn = i;
        switch (m.type) {
        case sql::Types::BINARY:
        case sql::Types::VARBINARY:
        case sql::Types::LONGVARBINARY:
        case sql::Types::BLOB:
            info.kind = Kind::Binary;
            break;
        case sql::Types::BIT:
        case sql::Types::BOOLEAN:
            info.kind = Kind::Bool;
            break;
        case sql::Types::DATE:
            info.kind = Kind::Date;
            break;
        case sql::Types::TIME:
            info.kind = Kind::Time;
            break;
        case sql::Types::TIMESTAMP:
            info.kind = Kind::Timestamp;
            break;
        case sql::Types::CHAR:
        case sql::Types::VARCHAR:
        case sql::Types::LONGVARCHAR:
        case sql::Types::CLOB:
            info.kind = Kind::Text;
            break;
        default:
            info.kind = isNumericType(m.type) ? Kind::Numeric : Kind::Other;
            break;
        }
        // Types without a usable equality (json, geometric ...) cannot guard a save.
        info.comparable = info.kind != Kind::Other;
        m_columns.push_back(info);
        columns.push_back(std::move(m));
    }
    m_updateTable = m_request.getUpdateTable();
    // Without a table named in the request, saves go to the table of the first column that has a
    // table name and is not read-only. In a join, that makes the order of the select list decide.
    if (m_updateTable.empty()) {
        for (const auto& m : columns) {
            if (!m.tableName.empty() && !m.readOnly) {
                m_updateTable = m.tableName;
                break;
            }
        }
    }
    // Only the columns of the table saves go to can be written.
    for (auto& m : columns) {
        // If no update table was found, this makes every column read-only.
        if (m_updateTable.empty() || !rt::equalsIgnoreCase(m.tableName, m_updateTable))
            m.readOnly = true;
    }
    m_meta = RelationViewMetaData(std::move(columns));
    // The rowid is stored as one extra cell after the visible ones: three columns and a rowid give
    // four cells, with the rowid at index 3. fetchOne() fills them in the same layout.
    int stored = static_cast<int>(m_columns.size()) + (m_rowidColumn ? 1 : 0);
    m_rows.reset(stored);
    m_fetchCells.resize(static_cast<size_t>(stored));
    m_fetchText.resize(static_cast<size_t>(stored));
    m_described = true;
}

// Closes the result before the statement that produced it. Calling it again does nothing, as both
// pointers are reset, and standard exceptions are swallowed so that the destructor can use it.
void RelationView::closeResult() {
    if (m_result) {
        try {
            m_result->close();
        } catch (const std::exception&) {
            // The connection may be gone; the rows fetched so far stay usable.
        }
        m_result.reset();
    }
    if (m_statement) {
        try {
            m_statement->close();
        } catch (const std::exception&) {
        }
        m_statement.reset();
    }
}

std::unique_ptr<sql::PreparedStatement> RelationView::prepareQuery(int fetchSize) {
    std::vector<rt::Value> parameters;
    std::string sql = effectiveSql(parameters);
    auto statement = m_multiView->getConnection().prepareStatement(sql);
    for (size_t i = 0; i < parameters.size(); ++i)
        statement->setObject(static_cast<int>(i) + 1, parameters[i]);
    statement->setFetchSize(fetchSize);
    return statement;
}

std::string RelationView::keyOf(const std::vector<RowStore::Cell>& cells) const {
    std::string key;
    auto add = [&](const RowStore::Cell& c) {
        // Length-prefixed, null apart from the empty text, so no two keys run together.
        key += c.null ? std::string("N") : std::to_string(c.bytes.size()) + ":";
        key.append(c.bytes);
    };
    if (m_rowidColumn)
        add(cells[m_columns.size()]);
    for (int c : m_keyColumns)
        add(cells[static_cast<size_t>(c - 1)]);
    return key;
}

void RelationView::reopen() {
    if (m_exhausted || !m_described)
        return;
    int fetchSize = m_request.getFetchSize();
    auto statement = prepareQuery(fetchSize > 0 ? fetchSize : kFirstBatch);
    auto result = statement->executeQuery();
    m_statement = std::move(statement);
    m_result = std::move(result);
    // The records held keep their values and edits; reading goes on with the records the new
    // result has beyond them. Rows another session changed meanwhile are found by their key:
    // a held row is passed over wherever it comes, one deleted meanwhile is not waited for, and
    // one added meanwhile is read. Without a key the held rows are passed by their count.
    findKeyColumns();
    m_reopenHeld.clear();
    size_t pass = 0;
    std::vector<RowStore::Cell> cells;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        std::uint8_t s = m_rows.state(i);
        if (s & RowStore::NEW)
            continue; // typed here, never read
        if (m_rowidColumn || !m_keyColumns.empty()) {
            if (m_rows.hasOriginal(i))
                m_rows.decodeOriginal(i, cells);
            else
                m_rows.decode(i, cells);
            m_reopenHeld.insert(keyOf(cells));
        } else {
            ++pass;
        }
    }
    for (; pass > 0 && m_result; --pass) {
        if (!m_result->next()) {
            m_exhausted = true;
            closeResult();
        }
    }
}

// --- Fetching -----------------------------------------------------------------------------------

void RelationView::readRow(sql::ResultSet& rs) {
    size_t n = m_columns.size();
    for (size_t j = 0; j < n; ++j) {
        const ColumnInfo& info = m_columns[j];
        RowStore::Cell& cell = m_fetchCells[j];
        if (info.kind == Kind::Binary) {
            rt::Bytes b = rs.getBytes(info.resultColumn);
            if (rs.wasNull()) {
                cell = RowStore::Cell{};
                continue;
            }
            m_fetchText[j].assign(b.begin(), b.end());
            cell = RowStore::Cell{m_fetchText[j], false};
        } else {
            std::string_view text = rs.getStringView(info.resultColumn);
            cell = rs.wasNull() ? RowStore::Cell{} : RowStore::Cell{text, false};
        }
    }
    if (m_rowidColumn) {
        std::string_view text = rs.getStringView(m_rowidColumn);
        m_fetchCells[n] = rs.wasNull() ? RowStore::Cell{} : RowStore::Cell{text, false};
    }
}

bool RelationView::fetchOne() {
    for (;;) {
        if (m_exhausted || !m_result)
            return false;
        m_multiView->checkCancelled();
        sql::ResultSet& rs = *m_result;
        if (!rs.next()) {
            m_exhausted = true;
            m_reopenHeld.clear();
            closeResult();
            return false;
        }
        readRow(rs);
        if (!m_reopenHeld.empty() && m_reopenHeld.erase(keyOf(m_fetchCells)) > 0)
            continue; // held since before the reconnect
        m_rows.append(m_fetchCells);
        return true;
    }
}

bool RelationView::fetchUpTo(size_t records) {
    if (m_keyed)
        return holdKeyed(records);
    while (m_rows.size() < records) {
        if (!fetchOne())
            return false;
    }
    return true;
}

int RelationView::getRecordCount() {
    MultiView::Guard g(*m_multiView);
    return static_cast<int>(recordCount());
}

int RelationView::getRecordCountThrough(int record) {
    MultiView::Guard g(*m_multiView);
    if (record < 1)
        return 0;
    const size_t wanted = static_cast<size_t>(record);
    if (m_keyed)
        countThrough(wanted);
    else
        fetchUpTo(wanted);
    return static_cast<int>(std::min(wanted, recordCount()));
}

bool RelationView::isAllFetched() {
    MultiView::Guard g(*m_multiView);
    return m_exhausted || !m_result;
}

int RelationView::fetchAll() {
    MultiView::Guard g(*m_multiView);
    while (fetchOne()) {
    }
    countThrough(SIZE_MAX); // the end is asked for: it is counted now
    return static_cast<int>(recordCount());
}

bool RelationView::isEmpty() {
    MultiView::Guard g(*m_multiView);
    // May fetch a row: a view is known to be empty only when the first fetch finds nothing.
    return !fetchUpTo(1);
}

size_t RelationView::getMemoryUsed() {
    MultiView::Guard g(*m_multiView);
    return m_rows.memoryUsed();
}

// --- Navigation
// -----------------------------------------------------------------------------------

int RelationView::getCurrentRecordNumber() {
    MultiView::Guard g(*m_multiView);
    return static_cast<int>(m_current);
}

std::string RelationView::getCurrentRecordNumberString() {
    return std::to_string(getCurrentRecordNumber());
}

Record RelationView::getCurrentRecord() {
    MultiView::Guard g(*m_multiView);
    return Record(this, static_cast<int>(m_current));
}

// The one path for moves by the user; the caller holds the lock. Index 0 means before the first
// record. It returns false, with the position unchanged, in query-by-example mode or when the
// result ends before the index.
bool RelationView::moveTo(size_t index) {
    if (index == m_current)
        return true;
    if (m_qbe)
        return false;
    if (index > 0 && !fetchUpTo(index))
        return false;
    // Checked before m_current changes, so a refused move leaves master and details in step. With
    // detail SQL off the details are not re-queried by the move, so their unsaved changes are not
    // at stake.
    if (m_detailSQL && detailsDirty()) {
        throw sql::SQLException("The detail records of " + toString() +
                                    " have unsaved changes: save or undo them first",
                                "25000");
    }
    size_t previous = m_current;
    m_current = index;
    afterMove(previous);
    return true;
}

void RelationView::afterMove(size_t) {
    m_cellsIndex = 0;
    // Details are re-queried before the row change is posted, so they already hold the new
    // master's rows when that event is queued.
    if (m_detailSQL)
        requeryDetails();
    postRowChange();
}

bool RelationView::goTo(int record) {
    MultiView::Guard g(*m_multiView);
    // Position 0 is not a record number; beforeFirst() is the way to reach it.
    if (record < 1)
        return false;
    return moveTo(static_cast<size_t>(record));
}

bool RelationView::first() {
    return goTo(1);
}

bool RelationView::last() {
    MultiView::Guard g(*m_multiView);
    if (m_qbe)
        return false;
    while (fetchOne()) {
    }
    countThrough(SIZE_MAX);
    return recordCount() > 0 && moveTo(recordCount());
}

bool RelationView::next() {
    MultiView::Guard g(*m_multiView);
    // From position 0 this goes to record 1. On the last record it returns false and stays there.
    return moveTo(m_current + 1);
}

bool RelationView::previous() {
    MultiView::Guard g(*m_multiView);
    // Stops at record 1 and does not step back to position 0.
    if (m_current <= 1)
        return false;
    return moveTo(m_current - 1);
}

void RelationView::beforeFirst() {
    MultiView::Guard g(*m_multiView);
    moveTo(0);
}

void RelationView::goToInitialRecPos() {
    MultiView::Guard g(*m_multiView);
    moveTo(fetchUpTo(1) ? 1 : 0);
}

std::uint8_t RelationView::stateOf(size_t index) {
    std::uint8_t s = m_rows.state(slot(index));
    if (s & RowStore::DELETED)
        return MARKED_FOR_DELETION;
    if (s & RowStore::NEW)
        return (s & RowStore::MODIFIED) ? NEW_MODIFIED : NEW;
    return (s & RowStore::MODIFIED) ? MODIFIED : EXISTING;
}

std::uint8_t RelationView::getCurrentRecordState() {
    MultiView::Guard g(*m_multiView);
    if (m_qbe || m_current == 0)
        return INVALID;
    return stateOf(m_current);
}

std::uint8_t RelationView::getRecordState(int record) {
    MultiView::Guard g(*m_multiView);
    // Asking about a record further on fetches rows up to it; INVALID means that there is no such
    // record.
    if (record < 1 || !fetchUpTo(static_cast<size_t>(record)))
        return INVALID;
    return stateOf(static_cast<size_t>(record));
}

bool RelationView::isCurrentRecordWritable() {
    MultiView::Guard g(*m_multiView);
    if (m_readOnly || m_qbe || m_current == 0)
        return false;
    return stateOf(m_current) != MARKED_FOR_DELETION;
}

bool RelationView::isSetDirty() {
    MultiView::Guard g(*m_multiView);
    // A new record nobody typed into is not saved, so it is no change either.
    return m_rows.dirtyRows() > 0;
}

std::uint8_t RelationView::getRecordFlags(int record) {
    MultiView::Guard g(*m_multiView);
    if (record < 1 || !fetchUpTo(static_cast<size_t>(record)))
        return RowStore::NEW;
    return m_rows.state(slot(static_cast<size_t>(record)));
}

// --- Details
// ---------------------------------------------------------------------------------------

std::vector<rt::Value> RelationView::masterValues() {
    // Gives one value per master column, in the order of m_masterColumns, which must match the
    // placeholders of the detail's select. When the master has no current record or is in
    // query-by-example mode the values are null, and a condition such as "dept = ?" then matches
    // no row.
    std::vector<rt::Value> values;
    if (!m_master)
        return values;
    RelationView& m = *m_master;
    for (const auto& name : m_masterColumns) {
        int column = m.findProjByName(name);
        values.push_back(m.m_current == 0 || m.m_qbe ? rt::Value() : m.getObject(column));
    }
    return values;
}

bool RelationView::detailsDirty() {
    // Looks through the whole tree below this view, because re-querying a detail can in turn
    // re-query its own details.
    return std::any_of(m_details.begin(), m_details.end(),
                       [](RelationView* d) { return d->isSetDirty() || d->detailsDirty(); });
}

void RelationView::requeryDetails() {
    for (RelationView* d : m_details)
        d->requeryForMaster();
}

void RelationView::requeryForMaster() {
    if (!m_master)
        return;
    std::vector<rt::Value> key = masterValues();
    // An unchanged key spares the query and keeps the detail's rows and position, for instance
    // when the master moves between two records that both have 10 in the master column.
    if (key == m_detailKey && m_described)
        return;
    m_detailKey = std::move(key);
    reset(true);
}

void RelationView::reset(bool notify) {
    // A retrieve in query-by-example mode runs the query filtered by the criteria.
    std::vector<std::string> filter = m_filter;
    if (m_qbe)
        m_filter = m_criteria;
    try {
        execute();
    } catch (...) {
        m_filter = std::move(filter);
        throw;
    }
    if (m_qbe) {
        m_qbe = false;
        m_criteria.clear();
        postRowStateChange();
    }
    if (notify)
        postRecordSetChange();
    // The position is set directly rather than through moveTo(): execute() left m_current at 0, so
    // for an empty result moveTo(0) would return at once and neither the details nor the listeners
    // would hear of the new result.
    size_t previous = m_current;
    m_current = fetchUpTo(1) ? 1 : 0;
    afterMove(previous);
}

void RelationView::restart() {
    MultiView::Guard g(*m_multiView);
    // Runs the query even if the key is the same, unlike requeryForMaster(). A filter taken from
    // an earlier query-by-example stays in force.
    if (m_master)
        m_detailKey = masterValues();
    reset(true);
}

void RelationView::enableDetailSQL(bool enable) {
    MultiView::Guard g(*m_multiView);
    if (enable == m_detailSQL)
        return;
    m_detailSQL = enable;
    if (enable)
        requeryDetails(); // catches up with moves made while it was off
}

bool RelationView::isDetailSQLEnabled() {
    MultiView::Guard g(*m_multiView);
    return m_detailSQL;
}

// While notification is off, new events are dropped, not saved up, so switching it on again
// reports nothing that happened meanwhile. Events already queued are still delivered.
void RelationView::enableBindingNotify(bool enable, bool propagate) {
    MultiView::Guard g(*m_multiView);
    m_bindingNotify = enable;
    if (propagate) {
        for (RelationView* d : m_details)
            d->enableBindingNotify(enable, true);
    }
}

bool RelationView::isBindingNotifyEnabled() {
    MultiView::Guard g(*m_multiView);
    return m_bindingNotify;
}

// --- Notifications and links ------------------------------------------------------------------

bool RelationView::anyoneListening() const {
    // A subclass may act on the notify... operations itself, so it always hears them.
    if (typeid(*this) != typeid(RelationView))
        return true;
    return !(m_recordSetLinks.empty() && m_recordLinks.empty() && m_projDispatch.empty() &&
             m_listDispatch.empty() && m_triggerListeners.empty() && m_viewListeners.empty());
}

void RelationView::queue(std::uint8_t events) {
    if (!anyoneListening())
        return; // walking a view nobody watches costs no event bookkeeping
    // Events of one kind merge into a single bit: three moves before a delivery cause one row
    // notification. m_queued keeps the view from being posted twice.
    m_events |= events;
    if (!m_queued) {
        m_queued = true;
        m_multiView->postView(this);
    }
}

RelationView::Delivery RelationView::takeEvents() {
    Delivery d;
    d.view = this;
    d.events = m_events;
    d.data.swap(m_dataEvents);
    d.records.swap(m_recordEvents);
    d.undone.swap(m_undoneEvents);
    m_events = 0;
    m_queued = false;
    return d;
}

void RelationView::deliver(const Delivery& d) {
    if (d.events & EVENT_RECORD_SET)
        notifyRecordSetChange();
    if (d.events & EVENT_ROW)
        notifyRowChange();
    if (d.events & EVENT_ROW_STATE)
        notifyRowStateChange();
    if (d.events & EVENT_COUNT)
        m_viewListeners.fire([&](RelationViewListener* l) { l->relationCountChanged(*this); });
    for (const auto& [column, record] : d.data)
        notifyDataChange(column, Record(this, record));
    if (m_recordSetLinks.empty())
        return;
    for (int record : d.undone)
        m_recordSetLinks.fire([&](RecordSetLink* l) { l->notifyRecordUndone(*this, record); });
    for (int record : d.records)
        m_recordSetLinks.fire([&](RecordSetLink* l) { l->notifyDataChange(*this, record, 0); });
    for (const std::pair<int, int>& event : d.data) {
        const int column = event.first, record = event.second; // lambdas cannot take bindings
        m_recordSetLinks.fire(
            [&](RecordSetLink* l) { l->notifyDataChange(*this, record, column); });
    }
}

void RelationView::postRowChange() {
    if (m_bindingNotify)
        queue(EVENT_ROW);
}

void RelationView::postRecordSetChange() {
    if (m_bindingNotify)
        queue(EVENT_RECORD_SET);
}

void RelationView::postRowStateChange() {
    postRecordChange(m_current);
    if (m_bindingNotify)
        queue(EVENT_ROW_STATE);
}

void RelationView::postRecordChange(size_t record, bool undone) {
    if (record == 0 || m_recordSetLinks.empty())
        return;
    const int r = static_cast<int>(record);
    std::vector<int>& events = undone ? m_undoneEvents : m_recordEvents;
    if (std::find(events.begin(), events.end(), r) == events.end())
        events.push_back(r);
    queue(0);
}

void RelationView::postDataChange(int column) {
    if (!m_bindingNotify) {
        postRecordChange(m_current);
        return;
    }
    if (!anyoneListening())
        return;
    std::pair<int, int> event{column, static_cast<int>(m_current)};
    if (std::find(m_dataEvents.begin(), m_dataEvents.end(), event) == m_dataEvents.end())
        m_dataEvents.push_back(event);
    queue(0);
}

void RelationView::fireTrigger(const TriggerUIEvent& event) {
    m_triggerListeners.fire([&](TriggerUIListener* l) { l->commitUI(event); });
}

void RelationView::notifyRowChange() {
    if (m_recordLinks.empty() && m_projDispatch.empty() && m_listDispatch.empty() &&
        m_triggerListeners.empty() && m_viewListeners.empty())
        return;
    Record current = getCurrentRecord();
    m_recordLinks.fire([&](RecordLink* l) {
        // Links get null, not a record numbered 0, when there is no current record.
        l->notifyRecordChange(current.getRecordNumber() > 0 ? &current : nullptr);
    });
    m_projDispatch.fire([](ProjBinder* b) { b->getLink().notifyDataChange(*b); });
    m_listDispatch.fire([](ListBinder* b) {
        // Only lists with join columns depend on the current row; the others keep their contents
        // and cost no query.
        if (!b->getJoinColumns().empty())
            b->refill();
    });
    fireTrigger(TriggerUIEvent(this, TriggerUIEvent::CURRENT_ROW, current.getRecordNumber() - 1));
    m_viewListeners.fire([&](RelationViewListener* l) { l->relationRowChanged(*this); });
}

void RelationView::notifyRecordSetChange() {
    // Column and list binders are not told here. They are refreshed by the row change that reset()
    // posts along with this event.
    m_recordSetLinks.fire([&](RecordSetLink* l) { l->notifyRecordSetChange(*this); });
    fireTrigger(TriggerUIEvent(this, TriggerUIEvent::ROWS_RETRIEVED));
    m_viewListeners.fire([&](RelationViewListener* l) { l->relationRecordSetChanged(*this); });
}

void RelationView::notifyRowStateChange() {
    int record = getCurrentRecordNumber();
    fireTrigger(TriggerUIEvent(this, TriggerUIEvent::ROW_STATE, record));
    m_viewListeners.fire([&](RelationViewListener* l) { l->relationRowStateChanged(*this); });
}

void RelationView::notifyDataChange(int projection, const Record& record) {
    m_projDispatch.fire([&](ProjBinder* b) {
        if (b->getColumn() == projection)
            b->getLink().notifyDataChange(*b);
    });
    fireTrigger(TriggerUIEvent(this, TriggerUIEvent::ROW_CHANGED, record.getRecordNumber()));
    m_viewListeners.fire(
        [&](RelationViewListener* l) { l->relationDataChanged(*this, projection); });
}

void RelationView::bindRecordSet(RecordSetLink* link) {
    if (!link)
        throw rt::NullPointerException("bindRecordSet: no link");
    if (m_recordSetLinks.add(link))
        link->init();
}

void RelationView::unbindRecordSet(RecordSetLink* link) {
    m_recordSetLinks.remove(link);
}

void RelationView::bindCurrentRecord(RecordLink* link) {
    if (!link)
        throw rt::NullPointerException("bindCurrentRecord: no link");
    if (m_recordLinks.add(link))
        link->init();
}

void RelationView::unbindCurrentRecord(RecordLink* link) {
    m_recordLinks.remove(link);
}

void RelationView::addRelationViewListener(RelationViewListener* listener) {
    m_viewListeners.add(listener);
}

void RelationView::removeRelationViewListener(RelationViewListener* listener) {
    m_viewListeners.remove(listener);
}

void RelationView::reportFailure(const std::exception& failure) noexcept {
    bool shown = false;
    try {
        m_viewListeners.forEachGuarded(
            [&](RelationViewListener& l) { shown = l.relationFailure(*this, failure) || shown; });
    } catch (...) {
    }
    if (!shown)
        rt::printException(failure);
}

void RelationView::addTriggerUIListener(TriggerUIListener* listener) {
    // A newly added listener is called at once, so it can set itself up without waiting for the
    // next event.
    if (m_triggerListeners.add(listener))
        listener->commitUI(TriggerUIEvent(this));
}

void RelationView::removeTriggerUIListener(TriggerUIListener* listener) {
    m_triggerListeners.remove(listener);
}

// Each call makes a new binder, so one link can serve several columns. The view owns the binder;
// the link stays the caller's and must be unbound before it is destroyed.
ProjBinder* RelationView::bindProj(ProjLink* link, int column) {
    if (!link)
        throw rt::NullPointerException("bindProj: no link");
    ProjBinder* binder;
    {
        MultiView::Guard g(*m_multiView);
        checkColumn(column);
        m_projBinders.push_back(std::make_unique<ProjBinder>(*this, column, *link));
        binder = m_projBinders.back().get();
    }
    // From here on the link is called without the guard taken above. It gets init() before its
    // first value from this method.
    m_projDispatch.add(binder);
    link->init(binder);
    link->notifyDataChange(*binder);
    return binder;
}

void RelationView::unbindProj(ProjLink* link) {
    // Holds the binders until the method ends, so each is destroyed only after the dispatcher has
    // let go of its raw pointer.
    std::vector<std::unique_ptr<ProjBinder>> gone;
    {
        MultiView::Guard g(*m_multiView);
        gone = takeBindersOf(m_projBinders, link);
    }
    // Outside the lock: removal waits for notifications in progress on other threads.
    for (auto& b : gone)
        m_projDispatch.remove(b.get());
}

ListBinder* RelationView::bindList(ConnectionInfo* connection, const std::string& sql,
                                   ListLink* link, const std::vector<int>& joinColumns) {
    if (!link)
        throw rt::NullPointerException("bindList: no link");
    // The lookup shares this view's multi-view unless the connection names a different data
    // source; only then is another one connected.
    std::shared_ptr<MultiView> target = m_multiView;
    if (connection && !connection->getDataSourceName().empty() &&
        connection->getDataSourceName() != m_multiView->getConnection().getURL())
        target = MultiView::connect(*connection);
    ListBinder* binder;
    {
        MultiView::Guard g(*m_multiView);
        for (int c : joinColumns)
            checkColumn(c);
        // The current values of the join columns become the lookup's parameters, in the order
        // given, with nulls if there is no current record. notifyRowChange() refills such lists as
        // the view moves.
        std::vector<rt::Value> params;
        for (int c : joinColumns)
            params.push_back(m_current == 0 ? rt::Value() : getObject(c));
        // Constructing the lookup already runs its query, so bad SQL throws here, before any
        // binder is stored.
        auto lookup =
            std::make_unique<RelationView>(Request(target, sql, params).setReadOnly(true));
        m_listBinders.push_back(
            std::make_unique<ListBinder>(*this, std::move(lookup), *link, joinColumns));
        binder = m_listBinders.back().get();
    }
    m_listDispatch.add(binder);
    link->init(*binder);
    binder->refill();
    return binder;
}

void RelationView::unbindList(ListLink* link) {
    // As in unbindProj(), the binders live until the end of the method. Each one's lookup view
    // goes with it, after the lock is released.
    std::vector<std::unique_ptr<ListBinder>> gone;
    {
        MultiView::Guard g(*m_multiView);
        gone = takeBindersOf(m_listBinders, link);
    }
    for (auto& b : gone)
        m_listDispatch.remove(b.get());
}

int RelationView::findProjByName(std::string_view name) {
    MultiView::Guard g(*m_multiView);
    // The metadata numbers columns from 1 and leaves out the hidden rowid, so 0 can stand for "not
    // found". Callers get an exception instead of having to test for it.
    int column = m_meta.findColumn(name);
    if (column == 0)
        throw BindingException("Relation view " +
                               (m_name.empty() ? std::string("unnamed") : m_name) +
                               " has no column " + std::string(name));
    return column;
}

} // namespace formwork::binding
