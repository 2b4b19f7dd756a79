// SPDX-License-Identifier: MIT
// A program that leaves the timer and the notifier busy when main returns, for the exit test.
// "plain": a timer registration firing every millisecond and a target that keeps asking to be
// notified again; at the very end it reports how many threads the process still has.
// "gui": a scroller on screen with its arrow held down, repeating, when main returns (the
// toolkit keeps a thread pool of its own, so only threads with the program's name count).
#include "db/awt/awt/Scroller.h"
#include "db/awt/genutil/AsyncNotifier.h"
#include "db/awt/genutil/Notifiable.h"
#include "db/awt/genutil/Timer.h"
#include "host/EventQueue.h"
#include "host/Frame.h"
#include "host/Robot.h"
#include "rt/Observer.h"
#include "support/GuiTest.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace formwork;

namespace {

// Made before main, so they outlive both services: nothing has to unregister them.
struct Ticker : rt::Observer {
    std::atomic<int> calls{0};
    void update(rt::Observable*, rt::Object*) override { ++calls; }
} g_ticker;

struct Echo : db::awt::genutil::Notifiable {
    std::atomic<int> calls{0};
    void asyncNotify(std::vector<rt::Value>&) override {
        ++calls;
        db::awt::genutil::AsyncNotifier::notify(this);
    }
} g_echo;

// The process's threads other than the calling one, by their kernel names.
std::vector<std::string> otherThreads() {
    std::vector<std::string> names;
    std::string self = std::to_string(gettid());
    if (DIR* dir = opendir("/proc/self/task")) {
        while (dirent* e = readdir(dir)) {
            if (e->d_name[0] == '.' || self == e->d_name)
                continue;
            std::ifstream comm(std::string("/proc/self/task/") + e->d_name + "/comm");
            std::string name;
            std::getline(comm, name);
            names.push_back(name);
        }
        closedir(dir);
    }
    return names;
}

// Registered before the services are made, so it runs after they are destroyed.
void reportAtExit() {
    std::vector<std::string> others = otherThreads();
    // Threads this library starts carry the program's name; the toolkit names its own.
    std::ifstream comm("/proc/self/comm");
    std::string program;
    std::getline(comm, program);
    std::printf("threads at exit: %zu\n", others.size() + 1);
    std::printf("own threads left: %zu\n",
                size_t(std::count(others.begin(), others.end(), program)));
    for (const std::string& name : others)
        std::printf("thread: %s\n", name.c_str());
    std::fflush(stdout);
}

bool waitUntil(const std::function<bool()>& pred) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::atexit(reportAtExit);
    if (argc > 1 && std::strcmp(argv[1], "gui") == 0) {
        // The first call into the event queue starts the toolkit on this thread.
        host::EventQueue::invokeLater([] {});
        host::EventQueue::dispatchPending();
        host::Frame frame("exit");
        db::awt::awt::Scroller scroller(db::awt::awt::Scroller::VERTICAL, 0, 10, 0, 100000);
        frame.setLayout(nullptr);
        frame.add(&scroller);
        scroller.setBounds(5, 5, 17, 200);
        frame.setSize(60, 240);
        if (!guitest::showAndWait(frame))
            return 2;
        host::Robot robot;
        robot.mousePress(scroller, 8, 195);
        if (!guitest::waitUntil([&] { return scroller.getValue() >= 3; }, 10'000))
            return 3;
        std::printf("repeating\n");
        return 0;
    }
    auto& timer = db::awt::genutil::Timer::getTimer();
    timer.registerObserver(&g_ticker, 1);
    timer.activate(&g_ticker);
    db::awt::genutil::AsyncNotifier::notify(&g_echo);
    if (!waitUntil([] { return g_ticker.calls > 5 && g_echo.calls > 5; }))
        return 3;
    std::printf("busy\n");
    return 0;
}
