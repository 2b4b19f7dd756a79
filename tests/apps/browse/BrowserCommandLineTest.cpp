// SPDX-License-Identifier: MIT
// The built formwork-browse as a user runs it: each mistake a user can make ends it with one line
// on stderr and a non-zero exit (never a crash), and the PNG it writes offscreen shows the frame.
#include "BrowserImages.h"
#include "BrowserTestSupport.h"
#include "browse/BrowserFrame.h"
#include "rt/Version.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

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
        {"unknown option", {"--colour", "red"}, 2, "formwork-browse: Unknown option: --colour"},
        {"option without value", {"--table"}, 2, "formwork-browse: --table needs a value"},
        {"table and query",
         {"--table", "orders", "--query", "SELECT 1"},
         2,
         "formwork-browse: --table and --query cannot be used together"},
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

} // namespace
