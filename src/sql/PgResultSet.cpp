// SPDX-License-Identifier: MIT
// PgResultSet: batch fetching, in-place text cells, bytea decoding and the description of
// PostgreSQL columns (table and column names looked up in the catalogue once per result).
#include "sql/PgResultSet.h"

#include "sql/CellText.h"
#include "sql/ResultSetMetaData.h"
#include "sql/TypeInfo.h"
#include "sql/Types.h"

#include <algorithm>
#include <map>
#include <set>

namespace formwork::sql::detail {

// Takes over a cursor that executeQuery() has declared and fetched from once. The size given to
// took() must be the one that FETCH asked for, since it decides whether more rows are expected.
PgResultSet::PgResultSet(std::shared_ptr<PgSession> session, PgResult first, std::string cursor,
                         std::shared_ptr<PgTransaction> txn, bool hold, std::string sql,
                         int fetchSize)
    : ResultSet(fetchSize), m_session(std::move(session)), m_batch(std::move(first)),
      m_cursor(std::move(cursor)), m_txn(std::move(txn)), m_hold(hold), m_sql(std::move(sql)) {
    m_columns = PQnfields(m_batch.get());
    m_session->openResults().add(this);
    took(std::move(m_batch), firstBatch(fetchSize));
}

// A new batch: the cursor closes after the last one, else the next is asked for at once.
void PgResultSet::took(PgResult batch, int size) {
    m_batch = std::move(batch);
    m_rows = PQntuples(m_batch.get());
    m_index = -1;
    // A short batch marks the end: 37 rows for a FETCH of 100 is the last one. Exactly 100 rows
    // leaves the end unknown, and the next FETCH then answers with none.
    m_lastBatch = m_rows < size;
    // An average that includes libpq's own overhead: 60000 bytes for 100 rows gives 600. The
    // minimum of 1 matters because batchSize() divides by this value and reads 0 as not yet
    // measured.
    if (m_rows > 0)
        m_rowBytes = std::max<size_t>(1, PQresultMemorySize(m_batch.get()) / m_rows);
    if (m_lastBatch) {
        // FETCHes sent past the end only answer "no rows".
        m_aheadSizes.clear();
        m_session->dropPrefetch(this);
        closeCursor();
    } else {
        readAhead();
    }
}

// Tops up the FETCHes in flight to kReadAhead. A size is queued only once its FETCH was sent,
// which keeps m_aheadSizes in step with the replies. If the session declines to send, fetchRow()
// falls back to an ordinary FETCH when nothing is pending.
void PgResultSet::readAhead() {
    while (m_aheadSizes.size() < kReadAhead && !m_cursor.empty() && cursorAlive()) {
        int size = batchSize();
        if (!m_session->sendPrefetch(this,
                                     "FETCH FORWARD " + std::to_string(size) + " FROM " + m_cursor))
            return;
        m_aheadSizes.push_back(size);
    }
}

// With no cursor name and m_lastBatch set, fetchRow() walks these rows and never asks the server
// for more.
PgResultSet::PgResultSet(std::shared_ptr<PgSession> session, PgResult all, std::string sql)
    : m_session(std::move(session)), m_batch(std::move(all)), m_sql(std::move(sql)) {
    m_columns = PQnfields(m_batch.get());
    m_rows = PQntuples(m_batch.get());
    m_lastBatch = true;
    m_session->openResults().add(this);
}

// Closing has to happen here: once the base destructor runs, a virtual call no longer reaches this
// class's release().
PgResultSet::~PgResultSet() {
    close();
}

// Rows of 600 bytes give 262144 / 600 = 436 per batch, rows of 34 bytes would give 7710 and are
// held to 4000, and a row larger than kBatchBytes still gives 1. A positive fetch size can only
// lower the number.
int PgResultSet::batchSize() const {
    int requested = getFetchSize();
    if (m_rowBytes == 0)
        return firstBatch(requested);
    int fit = static_cast<int>(std::clamp<size_t>(kBatchBytes / m_rowBytes, 1, kMaxBatch));
    return requested > 0 ? std::min(requested, fit) : fit;
}

int PgResultSet::bufferedRows() const {
    return m_batch ? PQntuples(m_batch.get()) : 0;
}

// A rollback ends even a WITH HOLD cursor declared in that transaction; a commit ends only one
// without hold. A whole result has no transaction and counts as not alive.
bool PgResultSet::cursorAlive() const {
    if (!m_txn)
        return false;
    return !m_txn->rolledBack && !(m_txn->committed && !m_hold);
}

void PgResultSet::closeCursor() noexcept {
    if (m_cursor.empty())
        return;
    // The name is taken out of the member first, so a second call returns early and the cursor is
    // closed at most once. The alive flag tells the session whether the server can still have it.
    std::string name = std::move(m_cursor);
    m_cursor.clear();
    m_session->closeCursor(name, cursorAlive());
}

bool PgResultSet::fetchRow() {
    if (m_index + 1 < m_rows) {
        ++m_index;
        return true;
    }
    if (m_lastBatch || m_cursor.empty())
        return false;
    m_session->checkOpen();
    if (!cursorAlive())
        throw SQLException("The result was opened in a transaction that has ended; its rows are "
                           "gone.",
                           "34000");
    try {
        if (m_session->prefetchPending(this) && !m_aheadSizes.empty()) {
            int size = m_aheadSizes.front();
            m_aheadSizes.pop_front();
            took(m_session->takePrefetch(this, m_sql), size);
        } else {
            m_aheadSizes.clear();
            m_session->dropPrefetch(this);
            int size = batchSize();
            took(m_session->exec("FETCH FORWARD " + std::to_string(size) + " FROM " + m_cursor,
                                 m_sql),
                 size);
        }
    } catch (const SQLException&) {
        m_aheadSizes.clear();
        m_session->dropPrefetch(this);
        m_session->fetchFailed();
        throw;
    }
    if (m_rows == 0)
        return false;
    m_index = 0;
    return true;
}

// Leaves the open list, gives up FETCHes still in flight and only then closes the cursor they read
// from. Freeing the batch invalidates the text views that textCell() handed out.
void PgResultSet::release() noexcept {
    m_session->openResults().remove(this);
    m_session->dropPrefetch(this);
    m_aheadSizes.clear();
    closeCursor();
    m_batch.reset();
    m_rows = 0;
    m_index = -1;
}

bool PgResultSet::isNullCell(int column) {
    return PQgetisnull(m_batch.get(), m_index, column);
}

// The view points into the batch's memory and is valid only until the next batch replaces it or
// the result is released. For NULL it returns false and leaves text as it was.
bool PgResultSet::textCell(int column, std::string_view& text) {
    PGresult* r = m_batch.get();
    if (PQgetisnull(r, m_index, column))
        return false;
    text = std::string_view(PQgetvalue(r, m_index, column),
                            static_cast<size_t>(PQgetlength(r, m_index, column)));
    return true;
}

rt::Bytes PgResultSet::bytesCell(int column) {
    PGresult* r = m_batch.get();
    const char* v = PQgetvalue(r, m_index, column);
    size_t n = static_cast<size_t>(PQgetlength(r, m_index, column));
    // Other types are handed out as the bytes of their text form. Type 17 arrives in the hex form
    // chosen at connect, so "\x4142" becomes the two bytes 0x41 and 0x42.
    if (PQftype(r, column) != 17)
        return rt::Bytes(v, v + n);
    size_t len = 0;
    unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &len);
    if (!raw)
        throw SQLException("Bad value for type bytes : out of memory", "53200");
    // PQunescapeBytea allocates its result, so it is copied and then freed with PQfreemem.
    rt::Bytes out(raw, raw + len);
    PQfreemem(raw);
    return out;
}

