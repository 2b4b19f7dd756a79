// SPDX-License-Identifier: MIT
// RelationView (keyed store): server mode, where a view over a table with a key holds a few
// pages of records around where it is used and every record with unsaved changes, each page
// read by one short statement that seeks on the key.
//
// Records are numbered by their place in key order, 1 ... the row count read when the query
// ran, then the new records. A page is kPageRows records; it is read after the key of the page
// before it or before the key of the page after it when either is held, else by its place
// (from whichever end is nearer). Rows with changes stay where they are when pages come and go.
#include "binding/MultiView.h"
#include "binding/RelationView.h"
#include "rt/StringUtil.h"
#include "sql/CellText.h"
#include "sql/Connection.h"
#include "sql/PreparedStatement.h"
#include "sql/ResultSet.h"
#include "sql/SQLException.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace formwork::binding {

void RelationView::setServerMode(bool on) {
    MultiView::Guard g(*m_multiView);
    if (on == m_serverMode)
        return;
    if (m_rows.dirtyRows() > 0)
        throw sql::SQLException(toString() + " has unsaved changes: save or undo them first",
                                "25000");
    m_serverMode = on;
    if (m_master)
        m_detailKey = masterValues();
    reset(true);
}

bool RelationView::isServerMode() {
    MultiView::Guard g(*m_multiView);
    return m_serverMode;
}

bool RelationView::isKeyed() {
    MultiView::Guard g(*m_multiView);
    return m_keyed;
}

bool RelationView::executeKeyed() {
    if (!m_described) {
        // One row is enough to learn the columns and where they come from.
        auto statement = prepareQuery(1);
        auto result = statement->executeQuery();
        describe(*result);
        result->close();
        statement->close();
    }
    findKeyColumns();
    if (!m_rowidColumn && m_keyColumns.empty())
        return false; // no key to seek on: the view reads sequentially
    if (!keyOrdered())
        return false; // the query's own order is not the key's: it is kept, read sequentially
    m_placed.clear(); // the query runs again: every row in its place
    // A small result is counted at once: that costs less than a moment. A big table starts
    // with the database's estimate, any other big result with the rows counted so far; the
    // index steps count the rest.
    bool counted = true;
    size_t total = 0;
    const bool reorder = std::exchange(m_reordering, false);
    if (reorder && m_keyed && m_countExact && m_countedFor == countSignature()) {
        total = m_total; // the same rows in another order
    } else if (std::optional<size_t> estimate = estimateRows(false)) {
        counted = *estimate < kCountAtOnce;
        total = counted ? countRows() : *estimate;
    } else {
        // No estimate to trust (a query, a filter): a query's rows are counted at once up to a
        // bound; of a filter's, only a few pages' worth before its first page shows, so
        // filtering costs little more than the first page (a filter may pass few rows of many).
        const size_t bound = filtered() ? kCountFirst : kCountAtOnce;
        total = countRows(bound);
        counted = total < bound;
    }
    // What the filter is applied to, for the record label's "filtered: n of m".
    m_unfiltered.reset();
    if (filtered()) {
        std::optional<size_t> whole = estimateRows(true);
        if (whole && *whole >= kCountAtOnce) {
            m_unfiltered = std::pair(*whole, false);
        } else {
            const size_t n = countRows(kCountAtOnce, true);
            m_unfiltered = std::pair(n, n < kCountAtOnce);
        }
    }
    closeResult();
    m_keyed = true;
    m_exhausted = true; // nothing is read sequentially
    m_reopenHeld.clear();
    m_rows.clear();
    m_pages.clear();
    m_slotOf.clear();
    m_recordOf.clear();
    m_total = total;
    m_tail = 0;
    m_current = 0;
    m_cellsIndex = 0;
    m_countExact = counted;
    if (counted)
        m_countedFor = countSignature();
    resetIndex();
    return true;
}

