// SPDX-License-Identifier: MIT
// The timer and notifier threads end when the process ends: a program that leaves them busy
// exits at once, cleanly, with no thread of theirs left.
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Runs a separate probe program in one of two modes and checks what it printed and how it ended. A
// child process is needed because the behaviour under test happens after main returns. One helper
// starts the probe, reads its output through a pipe and reaps it, all under a single deadline.
extern char** environ;

namespace {

struct Outcome {
    // True only if the probe ended by itself in time; a failed start or a kill leaves it false.
    bool finished = false;
    int status = 0;
    std::string out;
};

// Runs the probe and collects its output until it exits or the deadline passes.
Outcome runProbe(const char* mode) {
    Outcome result;
    int fds[2];
    if (pipe(fds) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    char* args[] = {const_cast<char*>(FW_SERVICE_EXIT_PROBE), const_cast<char*>(mode), nullptr};
    pid_t pid = 0;
    int rc = posix_spawn(&pid, FW_SERVICE_EXIT_PROBE, &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its own write end, or read would not report end of file once the
    // child has gone.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return result;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool eof = false;
    while (!eof && std::chrono::steady_clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        // Wakes at least every 200 ms, so the deadline is checked even while the probe prints
        // nothing.
        if (poll(&p, 1, 200) <= 0)
            continue;
        char buf[512];
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0)
            eof = true;
        else
            result.out.append(buf, size_t(n));
    }
    close(fds[0]);
    // End of output does not prove that the process has ended, so its exit is polled for
    // separately.
    while (std::chrono::steady_clock::now() < deadline) {
        pid_t done = waitpid(pid, &result.status, WNOHANG);
        if (done == pid) {
            result.finished = true;
            return result;
        }
        poll(nullptr, 0, 20);
    }
    kill(pid, SIGKILL);
    // Reaps the killed child so that no zombie remains.
    waitpid(pid, &result.status, 0);
    return result;
}

} // namespace

TEST(ServiceThreads, EndWithTheProcessWhileBusy) {
    Outcome r = runProbe("plain");
    ASSERT_TRUE(r.finished) << "the probe hung at exit; output: " << r.out;
    ASSERT_TRUE(WIFEXITED(r.status)) << "the probe crashed; output: " << r.out;
    EXPECT_EQ(WEXITSTATUS(r.status), 0) << r.out;
    EXPECT_NE(r.out.find("busy\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("threads at exit: 1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("own threads left: 0\n"), std::string::npos) << r.out;
}

TEST(ServiceThreads, EndWithTheProcessWhileAScrollerRepeats) {
    Outcome r = runProbe("gui");
    ASSERT_TRUE(r.finished) << "the probe hung at exit; output: " << r.out;
    ASSERT_TRUE(WIFEXITED(r.status)) << "the probe crashed; output: " << r.out;
    EXPECT_EQ(WEXITSTATUS(r.status), 0) << r.out;
    EXPECT_NE(r.out.find("repeating\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("own threads left: 0\n"), std::string::npos) << r.out;
}
