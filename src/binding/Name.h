// SPDX-License-Identifier: MIT
/// \class formwork::binding::Name
/// Name: a binding name, a data source and the columns of it a mediator binds to, written
/// "<data source>@<column>[,<column>...]". A trailing "[n]" designates the data source's row n
/// (1-based) and "[*]" every row; without it the name means the current row.
#pragma once

#include "binding/Export.h"

#include <string>
#include <string_view>
#include <vector>

namespace formwork::binding {

class FORMWORK_BINDING_EXPORT Name {
public:
    static constexpr int CURRENT_ROW = 0;
    static constexpr int ALL_ROWS = -1;

    Name() = default;
    /// A full binding text. Blanks around the pieces are dropped.
    explicit Name(std::string_view binding);
    /// A data source and a column list ("A" or "A,B,C").
    Name(std::string_view dataSource, std::string_view columns);

    /// "<data source>@<columns>" plus the row designation; "" for an empty name.
    std::string getFullName() const;
    const std::string& getDataSourceName() const { return m_dataSource; }
    const std::vector<std::string>& getColumnNames() const { return m_columns; }
    /// The columns joined by ",".
    std::string getColumnName() const;
    int getRow() const { return m_row; }
    /// CURRENT_ROW, ALL_ROWS or a 1-based row; IllegalArgumentException below ALL_ROWS.
    void setRow(int row);
    bool isEmpty() const { return m_dataSource.empty() && m_columns.empty(); }

    friend bool operator==(const Name&, const Name&) = default;

private:
    void parseColumns(std::string_view columns);

    std::string m_dataSource;
    std::vector<std::string> m_columns;
    int m_row = CURRENT_ROW;
};

} // namespace formwork::binding