namespace {

// The text after the query's own top-level ORDER BY (outside brackets, quotes and comments),
// empty when it has none; `tail` says whether a LIMIT, OFFSET or FETCH follows it.
std::string ownOrder(const std::string& sql, bool& tail) {
    tail = false;
    int depth = 0;
    size_t order = std::string::npos;
    auto word = [&](size_t i, std::string_view w) {
        if (i + w.size() > sql.size() ||
            !rt::equalsIgnoreCase(std::string_view(sql).substr(i, w.size()), w))
            return false;
        const bool before =
            i == 0 || !(std::isalnum(static_cast<unsigned char>(sql[i - 1])) || sql[i - 1] == '_');
        const size_t e = i + w.size();
        const bool after =
            e >= sql.size() || !(std::isalnum(static_cast<unsigned char>(sql[e])) || sql[e] == '_');
        return before && after;
    };
    for (size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            const size_t end = sql.find(c, i + 1);
            if (end == std::string::npos)
                break;
            i = end;
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            i = sql.find('\n', i);
            if (i == std::string::npos)
                break;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (depth == 0 && word(i, "ORDER")) {
            size_t j = i + 5;
            while (j < sql.size() && std::isspace(static_cast<unsigned char>(sql[j])))
                ++j;
            if (word(j, "BY")) {
                order = j + 2;
                tail = false;
            }
        } else if (depth == 0 && order != std::string::npos &&
                   (word(i, "LIMIT") || word(i, "OFFSET") || word(i, "FETCH"))) {
            tail = true;
        }
    }
    return order == std::string::npos ? std::string() : sql.substr(order);
}

} // namespace

bool RelationView::keyOrdered() const {
    // The keyed reads order the rows by the key: a query ordered otherwise keeps its order.
    bool tail = false;
    const std::string own = ownOrder(m_request.getSelect(), tail);
    if (tail)
        return false; // a LIMIT takes its rows from that order: it stays as written
    std::vector<std::string> keys;
    if (m_rowidColumn)
        keys.push_back(Request::ROWID_COLUMN);
    for (int c : m_keyColumns)
        keys.push_back(m_meta.getColumnName(c));
    auto byKey = [&](const std::string& order) {
        if (rt::trimView(order).empty())
            return true;
        size_t k = 0;
        for (const std::string& item : rt::split(order, ",")) {
            std::string_view t = rt::trimView(item);
            if (t.size() > 4 && rt::equalsIgnoreCase(t.substr(t.size() - 4), " ASC"))
                t = rt::trimView(t.substr(0, t.size() - 4));
            if (const size_t dot = t.rfind('.'); dot != std::string_view::npos)
                t = t.substr(dot + 1);
            if (t.size() > 1 && t.front() == '"' && t.back() == '"')
                t = t.substr(1, t.size() - 2);
            const bool rowid = m_rowidColumn && k == 0 && rt::equalsIgnoreCase(t, "rowid");
            if (k >= keys.size() || !(rowid || rt::equalsIgnoreCase(t, keys[k])))
                return false;
            ++k;
        }
        return true;
    };
    // A sort the user picked replaces the request's order, as the sequential reads do.
    return byKey(own) && (sortedKeyed() || byKey(m_request.getOrderBy()));
}

std::string RelationView::countSignature() const {
    std::string signature;
    for (const std::string& f : m_filter)
        signature += std::to_string(f.size()) + ":" + f;
    signature += "|";
    for (const rt::Value& v : m_detailKey)
        signature += v.isNull() ? std::string("N") : v.toString() + ";";
    return signature;
}

bool RelationView::filtered() const {
    return std::any_of(m_filter.begin(), m_filter.end(),
                       [](const std::string& f) { return !rt::trimView(f).empty(); });
}

std::optional<size_t> RelationView::estimateRows(bool ignoringFilter) {
    const std::string& table = m_request.getTable();
    const bool whole = !table.empty() && !m_master && m_request.getParameters().empty() &&
                       (ignoringFilter || !filtered());
    if (!whole)
        return std::nullopt;
    try {
        sql::Connection& c = m_multiView->getConnection();
        std::unique_ptr<sql::PreparedStatement> st;
        if (m_multiView->isSQLite()) {
            // Rows are numbered from 1 as they come, so the largest rowid bounds the count.
            st = c.prepareStatement("SELECT max(rowid) FROM " + quoted(table));
        } else {
            st = c.prepareStatement("SELECT reltuples FROM pg_class WHERE oid = to_regclass(?)");
            st->setString(1, quoted(table));
        }
        auto rs = st->executeQuery();
        std::optional<size_t> n;
        if (rs->next()) {
            const double v = rs->getDouble(1);
            if (!rs->wasNull() && v >= 0)
                n = static_cast<size_t>(v);
        }
        rs->close();
        st->close();
        return n; // PostgreSQL says -1 for a table it has not looked at yet
    } catch (const sql::SQLException&) {
        return std::nullopt; // a table without rowids: counted instead
    }
}

