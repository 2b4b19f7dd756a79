// SPDX-License-Identifier: MIT
// The browser in a real window: an Xvfb server of our own on a free display, the browser run
// on Qt's xcb platform (its window captured to a PNG), and a probe that types into the form
// through that window and saves. Skips, saying why, when Xvfb cannot start.
#include "BrowserImages.h"
#include "BrowserTestSupport.h"
#include "browse/BrowserFrame.h"
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/PreparedStatement.h"
#include "sql/ResultSet.h"
#include "support/Command.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>

using namespace formwork;

extern char** environ;

namespace {

namespace fs = std::filesystem;

// An Xvfb that picks a free display itself (-displayfd) and is stopped with the test.
class Xvfb {
public:
    // An empty display() and a reason when it could not start.
    Xvfb() {
        int fds[2];
        if (::pipe(fds) != 0) {
            m_reason = "no pipe";
            return;
        }
        const std::string fd = std::to_string(fds[1]);
        const char* args[] = {"Xvfb",        "-displayfd", fd.c_str(), "-screen",  "0",
                              "1280x800x24", "-nolisten",  "tcp",      "-noreset", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        int rc = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, const_cast<char**>(args), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0) {
            m_pid = -1;
            m_reason = "Xvfb is not installed (scripts/bootstrap.sh installs it)";
            ::close(fds[0]);
            return;
        }
        // The number arrives once the server listens; a server that dies closes the pipe.
        std::string number;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd p{fds[0], POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, int(left.count())) <= 0)
                break;
            char c;
            if (::read(fds[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        ::close(fds[0]);
        if (number.empty()) {
            m_reason = "Xvfb did not start";
            return;
        }
        m_display = ":" + number;
    }
    ~Xvfb() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    const std::string& display() const { return m_display; }
    const std::string& reason() const { return m_reason; }

private:
    pid_t m_pid = -1;
    std::string m_display;
    std::string m_reason;
};

// Counts the form's background and the dark caption text in the caption strip of a frame image.
std::pair<int, int> formAndInk(const host::Image& image) {
    const int formLeft = image.getWidth() - 378;
    int form = 0, ink = 0;
    for (int y = 40; y < 300; ++y) {
        for (int x = formLeft + 4; x < formLeft + 118; ++x) {
            host::Color c = browsetest::pixel(image, x, y);
            form += c == browse::BrowserFrame::FORM_BACKGROUND;
            ink += browsetest::dark(c);
        }
    }
    return {form, ink};
}

TEST(BrowserWindowTest, InARealWindowTheFormTakesTypingAndSaves) {
    Xvfb x;
    if (x.display().empty())
        GTEST_SKIP() << "No X server for the window test: " << x.reason();
    const std::map<std::string, std::string> xcb = {{"QT_QPA_PLATFORM", "xcb"},
                                                    {"DISPLAY", x.display()}};

    // The browser itself, in its window.
    const fs::path shot = browsetest::dataFolder() / "window.png";
    browsetest::RunResult r = browsetest::runBrowser({"--screenshot", shot.string()}, xcb);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, shot.string() + "\n");
    auto image = host::Image::fromFile(shot.string());
    ASSERT_TRUE(image);
    auto [form, ink] = formAndInk(*image);
    EXPECT_GT(form, 20000);
    EXPECT_GT(ink, 100);

    // Typing into the form through the window, then Save.
    const fs::path typed = browsetest::dataFolder() / "typed.png";
    const std::string cmd = "env DISPLAY=" + x.display() + " QT_QPA_PLATFORM=xcb " +
                            browsetest::quote(FW_BROWSE_WINDOW_PROBE) + " 'Typed in X' " +
                            browsetest::quote(typed.string()) + " 2>&1";
    const auto run = fwtest::runCommand(cmd);
    ASSERT_TRUE(run.started);
    const std::string& out = run.output;
    ASSERT_TRUE(run.exitedWith(0)) << out;
    EXPECT_NE(out.find("saved 2 Saved."), std::string::npos) << out;
    auto typedImage = host::Image::fromFile(typed.string());
    ASSERT_TRUE(typedImage);
    EXPECT_GT(formAndInk(*typedImage).first, 20000);

    // The database holds what was typed.
    auto c = sql::DriverManager::getConnection("sqlite:" +
                                               (browsetest::dataFolder() / "sample.db").string());
    auto st = c->prepareStatement("SELECT name FROM products WHERE id = 2");
    auto rs = st->executeQuery();
    ASSERT_TRUE(rs->next());
    EXPECT_EQ(rs->getString(1), "Typed in X");
}

// On the million-row items table one Ctrl+End in the grid lands on row 1,000,000, shows it and
// takes the form there; the count shows at once as the database's estimate, then exact.
TEST(BrowserWindowTest, OneCtrlEndReachesTheLastOfAMillionRows) {
    Xvfb x;
    if (x.display().empty())
        GTEST_SKIP() << "No X server for the window test: " << x.reason();
    const fs::path folder = browsetest::dataFolder() / "million";
    fs::create_directories(folder);
    const fs::path shot = folder / "end.png";
    const std::string cmd =
        "env DISPLAY=" + x.display() +
        " QT_QPA_PLATFORM=xcb FORMWORK_SAMPLE_ITEMS=1000000 FORMWORK_DATA_DIR=" +
        browsetest::quote(folder.string()) + " " + browsetest::quote(FW_BROWSE_WINDOW_PROBE) +
        " --end " + browsetest::quote(shot.string()) + " 2>&1";
    const auto run = fwtest::runCommand(cmd);
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.exitedWith(0)) << run.output;
    EXPECT_NE(run.output.find("end 1000000 1000000 1000000"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("total of ~1,000,000 then of 1,000,000"), std::string::npos)
        << run.output;
}

} // namespace
