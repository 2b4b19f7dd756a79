// SPDX-License-Identifier: MIT
// The relation-view contract against SQLite, each case on a fresh database file.
#include "binding/ServerModeContract.h"

#include <atomic>
#include <filesystem>
#include <unistd.h>

namespace bindingtest {
namespace {

// The process id keeps parallel test processes apart and the counter keeps calls within one
// process apart. Removing the path first clears a file left under a reused process id.
Database openSqlite() {
    static std::atomic<int> counter{0};
    auto path =
        std::filesystem::temp_directory_path() /
        ("fw-binding-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".db");
    std::filesystem::remove(path);
    // The callback holds its own copy of the path, because it runs after this function has
    // returned.
    return Database{"sqlite:" + path.string(), "", "", [path] {
                        std::filesystem::remove(path);
                        std::filesystem::remove(path.string() + "-journal");
                    }};
}

const Backend kSqlite{"SQLite", openSqlite, true};
const Backend kSqliteKeyed{"SQLiteServerMode", openSqlite, true, true};

INSTANTIATE_TEST_SUITE_P(Sqlite, RelationContract, ::testing::Values(&kSqlite, &kSqliteKeyed),
                         [](const auto& info) { return info.param->name; });

INSTANTIATE_TEST_SUITE_P(Sqlite, ServerModeCase, ::testing::Values(&kSqliteKeyed),
                         [](const auto& info) { return info.param->name; });

} // namespace
} // namespace bindingtest
