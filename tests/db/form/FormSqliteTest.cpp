// SPDX-License-Identifier: MIT
// The form suite on a SQLite file of its own per case.
#include "FormSuites.h"

#include <filesystem>

namespace formtest {
namespace {

Backend openSqlite() {
    static int n = 0;
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("fw-form-" + std::to_string(::getpid()) + "-" + std::to_string(++n) + ".db");
    std::filesystem::remove(path);
    return Backend{"SQLite", "sqlite:" + path.string(), "", "", false};
}

Backend openSqliteServerMode() {
    Backend b = openSqlite();
    b.name = "SQLiteServerMode";
    b.serverMode = true;
    return b;
}

const BackendMaker kSqlite = openSqlite;
const BackendMaker kSqliteServerMode = openSqliteServerMode;

INSTANTIATE_TEST_SUITE_P(Sqlite, FormSuite, ::testing::Values(&kSqlite, &kSqliteServerMode),
                         [](const auto& info) {
                             return std::string(info.param == &kSqlite ? "SQLite"
                                                                       : "SQLiteServerMode");
                         });

} // namespace
} // namespace formtest
