// SPDX-License-Identifier: MIT
// PgPreparedStatement: placeholder numbering, cursor declaration with the first batch, updates
// with their affected-row counts and returned rows.
#include "sql/PgPreparedStatement.h"

#include "sql/MemoryResultSet.h"
#include "sql/PgResultSet.h"
#include "sql/PgSession.h"
#include "sql/SqlText.h"

#include <cstdlib>

namespace formwork::sql::detail {

std::unique_ptr<PgPreparedStatement> PgPreparedStatement::create(std::shared_ptr<PgSession> session,
                                                                 std::string_view sql,
                                                                 std::string_view returning,
                                                                 int fetchSize) {
    session->checkOpen();
    ScannedSql scanned = scanSql(sql, true);
    // Attaches the caller's original SQL, not the renumbered text, to each refusal.
    auto fail = [&](const char* message, const char* state) {
        SQLException e(message, state);
        e.setSQL(std::string(sql));
        throw e;
    };
    // Question marks are themselves numbered for the server, so mixing the two styles would leave
    // it unclear which value a number means.
    if (scanned.placeholders > 0 && scanned.highestDollarParameter > 0)
        fail("A statement cannot mix ? and $n parameters.", "42601");
    std::string keyword = firstKeyword(scanned);
    // The connection keeps track of its transactions; statements must not end them behind its back.
    if (keyword == "begin" || keyword == "start" || keyword == "commit" || keyword == "end" ||
        keyword == "abort" ||
        (keyword == "rollback" && !(scanned.words.size() > 1 &&
                                    (scanned.words[1] == "to" || scanned.words[1] == "prepared"))))
        fail("Use the connection's setAutoCommit, commit and rollback for transactions.", "25000");
    bool dml = isDataChange(scanned);
    bool cursor = keyword == "select" || keyword == "values" || keyword == "table";
    if (keyword == "with") {
        // The bare word decides, so a WITH query that merely ends in FOR UPDATE also runs without
        // a cursor.
        cursor = true;
        for (const auto& w : scanned.words)
            if (w == "insert" || w == "update" || w == "delete")
                cursor = false; // a data-changing WITH cannot be a cursor
    }
    std::string text = std::move(scanned.text);
    bool wantsKeys = false;
    // A request for returned columns is ignored unless the statement changes data.
    if (!returning.empty() && dml) {
        text = withReturning(text, returning);
        wantsKeys = true;
    }
    // With $n the highest number counts, not the number of uses: "$2 = $2 OR $1" takes two
    // parameters.
    int count = scanned.placeholders > 0 ? scanned.placeholders : scanned.highestDollarParameter;
    return std::unique_ptr<PgPreparedStatement>(
        new PgPreparedStatement(std::move(session), std::string(sql), std::move(text), count,
                                cursor, !hasLockingClause(scanned), wantsKeys, fetchSize));
}

PgPreparedStatement::PgPreparedStatement(std::shared_ptr<PgSession> session, std::string sql,
                                         std::string text, int parameterCount, bool cursor,
                                         bool hold, bool wantsKeys, int fetchSize)
    : PreparedStatement(std::move(sql), parameterCount, fetchSize), m_session(std::move(session)),
      m_text(std::move(text)), m_cursor(cursor), m_hold(hold), m_wantsKeys(wantsKeys) {}

void PgPreparedStatement::checkOpen() const {
    if (m_closed)
        throw SQLException("This statement has been closed.", "HY010");
    m_session->checkOpen();
}

// Result sets already handed out by executeQuery() are not touched; they hold their own reference
// to the session. Only keys not yet collected are dropped.
void PgPreparedStatement::close() {
    m_closed = true;
    m_keys.reset();
}

// Callers run checkParametersSet() first, because each parameter is dereferenced here without a
// test.
std::vector<rt::Value> PgPreparedStatement::values() const {
    std::vector<rt::Value> out;
    for (const auto& p : parameters())
        out.push_back(*p);
    return out;
}

std::unique_ptr<ResultSet> PgPreparedStatement::executeQuery() {
    checkOpen();
    checkParametersSet();
    PgParams params = pgParams(values());
    // Statements that cannot be declared as a cursor, such as INSERT with RETURNING, run directly
    // and arrive whole. Only the server's answer tells whether there are rows, so that check
    // follows execution.
    if (!m_cursor) {
        m_session->beforeStatement();
        PgResult r = m_session->exec(m_text, params, getSQL());
        if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) {
            SQLException e("No results were returned by the query.", "02000");
            e.setSQL(getSQL());
            throw e;
        }
        return std::make_unique<PgResultSet>(m_session, std::move(r), getSQL());
    }
    // The PgResultSet constructor computes the same firstBatch() again and takes fewer rows than
    // that as the end of the cursor, so the FETCH below must ask for exactly this number. Fetch
    // size 20 gives 20; 0 or 5000 gives 100.
    int batch = PgResultSet::firstBatch(getFetchSize());
    bool savepoint = m_session->beforeCursor();
    // The result keeps this transaction object to find out later whether a commit or rollback has
    // ended its cursor.
    std::shared_ptr<PgTransaction> txn = m_session->currentTransaction();
    std::string name = m_session->nextCursorName();
    PgResult first;
    try {
        if (savepoint)
            m_session->exec("SAVEPOINT fw_cursor", getSQL());
        m_session->exec("DECLARE " + name + " NO SCROLL CURSOR " +
                            (m_hold ? "WITH HOLD" : "WITHOUT HOLD") + " FOR " + m_text,
                        params, getSQL());
        first =
            m_session->exec("FETCH FORWARD " + std::to_string(batch) + " FROM " + name, getSQL());
        if (savepoint)
            m_session->exec("RELEASE SAVEPOINT fw_cursor", getSQL());
    } catch (const SQLException&) {
        // PostgreSQL refuses further commands in a transaction after an error. Going back to the
        // savepoint makes the transaction usable again with its earlier work intact; the RELEASE
        // is needed because ROLLBACK TO keeps the savepoint. Errors from this cleanup are
        // swallowed so that the caller sees the original one.
        if (savepoint) {
            try {
                m_session->exec("ROLLBACK TO SAVEPOINT fw_cursor", getSQL());
                m_session->exec("RELEASE SAVEPOINT fw_cursor", getSQL());
            } catch (const SQLException&) {
            }
        } else {
            m_session->cursorFailed();
        }
        throw;
    }
    m_session->cursorOpened();
    return std::make_unique<PgResultSet>(m_session, std::move(first), std::move(name),
                                         std::move(txn), m_hold, getSQL(), getFetchSize());
}

int PgPreparedStatement::executeUpdate() {
    checkOpen();
    checkParametersSet();
    PgParams params = pgParams(values());
    m_session->beforeStatement();
    // Keys from an earlier run go before the statement is sent, so a failing update does not leave
    // them to be read as its own.
    m_keys.reset();
    PgResult r = m_session->exec(m_text, params, getSQL());
    // PQcmdTuples gives an empty string for commands that count no rows, such as CREATE TABLE, and
    // atoi turns that into 0. It must be read before the result is moved into m_keys.
    int count = std::atoi(PQcmdTuples(r.get()));
    if (m_wantsKeys)
        m_keys = std::make_unique<PgResultSet>(m_session, std::move(r), getSQL());
    return count;
}

// Ownership of the keys passes to the caller, so a second call after one update gets the empty
// result, as does a statement created without a returning list.
std::unique_ptr<ResultSet> PgPreparedStatement::getGeneratedKeys() {
    checkOpen();
    if (m_keys)
        return std::move(m_keys);
    return std::make_unique<MemoryResultSet>(std::vector<ColumnMetaData>{},
                                             std::vector<std::vector<rt::Value>>{});
}

} // namespace formwork::sql::detail
