// SPDX-License-Identifier: MIT
// Which driver takes a URL: a build without PostgreSQL still recognises its URLs and says that it
// has no support for them; a build with it reaches libpq, whose failure says something else.
#include "rt/Version.h"
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/SQLException.h"

#include <gtest/gtest.h>
#include <string>

using namespace formwork;

namespace {

constexpr const char* NO_SUPPORT = "no PostgreSQL support";

TEST(DriverDispatch, PostgresUrlsNameTheMissingSupportOrReachTheDriver) {
    // Port 1 on loopback: nothing listens, so a real driver fails at once.
    for (const char* url : {"postgresql://u:hunter2@127.0.0.1:1/db", "postgres://127.0.0.1:1/db",
                            "jdbc:postgresql://127.0.0.1:1/db"}) {
        SCOPED_TRACE(url);
        try {
            sql::DriverManager::getConnection(url, "u", "hunter2");
            FAIL() << "connected";
        } catch (const sql::SQLException& e) {
            const std::string message = e.getMessage();
            EXPECT_EQ(std::string::npos, message.find("hunter2"));
            EXPECT_EQ(std::string::npos, message.find("No suitable driver"));
            EXPECT_EQ(!FORMWORK_WITH_POSTGRESQL, message.find(NO_SUPPORT) != std::string::npos)
                << message;
        }
    }
}

TEST(DriverDispatch, UnknownUrlsFindNoDriver) {
    try {
        sql::DriverManager::getConnection("mysql://127.0.0.1/db");
        FAIL() << "connected";
    } catch (const sql::SQLException& e) {
        EXPECT_NE(std::string::npos, e.getMessage().find("No suitable driver")) << e.getMessage();
    }
}

} // namespace
