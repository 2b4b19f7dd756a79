// SPDX-License-Identifier: MIT
// formwork-browse: the form browser. Opens the sample (or --db), shows a table or query in a
// form, and either keeps the window open under a display (or with --stay-open) or writes a PNG of
// the first full paint (offscreen, or with --screenshot) and says where. A mistake the user can
// make ends the program with one line on stderr and exit code 1 (2 for a bad command line).
#include "browse/BrowserDatabase.h"
#include "browse/BrowserFrame.h"
#include "browse/BrowserOptions.h"
#include "host/Beans.h"
#include "host/EventQueue.h"
#include "host/Image.h"
#include "host/Toolkit.h"
#include "host/WindowAdapter.h"
#include "rt/Locale.h"
#include "sql/SQLException.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

using namespace formwork;

namespace {

constexpr const char* PROGRAM = "formwork-browse";
constexpr const char* DEFAULT_PNG = "out/formwork-browse.png";

bool offscreen() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform != nullptr && *platform != '\0')
        return std::string(platform) == "offscreen";
    return std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr;
}

// Closing the window disposes it; the last frame gone ends Toolkit::run().
struct Closer : host::WindowAdapter {
    host::Frame* frame = nullptr;
    void windowClosing(host::WindowEvent&) override { frame->dispose(); }
};

int fail(const std::string& message, int code = 1) {
    std::cerr << PROGRAM << ": " << browse::firstLine(message) << "\n";
    return code;
}

// Pumps events until the frame is on screen, laid out and painted once.
bool waitForFirstPaint(host::Frame& frame) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!(frame.isShowing() && frame.isValid())) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        host::EventQueue::dispatchPending();
        std::this_thread::yield();
    }
    host::EventQueue::dispatchPending();
    return true;
}

int run(const browse::BrowserOptions& options) {
    if (!options.locale.empty())
        rt::Locale::setDefault(rt::Locale::fromPosixName(options.locale));
    host::Beans::setDesignTime(false);
    auto database = browse::BrowserDatabase::open(options.db);
    if (!options.table.empty() && !database->hasTable(options.table))
        return fail("Unknown table: " + options.table);
    if (options.table.empty() && options.query.empty() && database->getTables().empty())
        return fail("The database holds no tables: " + database->getURL());

    // The first call into the event queue starts the toolkit on this thread.
    host::EventQueue::invokeLater([] {});
    browse::BrowserFrame frame(*database);
    if (!options.query.empty()) {
        try {
            frame.showQuery(options.query);
        } catch (const sql::SQLException& e) {
            // A statement that would write is a mistake on the command line, not a database's.
            if (e.getSQLState() == "25006") {
                std::cerr << PROGRAM << ": --query takes a statement that only reads rows: "
                          << browse::firstLine(options.query) << "\n"
                          << browse::BrowserOptions::usage() << "\n";
                return 2;
            }
            return fail(std::string("Error in --query: ") + e.what());
        } catch (const std::exception& e) {
            return fail(std::string("Error in --query: ") + e.what());
        }
    } else
        frame.showTable(options.table.empty() ? database->getTables().front() : options.table);

    Closer closer;
    closer.frame = &frame;
    frame.addWindowListener(&closer);
    frame.setVisible(true);

    const bool toFile = !options.screenshot.empty() || (offscreen() && !options.stayOpen);
    int rc = 0;
    if (toFile) {
        const std::string path = options.screenshot.empty() ? DEFAULT_PNG : options.screenshot;
        std::shared_ptr<host::Image> image;
        if (waitForFirstPaint(frame))
            image = frame.grabImage();
        if (!image) {
            rc = fail("The frame could not be captured");
        } else {
            const std::filesystem::path p(path);
            std::error_code ec;
            if (p.has_parent_path())
                std::filesystem::create_directories(p.parent_path(), ec);
            image->savePng(path);
            std::cout << path << std::endl;
        }
    }
    if (rc == 0 && (!toFile || options.stayOpen))
        host::Toolkit::run();
    frame.removeWindowListener(&closer);
    return rc;
}

} // namespace

int main(int argc, char** argv) {
    browse::BrowserOptions options;
    try {
        options = browse::BrowserOptions::parse(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << PROGRAM << ": " << e.what() << "\n" << browse::BrowserOptions::usage() << "\n";
        return 2;
    }
    if (options.help) {
        std::cout << browse::BrowserOptions::usage() << "\n";
        return 0;
    }
    try {
        return run(options);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}
