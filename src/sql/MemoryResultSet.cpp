// SPDX-License-Identifier: MIT
// MemoryResultSet: walks its rows; text forms are made once per row.
#include "sql/MemoryResultSet.h"

namespace formwork::sql::detail {

// Serves rows already in memory through the ResultSet hooks. Each fetch advances m_next and
// rebuilds the text forms of that row for the text and byte getters, while values come straight
// from the stored rows. Reading a cell needs a fetch that returned true first, and columns count
// from 0.
MemoryResultSet::MemoryResultSet(std::vector<ColumnMetaData> columns,
                                 std::vector<std::vector<rt::Value>> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows)) {}

MemoryResultSet::~MemoryResultSet() {
    close();
}

bool MemoryResultSet::fetchRow() {
    if (m_next >= m_rows.size())
        return false;
    // m_next ends one past the current row, so the cell methods read m_next - 1.
    const auto& row = m_rows[m_next++];
    m_text.clear();
    for (const auto& v : row) {
        if (v.kind() == rt::Value::Kind::Bytes)
            m_text.emplace_back(v.asBytes().begin(), v.asBytes().end());
        else
            m_text.push_back(v.toString());
    }
    return true;
}

void MemoryResultSet::release() noexcept {
    // With no rows left, a later fetchRow() returns false whatever m_next holds.
    m_rows.clear();
    m_text.clear();
}

std::unique_ptr<ResultSetMetaData> MemoryResultSet::describe() {
    return std::make_unique<ResultSetMetaData>(m_columns);
}

bool MemoryResultSet::isNullCell(int column) {
    return m_rows[m_next - 1][static_cast<size_t>(column)].isNull();
}

bool MemoryResultSet::textCell(int column, std::string_view& text) {
    if (isNullCell(column))
        return false;
    // The view points into m_text and holds only until the next successful fetchRow() or
    // release().
    text = m_text[static_cast<size_t>(column)];
    return true;
}

rt::Value MemoryResultSet::valueCell(int column) {
    return m_rows[m_next - 1][static_cast<size_t>(column)];
}

rt::Bytes MemoryResultSet::bytesCell(int column) {
    const rt::Value& v = m_rows[m_next - 1][static_cast<size_t>(column)];
    if (v.kind() == rt::Value::Kind::Bytes)
        return v.asBytes();
    std::string_view t = m_text[static_cast<size_t>(column)];
    return rt::Bytes(t.begin(), t.end());
}

} // namespace formwork::sql::detail
