// SPDX-License-Identifier: MIT
/// \class formwork::sql::ResultSet
/// ResultSet: a forward-only cursor over a query's rows, fetched lazily by its driver. Getters take
/// a 1-based column index or a column label (case-insensitive); after each, wasNull() tells
/// whether the cell was SQL null (the getter then returns empty text, 0, false or a default value).
#pragma once

#include "rt/Value.h"
#include "sql/Date.h"
#include "sql/Export.h"
#include "sql/ResultSetMetaData.h"
#include "sql/Time.h"
#include "sql/Timestamp.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace formwork::sql {

namespace detail {
class OpenResults;
}
class SQLException;

class FORMWORK_SQL_EXPORT ResultSet {
public:
    ResultSet(const ResultSet&) = delete;
    ResultSet& operator=(const ResultSet&) = delete;
    virtual ~ResultSet();

    /// Moves to the next row; false once the rows are used up (and on every call after).
    bool next();
    /// Frees the rows and the server-side cursor; idempotent. Later calls fail.
    void close();
    bool isClosed() const { return m_closed; }
    /// 1-based number of the current row; 0 before the first and after the last.
    int getRow() const { return m_onRow ? m_row : 0; }

    bool wasNull() const { return m_wasNull; }
    const ResultSetMetaData& getMetaData();
    /// The 1-based index of the first column with this label, compared ignoring ASCII case.
    int findColumn(std::string_view label);

    /// How many rows a driver fetches from the server at a time (PostgreSQL's cursor batches).
    void setFetchSize(int rows);
    int getFetchSize() const { return m_fetchSize; }

    /// The cell's text without a copy: valid until next(), close() or the result set's end.
    std::string_view getStringView(int column);
    std::string getString(int column) { return std::string(getStringView(column)); }
    bool getBoolean(int column);
    std::int32_t getInt(int column);
    std::int64_t getLong(int column);
    double getDouble(int column);
    rt::Decimal getBigDecimal(int column);
    rt::Bytes getBytes(int column);
    Date getDate(int column);
    Time getTime(int column);
    Timestamp getTimestamp(int column);
    /// The cell as a dynamic value of the kind its column type calls for.
    rt::Value getObject(int column);

    std::string_view getStringView(std::string_view label) {
        return getStringView(findColumn(label));
    }
    std::string getString(std::string_view label) { return getString(findColumn(label)); }
    bool getBoolean(std::string_view label) { return getBoolean(findColumn(label)); }
    std::int32_t getInt(std::string_view label) { return getInt(findColumn(label)); }
    std::int64_t getLong(std::string_view label) { return getLong(findColumn(label)); }
    double getDouble(std::string_view label) { return getDouble(findColumn(label)); }
    rt::Decimal getBigDecimal(std::string_view label) { return getBigDecimal(findColumn(label)); }
    rt::Bytes getBytes(std::string_view label) { return getBytes(findColumn(label)); }
    Date getDate(std::string_view label) { return getDate(findColumn(label)); }
    Time getTime(std::string_view label) { return getTime(findColumn(label)); }
    Timestamp getTimestamp(std::string_view label) { return getTimestamp(findColumn(label)); }
    rt::Value getObject(std::string_view label) { return getObject(findColumn(label)); }

protected:
    explicit ResultSet(int fetchSize = 0) : m_fetchSize(fetchSize) {}

    /// Driver hooks. Columns are 0-based; the caller has checked that a row is current and the
    /// index is in range.
    virtual bool fetchRow() = 0;
    virtual void release() noexcept = 0;
    virtual int columnCount() const = 0;
    virtual std::unique_ptr<ResultSetMetaData> describe() = 0;
    virtual bool isNullCell(int column) = 0;
    /// False for SQL null; otherwise the text stays valid until the next fetchRow().
    virtual bool textCell(int column, std::string_view& text) = 0;
    virtual rt::Value valueCell(int column) = 0;
    virtual std::int64_t longCell(int column);
    virtual double doubleCell(int column);
    virtual rt::Bytes bytesCell(int column);
    virtual void fetchSizeChanged(int /*rows*/) {}

    /// Fails with the closed-result message once close() ran.
    void checkOpen() const;

private:
    friend class detail::OpenResults;
    /// Closes the result because its connection went; later use fails with this reason.
    void closeWithReason(const std::string& message, const std::string& sqlState) noexcept;
    int checkCell(int column);

    int m_fetchSize;
    int m_columnCount = -1;
    int m_row = 0;
    bool m_onRow = false;
    bool m_atEnd = false;
    bool m_closed = false;
    bool m_wasNull = false;
    std::string m_closedMessage = "This ResultSet is closed.";
    std::string m_closedState = "24000";
    std::unique_ptr<ResultSetMetaData> m_meta;
    std::unordered_map<std::string, int> m_labels;
    /// A failed fetch (cancelled, timed out, connection lost) is thrown again by every later
    /// next(): a forward cursor cannot go on from an unknown point (SQLite would start over).
    std::shared_ptr<const SQLException> m_failure;
};

} // namespace formwork::sql