bool RelationView::isCountExact() {
    MultiView::Guard g(*m_multiView);
    return !m_keyed || m_countExact;
}

std::optional<std::pair<int, bool>> RelationView::getUnfilteredCount() {
    MultiView::Guard g(*m_multiView);
    if (!m_keyed || !m_unfiltered)
        return std::nullopt;
    return std::pair(static_cast<int>(m_unfiltered->first), m_unfiltered->second);
}

void RelationView::resetIndex() {
    m_index.clear();
    m_indexed = 0;
    m_indexLast.clear();
    m_indexDone = !m_keyed;
    // One entry every few pages, so the index never holds more than kIndexEntries.
    const size_t pages = (std::max<size_t>(m_total, 1) + kPageRows - 1) / kPageRows;
    m_stride = kPageRows * std::max<size_t>(1, (pages + kIndexEntries - 1) / kIndexEntries);
}

std::vector<std::string> RelationView::keyLabels() const {
    std::vector<std::string> labels;
    if (m_rowidColumn)
        labels.push_back(quoted(Request::ROWID_COLUMN));
    for (int c : m_keyColumns)
        labels.push_back(quoted(m_meta.getColumnLabel(c)));
    return labels;
}

std::string RelationView::keyRowSql() const {
    const std::vector<std::string> labels = keyLabels();
    std::string row;
    for (const std::string& label : labels)
        row += (row.empty() ? "" : ", ") + label;
    return labels.size() > 1 ? "(" + row + ")" : row;
}

std::string RelationView::keyMarks() const {
    const size_t width = keyLabels().size();
    std::string marks;
    for (size_t i = 0; i < width; ++i)
        marks += i ? ", ?" : "?";
    return width > 1 ? "(" + marks + ")" : marks;
}

bool RelationView::buildIndexStep() {
    MultiView::Guard g(*m_multiView);
    if (!m_keyed || m_indexDone)
        return false;
    m_multiView->checkCancelled();
    if (sortedKeyed()) {
        // Rows in a column's order need a sort for every batch of keys: no index then, only
        // the count, in one statement (the order does not change it).
        m_indexDone = true;
        if (!m_countExact)
            countExactly();
        return false;
    }
    std::vector<rt::Value> parameters;
    // A row's place is its key: sorted views build no index (above).
    const std::vector<std::string> columns = keyLabels();
    std::string keys;
    for (const std::string& label : columns)
        keys += (keys.empty() ? "" : ", ") + label;
    std::string sql = "SELECT " + keys + " FROM (" + effectiveSql(parameters, false) + ") fw_i";
    if (!m_indexLast.empty())
        sql += " WHERE " + seekSql(m_indexLast, Seek::After, parameters);
    sql += " ORDER BY " + keyOrder(false) + " LIMIT " + std::to_string(kIndexBatch);
    auto statement = m_multiView->getConnection().prepareStatement(sql);
    for (size_t i = 0; i < parameters.size(); ++i)
        statement->setObject(static_cast<int>(i) + 1, parameters[i]);
    statement->setFetchSize(static_cast<int>(kIndexBatch));
    auto result = statement->executeQuery();
    const size_t width = columns.size();
    size_t read = 0;
    std::vector<rt::Value> key(width);
    while (result->next()) {
        for (size_t i = 0; i < width; ++i)
            key[i] = result->getObject(static_cast<int>(i) + 1);
        if (m_indexed % m_stride == 0)
            m_index.push_back(key);
        ++m_indexed;
        ++read;
    }
    result->close();
    statement->close();
    if (read > 0)
        m_indexLast = key;
    if (read == kIndexBatch)
        return true;
    // Every row passed: the count is exact now.
    m_indexDone = true;
    m_countExact = true;
    m_countedFor = countSignature();
    settleCount(m_indexed);
    return false;
}

