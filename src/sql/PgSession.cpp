// SPDX-License-Identifier: MIT
// PgSession: transaction bookkeeping around cursors, checked execution, failures, type mapping
// and parameter conversion for PostgreSQL.
#include "sql/PgSession.h"

#include "sql/Types.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace formwork::sql::detail {

PgSession::PgSession(PGconn* conn, std::string maskedUrl)
    : m_conn(conn), m_url(std::move(maskedUrl)) {
    if (m_conn && PQstatus(m_conn) == CONNECTION_OK)
        m_cancel = PQgetCancel(m_conn);
}

PgSession::Running::Running(PgSession& session) : m_session(session) {
    std::lock_guard<std::mutex> lock(m_session.m_cancelMutex);
    m_session.m_running = true;
}

// Waits for a cancel being sent: once it is through, the server has it, and what it stops is
// still this statement (or nothing, when this one ended first).
PgSession::Running::~Running() {
    std::lock_guard<std::mutex> lock(m_session.m_cancelMutex);
    m_session.m_running = false;
}

void PgSession::cancel() {
    std::lock_guard<std::mutex> lock(m_cancelMutex);
    if (!m_running || !m_cancel)
        return;
    char message[256] = {};
    if (!PQcancel(m_cancel, message, sizeof message)) {
        std::string text = message;
        while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
            text.pop_back();
        throw SQLException(text.empty() ? "Could not send the cancel request" : text,
                           "08006");
    }
}

void PgSession::setLockTimeout(int milliseconds) {
    ready();
    m_lockTimeout = milliseconds;
    applyTimeouts();
}

void PgSession::setStatementTimeout(int milliseconds) {
    ready();
    m_statementTimeout = milliseconds;
    applyTimeouts();
}

void PgSession::applyTimeouts() {
    std::string sql;
    if (m_lockTimeout >= 0)
        sql += "SET lock_timeout = " + std::to_string(m_lockTimeout);
    if (m_statementTimeout >= 0)
        sql += (sql.empty() ? "" : "; ") + std::string("SET statement_timeout = ") +
               std::to_string(m_statementTimeout);
    if (sql.empty())
        return;
    exec(sql, "SET");
    if (PQtransactionStatus(m_conn) != PQTRANS_IDLE)
        m_timeoutsInTransaction = true;
}

void PgSession::reapplyTimeouts() noexcept {
    if (!m_timeoutsInTransaction || isClosed() || PQtransactionStatus(m_conn) != PQTRANS_IDLE)
        return;
    m_timeoutsInTransaction = false;
    try {
        applyTimeouts();
    } catch (const SQLException&) {
        // The connection is failing; its next statement says so.
    }
}

PgSession::~PgSession() {
    close();
}

void PgSession::checkOpen() const {
    if (isClosed())
        throw SQLException("This connection has been closed.", "08003");
}

void PgSession::ready() {
    checkOpen();
    settlePrefetch();
}

// One FETCH's outcome from the pipeline: its result, the end of its results, its sync point.
PgResult PgSession::readPipelined() {
    Running running(*this);
    PgResult keep;
    int ends = 0;
    for (;;) {
        PGresult* r = PQgetResult(m_conn);
        if (!r) {
            // A broken connection answers nothing more; the result so far says why.
            if (PQstatus(m_conn) == CONNECTION_BAD || ++ends > 2)
                break;
            continue;
        }
        if (PQresultStatus(r) == PGRES_PIPELINE_SYNC) {
            PQclear(r);
            break;
        }
        if (!keep)
            keep.reset(r);
        else
            PQclear(r);
    }
    return keep;
}

// Reads the outstanding FETCHes into m_prefetched in the order they were sent, then leaves
// pipeline mode. m_prefetchOwner stays set, so the owner can still take its batches later. A
// failed FETCH is stored like a good one and throws only when takePrefetch hands it out.
void PgSession::settlePrefetch() noexcept {
    if (!m_conn)
        return;
    try {
        while (m_inFlight > 0) {
            m_prefetched.push_back(readPipelined());
            --m_inFlight;
        }
    } catch (...) {
        m_inFlight = 0;
    }
    if (m_pipeline) {
        PQexitPipelineMode(m_conn);
        m_pipeline = false;
    }
}