// NULL is for the caller to test first: textCell()'s answer is ignored here, and a NULL would go
// to the parsers as empty text.
rt::Value PgResultSet::valueCell(int column) {
    std::string_view t;
    textCell(column, t);
    switch (PQftype(m_batch.get(), column)) {
    case 16:
        return rt::Value(t == "t");
    case 21:
    case 23:
        return rt::Value(static_cast<std::int32_t>(parseLong(t, "int")));
    case 20:
    case 26:
        return rt::Value(parseLong(t));
    case 700:
    case 701:
        return rt::Value(parseDouble(t));
    case 1700:
        // NaN is a numeric the decimal kind cannot hold.
        if (t == "NaN")
            return rt::Value(parseDouble(t));
        // The decimal is built from the server's text, so no digits are lost through a double.
        return rt::Value(rt::Decimal{std::string(t)});
    case 17:
        return rt::Value(bytesCell(column));
    case 1082:
        try {
            return rt::Value(parseDate(t));
        } catch (const SQLException&) {
            return rt::Value(t); // infinity
        }
    case 1083:
    case 1266:
        return rt::Value(parseTime(t));
    case 1114:
    case 1184:
        // As with dates, a value the parser rejects, such as infinity, is returned as text.
        try {
            return rt::Value(parseTimestamp(t));
        } catch (const SQLException&) {
            return rt::Value(t);
        }
    default:
        return rt::Value(t);
    }
}