void RelationView::countExactly() {
    const size_t exact = countRows();
    m_countExact = true;
    m_countedFor = countSignature();
    settleCount(exact);
}

void RelationView::settleCount(size_t exact) {
    if (exact != m_total) {
        // The pages placed from the end were numbered from the old count: they go, to be read
        // again where they now are. Those placed from the start hold, so whoever shows them
        // keeps its place.
        for (auto it = m_pages.begin(); it != m_pages.end();)
            it = it->second.fromEnd ? m_pages.erase(it) : std::next(it);
        endRowsAt(exact);
    }
    // Told also while a reader keeps the notifications off: a count is no move of the view.
    queue(EVENT_COUNT);
}

size_t RelationView::countRows(size_t atMost, bool ignoringFilter) {
    std::vector<rt::Value> parameters;
    std::string sql;
    if (ignoringFilter) {
        std::vector<std::string> filter = std::exchange(m_filter, {});
        sql = effectiveSql(parameters, false);
        m_filter = std::move(filter);
    } else {
        sql = effectiveSql(parameters, false);
    }
    sql = atMost > 0 ? "SELECT count(*) FROM (SELECT 1 FROM (" + sql + ") fw_b LIMIT " +
                           std::to_string(atMost) + ") fw_c"
                     : "SELECT count(*) FROM (" + sql + ") fw_c";
    auto statement = m_multiView->getConnection().prepareStatement(sql);
    for (size_t i = 0; i < parameters.size(); ++i)
        statement->setObject(static_cast<int>(i) + 1, parameters[i]);
    auto result = statement->executeQuery();
    const size_t n =
        result->next() ? static_cast<size_t>(std::max<std::int64_t>(0, result->getLong(1))) : 0;
    result->close();
    statement->close();
    return n;
}

std::vector<rt::Value> RelationView::keyValues(const std::vector<RowStore::Cell>& cells) const {
    std::vector<rt::Value> place;
    if (sortedKeyed())
        place.push_back(parameterFor(m_sortColumn, cells[static_cast<size_t>(m_sortColumn - 1)]));
    if (m_rowidColumn) {
        const RowStore::Cell& id = cells[m_columns.size()];
        if (id.null)
            place.emplace_back();
        else
            place.emplace_back(sql::detail::parseLong(id.bytes));
    }
    for (int c : m_keyColumns)
        place.push_back(parameterFor(c, cells[static_cast<size_t>(c - 1)]));
    return place;
}

bool RelationView::sortedKeyed() const {
    return m_sortColumn > 0 && m_sortDirection != SortDirection::None &&
           static_cast<size_t>(m_sortColumn) <= m_columns.size();
}

std::string RelationView::keyOrder(bool backward) const {
    // A descending sort reads the key descending too, so reading backward is the exact reverse.
    const bool descending =
        (sortedKeyed() && m_sortDirection == SortDirection::Descending) != backward;
    std::string order;
    if (sortedKeyed())
        order = quoted(m_meta.getColumnLabel(m_sortColumn)) +
                (descending ? " DESC NULLS LAST" : " ASC NULLS FIRST");
    for (const std::string& label : keyLabels())
        order += (order.empty() ? "" : ", ") + label + (descending ? " DESC" : "");
    return order;
}

std::string RelationView::seekSql(const std::vector<rt::Value>& place, Seek where,
                                  std::vector<rt::Value>& parameters) const {
    // In ascending terms: after or before the place, NULLs of the sort column the least values.
    const bool sorted = sortedKeyed();
    const bool viewDescending = sorted && m_sortDirection == SortDirection::Descending;
    const bool afterAscending = (where != Seek::Before) != viewDescending;
    const bool inclusive = where == Seek::From;
    const std::string keyCompare =
        keyRowSql() +
        (afterAscending ? (inclusive ? " >= " : " > ") : (inclusive ? " <= " : " < ")) + keyMarks();
    auto keys = [&] {
        parameters.insert(parameters.end(), place.begin() + (sorted ? 1 : 0), place.end());
    };
    if (!sorted) {
        keys();
        return keyCompare;
    }
    const rt::Value& v = place.front();
    const std::string column = quoted(m_meta.getColumnLabel(m_sortColumn));
    if (v.isNull()) {
        keys();
        return afterAscending ? "((" + column + " IS NULL AND " + keyCompare + ") OR " + column +
                                    " IS NOT NULL)"
                              : "(" + column + " IS NULL AND " + keyCompare + ")";
    }
    parameters.push_back(v);
    parameters.push_back(v);
    keys();
    return afterAscending ? "(" + column + " > ? OR (" + column + " = ? AND " + keyCompare + "))"
                          : "(" + column + " IS NULL OR " + column + " < ? OR (" + column +
                                " = ? AND " + keyCompare + "))";
}

