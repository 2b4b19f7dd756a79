// SPDX-License-Identifier: MIT
// The database suites' backend on the throwaway PostgreSQL cluster of the test process, as
// sqliteBackend is theirs on SQLite; including it also stops the cluster when the run ends.
#pragma once

#include "DbDataFixture.h"
#include "support/PgTestEnvironment.h"

namespace formwork::db::awt::test {

inline BackendMaker postgresBackend() {
    return [] {
        auto& pg = fwtest::PgServer::shared();
        return DbBackend{"PostgreSQL", pg.url(), pg.user(), pg.password(), {}};
    };
}

} // namespace formwork::db::awt::test
