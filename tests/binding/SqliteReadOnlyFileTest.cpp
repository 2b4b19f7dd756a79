// SPDX-License-Identifier: MIT
// A SQLite file that was write-protected when the form opened it: the save fails with SQLite's
// message and keeps the edit; once the file is writable again the next save opens it again for
// writing and writes the edit once. File modes do not bind root, so the case runs in a child
// process as an ordinary user when the tests run as root.
#include "binding/ConnectionInfo.h"
#include "binding/MultiView.h"
#include "binding/RelationView.h"
#include "binding/Request.h"
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/ResultSet.h"
#include "sql/SQLException.h"
#include "sql/Statement.h"

#include <filesystem>
#include <grp.h>
#include <gtest/gtest.h>
#include <iostream>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace formwork;

namespace {

// The scenario; returns what went wrong, empty when all held.
std::string readOnlyThenWritable(const std::filesystem::path& file) {
    const std::string url = "sqlite:" + file.string();
    {
        auto c = sql::DriverManager::getConnection(url, "", "");
        c->createStatement()->executeUpdate(
            "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)");
        c->createStatement()->executeUpdate("INSERT INTO notes VALUES (1, 'one')");
    }
    ::chmod(file.c_str(), 0444);
    binding::ConnectionInfo info(url);
    auto mv = binding::MultiView::connect(info);
    if (!mv->getConnection().isReadOnly())
        return "the write-protected file did not open read-only";
    binding::RelationView rv(binding::Request(mv, "SELECT id, body FROM notes ORDER BY id"));
    rv.setValueFromString(2, "edited");
    try {
        mv->saveMultiView();
        return "a save to the write-protected file did not fail";
    } catch (const sql::SQLException& e) {
        if (std::string(e.what()).find("readonly") == std::string::npos)
            return std::string("unexpected failure: ") + e.what();
    }
    if (!rv.isSetDirty() || rv.getStringValue(2) != "edited")
        return "the failed save lost the edit";
    ::chmod(file.c_str(), 0644);
    try {
        mv->saveMultiView();
    } catch (const std::exception& e) {
        return std::string("the save after the file became writable failed: ") + e.what();
    }
    if (rv.isSetDirty())
        return "the edit is still pending";
    auto c = sql::DriverManager::getConnection(url, "", "");
    auto rs = c->createStatement()->executeQuery("SELECT body, (SELECT COUNT(*) FROM notes) "
                                                 "FROM notes WHERE id = 1");
    if (!rs->next() || rs->getString(1) != "edited" || rs->getString(2) != "1")
        return "the database does not hold the edit once";
    return {};
}

TEST(SqliteReadOnlyFile, AFileThatBecameWritableIsOpenedAgainForTheNextSave) {
    char pattern[] = "/tmp/fw-readonly-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    const std::filesystem::path file = dir / "form.db";
    if (::geteuid() != 0) {
        EXPECT_EQ(readOnlyThenWritable(file), "");
        std::filesystem::remove_all(dir);
        return;
    }
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr) << "no unprivileged user to run as";
    ASSERT_EQ(::chown(dir.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
            ::setuid(nobody->pw_uid) != 0)
            ::_exit(3);
        std::string failure;
        try {
            failure = readOnlyThenWritable(file);
        } catch (const std::exception& e) {
            failure = e.what();
        }
        if (!failure.empty())
            std::cerr << failure << "\n";
        std::cerr.flush();
        ::_exit(failure.empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the child's message above";
}

} // namespace
