// SPDX-License-Identifier: MIT
// The built formwork-browse as a user runs it: each mistake a user can make ends it with one line
// on stderr and a non-zero exit (never a crash), and the PNG it writes offscreen shows the frame.
#include "BrowserImages.h"
#include "BrowserTestSupport.h"
#include "browse/BrowserFrame.h"
#include "rt/Version.h"
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/ResultSet.h"
#include "sql/Statement.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>

using namespace formwork;

namespace {

namespace fs = std::filesystem;
using browsetest::runBrowser;

// A loopback port nobody listens on (bound, read, and let go).
int closedPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return 1;
    int port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

TEST(BrowserCommandLineTest, EachMistakeEndsWithOneLineAndAnExitCode) {
    const fs::path dir = browsetest::dataFolder();
    const fs::path notADatabase = dir / "notes.txt";
    std::ofstream(notADatabase) << std::string(200, 'x');
    const std::string png = (dir / "unused.png").string();
    const std::string port = std::to_string(closedPort());
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int exitCode;
        std::string line; // the start of the one line on stderr
    };
    const Case cases[] = {
        {"missing database file",
         {"--db", "sqlite:" + (dir / "missing.db").string()},
         1,
         "formwork-browse: Database file not found: " + (dir / "missing.db").string()},
        {"a file that is no database",
         {"--db", "sqlite:" + notADatabase.string()},
         1,
         "formwork-browse: Cannot read the database file " + notADatabase.string() +
             ": file is not a database"},
        {"a folder",
         {"--db", "sqlite:" + dir.string()},
         1,
         "formwork-browse: The database path is a folder, not a file: " + dir.string()},
        {"server down",
         {"--db", "postgresql://127.0.0.1:" + port + "/shop"},
         1,
         FORMWORK_WITH_POSTGRESQL
             ? "formwork-browse: connection to server at \"127.0.0.1\", port " + port + " failed"
             : std::string("formwork-browse: This build of Formwork has no PostgreSQL support")},
        {"no driver",
         {"--db", "mysql://localhost/shop"},
         1,
         "formwork-browse: No suitable driver found for mysql://localhost/shop"},
        {"unknown table", {"--table", "invoices"}, 1, "formwork-browse: Unknown table: invoices"},
        {"SQL error in the query",
         {"--query", "SELECT nme FROM customers"},
         1,
         "formwork-browse: Error in --query: no such column: nme"},
        {"a query that deletes",
         {"--query", "DELETE FROM order_lines"},
         2,
         "formwork-browse: --query takes a statement that only reads rows: DELETE FROM "
         "order_lines"},
        {"a query that drops a table",
         {"--query", "DROP TABLE items"},
         2,
         "formwork-browse: --query takes a statement that only reads rows: DROP TABLE items"},
        {"a query that updates",
         {"--query", "UPDATE customers SET name = 'pwned'"},
         2,
         "formwork-browse: --query takes a statement that only reads rows: UPDATE customers"},
        {"a query and a deletion",
         {"--query", "SELECT 1; DELETE FROM orders"},
         2,
         "formwork-browse: --query takes a statement that only reads rows: SELECT 1;"},
        {"unknown option", {"--colour", "red"}, 2, "formwork-browse: Unknown option: --colour"},
        {"option without value", {"--table"}, 2, "formwork-browse: --table needs a value"},
        {"table and query",
         {"--table", "orders", "--query", "SELECT 1"},
         2,
         "formwork-browse: --table and --query cannot be used together"},
        {"a value for a flag",
         {"--stay-open=yes"},
         2,
         "formwork-browse: --stay-open takes no value"},
        {"bad locale",
         {"--locale", "french"},
         2,
         "formwork-browse: --locale takes a name such as en_US or fr_FR: french"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--screenshot", png});
        browsetest::RunResult r = runBrowser(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        std::vector<std::string> lines = r.errLines();
        // A command-line mistake adds the usage line.
        ASSERT_EQ(lines.size(), c.exitCode == 2 ? 2u : 1u) << r.err;
        EXPECT_EQ(lines[0].rfind(c.line, 0), 0u) << lines[0];
        if (c.exitCode == 2) {
            EXPECT_EQ(lines[1].rfind("usage: formwork-browse", 0), 0u);
        }
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(fs::exists(png));
    }
    // None of the refused statements ran.
    auto c = sql::DriverManager::getConnection("sqlite:" + (dir / "sample.db").string());
    for (const char* check : {"SELECT COUNT(*) > 0 FROM order_lines",
                              "SELECT COUNT(*) >= 0 FROM items", "SELECT COUNT(*) > 0 FROM orders",
                              "SELECT COUNT(*) = 0 FROM customers WHERE name = 'pwned'"}) {
        auto rs = c->createStatement()->executeQuery(check);
        ASSERT_TRUE(rs->next()) << check;
        EXPECT_EQ(rs->getString(1), "1") << check;
    }
}

// Whether process `pid` still runs (a zombie has ended).
bool running(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

// Offscreen the browser writes its PNG and ends; --stay-open keeps the window in the event loop
// (after the PNG when one is asked for) until the process is told to stop.
TEST(BrowserCommandLineTest, StayOpenKeepsTheWindowOpenOffscreen) {
    const fs::path base = browsetest::dataFolder() / "stay-open";
    for (bool withScreenshot : {false, true}) {
        SCOPED_TRACE(withScreenshot ? "--stay-open --screenshot" : "--stay-open");
        const fs::path dir = base / (withScreenshot ? "shot" : "plain");
        fs::create_directories(dir);
        const fs::path png = dir / "stay.png";
        // The subshell becomes the browser (exec, and env execs it), so $! is the browser's pid.
        std::string cmd = "(cd " + browsetest::quote(dir.string()) +
                          " && exec env QT_QPA_PLATFORM=offscreen " +
                          browsetest::quote(FW_BROWSE_EXE) + " --table customers --stay-open";
        if (withScreenshot)
            cmd += " --screenshot " + browsetest::quote(png.string());
        cmd += " </dev/null >out.txt 2>err.txt) & echo $! >" +
               browsetest::quote((dir / "pid.txt").string());
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        const pid_t pid = std::stoi(browsetest::slurp(dir / "pid.txt"));
        // Up to 10 s to start (and write the PNG), then a second in which it must not end.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (withScreenshot && browsetest::slurp(dir / "out.txt").empty() &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::seconds(withScreenshot ? 1 : 3));
        const bool stillOpen = running(pid);
        ::kill(pid, SIGTERM);
        for (int i = 0; i < 500 && running(pid); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(stillOpen) << browsetest::slurp(dir / "err.txt");
        EXPECT_FALSE(running(pid));
        if (withScreenshot) {
            EXPECT_EQ(browsetest::slurp(dir / "out.txt"), png.string() + "\n");
            EXPECT_TRUE(host::Image::fromFile(png.string()));
        } else {
            EXPECT_EQ(browsetest::slurp(dir / "out.txt"), "");
            EXPECT_FALSE(fs::exists(dir / "out")) << "no PNG of its own with --stay-open";
        }
    }
}

TEST(BrowserCommandLineTest, OffscreenItWritesAPngOfTheFrameAndPrintsThePath) {
    const fs::path png = browsetest::dataFolder() / "shots" / "customers.png";
    browsetest::RunResult r = runBrowser({"--table", "customers", "--screenshot", png.string()},
                                         {{"QT_QPA_PLATFORM", "offscreen"}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, png.string() + "\n");
    EXPECT_TRUE(r.errLines().empty()) << r.err;
    auto image = host::Image::fromFile(png.string());
    ASSERT_TRUE(image);
    ASSERT_EQ(image->getWidth(), browse::BrowserFrame::WIDTH);
    ASSERT_EQ(image->getHeight(), browse::BrowserFrame::HEIGHT);

    // The form sits at the right: its background, and caption text drawn on it in the strip
    // left of the controls.
    const int formLeft = browse::BrowserFrame::WIDTH - 378;
    int formPixels = 0, captionInk = 0;
    for (int y = 40; y < 300; ++y) {
        for (int x = formLeft + 4; x < formLeft + 118; ++x) {
            host::Color c = browsetest::pixel(*image, x, y);
            formPixels += c == browse::BrowserFrame::FORM_BACKGROUND;
            captionInk += browsetest::dark(c);
        }
    }
    EXPECT_GT(formPixels, 20000) << "the form's background";
    EXPECT_GT(captionInk, 100) << "the captions' text";
    // The table list on the left is white with its names written in it; the message line runs
    // along the bottom.
    EXPECT_EQ(browsetest::pixel(*image, 140, 300), host::Color::white);
    int listInk = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 2; x < 100; ++x)
            listInk += browsetest::dark(browsetest::pixel(*image, x, y));
    EXPECT_GT(listInk, 50);
    EXPECT_EQ(browsetest::pixel(*image, 500, 552), browse::BrowserFrame::MESSAGE_BACKGROUND);
}

// --db names a SQLite file by its plain path, a file: URL or a sqlite: URL alike.
TEST(BrowserCommandLineTest, APlainPathOrFileUrlOpensTheSQLiteFile) {
    const fs::path png = browsetest::dataFolder() / "shots" / "first.png";
    // The first run makes the sample in the data folder.
    ASSERT_EQ(runBrowser({"--screenshot", png.string()}).exitCode, 0);
    const fs::path sample = browsetest::dataFolder() / "sample.db";
    ASSERT_TRUE(fs::exists(sample));
    for (const std::string& target : {sample.string(), "file:" + sample.string(),
                                      "file://" + sample.string(), "sqlite:" + sample.string()}) {
        SCOPED_TRACE(target);
        const fs::path shot = browsetest::dataFolder() / "shots" / "path.png";
        fs::remove(shot);
        browsetest::RunResult r =
            runBrowser({"--db", target, "--table", "customers", "--screenshot", shot.string()});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(fs::exists(shot));
    }
    // A plain path that names nothing is refused, as a sqlite: URL to nothing is.
    browsetest::RunResult missing = runBrowser(
        {"--db", (browsetest::dataFolder() / "nowhere.db").string(), "--screenshot", png.string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("Database file not found"), std::string::npos) << missing.err;
}

} // namespace
