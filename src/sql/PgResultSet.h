// SPDX-License-Identifier: MIT
// PgResultSet: rows of a PostgreSQL query, read batch by batch from a server-side cursor
// (FETCH n), or a complete result the server sent at once; cells are read in place
// (driver-internal).
#pragma once

#include "sql/Export.h"
#include "sql/PgSession.h"
#include "sql/ResultSet.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <string>

namespace formwork::sql::detail {

class FORMWORK_SQL_EXPORT PgResultSet : public ResultSet {
public:
    // FETCHes kept in flight while the caller reads a batch.
    static constexpr size_t kReadAhead = 3;
    // A batch holds at most the fetch size in rows and, once the first batch showed how wide the
    // rows are, at most kMaxBatch rows and about kBatchBytes of them in the client (the server
    // copies each batch once more before sending it). On a busy machine the server's time per
    // row rose by 15-20 % past about 4000 rows or 500 KB per batch (140-byte rows: FETCH 4000
    // against 3500; 600-byte rows: 2000 against 1000; 34-byte rows: 8000 against 4000), and
    // 384 KB batches already lost to 256 KB ones under heavy load; on a quiet machine bigger
    // batches were level or a little faster; small ones pay the per-FETCH cost. The first batch
    // is small whatever the fetch size (a hint of rows per trip, and the most kept), so the
    // first row comes at once and the width is known before much is held.
    static constexpr size_t kBatchBytes = 256 * 1024;
    static constexpr int kFirstBatch = 100;
    static constexpr int kMaxBatch = 4000;
    // Rows the declaring FETCH asks for.
    static int firstBatch(int fetchSize) {
        return fetchSize > 0 ? std::min(fetchSize, kFirstBatch) : kFirstBatch;
    }

    // A cursor already declared, with its first batch.
    PgResultSet(std::shared_ptr<PgSession> session, PgResult first, std::string cursor,
                std::shared_ptr<PgTransaction> txn, bool hold, std::string sql, int fetchSize);
    // A whole result.
    PgResultSet(std::shared_ptr<PgSession> session, PgResult all, std::string sql);
    ~PgResultSet() override;

    // Rows held in the client now: at most one batch.
    int bufferedRows() const;

protected:
    bool fetchRow() override;
    void release() noexcept override;
    int columnCount() const override { return m_columns; }
    std::unique_ptr<ResultSetMetaData> describe() override;
    bool isNullCell(int column) override;
    bool textCell(int column, std::string_view& text) override;
    rt::Value valueCell(int column) override;
    rt::Bytes bytesCell(int column) override;

private:
    bool cursorAlive() const;
    void took(PgResult batch, int size);
    void readAhead();
    void closeCursor() noexcept;
    int batchSize() const;

    std::shared_ptr<PgSession> m_session;
    PgResult m_batch;
    std::string m_cursor; // empty once closed or for a whole result
    std::shared_ptr<PgTransaction> m_txn;
    bool m_hold = true;
    std::string m_sql;
    int m_columns = 0;
    int m_rows = 0;   // in the current batch
    int m_index = -1; // current row in the batch
    bool m_lastBatch = false;
    std::deque<int> m_aheadSizes; // rows asked for by each FETCH in flight, oldest first
    size_t m_rowBytes = 0;        // client memory per row in the latest batch
};

} // namespace formwork::sql::detail
