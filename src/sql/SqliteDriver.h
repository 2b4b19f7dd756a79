// SPDX-License-Identifier: MIT
/// \class formwork::sql::SqliteDriver
/// SqliteDriver: "sqlite:<path>", "sqlite::memory:" and "sqlite:file:...?..." URIs (embedded).
#pragma once

#include "sql/Driver.h"
#include "sql/Export.h"

namespace formwork::sql {

class FORMWORK_SQL_EXPORT SqliteDriver : public Driver {
public:
    bool acceptsURL(std::string_view url) const override;
    /// user and password are not used: SQLite has no accounts.
    std::unique_ptr<Connection> connect(std::string_view url, std::string_view user,
                                        std::string_view password) override;
    std::unique_ptr<Connection> connect(std::string_view url, std::string_view user,
                                        std::string_view password,
                                        const ConnectOptions& options) override;
};

} // namespace formwork::sql