// Returns false when no FETCH was queued: the session is closed, another result is reading ahead,
// or libpq refuses. Each success adds one to m_inFlight and must be matched by one readPipelined
// call.
bool PgSession::sendPrefetch(const void* owner, const std::string& fetchSql) {
    if (isClosed() || (m_prefetchOwner && m_prefetchOwner != owner))
        return false;
    if (!m_pipeline) {
        if (PQpipelineStatus(m_conn) != PQ_PIPELINE_OFF || !PQenterPipelineMode(m_conn))
            return false;
        m_pipeline = true;
    }
    if (!PQsendQueryParams(m_conn, fetchSql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0))
        return false;
    // A sync point per FETCH: a failure spoils only its own.
    PQpipelineSync(m_conn);
    m_prefetchOwner = owner;
    ++m_inFlight;
    return true;
}

PgResult PgSession::takePrefetch(const void* owner, std::string_view sqlForError) {
    checkOpen();
    if (!prefetchPending(owner))
        throw SQLException("No batch was fetched ahead for this result.", "HY010");
    PgResult r;
    // Batches already collected were sent before those still in flight, so they go out first to
    // keep the rows in order.
    if (!m_prefetched.empty()) {
        r = std::move(m_prefetched.front());
        m_prefetched.pop_front();
    } else {
        r = readPipelined();
        --m_inFlight;
    }
    // Ownership is given up before the status check, so a failing last batch does not keep other
    // results from reading ahead.
    if (m_inFlight == 0 && m_prefetched.empty())
        m_prefetchOwner = nullptr;
    ExecStatusType st = PQresultStatus(r.get());
    if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK)
        throw error(r.get(), sqlForError);
    return r;
}

// Even unwanted batches have to be read off the connection before it can carry a plain command, so
// they are settled first and then thrown away.
void PgSession::dropPrefetch(const void* owner) noexcept {
    if (m_prefetchOwner != owner || !m_conn)
        return;
    settlePrefetch();
    m_prefetched.clear();
    m_prefetchOwner = nullptr;
}

void PgSession::close() noexcept {
    if (!m_conn)
        return;
    // The cursors go with the session on the server; no need to close them one by one.
    m_closing = true;
    m_open.closeAll("This connection has been closed.", "08003");
    m_prefetched.clear();
    m_prefetchOwner = nullptr;
    m_inFlight = 0;
    m_pipeline = false;
    {
        std::lock_guard<std::mutex> lock(m_cancelMutex);
        if (m_cancel)
            PQfreeCancel(m_cancel);
        m_cancel = nullptr;
    }
    PQfinish(m_conn);
    m_conn = nullptr;
    if (m_txn)
        m_txn->rolledBack = true;
    m_txn.reset();
    m_state = Txn::None;
}

SQLException PgSession::error(const PGresult* r, std::string_view sql) const {
    std::string message;
    std::string state;
    if (r) {
        const char* primary = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
        const char* detail = PQresultErrorField(r, PG_DIAG_MESSAGE_DETAIL);
        const char* hint = PQresultErrorField(r, PG_DIAG_MESSAGE_HINT);
        const char* code = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        if (primary) {
            message = primary;
            if (detail)
                message += std::string("\n  Detail: ") + detail;
            if (hint)
                message += std::string("\n  Hint: ") + hint;
        }
        if (code)
            state = code;
    }
    if (message.empty() && m_conn)
        message = PQerrorMessage(m_conn);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    if (state.empty() && m_conn && PQstatus(m_conn) == CONNECTION_BAD)
        state = "08006";
    if (message.empty())
        message = "Unknown PostgreSQL failure";
    SQLException e(std::move(message), state);
    e.setSQL(std::string(sql));
    return e;
}

PgResult PgSession::exec(const std::string& sql, std::string_view sqlForError) {
    ready();
    PgResult r;
    {
        Running running(*this);
        r.reset(PQexec(m_conn, sql.c_str()));
    }
    ExecStatusType st = PQresultStatus(r.get());
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        throw error(r.get(), sqlForError);
    return r;
}

