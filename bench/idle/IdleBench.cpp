// SPDX-License-Identifier: MIT
// The form browser at rest beside a bare QApplication + QMainWindow: each started as a child
// process under the same display (an Xvfb of our own, then Qt's offscreen platform), left to
// settle, and its threads' voluntary context switches counted over a 10 s idle window. The sides
// alternate and each keeps its better round, so load elsewhere on the machine hits both.
#include "browse/SampleDatabase.h"
#include "common/BenchReport.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr auto kStartup = 2s; // process start, the window shown and painted
constexpr auto kSettle = 2s;  // then quiet before the window opens
constexpr auto kWindow = 10s;
constexpr int kRounds = 2;
// Below one wake-up a second a side is idle by any measure; a ratio against fewer would only
// measure noise, so the peer's count is floored there (and the figure says so).
constexpr double kFloor = 10;

// What a child did over the idle window.
struct Sample {
    long switches = 0;
    double cpuMs = 0;
};

long taskSwitches(pid_t pid) {
    long total = 0;
    std::error_code ec;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream in(task.path() / "status");
        for (std::string line; std::getline(in, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                total += std::stol(line.substr(line.find(':') + 1));
    }
    return total;
}

// User + system time of the whole process, from /proc/PID/stat (fields 14 and 15).
double cpuMs(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    std::istringstream rest(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14)
            utime = std::stol(field);
        if (i == 15)
            stime = std::stol(field);
    }
    return double(utime + stime) * 1000.0 / double(::sysconf(_SC_CLK_TCK));
}

// A child of ours, reaped at most once so its id is never signalled after it may be reused.
class Child {
public:
    explicit Child(pid_t pid) : m_pid(pid) {}
    ~Child() { stop(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool alive() {
        if (m_pid > 0 && ::waitpid(m_pid, nullptr, WNOHANG) == m_pid)
            m_pid = -1;
        return m_pid > 0;
    }
    // SIGTERM, and SIGKILL when that has not ended it within 5 s.
    void stop() {
        if (!alive())
            return;
        ::kill(m_pid, SIGTERM);
        for (int i = 0; i < 50 && alive(); ++i)
            std::this_thread::sleep_for(100ms);
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid;
};

// The environment with DISPLAY and QT_QPA_PLATFORM set as given (empty: removed).
std::vector<std::string> environment(const std::string& display, const std::string& platform) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        std::string_view v(*e);
        if (!v.starts_with("DISPLAY=") && !v.starts_with("QT_QPA_PLATFORM=") &&
            !v.starts_with("WAYLAND_DISPLAY="))
            env.emplace_back(v);
    }
    if (!display.empty())
        env.push_back("DISPLAY=" + display);
    if (!platform.empty())
        env.push_back("QT_QPA_PLATFORM=" + platform);
    return env;
}

// Starts argv with env, its output in `log`; runs it through the idle window and stops it.
// nullopt when it ended before the window closed (what it wrote is shown).
std::optional<Sample> measure(const std::vector<std::string>& argv,
                              const std::vector<std::string>& env, const fs::path& log) {
    std::vector<char*> args, envp;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int in = ::open("/dev/null", O_RDONLY);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::execve(args[0], args.data(), envp.data());
        ::_exit(127);
    }
    Child child(pid);
    std::this_thread::sleep_for(kStartup + kSettle);
    std::optional<Sample> sample;
    if (child.alive()) {
        long s0 = taskSwitches(pid);
        double c0 = cpuMs(pid);
        std::this_thread::sleep_for(kWindow);
        long s1 = taskSwitches(pid);
        double c1 = cpuMs(pid);
        if (child.alive())
            sample = Sample{s1 - s0, c1 - c0};
    }
    if (!sample) {
        std::ifstream in(log);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        std::fprintf(stderr, "idle: %s ended before the idle window closed:\n%s\n", argv[0].c_str(),
                     text.c_str());
    }
    child.stop();
    return sample;
}

