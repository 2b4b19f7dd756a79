// SPDX-License-Identifier: MIT
/// \class formwork::sql::PgDriver
/// PgDriver: "postgresql://[user[:password]@]host[:port]/db[?param=value...]" through libpq
/// (also "postgres://"). The user and password given to connect() win over those in the URL.
///
/// The password is handed to libpq in the connect parameters; the driver's own copies of it (and
/// of a URL holding one) are overwritten as soon as libpq has taken it, and no object of the
/// connection keeps one. libpq itself keeps a copy, in memory of its own, for the connection's
/// life (it may need it to reconnect); it goes when the connection is closed. Failure texts are
/// masked by their shape (rt::maskSecrets), not by the password's value.
#pragma once

#include "sql/Driver.h"
#include "sql/Export.h"

namespace formwork::sql {

class FORMWORK_SQL_EXPORT PgDriver : public Driver {
public:
    bool acceptsURL(std::string_view url) const override;
    std::unique_ptr<Connection> connect(std::string_view url, std::string_view user,
                                        std::string_view password) override;
    std::unique_ptr<Connection> connect(std::string_view url, std::string_view user,
                                        std::string_view password,
                                        const ConnectOptions& options) override;
};

} // namespace formwork::sql
