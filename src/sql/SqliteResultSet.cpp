// SPDX-License-Identifier: MIT
// SqliteResultSet: lazy stepping, in-place cell reads, and the description of SQLite columns.
#include "sql/SqliteResultSet.h"

#include "rt/Value.h"
#include "sql/CellText.h"
#include "sql/SqliteSession.h"
#include "sql/TypeInfo.h"
#include "sql/Types.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <sqlite3.h>

namespace formwork::sql::detail {

// Reads a SQLite statement one row at a time and turns its cells into the driver's values. The
// constructor steps to the first row and holds it as pending; fetchRow() hands that row out, then
// steps once per call until SQLite reports the end. The cell readers work on the row the statement
// stands on, so a text view lasts only until the next step or reset. release() resets the shared
// handle and clears its busy flag, and the handle itself is finalized when its last owner lets go.
SqliteStmt::~SqliteStmt() {
    sqlite3_finalize(stmt);
}

SqliteResultSet::SqliteResultSet(std::shared_ptr<SqliteSession> session,
                                 std::shared_ptr<SqliteStmt> stmt, std::string sql, int fetchSize)
    : ResultSet(fetchSize), m_session(std::move(session)), m_stmt(std::move(stmt)),
      m_sql(std::move(sql)), m_columns(sqlite3_column_count(m_stmt->stmt)),
      m_declared(declaredTypes(m_stmt->stmt)), m_numbers(static_cast<size_t>(m_columns)),
      m_slowNumbers(static_cast<size_t>(m_columns)) {
    try {
        m_pending = step();
    } catch (...) {
        sqlite3_reset(m_stmt->stmt);
        sqlite3_clear_bindings(m_stmt->stmt);
        m_stmt->busy = false;
        throw;
    }
    m_session->openResults().add(this);
}

SqliteResultSet::~SqliteResultSet() {
    // Closing can't be left to the base destructor: by then virtual calls no longer reach this
    // class's release().
    close();
}

bool SqliteResultSet::step() {
    SqliteSession::Running running(*m_session, false);
    int rc = sqlite3_step(m_stmt->stmt);
    if (rc == SQLITE_ROW) {
        m_onRow = true;
        return true;
    }
    m_onRow = false;
    if (rc == SQLITE_DONE) {
        m_done = true;
        return false;
    }
    throw m_session->error(rc, m_sql);
}

bool SqliteResultSet::fetchRow() {
    if (m_pending) {
        m_pending = false;
        return true;
    }
    // SQLite starts a finished statement over when it is stepped again, so without this check the
    // rows would come round a second time.
    if (m_done)
        return false;
    m_session->checkOpen();
    return step();
}

// A second call finds m_stmt empty and skips the reset, so it can't disturb another result that
// has since taken over the same handle.
void SqliteResultSet::release() noexcept {
    if (m_session)
        m_session->openResults().remove(this);
    if (m_stmt) {
        // A closed connection's handle only waits to be finalized.
        if (!m_session->isClosed()) {
            // The reset ends the read but keeps the bound parameters, which need their own call to
            // be dropped.
            sqlite3_reset(m_stmt->stmt);
            sqlite3_clear_bindings(m_stmt->stmt);
        }
        // The flag is cleared before the pointer is dropped, because the statement may live on
        // with another owner.
        m_stmt->busy = false;
        m_stmt.reset();
    }
    m_onRow = false;
}

// SQLite keeps reporting a cell's original storage class after a text conversion, so the type
// can be asked for at any time.
int SqliteResultSet::storage(int column) {
    return sqlite3_column_type(m_stmt->stmt, column);
}

bool SqliteResultSet::isNullCell(int column) {
    return storage(column) == SQLITE_NULL;
}

namespace {

// A double from 0.001 up to 10^7 in plain decimals, the fewest that read back as the same
// double ("1247.76", "5.0"), into `out`; returns the length. Most stored reals (prices,
// measures) have a few decimals, which an integer division finds far faster than the general
// shortest-digits search.
size_t fixedText(double d, char* out) {
    static constexpr double kTens[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    char* p = out;
    for (int k = 0; k < 7; ++k) {
        const double scaled = d * kTens[k];
        const auto n = static_cast<std::int64_t>(std::llround(scaled));
        if (static_cast<double>(n) / kTens[k] != d)
            continue;
        std::uint64_t digits =
            n < 0 ? static_cast<std::uint64_t>(-n) : static_cast<std::uint64_t>(n);
        if (n < 0)
            *p++ = '-';
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, digits);
        size_t len = static_cast<size_t>(r.ptr - buf);
        // Leading zeros for a value below 1 ("0.05" from 5 and two decimals).
        while (len < static_cast<size_t>(k) + 1) {
            std::memmove(buf + 1, buf, len);
            buf[0] = '0';
            ++len;
        }
        const size_t whole = len - static_cast<size_t>(k);
        std::memcpy(p, buf, whole);
        p += whole;
        *p++ = '.';
        if (k == 0) {
            *p++ = '0';
        } else {
            std::memcpy(p, buf + whole, static_cast<size_t>(k));
            p += k;
        }
        return static_cast<size_t>(p - out);
    }
    auto r = std::to_chars(out, out + 30, d, std::chars_format::fixed);
    if (std::find(out, r.ptr, '.') == r.ptr) {
        *r.ptr++ = '.';
        *r.ptr++ = '0';
    }
    return static_cast<size_t>(r.ptr - out);
}

} // namespace

bool SqliteResultSet::textCell(int column, std::string_view& text) {
    // One column lookup for text and length (the connection is used by one thread at a time,
    // so the unprotected value is safe); a null pointer is SQL null or, rarely, no memory.
    sqlite3_value* v = sqlite3_column_value(m_stmt->stmt, column);
    // Numbers are written here rather than by SQLite, which is several times slower at it:
    // integers as SQLite writes them, reals as the library writes a double (the shortest text
    // that reads back as the same double, so a saved row's old value compares equal).
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: {
        char* b = m_numbers[static_cast<size_t>(column)].data();
        auto r = std::to_chars(b, b + kNumberChars, sqlite3_value_int64(v));
        text = std::string_view(b, static_cast<size_t>(r.ptr - b));
        return true;
    }
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(v);
        const double m = std::fabs(d);
        if (m >= 1e-3 && m < 1e7) {
            char* b = m_numbers[static_cast<size_t>(column)].data();
            text = std::string_view(b, fixedText(d, b));
        } else {
            std::string& slow = m_slowNumbers[static_cast<size_t>(column)];
            slow = rt::doubleToString(d);
            text = slow;
        }
        return true;
    }
    default:
        break;
    }
    const unsigned char* p = sqlite3_value_text(v);
    if (!p) {
        if (sqlite3_value_type(v) == SQLITE_NULL)
            return false;
        throw SQLException("out of memory", "53200", SQLITE_NOMEM);
    }
    text = std::string_view(reinterpret_cast<const char*>(p),
                            static_cast<size_t>(sqlite3_value_bytes(v)));
    return true;
}