// An Xvfb that picks a free display itself (-displayfd); empty display() when it cannot start.
class Xvfb {
public:
    Xvfb() {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(null, 2);
            std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24",
                     "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        if (pid > 0)
            m_server = std::make_unique<Child>(pid);
        std::string number;
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd p{fds[0], POLLIN, 0};
            char c;
            if (left.count() <= 0 || ::poll(&p, 1, int(left.count())) <= 0 ||
                ::read(fds[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        ::close(fds[0]);
        if (!number.empty())
            m_display = ":" + number;
    }
    const std::string& display() const { return m_display; }

private:
    std::unique_ptr<Child> m_server;
    std::string m_display;
};

struct Side {
    const char* name;
    std::vector<std::string> argv;
    std::optional<Sample> best;
    void keep(const std::optional<Sample>& s) {
        if (s && (!best || s->switches < best->switches))
            best = s;
    }
};

// One display kind: ours and the peer alternately, then the old polling loop once per round.
bool runKind(const std::string& kind, const std::vector<std::string>& env, const std::string& dbUrl,
             const fs::path& tmp) {
    Side ours{"formwork-browse", {FW_BROWSE_EXE, "--db", dbUrl, "--stay-open"}, {}};
    Side peer{"QApplication + QMainWindow", {FW_IDLE_PEER_EXE}, {}};
    Side polling{"polling loop", {FW_IDLE_POLLING_EXE, dbUrl}, {}};
    for (int r = 0; r < kRounds; ++r) {
        for (Side* side : {&ours, &peer, &polling}) {
            auto s = measure(side->argv, env, tmp / "child.log");
            if (s)
                std::printf("%-10s round %d  %-28s %6ld switches  %8.1f ms CPU\n", kind.c_str(),
                            r + 1, side->name, s->switches, s->cpuMs);
            side->keep(s);
        }
    }
    if (!ours.best || !peer.best)
        return false;
    const double o = double(ours.best->switches), p = double(peer.best->switches);
    const bool floored = p < kFloor;
    const std::string what =
        kind + ": voluntary context switches, 10 s idle" + (floored ? " (peer floored at 10)" : "");
    bench::reportRatio(what, {o, "switches", 0}, "QApplication+QMainWindow",
                       {std::max(p, kFloor), "switches", 0}, bench::Bound::AtMost, 1.10);
    bench::reportInfo(kind + ": CPU time, 10 s idle", {ours.best->cpuMs, "ms"},
                      "QApplication+QMainWindow", {peer.best->cpuMs, "ms"});
    if (polling.best)
        bench::report(kind + ": old polling loop (10 ms sleep), voluntary switches, 10 s idle",
                      {double(polling.best->switches), "switches", 0}, "", {}, {}, std::nullopt);
    return true;
}

} // namespace

int main() {
    const fs::path tmp =
        fs::temp_directory_path() / ("fw-bench-idle-" + std::to_string(::getpid()));
    fs::create_directories(tmp);
    int rc = 0;
    try {
        const fs::path db = tmp / "sample.db";
        formwork::browse::SampleOptions options;
        options.itemRows = 1000;
        formwork::browse::SampleDatabase::ensure(db, options);
        const std::string url = formwork::browse::SampleDatabase::url(db);

        bool any = false;
        {
            Xvfb x;
            if (x.display().empty())
                std::printf("idle: Xvfb did not start; the X figures are left out\n");
            else if (runKind("Xvfb", environment(x.display(), "xcb"), url, tmp))
                any = true;
            else
                rc = 1;
        }
        // Offscreen the browser would write a PNG and end; --stay-open keeps its window open in
        // the event loop.
        if (runKind("offscreen", environment("", "offscreen"), url, tmp))
            any = true;
        else
            rc = 1;
        if (!any && rc == 0)
            bench::reportSkipped("neither Xvfb nor the offscreen platform could run the windows");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "idle: %s\n", e.what());
        rc = 1;
    }
    std::error_code ec;
    fs::remove_all(tmp, ec);
    return rc;
}
