// SPDX-License-Identifier: MIT
// The wait and cancel contract on SQLite: a file per case; fw_nap is a function every connection
// of this process gets (an auto extension), so slow statements need no server.
#include "binding/WaitContract.h"

#include <filesystem>
#include <sqlite3.h>
#include <unistd.h>

namespace waittest {
namespace {

std::atomic<int> g_napping{0};

void nap(sqlite3_context* context, int, sqlite3_value** argv) {
    ++g_napping;
    std::this_thread::sleep_for(std::chrono::milliseconds(sqlite3_value_int(argv[0])));
    --g_napping;
    sqlite3_result_int(context, 1);
}

int registerNap(sqlite3* db, const char**, const sqlite3_api_routines*) {
    return sqlite3_create_function(db, "fw_nap", 1, SQLITE_UTF8, nullptr, nap, nullptr, nullptr);
}

const bool kRegistered = [] {
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&registerNap));
    return true;
}();

std::filesystem::path g_path;

const WaitBackend kSqlite{
    "SQLite",
    [] {
        static std::atomic<int> counter{0};
        g_path = std::filesystem::temp_directory_path() / ("fw-wait-" + std::to_string(::getpid()) +
                                                           "-" + std::to_string(++counter) + ".db");
        std::filesystem::remove(g_path);
        return std::vector<std::string>{"sqlite:" + g_path.string(), "", ""};
    },
    [] {
        std::filesystem::remove(g_path);
        std::filesystem::remove(g_path.string() + "-journal");
    },
    {},
    // A trigger cannot sleep in one call and still be stopped: it naps 5 ms a row of nap.
    "CREATE TRIGGER items_slow BEFORE UPDATE ON items BEGIN SELECT fw_nap(5) FROM nap; END",
    "DROP TRIGGER items_slow",
    [](sql::Connection& blocker, int id) {
        blocker.setAutoCommit(false);
        blocker.createStatement()->executeUpdate("UPDATE items SET name = name WHERE id = " +
                                                 std::to_string(id));
    },
    [](sql::Connection& blocker) {
        // An exclusive lock keeps readers out (rollback journal); ROLLBACK ends it.
        blocker.createStatement()->executeUpdate("BEGIN EXCLUSIVE");
    },
    [](sql::Connection&) { return g_napping.load() > 0; },
    {"CREATE TRIGGER items_audit AFTER UPDATE ON items BEGIN INSERT INTO writes VALUES (NEW.id); "
     "END"},
    "55P03",
    "SELECT id, name FROM items WHERE (SELECT count(fw_nap(5)) FROM nap WHERE id <= (SELECT n "
    "FROM slowness)) >= 0 ORDER BY id",
};

INSTANTIATE_TEST_SUITE_P(Sqlite, WaitContract, ::testing::Values(&kSqlite),
                         [](const auto&) { return std::string("SQLite"); });

} // namespace
} // namespace waittest
