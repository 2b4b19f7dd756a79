// SPDX-License-Identifier: MIT
// SqliteSession: lazy BEGIN for manual commit, error mapping to SQLSTATE classes, and the type
// affinity rules.
#include "sql/SqliteSession.h"

#include "sql/CellText.h"
#include "sql/Types.h"

#include <sqlite3.h>
#include <thread>

namespace formwork::sql::detail {

namespace {

// Virtual-machine instructions between two looks at cancel and the statement timeout: small
// enough that a statement calling a slow function per row stops within a few rows.
constexpr int kProgressInstructions = 100;

} // namespace

SqliteSession::SqliteSession(sqlite3* db, std::string maskedUrl)
    : m_db(db), m_url(std::move(maskedUrl)) {
    if (!m_db)
        return;
    sqlite3_busy_handler(m_db, &SqliteSession::onBusy, this);
    sqlite3_progress_handler(m_db, kProgressInstructions, &SqliteSession::onProgress, this);
}

SqliteSession::Running::Running(SqliteSession& session, bool toEnd, sqlite3_stmt* own)
    : m_session(session), m_toEnd(toEnd) {
    SqliteSession& s = m_session;
    std::uint64_t serial = ++s.m_serial;
    s.m_stop = Stop::None;
    s.m_hasDeadline = s.m_statementTimeout > 0;
    if (s.m_hasDeadline)
        s.m_deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(s.m_statementTimeout);
    if (!m_toEnd) {
        s.m_running.store(serial, std::memory_order_release);
        return;
    }
    bool alone = true;
    for (sqlite3_stmt* p = sqlite3_next_stmt(s.m_db, nullptr); p && alone;
         p = sqlite3_next_stmt(s.m_db, p))
        alone = p == own || !sqlite3_stmt_busy(p);
    std::lock_guard<std::mutex> lock(s.m_cancelMutex);
    s.m_interruptible = alone ? serial : 0;
    s.m_running.store(serial, std::memory_order_release);
}

// A run to its end leaves no statement active, so an interrupt that came too late for it is
// dropped by SQLite as the next statement starts.
SqliteSession::Running::~Running() {
    SqliteSession& s = m_session;
    s.m_stop = Stop::None;
    if (!m_toEnd) {
        s.m_running.store(0, std::memory_order_release);
        return;
    }
    std::lock_guard<std::mutex> lock(s.m_cancelMutex);
    s.m_interruptible = 0;
    s.m_running.store(0, std::memory_order_release);
}

void SqliteSession::cancel() {
    std::lock_guard<std::mutex> lock(m_cancelMutex);
    std::uint64_t run = m_running.load(std::memory_order_acquire);
    if (run == 0 || !m_db)
        return;
    m_cancelled.store(run, std::memory_order_relaxed);
    if (m_interruptible == run)
        sqlite3_interrupt(m_db);
}

bool SqliteSession::cancelledRun() const {
    std::uint64_t run = m_running.load(std::memory_order_relaxed);
    return run != 0 && m_cancelled.load(std::memory_order_relaxed) == run;
}

bool SqliteSession::stopping(std::chrono::steady_clock::time_point now) {
    if (m_running.load(std::memory_order_relaxed) == 0)
        return false; // a rollback, or work outside the driver's statements
    if (cancelledRun()) {
        m_stop = Stop::Cancelled;
        return true;
    }
    if (m_hasDeadline && now >= m_deadline) {
        m_stop = Stop::TimedOut;
        return true;
    }
    return false;
}

int SqliteSession::onProgress(void* session) {
    auto* s = static_cast<SqliteSession*>(session);
    if (s->m_running.load(std::memory_order_relaxed) == 0)
        return 0;
    return s->stopping(s->m_hasDeadline ? std::chrono::steady_clock::now()
                                        : std::chrono::steady_clock::time_point())
               ? 1
               : 0;
}

// Waits for another connection's lock in short sleeps, so cancel and the statement timeout
// still end the wait; 0 gives up (SQLITE_BUSY).
int SqliteSession::onBusy(void* session, int count) {
    auto* s = static_cast<SqliteSession*>(session);
    using namespace std::chrono;
    auto now = steady_clock::now();
    if (count == 0)
        s->m_busySince = now;
    if (s->stopping(now))
        return 0;
    auto waited = now - s->m_busySince;
    auto limit = milliseconds(s->m_lockTimeout);
    if (s->m_lockTimeout > 0 && waited >= limit) {
        s->m_stop = Stop::LockTimeout;
        return 0;
    }
    static constexpr int kSleeps[] = {1, 2, 5, 10, 15, 20, 25};
    auto nap = milliseconds(kSleeps[std::min<size_t>(static_cast<size_t>(count), 6)]);
    if (s->m_lockTimeout > 0)
        nap = std::min(nap, duration_cast<milliseconds>(limit - waited) + milliseconds(1));
    if (s->m_hasDeadline && s->m_deadline - now < nap)
        nap = duration_cast<milliseconds>(s->m_deadline - now) + milliseconds(1);
    std::this_thread::sleep_for(nap);
    return 1;
}

SqliteSession::~SqliteSession() {
    close();
}

void SqliteSession::checkOpen() const {
    if (!m_db)
        throw SQLException("This connection has been closed.", "08003");
}

void SqliteSession::close() noexcept {
    if (!m_db)
        return;
    m_open.closeAll("This connection has been closed.", "08003");
    // cancel() never touches a handle being closed.
    std::lock_guard<std::mutex> lock(m_cancelMutex);
    // _v2: statements still held elsewhere keep the handle alive until they are finalized.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_inTransaction = false;
}

void SqliteSession::beforeStatement() {
    checkOpen();
    if (m_autoCommit)
        return;
    // A failed statement may have ended the transaction on its own.
    if (m_inTransaction && sqlite3_get_autocommit(m_db))
        m_inTransaction = false;
    if (!m_inTransaction) {
        // A plain BEGIN takes no lock until the first read or write. If it fails, the flag stays
        // false and the next statement tries again.
        exec("BEGIN");
        m_inTransaction = true;
    }
}

// Switching on commits the pending work; switching off sends nothing, since BEGIN waits for
// beforeStatement().
void SqliteSession::setAutoCommit(bool on) {
    checkOpen();
    if (on == m_autoCommit)
        return;
    if (on && m_inTransaction) {
        if (!sqlite3_get_autocommit(m_db))
            exec("COMMIT");
        m_inTransaction = false;
    }
    // Changed last, so that a failing COMMIT leaves both the mode and the transaction flag as they
    // were.
    m_autoCommit = on;
}

void SqliteSession::commit() {
    checkOpen();
    if (m_autoCommit)
        throw SQLException("Cannot commit when autoCommit is enabled.", "25000");
    // COMMIT fails in SQLite when no transaction is open, so it is sent only if one is. With no
    // statement run since the last commit, the call does nothing.
    if (m_inTransaction && !sqlite3_get_autocommit(m_db))
        exec("COMMIT");
    m_inTransaction = false;
}

void SqliteSession::rollback() {
    checkOpen();
    if (m_autoCommit)
        throw SQLException("Cannot rollback when autoCommit is enabled.", "25000");
    if (m_inTransaction && !sqlite3_get_autocommit(m_db))
        exec("ROLLBACK", false);
    m_inTransaction = false;
}

SQLException SqliteSession::error(int rc, std::string_view sql) const {
    int code = m_db ? sqlite3_extended_errcode(m_db) : rc;
    if ((code & 0xff) != (rc & 0xff))
        code = rc;
    std::string message = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
    std::string state = sqliteState(code, message);
    int primary = rc & 0xff;
    if (primary == SQLITE_INTERRUPT || primary == SQLITE_BUSY) {
        if (m_stop == Stop::Cancelled || cancelledRun()) {
            message = "The statement was cancelled.";
            state = "57014";
            code = SQLITE_INTERRUPT;
        } else if (m_stop == Stop::TimedOut) {
            message = "The statement ran longer than the statement timeout (" +
                      std::to_string(m_statementTimeout) + " ms).";
            state = "57014";
            code = SQLITE_INTERRUPT;
        } else if (m_stop == Stop::LockTimeout) {
            state = "55P03"; // the lock timeout ran out: SQLite's own "database is locked"
        }
    }
    SQLException e(message, state, code);
    e.setSQL(std::string(sql));
    return e;
}

void SqliteSession::exec(const char* sql, bool cancellable) {
    checkOpen();
    int rc;
    if (cancellable) {
        Running running(*this, true);
        rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            throw error(rc, sql);
        return;
    }
    rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw error(rc, sql);
}

// Exact extended codes are tried first, then the primary code in the low byte, so an unlisted one
// such as SQLITE_CONSTRAINT_TRIGGER still ends up as 23000.
std::string sqliteState(int code, std::string_view message) {
    switch (code) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
        return "23505";
    case SQLITE_CONSTRAINT_NOTNULL:
        return "23502";
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return "23503";
    case SQLITE_CONSTRAINT_CHECK:
        return "23514";
    default:
        break;
    }
    switch (code & 0xff) {
    case SQLITE_CONSTRAINT:
        return "23000";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "40001";
    case SQLITE_ABORT:
        return "40000";
    case SQLITE_READONLY:
        return "25006";
    case SQLITE_CANTOPEN:
        return "08001";
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_IOERR:
        return "58030";
    case SQLITE_FULL:
        return "53100";
    case SQLITE_NOMEM:
        return "53200";
    case SQLITE_TOOBIG:
        return "54000";
    case SQLITE_MISMATCH:
        return "42804";
    case SQLITE_RANGE:
        return "07009";
    case SQLITE_INTERRUPT:
        return "57014";
    case SQLITE_AUTH:
    case SQLITE_PERM:
        return "42501";
    // This code covers many different failures, and only the message text tells them apart. The
    // search is case-sensitive and the first match wins.
    case SQLITE_ERROR:
        if (message.find("no such table") != std::string_view::npos)
            return "42P01";
        if (message.find("no such column") != std::string_view::npos)
            return "42703";
        if (message.find("syntax error") != std::string_view::npos ||
            message.find("incomplete input") != std::string_view::npos)
            return "42601";
        if (message.find("already exists") != std::string_view::npos)
            return "42P07";
        return "42000";
    default:
        return "HY000";
    }
}

