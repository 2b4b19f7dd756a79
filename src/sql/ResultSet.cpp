// SPDX-License-Identifier: MIT
// ResultSet: cursor state, argument checks and the conversions shared by every driver.
#include "sql/ResultSet.h"

#include "sql/CellText.h"
#include "sql/ResultSetMetaData.h"
#include "sql/SQLException.h"

#include <limits>

namespace formwork::sql {

// Implements the row cursor and typed getters on top of a few driver hooks. next() asks the driver
// for a row, and each getter then goes through checkCell, which verifies the position and turns
// the 1-based column into the 0-based one the hooks expect. Getters record null in m_wasNull
// before converting, so wasNull() describes the latest cell read. Closing is final, and the stored
// message and state explain later failures.
ResultSet::~ResultSet() = default;

void ResultSet::checkOpen() const {
    if (m_closed)
        throw SQLException(m_closedMessage, m_closedState);
}

int ResultSet::checkCell(int column) {
    checkOpen();
    if (!m_onRow)
        throw SQLException("ResultSet not positioned properly, perhaps you need to call next.",
                           "24000");
    // The driver is asked for the column count once; -1 marks it as not yet known.
    if (m_columnCount < 0)
        m_columnCount = columnCount();
    int count = m_columnCount;
    if (column < 1 || column > count)
        throw SQLException("The column index is out of range: " + std::to_string(column) +
                               ", number of columns: " + std::to_string(count) + ".",
                           "07009");
    return column - 1;
}

bool ResultSet::next() {
    checkOpen();
    if (m_atEnd)
        return false;
    if (m_failure)
        throw *m_failure;
    bool fetched = false;
    try {
        fetched = fetchRow();
    } catch (const SQLException& e) {
        m_onRow = false;
        m_failure = std::make_shared<const SQLException>(e);
        throw;
    }
    if (fetched) {
        ++m_row;
        m_onRow = true;
        return true;
    }
    m_onRow = false;
    m_atEnd = true;
    return false;
}

void ResultSet::close() {
    if (m_closed)
        return;
    // The flag goes up before release(), so a nested close() returns at once and the driver's
    // resources are released a single time.
    m_closed = true;
    m_onRow = false;
    release();
}

// A result that is already closed keeps its earlier reason. Copying the strings may run out of
// memory; that is swallowed so that the result still gets closed.
void ResultSet::closeWithReason(const std::string& message, const std::string& sqlState) noexcept {
    if (m_closed)
        return;
    try {
        m_closedMessage = message;
        m_closedState = sqlState;
    } catch (...) {
    }
    close();
}

const ResultSetMetaData& ResultSet::getMetaData() {
    checkOpen();
    if (!m_meta)
        m_meta = describe();
    return *m_meta;
}

int ResultSet::findColumn(std::string_view label) {
    checkOpen();
    // The map is built on first use by walking from the last column to the first, so the leftmost
    // duplicate overwrites the others: with id, name, ID the key id is set to 3 and then to 1.
    if (m_labels.empty()) {
        const ResultSetMetaData& meta = getMetaData();
        // The first column of a label wins, as in the host.
        for (int c = meta.getColumnCount(); c >= 1; --c)
            m_labels[detail::toLower(meta.getColumnLabel(c))] = c;
    }
    auto it = m_labels.find(detail::toLower(label));
    if (it == m_labels.end())
        throw SQLException(
            "The column name " + std::string(label) + " was not found in this ResultSet.", "42703");
    return it->second;
}

void ResultSet::setFetchSize(int rows) {
    checkOpen();
    if (rows < 0)
        throw SQLException("Fetch size must be a value greater to or equal to 0.", "22023");
    m_fetchSize = rows;
    // The new size is stored before the hook runs, so a driver sees the same value through
    // getFetchSize().
    fetchSizeChanged(rows);
}

std::string_view ResultSet::getStringView(int column) {
    int c = checkCell(column);
    std::string_view text;
    m_wasNull = !textCell(c, text);
    return m_wasNull ? std::string_view() : text;
}

bool ResultSet::getBoolean(int column) {
    int c = checkCell(column);
    std::string_view text;
    m_wasNull = !textCell(c, text);
    return m_wasNull ? false : detail::parseBoolean(text);
}

std::int32_t ResultSet::getInt(int column) {
    int c = checkCell(column);
    m_wasNull = isNullCell(c);
    if (m_wasNull)
        return 0;
    // The cell is read as 64 bits and then range-checked, so 3000000000 raises an error with state
    // 22003 instead of wrapping to a negative number.
    std::int64_t v = longCell(c);
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        throw SQLException("Bad value for type int : " + std::to_string(v), "22003");
    return static_cast<std::int32_t>(v);
}

std::int64_t ResultSet::getLong(int column) {
    int c = checkCell(column);
    m_wasNull = isNullCell(c);
    return m_wasNull ? 0 : longCell(c);
}

double ResultSet::getDouble(int column) {
    int c = checkCell(column);
    m_wasNull = isNullCell(c);
    return m_wasNull ? 0.0 : doubleCell(c);
}

rt::Decimal ResultSet::getBigDecimal(int column) {
    int c = checkCell(column);
    std::string_view text;
    m_wasNull = !textCell(c, text);
    return m_wasNull ? rt::Decimal{} : detail::parseDecimal(text);
}

rt::Bytes ResultSet::getBytes(int column) {
    int c = checkCell(column);
    m_wasNull = isNullCell(c);
    return m_wasNull ? rt::Bytes{} : bytesCell(c);
}

Date ResultSet::getDate(int column) {
    int c = checkCell(column);
    std::string_view text;
    m_wasNull = !textCell(c, text);
    return m_wasNull ? Date() : Date(detail::parseDate(text));
}

Time ResultSet::getTime(int column) {
    int c = checkCell(column);
    std::string_view text;
    m_wasNull = !textCell(c, text);
    return m_wasNull ? Time() : Time(detail::parseTime(text));
}

Timestamp ResultSet::getTimestamp(int column) {
    int c = checkCell(column);
    std::string_view text;
    m_wasNull = !textCell(c, text);
    return m_wasNull ? Timestamp() : Timestamp(detail::parseTimestamp(text));
}

rt::Value ResultSet::getObject(int column) {
    int c = checkCell(column);
    m_wasNull = isNullCell(c);
    return m_wasNull ? rt::Value() : valueCell(c);
}

// The default conversions ignore textCell's result because their getters have already ruled out
// null through isNullCell.
std::int64_t ResultSet::longCell(int column) {
    std::string_view text;
    textCell(column, text);
    return detail::parseLong(text);
}

double ResultSet::doubleCell(int column) {
    std::string_view text;
    textCell(column, text);
    return detail::parseDouble(text);
}

// Copies the cell's text byte for byte without decoding, so this default fits only drivers whose
// textCell yields the raw bytes.
rt::Bytes ResultSet::bytesCell(int column) {
    std::string_view text;
    textCell(column, text);
    return rt::Bytes(text.begin(), text.end());
}

} // namespace formwork::sql
