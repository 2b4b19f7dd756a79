// SPDX-License-Identifier: MIT
// Connection: the standard identifier quoting both built-in drivers share.
#include "sql/Connection.h"

#include "rt/Exception.h"

namespace formwork::sql {

std::string Connection::quoteIdentifier(std::string_view identifier) const {
    if (identifier.empty())
        throw rt::IllegalArgumentException("Empty SQL identifier");
    if (identifier.find('\0') != std::string_view::npos)
        throw rt::IllegalArgumentException("SQL identifier contains a NUL character");
    std::string out = "\"";
    for (char c : identifier) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

} // namespace formwork::sql
