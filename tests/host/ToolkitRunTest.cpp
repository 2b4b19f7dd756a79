// SPDX-License-Identifier: MIT
// Toolkit::run(): it blocks in Qt's loop until quit() (from any thread) or the last frame goes,
// delivers posted calls meanwhile, sleeps while idle, and the toolkit refuses to run on after
// the program made a second QApplication.
#include "host/Canvas.h"
#include "host/EventQueue.h"
#include "host/Frame.h"
#include "host/Toolkit.h"
#include "rt/Exception.h"
#include "support/GuiTest.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QObject>
#include <QtWidgets/QApplication>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>

using namespace formwork;

using host::EventQueue;
using host::Frame;
using host::Toolkit;

namespace {

using namespace std::chrono_literals;

// Runs the toolkit with a watchdog that quits it after `limit`; answers whether run() had to be
// ended by the watchdog, and how long it ran.
struct RunResult {
    bool watchdogFired = false;
    std::chrono::milliseconds took{};
};

RunResult runWithWatchdog(std::chrono::milliseconds limit) {
    Toolkit& tk = Toolkit::getDefaultToolkit();
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    std::atomic<bool> fired{false};
    std::thread watchdog([&] {
        std::unique_lock lock(m);
        if (!cv.wait_for(lock, limit, [&] { return done; })) {
            fired = true;
            tk.quit();
        }
    });
    auto start = std::chrono::steady_clock::now();
    tk.run();
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    {
        std::lock_guard lock(m);
        done = true;
    }
    cv.notify_all();
    watchdog.join();
    guitest::pumpEvents(); // a watchdog quit that came too late must not linger
    return {fired.load(), took};
}

struct ShownFrame {
    Frame frame{"run"};
    host::Canvas canvas;
    ShownFrame() {
        frame.add(&canvas);
        frame.setSize(120, 80);
        EXPECT_TRUE(guitest::showAndWait(frame));
    }
};

} // namespace

TEST(ToolkitRunTest, QuitFromAnotherThreadEndsRunAndPostedCallsRunMeanwhile) {
    ShownFrame shown;
    Toolkit& tk = Toolkit::getDefaultToolkit();
    std::atomic<bool> laterRan{false};
    std::atomic<int> waitedValue{0};
    std::atomic<bool> sawRunning{false};
    // Posted before run() blocks: delivered by run()'s loop.
    EventQueue::invokeLater([&] {
        laterRan = true;
        sawRunning = tk.isRunning();
    });
    std::thread other([&] {
        while (!laterRan)
            std::this_thread::sleep_for(1ms);
        // A call that waits for the event thread is served while run() blocks.
        EventQueue::invokeAndWait([&] { waitedValue = EventQueue::isDispatchThread() ? 7 : -1; });
        tk.quit();
    });
    RunResult r = runWithWatchdog(10s);
    other.join();
    EXPECT_FALSE(r.watchdogFired);
    EXPECT_TRUE(laterRan);
    EXPECT_TRUE(sawRunning);
    EXPECT_EQ(waitedValue, 7);
    EXPECT_FALSE(tk.isRunning());
    EXPECT_TRUE(shown.frame.isShowing()); // quit() ends the loop, not the windows
}

// run() and quit() belong to the toolkit, not to an instance: Toolkit::run() and
// getDefaultToolkit().run() are the same loop, and either quit() ends it.
static_assert(std::is_same_v<decltype(&Toolkit::run), void (*)()>);
static_assert(std::is_same_v<decltype(&Toolkit::quit), void (*)()>);

TEST(ToolkitRunTest, TheStaticSpellingRunsAndQuitsTheDefaultToolkitsLoop) {
    ShownFrame shown;
    for (bool quitThroughInstance : {false, true}) {
        SCOPED_TRACE(quitThroughInstance ? "getDefaultToolkit().quit()" : "Toolkit::quit()");
        std::atomic<bool> sawRunning{false};
        EventQueue::invokeLater([&] {
            sawRunning = Toolkit::getDefaultToolkit().isRunning();
            if (quitThroughInstance)
                Toolkit::getDefaultToolkit().quit();
            else
                Toolkit::quit();
        });
        std::atomic<bool> done{false};
        std::atomic<bool> watchdogFired{false};
        std::thread watchdog([&] {
            for (int i = 0; i < 1000 && !done; ++i)
                std::this_thread::sleep_for(10ms);
            if (!done) {
                watchdogFired = true;
                Toolkit::quit();
            }
        });
        Toolkit::run();
        done = true;
        watchdog.join();
        guitest::pumpEvents();
        EXPECT_FALSE(watchdogFired);
        EXPECT_TRUE(sawRunning);
        EXPECT_FALSE(Toolkit::getDefaultToolkit().isRunning());
    }
}

