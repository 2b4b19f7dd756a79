// SPDX-License-Identifier: MIT
/// \class formwork::sql::Driver
/// Driver: opens connections for the URLs of one database kind.
#pragma once

#include "sql/Export.h"

#include <memory>
#include <string_view>

namespace formwork::sql {

class Connection;
struct ConnectOptions;

class FORMWORK_SQL_EXPORT Driver {
public:
    virtual ~Driver() = default;
    virtual bool acceptsURL(std::string_view url) const = 0;
    /// SQLException when the database cannot be reached; the message never holds the password.
    virtual std::unique_ptr<Connection> connect(std::string_view url, std::string_view user,
                                                std::string_view password) = 0;
    /// Connects with these lock and statement timeouts (and keepalives, where the database has
    /// them). By default: connect(), then the connection's setLockTimeout/setStatementTimeout.
    virtual std::unique_ptr<Connection> connect(std::string_view url, std::string_view user,
                                                std::string_view password,
                                                const ConnectOptions& options);
};

} // namespace formwork::sql