PgResult PgSession::exec(const std::string& text, const PgParams& p, std::string_view sqlForError,
                         int resultFormat) {
    ready();
    PgResult r;
    {
        Running running(*this);
        r.reset(PQexecParams(m_conn, text.c_str(), p.count(), p.types.data(), p.values.data(),
                             p.lengths.data(), p.formats.data(), resultFormat));
    }
    ExecStatusType st = PQresultStatus(r.get());
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        throw error(r.get(), sqlForError);
    return r;
}

std::string PgSession::nextCursorName() {
    return "fw_cursor_" + std::to_string(++m_cursorSerial);
}

void PgSession::begin() {
    exec("BEGIN", "BEGIN");
    m_txn = std::make_shared<PgTransaction>();
}

void PgSession::end(const char* command) {
    settlePrefetch();
    std::shared_ptr<PgTransaction> txn = std::move(m_txn);
    m_state = Txn::None;
    bool aborted = PQtransactionStatus(m_conn) == PQTRANS_INERROR;
    bool commit = std::string_view(command) == "COMMIT";
    PgResult r;
    if (commit) {
        // A commit may run deferred work and wait for locks: it can be cancelled; a rollback
        // is never.
        Running running(*this);
        r.reset(PQexec(m_conn, command));
    } else {
        r.reset(PQexec(m_conn, command));
    }
    bool ok = PQresultStatus(r.get()) == PGRES_COMMAND_OK;
    // COMMIT of a failed transaction answers "ROLLBACK": nothing was saved.
    bool rolledBack = std::string_view(command) == "ROLLBACK" || aborted || !ok ||
                      std::string_view(PQcmdStatus(r.get())) == "ROLLBACK";
    if (txn) {
        txn->committed = !rolledBack;
        txn->rolledBack = rolledBack;
    }
    if (rolledBack)
        reapplyTimeouts();
    else
        m_timeoutsInTransaction = false;
    if (!ok)
        throw error(r.get(), command);
}

// A statement run by the caller may have ended our transaction (server-side failure).
void PgSession::syncWithServer() {
    if (m_state != Txn::None && PQtransactionStatus(m_conn) == PQTRANS_IDLE) {
        if (m_txn)
            m_txn->rolledBack = true;
        m_txn.reset();
        m_state = Txn::None;
        reapplyTimeouts();
    }
}

void PgSession::beforeStatement() {
    ready();
    syncWithServer();
    if (m_autoCommit) {
        if (m_state == Txn::Reader)
            end("COMMIT");
        return;
    }
    if (m_state != Txn::User) {
        begin();
        m_state = Txn::User;
    }
}

bool PgSession::beforeCursor() {
    ready();
    syncWithServer();
    if (!m_autoCommit) {
        if (m_state != Txn::User) {
            begin();
            m_state = Txn::User;
        }
        return false;
    }
    // cursorFailed leaves a failed reader transaction alone while other cursors are counted as
    // open. The server would refuse the next DECLARE in it, so it is rolled back here and a fresh
    // one is begun below.
    if (m_state == Txn::Reader && PQtransactionStatus(m_conn) == PQTRANS_INERROR)
        end("ROLLBACK");
    if (m_state == Txn::Reader)
        return true;
    begin();
    m_state = Txn::Reader;
    return false;
}

// Rolls back only a reader transaction with no cursors counted as open. In manual-commit mode the
// failed transaction belongs to the caller, who decides how to end it.
void PgSession::cursorFailed() noexcept {
    if (!m_conn || !m_autoCommit || m_state != Txn::Reader || m_openCursors > 0)
        return;
    try {
        end("ROLLBACK");
    } catch (...) {
    }
}

void PgSession::fetchFailed() noexcept {
    if (!m_conn || !m_autoCommit || m_state != Txn::Reader)
        return;
    try {
        settlePrefetch();
        if (PQtransactionStatus(m_conn) == PQTRANS_INERROR)
            end("ROLLBACK");
    } catch (...) {
    }
}