void RelationView::countThrough(size_t record) {
    if (m_keyed && !m_countExact && record > recordCount())
        countExactly(); // the rows past the estimate are asked for
}

bool RelationView::holdKeyed(size_t record) {
    countThrough(record);
    if (record == 0 || record > recordCount())
        return false;
    const size_t page = (record - 1) / kPageRows;
    if (auto it = m_pages.find(page); it != m_pages.end()) {
        it->second.used = ++m_useClock;
        return m_slotOf.count(record) != 0;
    }
    if (record > m_total || m_slotOf.count(record) != 0)
        return m_slotOf.count(record) != 0; // new records and changed ones are always held
    if (!loadPage(page) && record <= m_total)
        loadPage((record - 1) / kPageRows); // the rows moved: once more, where they are now
    return m_slotOf.count(record) != 0;
}

size_t RelationView::slot(size_t record) {
    if (!m_keyed)
        return record - 1;
    auto it = m_slotOf.find(record);
    if (it == m_slotOf.end()) {
        if (!holdKeyed(record))
            throw sql::SQLException("No record " + std::to_string(record) + " in " + toString(),
                                    "24000");
        it = m_slotOf.find(record);
    }
    return it->second;
}

bool RelationView::loadPage(size_t page) {
    m_multiView->checkCancelled();
    const size_t first = page * kPageRows + 1;                    // its first record
    const size_t last = std::min(m_total, first + kPageRows - 1); // and its last
    const size_t wanted = last - first + 1;
    std::vector<rt::Value> parameters;
    std::string sql = "SELECT * FROM (" + effectiveSql(parameters, false) + ") fw_k";

    // Where to start: after the page before, before the page after, or from the nearer end.
    // Reading between two held pages reads one row more, which must be the far page's first
    // (or last): otherwise rows came or went in between since they were read.
    auto after = page > 0 ? m_pages.find(page - 1) : m_pages.end();
    auto before = m_pages.find(page + 1);
    bool descending = false;
    std::string seek;
    const std::string* expected = nullptr; // the key text the extra row must have
    size_t offset = 0;
    // The index entry at or before the page's first place, when the index has got that far.
    const size_t entry = m_stride > 0 ? (first - 1) / m_stride : 0;
    const bool indexed = m_stride > 0 && entry < m_index.size() && entry * m_stride < m_indexed;
    const size_t fromEntry = first - 1 - entry * m_stride;
    std::vector<rt::Value> bound;
    bool fromEnd = false; // placed from the end: numbered from the count
    if (after != m_pages.end()) {
        seek = seekSql(after->second.lastKey, Seek::After, bound);
        fromEnd = after->second.fromEnd;
        if (before != m_pages.end())
            expected = &before->second.firstText;
    } else if (before != m_pages.end()) {
        seek = seekSql(before->second.firstKey, Seek::Before, bound);
        descending = true;
        fromEnd = before->second.fromEnd;
    } else if (indexed && (fromEntry <= m_total - last || !m_countExact)) {
        seek = seekSql(m_index[entry], Seek::From, bound);
        offset = fromEntry;
    } else if (first - 1 > m_total - last) {
        descending = true;
        offset = m_total - last;
        fromEnd = true;
    } else {
        offset = first - 1;
    }
    if (!seek.empty())
        sql += " WHERE " + seek;
    const size_t limit = wanted + (expected ? 1 : 0);
    sql += " ORDER BY " + keyOrder(descending) + " LIMIT " + std::to_string(limit);
    if (offset > 0)
        sql += " OFFSET " + std::to_string(offset);
    parameters.insert(parameters.end(), bound.begin(), bound.end());

    auto statement = m_multiView->getConnection().prepareStatement(sql);
    for (size_t i = 0; i < parameters.size(); ++i)
        statement->setObject(static_cast<int>(i) + 1, parameters[i]);
    statement->setFetchSize(static_cast<int>(limit));
    auto result = statement->executeQuery();
    KeyedPage info;
    info.fromEnd = fromEnd;
    size_t read = 0;
    bool moved = false;
    std::vector<rt::Value> edgeKey;
    std::string edgeText;
    while (read < limit && result->next()) {
        readRow(*result);
        if (read == wanted) { // the extra row
            moved = keyOf(m_fetchCells) != *expected;
            break;
        }
        const size_t record = descending ? last - read : first + read;
        ++read;
        edgeKey = keyValues(m_fetchCells);
        edgeText = keyOf(m_fetchCells);
        if (read == 1) {
            (descending ? info.lastKey : info.firstKey) = edgeKey;
            (descending ? info.lastText : info.firstText) = edgeText;
        }
        if (m_slotOf.count(record))
            continue; // a record with changes stays as the user left it
        m_slotOf[record] = m_rows.append(m_fetchCells);
        m_recordOf.push_back(record);
    }
    (descending ? info.firstKey : info.lastKey) = std::move(edgeKey);
    (descending ? info.firstText : info.lastText) = std::move(edgeText);
    result->close();
    statement->close();
    m_cellsIndex = 0;
    const bool chained = after != m_pages.end();
    if (read < wanted && !chained) {
        resyncKeyed();
        return false;
    }
    if (read > 0) {
        info.used = ++m_useClock;
        m_pages[page] = std::move(info);
    }
    if (read < wanted || moved) {
        // Rows came or went since the pages after this one were read. Reading on from the
        // page before is what a user moving through the records sees, so that run of keys
        // holds: the pages after go, and where the rows end here the records end too.
        m_pages.erase(m_pages.upper_bound(page), m_pages.end());
        const size_t before = m_total;
        endRowsAt(read < wanted ? first + read - 1 : m_total);
        if (m_total != before)
            postRecordSetChange();
    }
    evictPages();
    return read == wanted;
}

