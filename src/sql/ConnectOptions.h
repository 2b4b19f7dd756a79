// SPDX-License-Identifier: MIT
/// \struct formwork::sql::ConnectOptions
/// ConnectOptions: how long a connection's statements may wait for locks and run, and how a
/// server connection notices a peer that went silent. A driver applies them as it connects.
#pragma once

#include "sql/Export.h"

namespace formwork::sql {

struct FORMWORK_SQL_EXPORT ConnectOptions {
    /// Milliseconds a statement waits for a lock another session holds before it fails
    /// (PostgreSQL 55P03, SQLite SQLITE_BUSY "database is locked"); 0 waits without limit.
    int lockTimeout = 10000;
    /// Milliseconds one statement may run before it fails with 57014; 0: no limit (and nothing
    /// sent, so a limit the server sets for the user or database holds).
    int statementTimeout = 0;
    /// TCP keepalives of a PostgreSQL connection (times in seconds). Settings the URL makes
    /// itself (?keepalives_idle=...) win over these.
    bool keepalives = true;
    int keepalivesIdle = 60;
    int keepalivesInterval = 10;
    int keepalivesCount = 5;
};

} // namespace formwork::sql