void PgSession::closeCursor(const std::string& name, bool alive) noexcept {
    if (m_openCursors > 0)
        --m_openCursors;
    if (isClosed())
        return;
    try {
        settlePrefetch();
        // The count includes held cursors left from earlier reader transactions, so the current
        // one is committed only when none of them is open either.
        bool lastReader = m_autoCommit && m_state == Txn::Reader && m_openCursors == 0;
        // In a failed transaction the server rejects CLOSE, so it is not sent.
        if (alive && PQtransactionStatus(m_conn) != PQTRANS_INERROR) {
            PgResult r(PQexec(m_conn, ("CLOSE " + name).c_str()));
        }
        if (lastReader)
            end("COMMIT");
    } catch (...) {
    }
}

void PgSession::setAutoCommit(bool on) {
    ready();
    syncWithServer();
    if (on == m_autoCommit)
        return;
    // Either way the open transaction is committed: the caller's work when turning auto-commit
    // back on, the reader transaction when turning it off (its cursors are then held).
    if (m_state != Txn::None)
        end("COMMIT");
    // The mode changes only after the COMMIT went through; if end() throws, the old mode stays in
    // force.
    m_autoCommit = on;
}

void PgSession::commit() {
    ready();
    if (m_autoCommit)
        throw SQLException("Cannot commit when autoCommit is enabled.", "25000");
    syncWithServer();
    if (m_state != Txn::User)
        return;
    // end() moves m_txn out, so a copy is taken to read the outcome afterwards.
    std::shared_ptr<PgTransaction> txn = m_txn;
    end("COMMIT");
    if (txn && txn->rolledBack)
        throw SQLException("The transaction was aborted by an earlier failure and has been rolled "
                           "back; nothing was committed.",
                           "40000");
}

void PgSession::rollback() {
    ready();
    if (m_autoCommit)
        throw SQLException("Cannot rollback when autoCommit is enabled.", "25000");
    syncWithServer();
    if (m_state == Txn::User)
        end("ROLLBACK");
}

// The first switch maps the OID to a type code and name, the second reads length, precision and
// scale out of the modifier. A modifier of -1 means none was declared and leaves both at 0, except
// for the time types.
PgType pgType(Oid oid, int typmod) {
    PgType t;
    auto set = [&](int type, const char* name) {
        t.type = type;
        t.name = name;
    };
    switch (oid) {
    case 16:
        set(Types::BOOLEAN, "bool");
        break;
    case 17:
        set(Types::BINARY, "bytea");
        break;
    case 18:
        set(Types::CHAR, "char");
        break;
    case 19:
        set(Types::VARCHAR, "name");
        break;
    case 20:
        set(Types::BIGINT, "int8");
        break;
    case 21:
        set(Types::SMALLINT, "int2");
        break;
    case 23:
        set(Types::INTEGER, "int4");
        break;
    case 25:
        set(Types::VARCHAR, "text");
        break;
    case 26:
        set(Types::BIGINT, "oid");
        break;
    case 700:
        set(Types::REAL, "float4");
        break;
    case 701:
        set(Types::DOUBLE, "float8");
        break;
    case 705:
        set(Types::VARCHAR, "unknown");
        break;
    case 790:
        set(Types::DOUBLE, "money");
        t.currency = true;
        break;
    case 1042:
        set(Types::CHAR, "bpchar");
        break;
    case 1043:
        set(Types::VARCHAR, "varchar");
        break;
    case 1082:
        set(Types::DATE, "date");
        break;
    case 1083:
        set(Types::TIME, "time");
        break;
    case 1114:
        set(Types::TIMESTAMP, "timestamp");
        break;
    case 1184:
        set(Types::TIMESTAMP, "timestamptz");
        break;
    case 1266:
        set(Types::TIME, "timetz");
        break;
    case 1560:
        set(Types::BIT, "bit");
        break;
    case 1700:
        set(Types::NUMERIC, "numeric");
        break;
    default:
        t.type = Types::OTHER;
        break;
    }
    switch (oid) {
    case 1042:
    case 1043:
        // The modifier is the declared length plus 4: varchar(20) arrives as 24 and gives
        // precision 20.
        if (typmod >= 4)
            t.precision = typmod - 4;
        break;
    case 1560:
        if (typmod > 0)
            t.precision = typmod;
        break;
    case 1700:
        // Precision sits in the high 16 bits and scale in the low ones, again offset by 4:
        // numeric(10,2) arrives as 10 * 65536 + 2 + 4 = 655366 and gives 10 and 2.
        if (typmod >= 4) {
            t.precision = ((typmod - 4) >> 16) & 0xffff;
            t.scale = (typmod - 4) & 0xffff;
        }
        break;
    case 1083:
    case 1266:
    case 1114:
    case 1184: {
        // The server keeps microseconds: 6 fraction digits unless fewer were declared.
        int digits = typmod >= 0 ? typmod : 6;
        t.scale = digits;
        // Precision is the width of the text: timestamp(3) gives 19 + 4 = 23, the 4 being the
        // point and three digits; time without a modifier gives 8 + 7 = 15.
        t.precision = (oid == 1083 || oid == 1266 ? 8 : 19) + (digits > 0 ? digits + 1 : 0);
        break;
    }
    default:
        break;
    }
    return t;
}

