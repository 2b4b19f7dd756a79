// SPDX-License-Identifier: MIT
// Real FTP servers for tests and benchmarks: the scripted pyftpdlib server (ftp_server.py) and
// vsftpd with a configuration of its own, each on 127.0.0.1 at a free port, stopped on destruction.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace ftptest {

// A fresh folder under the system's temp folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// A child process, terminated (then killed) and reaped on destruction.
class ChildProcess {
public:
    // Runs `argv` with stdout on a pipe (see readLine) and stderr into `stderrFile`.
    ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& stderrFile);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // One line of the child's stdout, or an empty string once the deadline passes or the
    // output ends.
    std::string readLine(std::chrono::milliseconds timeout);
    bool running();
    void stop();

private:
    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_pending;
};

class PyFtpServer {
public:
    static constexpr const char* USER = "user";
    static constexpr const char* PASSWORD = "secret";

    // Starts ftp_server.py with one of its behaviours ("normal", "multiline", "abort-426" …),
    // listening on `host` (a loopback address).
    explicit PyFtpServer(const std::string& behaviour = "normal",
                         const std::string& host = "127.0.0.1");

    int port() const { return m_port; }
    // The folder the user is served from; tests put files here.
    const std::filesystem::path& root() const { return m_root; }
    // Every command line the server received, in order ("\r", "\n" and NUL shown escaped).
    std::vector<std::string> commands() const;
    // Waits until the server's log holds `line`.
    bool waitForLog(const std::string& line, std::chrono::milliseconds timeout) const;

private:
    TempDir m_dir;
    std::filesystem::path m_root;
    std::filesystem::path m_log;
    ChildProcess m_process;
    int m_port = 0;
};

// vsftpd in the foreground with anonymous, read-only access to root() and a user list that
// admits "anonymous" only. Needs root (it chroots and drops privileges): see available().
class VsftpdServer {
public:
    static bool available();

    VsftpdServer();
    ~VsftpdServer();

    int port() const { return m_port; }
    const std::filesystem::path& root() const { return m_root; }

private:
    TempDir m_dir;
    std::filesystem::path m_root;
    std::unique_ptr<ChildProcess> m_process;
    int m_port = 0;
};

} // namespace ftptest