void RelationView::resyncKeyed() {
    // Another session added or removed rows since the count. Count again and let every page
    // go, so each is read afresh where the rows now are; records with changes stay, and the
    // records end no earlier than the last of them. New records follow the rows.
    m_pages.clear();
    endRowsAt(countRows());
    m_countExact = true;
    m_countedFor = countSignature();
    resetIndex();
    postRecordSetChange();
}

void RelationView::evictPages() {
    if (m_pages.size() <= kHeldPages)
        return;
    // The least recently used pages go, down to three quarters of the bound, but never the
    // current record's page.
    const size_t currentPage = m_current > 0 ? (m_current - 1) / kPageRows : SIZE_MAX;
    std::vector<std::pair<std::uint64_t, size_t>> byUse;
    for (const auto& [number, info] : m_pages) {
        if (number != currentPage)
            byUse.emplace_back(info.used, number);
    }
    std::sort(byUse.begin(), byUse.end());
    const size_t drop = m_pages.size() - kHeldPages * 3 / 4;
    for (size_t i = 0; i < drop && i < byUse.size(); ++i)
        m_pages.erase(byUse[i].second);
    endRowsAt(m_total); // their rows go
}

void RelationView::endRowsAt(size_t total) {
    // Never before a record with changes: it stays as the user left it.
    const size_t before = m_total;
    for (size_t s = 0; s < m_rows.size(); ++s) {
        if (m_recordOf[s] <= before && m_rows.state(s) != 0)
            total = std::max(total, m_recordOf[s]);
    }
    m_total = total;
    m_pages.erase(m_pages.lower_bound((m_total + kPageRows - 1) / kPageRows), m_pages.end());
    rebuildKeyed([&](size_t s, size_t record) -> size_t {
        if (record > before)
            return record - before + m_total; // new records follow the rows
        if (m_rows.state(s) != 0)
            return record;
        return record <= m_total && m_pages.count((record - 1) / kPageRows) ? record : 0;
    });
    if (m_current > recordCount())
        m_current = recordCount();
}

