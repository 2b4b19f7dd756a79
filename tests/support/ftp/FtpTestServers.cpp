// SPDX-License-Identifier: MIT
// Starting and stopping the test FTP servers. Debian's own python runs the script: the first
// python3 on PATH may be another installation without pyftpdlib.
#include "support/ftp/FtpTestServers.h"

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Runs FTP servers as child processes for tests and hands back the port each one listens on.
// ChildProcess does the spawning, the line reading and the shutdown, while TempDir holds the
// served root, logs and configuration. The two servers learn their port in opposite ways: the
// Python script picks one and prints it on stdout, whereas for vsftpd a port is chosen here,
// written to its configuration and probed until a greeting arrives. Both constructors block until
// the server is ready or throw with its stderr. The folder has to outlive the process that uses
// it, so member order in the classes matters.
extern char** environ;

#ifndef FW_FTP_SUPPORT_DIR
#error "FW_FTP_SUPPORT_DIR must name tests/support/ftp"
#endif

namespace ftptest {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A file that cannot be opened reads as an empty string, so building an error message from a
// missing log does not fail itself.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Binds with port 0, which lets the kernel pick a free port, then reads the choice back with
// getsockname. The socket is closed before returning, so nothing reserves the port for the caller.
int freeLoopbackPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

// True once something on the port answers with a 220 greeting.
bool greets(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    bool ok = false;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
        pollfd p{fd, POLLIN, 0};
        char buf[4] = {};
        // The poll limits the wait for the first byte to 2 seconds; MSG_WAITALL then gathers all
        // three digits even if they arrive in separate segments.
        ok = ::poll(&p, 1, 2000) == 1 && ::recv(fd, buf, 3, MSG_WAITALL) == 3 &&
             std::strncmp(buf, "220", 3) == 0;
    }
    ::close(fd);
    return ok;
}

} // namespace

TempDir::TempDir() {
    // mkdtemp replaces the X characters in place, so it needs a mutable string, and the final name
    // is read back from it.
    std::string pattern = (std::filesystem::temp_directory_path() / "fw-ftp-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed: " + std::string(std::strerror(errno)));
    m_path = pattern;
    // vsftpd serves this folder as an unprivileged user after it drops root.
    ::chmod(m_path.c_str(), 0755);
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::filesystem::path& stderrFile) {
    int pipeFds[2];
    // Close-on-exec keeps both original pipe ends out of the child; the copy that dup2 puts on
    // stdout does not carry the flag and stays open.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<char*> args;
    // The pointers borrow from argv, whose strings must stay unchanged until posix_spawn returns.
    // The list ends with a null pointer, as exec requires.
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // posix_spawn does not search PATH, so argv[0] must be a path to the program. It returns the
    // error number instead of setting errno, hence strerror(rc) below.
    int rc = ::posix_spawn(&m_pid, args[0], &actions, nullptr, args.data(), environ);
    // The parent must also close its copy of the write end: while it stayed open, reading would
    // never report end of output after the child exits.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (rc != 0) {
        ::close(pipeFds[0]);
        m_pid = -1;
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(rc));
    }
    m_out = pipeFds[0];
}

ChildProcess::~ChildProcess() {
    stop();
}

// Reads arrive in chunks that need not match lines, so surplus bytes wait in m_pending for the
// next call. If "PORT 2121\nabc" arrives, the call returns "PORT 2121" and keeps "abc". A blank
// line also returns an empty string, just like a timeout.
std::string ChildProcess::readLine(std::chrono::milliseconds timeout) {
    auto deadline = Clock::now() + timeout;
    for (;;) {
        auto nl = m_pending.find('\n');
        if (nl != std::string::npos) {
            std::string line = m_pending.substr(0, nl);
            m_pending.erase(0, nl + 1);
            return line;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || m_out < 0)
            return {};
        pollfd p{m_out, POLLIN, 0};
        // A timeout or an interrupted poll goes round again, where the remaining time is
        // recomputed and the deadline decides.
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char buf[512];
        ssize_t n = ::read(m_out, buf, sizeof buf);
        // At end of output an unterminated last line stays in m_pending and is not returned.
        if (n <= 0)
            return {};
        m_pending.append(buf, static_cast<std::size_t>(n));
    }
}

bool ChildProcess::running() {
    if (m_pid < 0)
        return false;
    int status = 0;
    // This call also reaps an exited child. Its pid may then be reused by the system, so it is
    // forgotten here and stop() cannot signal an unrelated process.
    if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_pid = -1;
        return false;
    }
    return true;
}

// May be called repeatedly: each half resets its member to -1. The pipe is handled separately
// because running() may already have reaped the child while the pipe is still open.
void ChildProcess::stop() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        auto deadline = Clock::now() + 5s;
        int status = 0;
        // waitpid gives 0 while the child is still alive. Once the 5 seconds are over, SIGKILL is
        // sent and the blocking wait collects the child.
        while (::waitpid(m_pid, &status, WNOHANG) == 0) {
            if (Clock::now() > deadline) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(5ms);
        }
        m_pid = -1;
    }
    if (m_out >= 0) {
        ::close(m_out);
        m_out = -1;
    }
}