std::int64_t SqliteResultSet::longCell(int column) {
    switch (storage(column)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(m_stmt->stmt, column);
    case SQLITE_FLOAT: {
        double d = sqlite3_column_double(m_stmt->stmt, column);
        // The limits are -2^63, which fits, and 2^63, which doesn't, hence < on one side and >= on
        // the other. Casting a double beyond them would be undefined; within them the cast drops
        // the fraction, so 2.9 gives 2 and -2.9 gives -2.
        if (!std::isfinite(d) || d < -9.2233720368547758e18 || d >= 9.2233720368547758e18)
            throw SQLException("Bad value for type long : " + rt::doubleToString(d), "22003");
        return static_cast<std::int64_t>(d);
    }
    default:
        return ResultSet::longCell(column);
    }
}

double SqliteResultSet::doubleCell(int column) {
    switch (storage(column)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt->stmt, column);
    default:
        return ResultSet::doubleCell(column);
    }
}

rt::Bytes SqliteResultSet::bytesCell(int column) {
    storage(column);
    const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(m_stmt->stmt, column));
    int n = sqlite3_column_bytes(m_stmt->stmt, column);
    // SQLite returns a null pointer for an empty blob as well as for SQL null, so both come back
    // as empty bytes; isNullCell() tells them apart.
    return p ? rt::Bytes(p, p + n) : rt::Bytes();
}

rt::Value SqliteResultSet::valueCell(int column) {
    return value(m_stmt->stmt, column, m_declared[static_cast<size_t>(column)], storage(column));
}

// The first row is stepped to during construction, so m_onRow is already true before it is handed
// out, and a computed column can be typed that early. Once the rows have run out, such a column is
// described as NULL.
std::unique_ptr<ResultSetMetaData> SqliteResultSet::describe() {
    m_session->checkOpen();
    return std::make_unique<ResultSetMetaData>(describe(m_stmt->stmt, m_onRow));
}

std::vector<int> SqliteResultSet::declaredTypes(sqlite3_stmt* stmt) {
    std::vector<int> types;
    int n = sqlite3_column_count(stmt);
    for (int c = 0; c < n; ++c) {
        const char* decl = sqlite3_column_decltype(stmt, c);
        // An expression has no declared type. NULL_TYPE matches no case in value(), so its cells
        // are converted by storage class alone.
        types.push_back(decl ? sqliteDeclaredType(decl).type : Types::NULL_TYPE);
    }
    return types;
}