namespace {

// Whitespace is written only when another character follows it, so runs shrink to one space and
// none is left at either end: "  varying   character " becomes "VARYING CHARACTER". Only ASCII
// letters change case, whatever the locale.
std::string upperTrim(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    std::string out;
    bool space = false;
    for (char c : s) {
        if (c == ' ' || c == '\t' || c == '\n') {
            space = true;
            continue;
        }
        if (space && !out.empty())
            out += ' ';
        space = false;
        out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return out;
}

struct Named {
    const char* name;
    int type;
};

// Looked up by exact match ahead of the affinity rules, which are coarser: by those, BIGINT would
// be INTEGER and DATE would be NUMERIC. Entries must be upper case with single spaces, as
// upperTrim() leaves them.
constexpr Named kNamed[] = {
    {"BOOLEAN", Types::BOOLEAN},
    {"BOOL", Types::BOOLEAN},
    {"BIT", Types::BIT},
    {"TINYINT", Types::TINYINT},
    {"SMALLINT", Types::SMALLINT},
    {"INT2", Types::SMALLINT},
    {"BIGINT", Types::BIGINT},
    {"INT8", Types::BIGINT},
    {"UNSIGNED BIG INT", Types::BIGINT},
    {"INTEGER", Types::INTEGER},
    {"INT", Types::INTEGER},
    {"MEDIUMINT", Types::INTEGER},
    {"REAL", Types::REAL},
    {"FLOAT", Types::FLOAT},
    {"DOUBLE", Types::DOUBLE},
    {"DOUBLE PRECISION", Types::DOUBLE},
    {"NUMERIC", Types::NUMERIC},
    {"DECIMAL", Types::DECIMAL},
    {"CHAR", Types::CHAR},
    {"CHARACTER", Types::CHAR},
    {"NCHAR", Types::CHAR},
    {"NATIVE CHARACTER", Types::CHAR},
    {"VARCHAR", Types::VARCHAR},
    {"NVARCHAR", Types::VARCHAR},
    {"VARYING CHARACTER", Types::VARCHAR},
    {"CHARACTER VARYING", Types::VARCHAR},
    {"TEXT", Types::VARCHAR},
    {"LONGVARCHAR", Types::LONGVARCHAR},
    {"CLOB", Types::CLOB},
    {"BLOB", Types::BLOB},
    {"BINARY", Types::BINARY},
    {"VARBINARY", Types::VARBINARY},
    {"LONGVARBINARY", Types::LONGVARBINARY},
    {"DATE", Types::DATE},
    {"TIME", Types::TIME},
    {"DATETIME", Types::TIMESTAMP},
    {"TIMESTAMP", Types::TIMESTAMP},
};

} // namespace

SqliteType sqliteDeclaredType(std::string_view declared) {
    SqliteType out;
    std::string upper = upperTrim(declared);
    // For "decimal(10,2)" the name is DECIMAL, the precision runs up to the comma (10) and the
    // scale from there to the bracket (2). Without a bracket, substr() takes the whole text as the
    // name.
    size_t paren = upper.find('(');
    out.name = upperTrim(std::string_view(upper).substr(0, paren));
    if (paren != std::string::npos) {
        std::string_view args = std::string_view(upper).substr(paren + 1);
        size_t comma = args.find(',');
        try {
            out.precision =
                static_cast<int>(parseLong(args.substr(0, std::min(comma, args.find(')')))));
            if (comma != std::string_view::npos)
                out.scale =
                    static_cast<int>(parseLong(args.substr(comma + 1, args.find(')') - comma - 1)));
        } catch (const SQLException&) {
            // Both are cleared, so a precision read before an unreadable scale doesn't survive; 0
            // stands for none declared.
            out.precision = out.scale = 0;
        }
    }
    for (const auto& n : kNamed)
        if (out.name == n.name) {
            out.type = n.type;
            return out;
        }
    // The affinity rules, in their order.
    const std::string& t = out.name;
    // The first match wins, so "FLOATING POINT" becomes INTEGER because of the INT in POINT. An
    // empty name gives BLOB, and a name matching nothing, such as STRING, gives NUMERIC.
    if (t.find("INT") != std::string::npos)
        out.type = Types::INTEGER;
    else if (t.find("CHAR") != std::string::npos || t.find("CLOB") != std::string::npos ||
             t.find("TEXT") != std::string::npos)
        out.type = Types::VARCHAR;
    else if (t.find("BLOB") != std::string::npos || t.empty())
        out.type = Types::BLOB;
    else if (t.find("REAL") != std::string::npos || t.find("FLOA") != std::string::npos ||
             t.find("DOUB") != std::string::npos)
        out.type = Types::DOUBLE;
    else
        out.type = Types::NUMERIC;
    return out;
}

} // namespace formwork::sql::detail