PyFtpServer::PyFtpServer(const std::string& behaviour, const std::string& host)
    : m_root(m_dir.path() / "root"), m_log(m_dir.path() / "commands.log"),
      m_process(
          [&] {
              // The root must exist before the script starts, so it is created while the arguments
              // for m_process are being evaluated. This relies on m_dir, m_root and m_log being
              // declared ahead of m_process.
              std::filesystem::create_directory(m_root);
              return std::vector<std::string>{"/usr/bin/python3",
                                              std::string(FW_FTP_SUPPORT_DIR) + "/ftp_server.py",
                                              "--root",
                                              m_root.string(),
                                              "--log",
                                              m_log.string(),
                                              "--behaviour",
                                              behaviour,
                                              "--user",
                                              USER,
                                              "--password",
                                              PASSWORD,
                                              "--host",
                                              host};
          }(),
          m_dir.path() / "stderr.log") {
    // An empty result, from a timeout or an early exit, fails the prefix check too. Throwing here
    // destroys m_process, which stops a child that is still running.
    std::string line = m_process.readLine(20s);
    if (line.rfind("PORT ", 0) != 0)
        throw std::runtime_error("ftp_server.py did not start: " +
                                 slurp(m_dir.path() / "stderr.log"));
    // Skips the five characters of "PORT ", so "PORT 2121" gives 2121.
    m_port = std::stoi(line.substr(5));
}

// Reads the log afresh on each call; a log that does not exist yet gives an empty list.
std::vector<std::string> PyFtpServer::commands() const {
    std::vector<std::string> lines;
    std::ifstream in(m_log);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Compares whole lines and also matches those logged before the call. The log is checked before
// the deadline, so even a zero timeout gets one look.
bool PyFtpServer::waitForLog(const std::string& line, std::chrono::milliseconds timeout) const {
    auto deadline = Clock::now() + timeout;
    for (;;) {
        for (const auto& l : commands())
            if (l == line)
                return true;
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(10ms);
    }
}

bool VsftpdServer::available() {
    return ::geteuid() == 0 && ::access("/usr/sbin/vsftpd", X_OK) == 0;
}

VsftpdServer::VsftpdServer() : m_root(m_dir.path() / "root") {
    if (!available())
        throw std::runtime_error("vsftpd needs root and /usr/sbin/vsftpd");
    std::filesystem::create_directory(m_root);
    ::chmod(m_root.c_str(), 0755);
    // vsftpd refuses a secure_chroot_dir that its unprivileged user could write to.
    auto empty = m_dir.path() / "empty";
    std::filesystem::create_directory(empty);
    ::chmod(empty.c_str(), 0555);
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before vsftpd starts. The configuration below is written the same way.
    std::ofstream(m_dir.path() / "users") << "anonymous\n";

    // The port is free when chosen but may be taken before vsftpd binds it: try a few.
    for (int attempt = 0; attempt < 5; ++attempt) {
        m_port = freeLoopbackPort();
        auto conf = m_dir.path() / "vsftpd.conf";
        std::ofstream(conf) << "listen=YES\n"
                            << "listen_ipv6=NO\n"
                            << "listen_address=127.0.0.1\n"
                            << "listen_port=" << m_port << "\n"
                            << "background=NO\n"
                            << "anonymous_enable=YES\n"
                            << "no_anon_password=NO\n"
                            // Local accounts stay unusable (no password is known here); the
                            // user list is only consulted with local logins enabled.
                            << "local_enable=YES\n"
                            << "write_enable=NO\n"
                            << "anon_root=" << m_root.string() << "\n"
                            << "ftp_username=ftp\n"
                            << "secure_chroot_dir=" << empty.string() << "\n"
                            << "userlist_enable=YES\n"
                            << "userlist_deny=NO\n"
                            << "userlist_file=" << (m_dir.path() / "users").string() << "\n"
                            << "port_enable=YES\n"
                            << "connect_from_port_20=NO\n"
                            << "pasv_enable=NO\n"
                            << "seccomp_sandbox=NO\n"
                            << "isolate=NO\n"
                            << "isolate_network=NO\n"
                            << "delay_failed_login=0\n"
                            << "xferlog_enable=NO\n"
                            << "syslog_enable=NO\n"
                            << "vsftpd_log_file=" << (m_dir.path() / "vsftpd.log").string() << "\n"
                            << "max_per_ip=0\n"
                            << "max_clients=0\n";
        // Each attempt truncates stderr.log, so the exception at the end shows the output of the
        // last attempt.
        m_process = std::make_unique<ChildProcess>(
            std::vector<std::string>{"/usr/sbin/vsftpd", conf.string()},
            m_dir.path() / "stderr.log");
        auto deadline = Clock::now() + 10s;
        // If vsftpd exits early, for instance because the port was taken, running() ends the wait
        // at once and the next attempt picks another port.
        while (Clock::now() < deadline && m_process->running()) {
            if (greets(m_port))
                return;
            std::this_thread::sleep_for(20ms);
        }
        m_process.reset();
    }
    throw std::runtime_error("vsftpd did not start: " + slurp(m_dir.path() / "stderr.log"));
}

VsftpdServer::~VsftpdServer() {
    // Stops vsftpd before the members are destroyed, so its folder is removed only after the
    // process has gone.
    m_process.reset();
}

} // namespace ftptest