TEST(ToolkitRunTest, RunEndsWhenTheLastFrameIsHiddenOrDisposed) {
    Toolkit& tk = Toolkit::getDefaultToolkit();
    ASSERT_TRUE(tk.getQuitOnLastFrameClosed());
    for (bool dispose : {true, false}) {
        SCOPED_TRACE(dispose ? "dispose" : "hide");
        ShownFrame first, second;
        std::atomic<bool> runningAfterFirst{false};
        std::thread closer([&] {
            EventQueue::invokeAndWait([&] {
                if (dispose)
                    first.frame.dispose();
                else
                    first.frame.setVisible(false);
            });
            // The rule's check runs after the closing call; give it several turns.
            for (int i = 0; i < 5; ++i)
                EventQueue::invokeAndWait([] {});
            std::this_thread::sleep_for(100ms);
            runningAfterFirst = tk.isRunning();
            EventQueue::invokeLater([&] {
                if (dispose)
                    second.frame.dispose();
                else
                    second.frame.setVisible(false);
            });
        });
        RunResult r = runWithWatchdog(10s);
        closer.join();
        EXPECT_FALSE(r.watchdogFired);
        EXPECT_TRUE(runningAfterFirst) << "one frame still showed";
    }
}

TEST(ToolkitRunTest, WithTheRuleOffTheLastFrameClosingDoesNotEndRun) {
    Toolkit& tk = Toolkit::getDefaultToolkit();
    tk.setQuitOnLastFrameClosed(false);
    {
        ShownFrame shown;
        EventQueue::invokeLater([&] { shown.frame.dispose(); });
        RunResult r = runWithWatchdog(600ms);
        EXPECT_TRUE(r.watchdogFired);
        EXPECT_GE(r.took.count(), 500);
        EXPECT_FALSE(shown.frame.isShowing());
    }
    tk.setQuitOnLastFrameClosed(true);
    EXPECT_TRUE(tk.getQuitOnLastFrameClosed());
}

TEST(ToolkitRunTest, AnIdleRunSleepsInTheWindowSystemWait) {
    ShownFrame shown;
    guitest::pumpEvents();
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    ASSERT_NE(dispatcher, nullptr);
    std::atomic<int> blocks{0};
    std::atomic<int> posts{0};
    QObject context;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &context,
                     [&] { ++blocks; });
    // Counted the same way: 0.5 s of an idle loop that polled every 10 ms would block ~50 times.
    RunResult r = runWithWatchdog(500ms);
    EXPECT_TRUE(r.watchdogFired);
    EXPECT_LE(blocks.load(), 5) << "wake-ups while idle";
    // A posted call is one wake-up, not a poll.
    blocks = 0;
    std::thread poster([&] {
        std::this_thread::sleep_for(100ms);
        EventQueue::invokeLater([&] { ++posts; });
    });
    r = runWithWatchdog(400ms);
    poster.join();
    EXPECT_EQ(posts.load(), 1);
    EXPECT_LE(blocks.load(), 6);
}

TEST(ToolkitRunTest, RunOffTheEventThreadIsRefused) {
    std::string message;
    std::thread other([&] {
        try {
            Toolkit::getDefaultToolkit().run();
        } catch (const rt::IllegalStateException& e) {
            message = e.what();
        }
    });
    other.join();
    EXPECT_NE(message.find("event thread"), std::string::npos) << message;
}

// In a child process: a second QApplication, then calls into the toolkit; the exit code tells.
[[noreturn]] void secondApplicationThenFormwork() {
    static int argc = 1;
    static char name[] = "second";
    static char* argv[] = {name, nullptr};
    auto* second = new QApplication(argc, argv); // Qt lets it take over silently
    (void)second;
    int code = 3;
    try {
        Frame f("after");
        f.addNotify();
        code = 4; // the toolkit ran on
    } catch (const rt::IllegalStateException& e) {
        std::string m = e.what();
        code = m.find("create the QApplication before the first Formwork component") !=
                       std::string::npos
                   ? 0
                   : 5;
    }
    try {
        EventQueue::invokeLater([] {});
        if (code == 0)
            code = 6;
    } catch (const rt::IllegalStateException&) {
    }
    std::_Exit(code);
}

TEST(ToolkitRunTest, ASecondQApplicationAfterTheToolkitsOwnIsRefused) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(secondApplicationThenFormwork(), ::testing::ExitedWithCode(0), "");
}
