// SPDX-License-Identifier: MIT
// PgSession: the state one PostgreSQL connection shares with its statements and results: the
// libpq handle, transaction bookkeeping for server-side cursors, and failures made from the
// server's messages (driver-internal).
//
// The session holds no password. libpq keeps its own copy of the connect parameters (password
// included, in memory it allocates itself) for the connection's life: it needs it to reconnect
// (PQreset) and it is freed by PQfinish. Failure texts are masked by shape (rt::maskSecrets,
// through SQLException), never by searching for the password, so data that equals it stays
// visible.
//
// Results are read through cursors declared WITH HOLD, so they survive a commit. In auto-commit
// mode a cursor needs a transaction of its own ("reader" transaction); it is committed when the
// last cursor closes or before any other statement runs, so auto-commit keeps its meaning. A
// commit while a held cursor is unread makes the server keep the rest of its rows (on the
// server, never in the client).
//
// cancel() may come from any thread: it sends the server a cancel request (PQcancel) only while
// this session's thread waits on the server in a statement, and the thread does not go on to
// its next statement before the request was delivered, so a late cancel never hits that one.
#pragma once

#include "rt/Value.h"
#include "sql/OpenResults.h"
#include "sql/SQLException.h"

#include <deque>
#include <libpq-fe.h>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace formwork::sql::detail {

struct PgResultDeleter {
    void operator()(PGresult* r) const noexcept { PQclear(r); }
};
using PgResult = std::unique_ptr<PGresult, PgResultDeleter>;

// The fate of one server transaction, shared with the cursors declared in it.
struct PgTransaction {
    bool committed = false;
    bool rolledBack = false;
};

// One statement's parameters in libpq's form; the texts live as long as the object.
struct PgParams {
    std::vector<Oid> types;
    std::vector<std::string> texts;
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    int count() const { return static_cast<int>(values.size()); }
};

class PgSession {
public:
    PgSession(PGconn* conn, std::string maskedUrl);
    PgSession(const PgSession&) = delete;
    PgSession& operator=(const PgSession&) = delete;
    ~PgSession();

    PGconn* conn() const { return m_conn; }
    bool isClosed() const { return m_conn == nullptr || m_closing; }
    // SQLException "This connection has been closed." (08003).
    void checkOpen() const;
    void close() noexcept;

    // Before a statement that is not a cursor: ends the reader transaction in auto-commit mode,
    // opens the transaction of a manual-commit connection.
    void beforeStatement();
    // Before declaring a cursor. True when other cursors share the reader transaction, so the
    // declaration must run under a savepoint to keep them alive if it fails.
    bool beforeCursor();
    // A cursor's declaration failed outside a savepoint.
    void cursorFailed() noexcept;
    // A FETCH failed (cancelled, timed out): a reader transaction it aborted is rolled back at
    // once, so the connection serves the next statement; its cursors are gone with it.
    void fetchFailed() noexcept;
    void cursorOpened() { ++m_openCursors; }
    // Closes the cursor on the server (when it is still there) and ends the reader transaction
    // after the last one.
    void closeCursor(const std::string& name, bool alive) noexcept;
    std::shared_ptr<PgTransaction> currentTransaction() const { return m_txn; }

    // Read-ahead: a result keeps its next FETCHes in flight (libpq's pipeline mode), so the
    // server works on them while the caller reads. One result at a time reads ahead; any other
    // use of the connection first collects what is in flight and keeps it for its owner.
    bool sendPrefetch(const void* owner, const std::string& fetchSql);
    bool prefetchPending(const void* owner) const {
        return m_prefetchOwner == owner && (m_inFlight > 0 || !m_prefetched.empty());
    }
    // The owner's read-ahead batch; throws the FETCH's failure.
    PgResult takePrefetch(const void* owner, std::string_view sqlForError);
    void dropPrefetch(const void* owner) noexcept;

    bool autoCommit() const { return m_autoCommit; }
    void setAutoCommit(bool on);
    void commit();
    void rollback();

    // Runs and checks; throws error(). Neither touches the transaction state.
    PgResult exec(const std::string& sql, std::string_view sqlForError);
    PgResult exec(const std::string& text, const PgParams& params, std::string_view sqlForError,
                  int resultFormat = 0);

    // The server's message and the statement, both masked by SQLException.
    SQLException error(const PGresult* result, std::string_view sql) const;
    std::string nextCursorName();

    const std::string& url() const { return m_url; }
    OpenResults& openResults() { return m_open; }

    // SET lock_timeout / statement_timeout; set inside a transaction they are set again when
    // it ends, as the server undoes a SET its transaction rolls back.
    void setLockTimeout(int milliseconds);
    void setStatementTimeout(int milliseconds);
    // Thread-safe; see the head comment.
    void cancel();

private:
    enum class Txn { None, Reader, User };
    // Marks the span this thread waits on the server for a statement: the span cancel() acts in.
    class Running {
    public:
        explicit Running(PgSession& session);
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        PgSession& m_session;
    };
    void applyTimeouts();
    void reapplyTimeouts() noexcept;
    // checkOpen, then the read-ahead batch collected: the connection is free for a command.
    void ready();
    void settlePrefetch() noexcept;
    void begin();
    void end(const char* command);
    void syncWithServer();

    PGconn* m_conn;
    std::string m_url;
    bool m_closing = false;
    bool m_autoCommit = true;
    Txn m_state = Txn::None;
    std::shared_ptr<PgTransaction> m_txn;
    int m_openCursors = 0;
    unsigned long m_cursorSerial = 0;
    PgResult readPipelined();

    const void* m_prefetchOwner = nullptr;
    int m_inFlight = 0;
    bool m_pipeline = false;
    std::deque<PgResult> m_prefetched; // collected, oldest first
    OpenResults m_open;

    int m_lockTimeout = -1; // -1: never set (the server's own setting holds)
    int m_statementTimeout = -1;
    bool m_timeoutsInTransaction = false; // a SET ran inside the open transaction

    std::mutex m_cancelMutex; // guards the two below
    PGcancel* m_cancel = nullptr;
    bool m_running = false;
};

// A PostgreSQL type (by OID and modifier) in the standard codes.
struct PgType {
    int type = 0;
    std::string name; // empty for types outside the built-in table
    int precision = 0;
    int scale = 0;
    bool currency = false;
};
PgType pgType(Oid oid, int typmod);

// The parameters of one execution in libpq's form (bytes travel in binary).
PgParams pgParams(const std::vector<rt::Value>& values);

} // namespace formwork::sql::detail