std::unique_ptr<ResultSetMetaData> PgResultSet::describe() {
    m_session->checkOpen();
    PGresult* r = m_batch.get();
    struct Attr {
        std::string schema, table, name;
        bool notNull = false, autoIncrement = false;
    };
    std::map<std::pair<Oid, int>, Attr> attrs;
    std::map<Oid, std::string> typeNames;
    std::set<Oid> tables;
    std::set<Oid> unknownTypes;
    // A first pass gathers the distinct tables and unnamed types, so at most two queries serve the
    // whole result however many columns it has. Computed columns have no table and add none.
    for (int c = 0; c < m_columns; ++c) {
        if (PQftable(r, c) != InvalidOid)
            tables.insert(PQftable(r, c));
        if (pgType(PQftype(r, c), PQfmod(r, c)).name.empty())
            unknownTypes.insert(PQftype(r, c));
    }
    // Builds an array literal such as "{16385,16402}", which travels as a single parameter; a size
    // above 1 means an entry already follows the brace.
    auto oidArray = [](const std::set<Oid>& oids) {
        std::string a = "{";
        for (Oid o : oids)
            a += (a.size() > 1 ? "," : "") + std::to_string(o);
        return a + "}";
    };
    // The catalogue lookups run in whatever transaction is open; a failure only leaves the
    // names unknown.
    try {
        if (!tables.empty()) {
            PgParams p = pgParams({rt::Value(oidArray(tables))});
            PgResult a = m_session->exec(
                "SELECT a.attrelid, a.attnum, n.nspname, c.relname, a.attname, a.attnotnull, "
                "a.attidentity <> '' OR coalesce(pg_get_expr(d.adbin, d.adrelid) LIKE "
                "'nextval(%', false) "
                "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                "JOIN pg_namespace n ON n.oid = c.relnamespace "
                "LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
                "WHERE a.attrelid = ANY($1::oid[]) AND a.attnum > 0",
                p, m_sql);
            for (int i = 0; i < PQntuples(a.get()); ++i) {
                Attr at{PQgetvalue(a.get(), i, 2), PQgetvalue(a.get(), i, 3),
                        PQgetvalue(a.get(), i, 4), *PQgetvalue(a.get(), i, 5) == 't',
                        *PQgetvalue(a.get(), i, 6) == 't'};
                // The key is table OID and column number, the same pair that PQftable and
                // PQftablecol give for a result column below.
                attrs[{static_cast<Oid>(std::stoul(PQgetvalue(a.get(), i, 0))),
                       std::stoi(PQgetvalue(a.get(), i, 1))}] = std::move(at);
            }
        }
        if (!unknownTypes.empty()) {
            PgParams p = pgParams({rt::Value(oidArray(unknownTypes))});
            PgResult t = m_session->exec(
                "SELECT oid, typname FROM pg_type WHERE oid = ANY($1::oid[])", p, m_sql);
            for (int i = 0; i < PQntuples(t.get()); ++i)
                typeNames[static_cast<Oid>(std::stoul(PQgetvalue(t.get(), i, 0)))] =
                    PQgetvalue(t.get(), i, 1);
        }
    } catch (const SQLException&) {
    }
    std::vector<ColumnMetaData> cols;
    for (int c = 0; c < m_columns; ++c) {
        ColumnMetaData m;
        PgType t = pgType(PQftype(r, c), PQfmod(r, c));
        m.label = PQfname(r, c);
        // The label stands in for the name until the catalogue supplies the real one: "SELECT
        // price AS p" has label p and name price.
        m.name = m.label;
        m.type = t.type;
        // If the type lookup failed, operator[] adds an empty string and the type name stays
        // empty.
        m.typeName = t.name.empty() ? typeNames[PQftype(r, c)] : t.name;
        m.precision = t.precision > 0 ? t.precision : defaultPrecisionFor(t.type);
        m.scale = t.scale;
        m.currency = t.currency;
        m.displaySize = displaySizeFor(m.type, m.precision, m.scale);
        m.isSigned = isSignedType(m.type) || t.currency;
        // Computed columns find no entry, nor does any column after a failed table lookup; they
        // keep the ColumnMetaData defaults for the fields set here.
        auto it = attrs.find({PQftable(r, c), PQftablecol(r, c)});
        if (it != attrs.end()) {
            m.name = it->second.name;
            m.tableName = it->second.table;
            m.schemaName = it->second.schema;
            m.nullable = it->second.notNull ? ResultSetMetaData::columnNoNulls
                                            : ResultSetMetaData::columnNullable;
            m.autoIncrement = it->second.autoIncrement;
            m.readOnly = false;
        }
        cols.push_back(std::move(m));
    }
    return std::make_unique<ResultSetMetaData>(std::move(cols));
}

} // namespace formwork::sql::detail