void RelationView::rebuildKeyed(const std::function<size_t(size_t, size_t)>& keep) {
    RowStore kept(m_rows.columns());
    std::unordered_map<size_t, size_t> slotOf;
    std::vector<size_t> recordOf;
    for (size_t s = 0; s < m_rows.size(); ++s) {
        const size_t record = keep(s, m_recordOf[s]);
        if (record == 0)
            continue;
        slotOf[record] = kept.appendFrom(m_rows, s);
        recordOf.push_back(record);
    }
    m_rows = std::move(kept);
    m_slotOf = std::move(slotOf);
    m_recordOf = std::move(recordOf);
    m_cellsIndex = 0;
}

void RelationView::settleKeyed(const std::vector<size_t>& erased, size_t inserted) {
    (void)inserted; // saved new records stay among the new ones, where they were typed
    std::vector<size_t> gone = erased;
    std::sort(gone.begin(), gone.end());
    const size_t deletedRows =
        static_cast<size_t>(std::lower_bound(gone.begin(), gone.end(), m_total + 1) - gone.begin());
    // The rows read by key no longer hold the deleted ones; the records typed here (saved or
    // not) stay after them in their order until the query runs again. A saved one is left out
    // of the keyed reads by its key, so it shows once.
    const size_t total = m_total - deletedRows;
    std::vector<size_t> tail;
    std::vector<RowStore::Cell> cells;
    for (size_t s = 0; s < m_rows.size(); ++s) {
        const size_t record = m_recordOf[s];
        if (record <= m_total)
            continue;
        m_rows.decode(s, cells);
        const std::string key = keyOf(cells);
        if (std::binary_search(gone.begin(), gone.end(), record)) {
            m_placed.erase(key); // a saved one deleted again
            continue;
        }
        const bool saved = (m_rows.state(s) & RowStore::NEW) == 0;
        if (saved && !m_placed.count(key)) {
            std::vector<rt::Value> place = keyValues(cells);
            if (sortedKeyed())
                place.erase(place.begin());
            const bool known = std::none_of(place.begin(), place.end(),
                                            [](const rt::Value& v) { return v.isNull(); });
            if (!known || m_placed.size() >= kPlacedMost)
                continue; // found by its key in the rows instead
            m_placed.emplace(key, std::move(place));
        }
        tail.push_back(record);
    }
    std::sort(tail.begin(), tail.end());
    auto renumber = [&](size_t record) -> size_t {
        if (record > m_total) {
            auto it = std::lower_bound(tail.begin(), tail.end(), record);
            return it != tail.end() && *it == record
                       ? total + 1 + static_cast<size_t>(it - tail.begin())
                       : 0;
        }
        const size_t below =
            static_cast<size_t>(std::lower_bound(gone.begin(), gone.end(), record) - gone.begin());
        return record - below;
    };
    // Of the rows read by key only those with changes left stay held; the pages are read again
    // where they now are.
    rebuildKeyed([&](size_t s, size_t record) -> size_t {
        if (std::binary_search(gone.begin(), gone.end(), record))
            return 0;
        if (record <= m_total && m_rows.state(s) == 0)
            return 0;
        return renumber(record);
    });
    size_t current = m_current;
    if (current > 0) {
        const size_t moved = renumber(current);
        current = moved > 0 ? moved : std::min(current, total + tail.size());
    }
    m_pages.clear();
    m_total = total;
    m_tail = tail.size();
    resetIndex(); // places moved
    m_current = std::min(current, recordCount());
    m_cellsIndex = 0;
}

size_t RelationView::appendNew() {
    const size_t at = m_rows.size();
    m_rows.insertNew(at);
    if (!m_keyed)
        return at + 1;
    const size_t record = m_total + m_tail + 1;
    ++m_tail;
    m_slotOf[record] = at;
    m_recordOf.push_back(record);
    return record;
}

void RelationView::dropLastNew() {
    m_rows.erase(m_rows.size() - 1);
    if (!m_keyed)
        return;
    m_slotOf.erase(m_recordOf.back());
    m_recordOf.pop_back();
    --m_tail;
}

} // namespace formwork::binding
