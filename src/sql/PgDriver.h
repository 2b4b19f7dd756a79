// SPDX-License-Identifier: MIT
/// \class formwork::sql::PgDriver
/// PgDriver: "postgresql://[user[:password]@]host[:port]/db[?param=value...]" through libpq
/// (also "postgres://"). The user and password given to connect() win over those in the URL.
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