namespace {

std::string pgDate(const rt::Date& d, bool& bc) {
    // PostgreSQL has no year 0, so year 0 is written as 0001 and -43 as 0044, both with bc set.
    // The caller adds the suffix, since in a timestamp it has to follow the time.
    bc = d.year <= 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", bc ? 1 - d.year : d.year, d.month, d.day);
    return buf;
}

std::string pgDouble(double d) {
    if (std::isnan(d))
        return "NaN";
    if (std::isinf(d))
        return d > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, p);
}

} // namespace

PgParams pgParams(const std::vector<rt::Value>& values) {
    PgParams p;
    size_t n = values.size();
    p.types.resize(n);
    p.texts.resize(n);
    p.values.resize(n);
    p.lengths.resize(n);
    p.formats.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const rt::Value& v = values[i];
        Oid oid = 0;
        std::string& text = p.texts[i];
        bool bc = false;
        switch (v.kind()) {
        case rt::Value::Kind::Null:
            break;
        case rt::Value::Kind::Bool:
            oid = 16, text = v.asBool() ? "t" : "f";
            break;
        case rt::Value::Kind::Int32:
            oid = 23, text = std::to_string(v.asInt32());
            break;
        case rt::Value::Kind::Int64:
            oid = 20, text = std::to_string(v.asInt64());
            break;
        case rt::Value::Kind::Double:
            oid = 701, text = pgDouble(v.asDouble());
            break;
        case rt::Value::Kind::Decimal:
            oid = 1700, text = v.asDecimal();
            break;
        case rt::Value::Kind::String:
            // Text parameters travel NUL-terminated: a NUL inside would cut the value short.
            if (v.asString().find('\0') != std::string::npos)
                throw SQLException("invalid byte sequence for encoding \"UTF8\": 0x00", "22021");
            text = v.asString(); // unknown type: the server infers it from the context
            break;
        case rt::Value::Kind::Bytes:
            oid = 17;
            text.assign(v.asBytes().begin(), v.asBytes().end());
            p.formats[i] = 1;
            break;
        case rt::Value::Kind::Date:
            oid = 1082;
            text = pgDate(v.asDate(), bc);
            break;
        case rt::Value::Kind::Time:
            oid = 1083, text = rt::toString(v.asTime());
            break;
        case rt::Value::Kind::Timestamp: {
            oid = 1114;
            rt::Timestamp ts = v.asTimestamp();
            char frac[16];
            // The nanoseconds are padded to nine digits so that the fraction keeps its value:
            // 5000000 becomes .005000000.
            std::snprintf(frac, sizeof frac, ".%09d", static_cast<int>(ts.nanos));
            text = pgDate(ts.date, bc) + " " + rt::toString(ts.time) + frac;
            break;
        }
        }
        if (bc)
            text += " BC";
        p.types[i] = oid;
        p.lengths[i] = static_cast<int>(text.size());
    }
    // Pointers are taken once the texts are final, as changing a string can move its buffer.
    // Moving a PgParams keeps them valid, but a copy would still point into the original's texts.
    for (size_t i = 0; i < n; ++i)
        p.values[i] = values[i].isNull() ? nullptr : p.texts[i].c_str();
    return p;
}

} // namespace formwork::sql::detail
