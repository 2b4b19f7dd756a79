// SPDX-License-Identifier: MIT
// Name: parsing and printing of binding names.
#include "binding/Name.h"

#include "rt/Exception.h"
#include "rt/StringUtil.h"

#include <charconv>

namespace formwork::binding {

namespace {

// Splits a trailing "[n]" or "[*]" off `text`; returns the row it designates.
int takeRow(std::string_view& text) {
    // The text is changed only when a row designation is found; otherwise it keeps even its outer
    // blanks.
    std::string_view t = rt::trimView(text);
    if (t.empty() || t.back() != ']')
        return Name::CURRENT_ROW;
    auto open = t.rfind('[');
    if (open == std::string_view::npos)
        return Name::CURRENT_ROW;
    // For "EMP@A,B[3]" the size is 10 and the bracket is at 7, so one character from position 8 is
    // taken: "3".
    std::string_view inside = rt::trimView(t.substr(open + 1, t.size() - open - 2));
    int row = Name::CURRENT_ROW;
    if (inside == "*") {
        row = Name::ALL_ROWS;
    } else {
        auto [p, ec] = std::from_chars(inside.data(), inside.data() + inside.size(), row);
        // The number must fill the brackets: "[]", "[3x]", "[0]" and a value too large for int all
        // throw.
        if (ec != std::errc() || p != inside.data() + inside.size() || row < 1)
            throw rt::IllegalArgumentException("Bad row in binding name: " + std::string(text));
    }
    text = t.substr(0, open);
    return row;
}

} // namespace

Name::Name(std::string_view binding) {
    // The row comes off first, so it ends up in neither the last column nor, as in "EMP[2]", the
    // data source name.
    m_row = takeRow(binding);
    auto at = binding.find('@');
    if (at == std::string_view::npos) {
        // Without '@' the whole text names the data source and the column list stays empty.
        m_dataSource = rt::trim(binding);
        return;
    }
    m_dataSource = rt::trim(binding.substr(0, at));
    parseColumns(binding.substr(at + 1));
}

Name::Name(std::string_view dataSource, std::string_view columns)
    : m_dataSource(rt::trim(dataSource)) {
    m_row = takeRow(columns);
    parseColumns(columns);
}

void Name::parseColumns(std::string_view columns) {
    m_columns.clear();
    if (rt::trimView(columns).empty())
        return;
    for (const std::string& c : rt::split(columns, ","))
        m_columns.push_back(rt::trim(c));
}

std::string Name::getColumnName() const {
    std::string out;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (i)
            out += ',';
        out += m_columns[i];
    }
    return out;
}

void Name::setRow(int row) {
    // ALL_ROWS is -1 and CURRENT_ROW is 0, so -2 is the first value refused.
    if (row < ALL_ROWS)
        throw rt::IllegalArgumentException("Bad row for a binding name: " + std::to_string(row));
    m_row = row;
}

std::string Name::getFullName() const {
    if (isEmpty())
        return {};
    std::string out = m_dataSource + "@" + getColumnName();
    // The current row prints no suffix, which parses back to CURRENT_ROW.
    if (m_row == ALL_ROWS)
        out += "[*]";
    else if (m_row > 0)
        out += "[" + std::to_string(m_row) + "]";
    return out;
}

} // namespace formwork::binding
