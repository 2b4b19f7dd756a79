// SPDX-License-Identifier: MIT
// SampleDigest: one number per table over every cell, read in a form both databases give alike
// (SQLite drops a decimal's trailing zeros, PostgreSQL keeps them), so builds can be compared.
#pragma once

#include "browse/SampleDatabase.h"
#include "rt/Value.h"
#include "sql/Connection.h"
#include "sql/PreparedStatement.h"
#include "sql/ResultSet.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace browsetest {
using namespace formwork;

inline std::string canonical(const rt::Value& v) {
    using K = rt::Value::Kind;
    auto number = [](std::string t) {
        if (t.find('.') != std::string::npos) {
            t.erase(t.find_last_not_of('0') + 1);
            if (t.back() == '.')
                t.pop_back();
        }
        return "d" + t;
    };
    switch (v.kind()) {
    case K::Null:
        return "n";
    case K::Int32:
    case K::Int64:
        return "i" + std::to_string(v.asInt64());
    case K::Decimal:
        return number(v.asDecimal());
    case K::Double:
        return number(rt::doubleToString(v.asDouble()));
    case K::String:
        return "s" + v.asString();
    default:
        return "t" + v.toString();
    }
}

// FNV-1a over every cell of the table in id order.
inline std::uint64_t tableDigest(sql::Connection& c, std::string_view table) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](std::string_view s) {
        for (unsigned char ch : s)
            h = (h ^ ch) * 1099511628211ull;
    };
    auto rs =
        c.prepareStatement("SELECT * FROM " + std::string(table) + " ORDER BY id")->executeQuery();
    int columns = rs->getMetaData().getColumnCount();
    while (rs->next()) {
        for (int col = 1; col <= columns; ++col) {
            mix(canonical(rs->getObject(col)));
            mix("\x1f");
        }
        mix("\x1e");
    }
    return h;
}

inline std::map<std::string, std::uint64_t> digests(sql::Connection& c) {
    std::map<std::string, std::uint64_t> out;
    for (std::string_view t : browse::SampleDatabase::tables())
        out[std::string(t)] = tableDigest(c, t);
    return out;
}

inline std::int64_t count(sql::Connection& c, const std::string& query) {
    auto rs = c.prepareStatement(query)->executeQuery();
    rs->next();
    return rs->getLong(1);
}

} // namespace browsetest
