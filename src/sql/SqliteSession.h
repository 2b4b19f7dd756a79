// SPDX-License-Identifier: MIT
// SqliteSession: the state one SQLite connection shares with its statements and results: the
// handle, the transaction bookkeeping and the error mapping, and the waits: a busy handler for
// the lock timeout, a progress handler for the statement timeout and cancel (driver-internal).
//
// cancel() may come from any thread. It stops only the run (one step, or a statement stepped to
// its end) going on at the time: each run has a serial, and the handlers stop a run only when
// the serial cancel() saw is its own. sqlite3_interrupt, which also reaches work between
// virtual-machine instructions, is added only for a statement run to its end while no other
// statement of the connection is active: SQLite keeps an interrupt pending until no statement
// is active, so it would otherwise stop a result still being read.
#pragma once

#include "sql/Export.h"
#include "sql/OpenResults.h"
#include "sql/SQLException.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace formwork::sql::detail {

class SqliteSession {
public:
    SqliteSession(sqlite3* db, std::string maskedUrl);
    SqliteSession(const SqliteSession&) = delete;
    SqliteSession& operator=(const SqliteSession&) = delete;
    ~SqliteSession();

    // Null once closed.
    sqlite3* db() const { return m_db; }
    bool isClosed() const { return m_db == nullptr; }
    // SQLException "This connection has been closed." (08003).
    void checkOpen() const;
    void close() noexcept;

    // Opens the transaction of a manual-commit connection before its first statement.
    void beforeStatement();
    bool autoCommit() const { return m_autoCommit; }
    void setAutoCommit(bool on);
    void commit();
    void rollback();

    // The connection's current error as an SQLException naming the statement; an interrupt or
    // busy failure of a run that was cancelled or timed out says so (57014, 55P03).
    SQLException error(int rc, std::string_view sql) const;
    // Runs one statement that returns no rows; fails with error(). Cancellable unless a
    // rollback.
    void exec(const char* sql, bool cancellable = true);

    const std::string& url() const { return m_url; }
    OpenResults& openResults() { return m_open; }

    void setLockTimeout(int milliseconds) { m_lockTimeout = milliseconds; }
    void setStatementTimeout(int milliseconds) { m_statementTimeout = milliseconds; }
    // Thread-safe; see the head comment.
    void cancel();

    // One run of the connection's statements: a step of a result (`own` null), or a statement
    // stepped to its end (`own`, or an exec's) that sqlite3_interrupt may reach.
    class Running {
    public:
        Running(SqliteSession& session, bool toEnd, sqlite3_stmt* own = nullptr);
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        SqliteSession& m_session;
        bool m_toEnd;
    };

private:
    enum class Stop { None, Cancelled, TimedOut, LockTimeout };
    static int onBusy(void* session, int count);
    static int onProgress(void* session);
    // Whether the current run is to stop now (and why, in m_stop).
    bool stopping(std::chrono::steady_clock::time_point now);
    bool cancelledRun() const;

    sqlite3* m_db;
    std::string m_url;
    bool m_autoCommit = true;
    bool m_inTransaction = false;
    OpenResults m_open;

    int m_lockTimeout = 0;
    int m_statementTimeout = 0;
    // The current run's state, used by the connection's thread only.
    std::uint64_t m_serial = 0;
    Stop m_stop = Stop::None;
    bool m_hasDeadline = false;
    std::chrono::steady_clock::time_point m_deadline;
    std::chrono::steady_clock::time_point m_busySince;
    // Shared with cancel().
    std::mutex m_cancelMutex; // held by cancel(), and by a run to its end as it starts and ends
    std::atomic<std::uint64_t> m_running{0};   // serial of the run going on, 0 between runs
    std::atomic<std::uint64_t> m_cancelled{0}; // the run cancel() was called in
    std::uint64_t m_interruptible = 0;         // the run sqlite3_interrupt may reach
};

// A SQLite result code (extended) as an SQLSTATE; message refines the generic ones.
std::string sqliteState(int extendedCode, std::string_view message);

// A declared column type mapped to the standard codes by the affinity rules.
struct SqliteType {
    int type = 0;
    std::string name; // the declared name without its size, upper case
    int precision = 0;
    int scale = 0;
};
FORMWORK_SQL_EXPORT SqliteType sqliteDeclaredType(std::string_view declared);

} // namespace formwork::sql::detail
