// SPDX-License-Identifier: MIT
/// \class formwork::sql::DriverManager
/// DriverManager: picks the driver for a URL. Built in: "sqlite:<path>" and "sqlite::memory:"
/// (SQLite, embedded) and "postgresql://host:port/db" (libpq); a leading "jdbc:" is accepted.
#pragma once

#include "sql/Export.h"

// What the two databases keep of a bound value differs in a few places:
//  - timestamps: SQLite stores the text form and keeps all nine fraction digits; PostgreSQL keeps
//    microseconds (the server rounds the rest);
//  - decimals: PostgreSQL's NUMERIC keeps the text exactly ("12.50"); SQLite's NUMERIC affinity
//    stores a number, so trailing zeros go ("12.5");
//  - SQL types: SQLite types by declared name (affinity rules), a computed column by the storage
//    class of its value in the current row (NULL_TYPE without one); PostgreSQL by type OID;
//  - blobs report BLOB in SQLite and BINARY (bytea) in PostgreSQL.
// Text is UTF-8 everywhere; PostgreSQL refuses a NUL inside text (22021).

#include <memory>
#include <string_view>

namespace formwork::sql {

class Connection;
class Driver;
struct ConnectOptions;

class FORMWORK_SQL_EXPORT DriverManager {
public:
    /// SQLException "No suitable driver found for <url>" (08001) when no driver takes the URL.
    /// The password (and a URL holding one) is only read during the call: no copy of ours
    /// outlives it. A client library under a driver may keep its own for the connection's life
    /// (libpq does, until the connection is closed).
    static std::unique_ptr<Connection>
    getConnection(std::string_view url, std::string_view user = {}, std::string_view password = {});
    /// With these timeouts and keepalives (the other form uses ConnectOptions' defaults).
    static std::unique_ptr<Connection> getConnection(std::string_view url, std::string_view user,
                                                     std::string_view password,
                                                     const ConnectOptions& options);
    /// Drivers registered later are asked first.
    static void registerDriver(std::unique_ptr<Driver> driver);
};

} // namespace formwork::sql