std::vector<ColumnMetaData> SqliteResultSet::describe(sqlite3_stmt* stmt, bool onRow) {
    std::vector<ColumnMetaData> out;
    sqlite3* db = sqlite3_db_handle(stmt);
    int n = sqlite3_column_count(stmt);
    for (int c = 0; c < n; ++c) {
        ColumnMetaData m;
        const char* label = sqlite3_column_name(stmt, c);
        const char* table = sqlite3_column_table_name(stmt, c);
        const char* origin = sqlite3_column_origin_name(stmt, c);
        const char* dbName = sqlite3_column_database_name(stmt, c);
        const char* decl = sqlite3_column_decltype(stmt, c);
        m.label = label ? label : "";
        // For "SELECT id AS n" the label is n and the name is id; an expression has no origin
        // column, so its label serves as both.
        m.name = origin ? origin : m.label;
        m.tableName = table ? table : "";
        if (decl) {
            SqliteType t = sqliteDeclaredType(decl);
            m.type = t.type;
            m.typeName = t.name;
            m.precision = t.precision;
            m.scale = t.scale;
        } else {
            // A computed column has no declared type: its value's storage class stands in.
            switch (onRow ? sqlite3_column_type(stmt, c) : SQLITE_NULL) {
            case SQLITE_INTEGER:
                m.type = Types::BIGINT, m.typeName = "INTEGER";
                break;
            case SQLITE_FLOAT:
                m.type = Types::DOUBLE, m.typeName = "REAL";
                break;
            case SQLITE_TEXT:
                m.type = Types::VARCHAR, m.typeName = "TEXT";
                break;
            case SQLITE_BLOB:
                m.type = Types::BLOB, m.typeName = "BLOB";
                break;
            default:
                m.type = Types::NULL_TYPE, m.typeName = "NULL";
                break;
            }
        }
        // Zero means that no size was declared. The default must be filled in before the display
        // size is worked out from it: a plain INTEGER gets precision 10 and display size 11.
        if (m.precision == 0)
            m.precision = defaultPrecisionFor(m.type);
        m.displaySize = displaySizeFor(m.type, m.precision, m.scale);
        m.isSigned = isSignedType(m.type);
        if (table && origin) {
            int notNull = 0, primaryKey = 0, autoInc = 0;
            if (sqlite3_table_column_metadata(db, dbName, table, origin, nullptr, nullptr, &notNull,
                                              &primaryKey, &autoInc) == SQLITE_OK) {
                // An INTEGER PRIMARY KEY column stands for the rowid and can't hold null even when
                // NOT NULL isn't declared. The spelling INT doesn't count, so such a key goes by
                // notNull alone.
                bool rowidAlias = primaryKey && m.typeName == "INTEGER";
                m.nullable = (notNull || rowidAlias) ? ResultSetMetaData::columnNoNulls
                                                     : ResultSetMetaData::columnNullable;
                m.autoIncrement = autoInc != 0;
            }
            m.readOnly = false;
        }
        out.push_back(std::move(m));
    }
    return out;
}

// A SQLite cell may hold another class than its column declares, so the storage class picks the
// branch and the declared type only refines it: an integer 1 becomes true in a BOOLEAN column and
// the decimal "1" in a DECIMAL one.
rt::Value SqliteResultSet::value(sqlite3_stmt* stmt, int c, int declared, int storage) {
    auto text = [&] {
        const unsigned char* p = sqlite3_column_text(stmt, c);
        int n = sqlite3_column_bytes(stmt, c);
        return p ? std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(n))
                 : std::string_view();
    };
    switch (storage) {
    case SQLITE_NULL:
        return rt::Value();
    case SQLITE_INTEGER: {
        std::int64_t v = sqlite3_column_int64(stmt, c);
        switch (declared) {
        case Types::BOOLEAN:
        case Types::BIT:
            return rt::Value(v != 0);
        case Types::NUMERIC:
        case Types::DECIMAL:
            return rt::Value(rt::Decimal{std::to_string(v)});
        case Types::INTEGER:
        case Types::SMALLINT:
        case Types::TINYINT:
            // SQLite integers have up to 64 bits whatever the column is called, so 3000000000 in
            // an INTEGER column stays a 64-bit value instead of being cut.
            if (v >= std::numeric_limits<std::int32_t>::min() &&
                v <= std::numeric_limits<std::int32_t>::max())
                return rt::Value(static_cast<std::int32_t>(v));
            return rt::Value(v);
        default:
            return rt::Value(v);
        }
    }
    case SQLITE_FLOAT: {
        double d = sqlite3_column_double(stmt, c);
        // An infinite value has no decimal form and stays a double even in a DECIMAL column.
        if ((declared == Types::NUMERIC || declared == Types::DECIMAL) && std::isfinite(d))
            return rt::Value(parseDecimal(rt::doubleToString(d)));
        return rt::Value(d);
    }
    case SQLITE_BLOB: {
        const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, c));
        int n = sqlite3_column_bytes(stmt, c);
        return rt::Value(p ? rt::Bytes(p, p + n) : rt::Bytes());
    }
    default:
        break;
    }
    std::string_view t = text();
    // Text in a typed column becomes that type when it reads as one; otherwise it stays text.
    try {
        switch (declared) {
        case Types::DATE:
            return rt::Value(parseDate(t));
        case Types::TIME:
            return rt::Value(parseTime(t));
        case Types::TIMESTAMP:
            return rt::Value(parseTimestamp(t));
        case Types::NUMERIC:
        case Types::DECIMAL:
            return rt::Value(parseDecimal(t));
        case Types::BOOLEAN:
        case Types::BIT:
            return rt::Value(parseBoolean(t));
        default:
            break;
        }
    } catch (const SQLException&) {
    }
    return rt::Value(t);
}

} // namespace formwork::sql::detail
