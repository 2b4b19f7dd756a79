// SPDX-License-Identifier: MIT
// MemoryResultSet: a small result held in memory (generated keys, empty results): rows of
// values and a ready description (driver-internal).
#pragma once

#include "sql/ResultSet.h"
#include "sql/ResultSetMetaData.h"

#include <vector>

namespace formwork::sql::detail {

class MemoryResultSet : public ResultSet {
public:
    MemoryResultSet(std::vector<ColumnMetaData> columns, std::vector<std::vector<rt::Value>> rows);
    ~MemoryResultSet() override;

protected:
    bool fetchRow() override;
    void release() noexcept override;
    int columnCount() const override { return static_cast<int>(m_columns.size()); }
    std::unique_ptr<ResultSetMetaData> describe() override;
    bool isNullCell(int column) override;
    bool textCell(int column, std::string_view& text) override;
    rt::Value valueCell(int column) override;
    rt::Bytes bytesCell(int column) override;

private:
    std::vector<ColumnMetaData> m_columns;
    std::vector<std::vector<rt::Value>> m_rows;
    std::vector<std::string> m_text; // the current row's text forms
    size_t m_next = 0;
};

} // namespace formwork::sql::detail
