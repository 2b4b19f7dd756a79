// SPDX-License-Identifier: MIT
// The browser against a PostgreSQL server on loopback: the right password shows the form (a PNG
// is written), a wrong one ends with the server's one-line refusal and the password nowhere in
// the output, an unknown database likewise.
#include "../BrowserTestSupport.h"
#include "support/PgServer.h"

namespace {

TEST(BrowserPgTest, TheLoginDecidesAndAWrongPasswordIsOneLineWithoutThePassword) {
    fwtest::PgServer& pg = fwtest::PgServer::shared();
    pg.execute("CREATE TABLE IF NOT EXISTS shelves (id INTEGER PRIMARY KEY, label VARCHAR(20), "
               "price NUMERIC(10,2))");
    pg.execute("INSERT INTO shelves VALUES (1, 'oak', 12.50) ON CONFLICT DO NOTHING");
    const std::string hostPort = pg.host() + ":" + std::to_string(pg.port());
    auto url = [&](const std::string& password, const std::string& database) {
        return "postgresql://" + pg.user() + ":" + password + "@" + hostPort + "/" + database;
    };
    const std::string png = (browsetest::dataFolder() / "pg.png").string();
    const std::string wrong = "Wr0ngPa55word";
    struct Case {
        const char* what;
        std::string db;
        int exitCode;
        std::string says; // in the one line on stderr
    };
    const Case cases[] = {
        {"right password", url(pg.password(), pg.database()), 0, ""},
        {"wrong password", url(wrong, pg.database()), 1, "password authentication failed"},
        {"unknown database", url(pg.password(), "nosuchdb"), 1, "does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(png);
        browsetest::RunResult r =
            browsetest::runBrowser({"--db", c.db, "--table", "shelves", "--screenshot", png},
                                   {{"QT_QPA_PLATFORM", "offscreen"}});
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_EQ(r.err.find(wrong), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find(pg.password()), std::string::npos) << r.err;
        if (c.exitCode == 0) {
            EXPECT_EQ(r.out, png + "\n");
            EXPECT_TRUE(std::filesystem::exists(png));
            continue;
        }
        std::vector<std::string> lines = r.errLines();
        ASSERT_EQ(lines.size(), 1u) << r.err;
        EXPECT_EQ(lines[0].rfind("formwork-browse: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
        EXPECT_FALSE(std::filesystem::exists(png));
    }
}

} // namespace
