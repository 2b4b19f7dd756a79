// SPDX-License-Identifier: MIT
// PgServer: a throwaway PostgreSQL cluster on loopback for tests and benchmarks. It needs only
// libpq and the server binaries; add tests/support/PgServer.cpp to a binary and link libpq.
#pragma once

#include <memory>
#include <string>
#include <sys/types.h>

namespace fwtest {

// One cluster in a private temporary folder: initdb as a non-root user (the "nobody" account,
// or a dedicated one made when missing, when we run as root), a postgres process listening only
// on 127.0.0.1 at a free port and on a socket in that folder, tuned to start fast (no fsync,
// small buffers). A superuser with a random password and an empty database are ready.
//
// The server dies with the thread that started it (parent-death signal), is stopped and its
// folder removed by stop(), the destructor, at exit and on SIGINT/SIGTERM/SIGHUP; folders left
// behind by a killed process are swept by the next start. Start it from a thread that lives as
// long as the server is needed (the main thread).
class PgServer {
public:
    // Starts a fresh cluster; throws std::runtime_error with the server's log on failure.
    static std::unique_ptr<PgServer> start();
    // The cluster shared by the whole process: started on the first call, stopped at exit.
    static PgServer& shared();
    // Stops the shared cluster now if it runs (a gtest Environment's TearDown calls this).
    static void stopShared();

    PgServer(const PgServer&) = delete;
    PgServer& operator=(const PgServer&) = delete;
    ~PgServer();

    // Immediate shutdown (like pg_ctl stop -m immediate), then the folder goes. Idempotent.
    void stop();
    // Immediate shutdown as pg_ctl stop -m immediate does it (SIGQUIT to the postmaster, which
    // ends every backend without a checkpoint), keeping the cluster: open connections fail, new
    // ones are refused until restart(). Idempotent.
    void stopImmediate();
    // Starts the server again on the same data folder and port (after crash recovery, when it
    // was stopped immediately) and waits until it accepts connections; stops it first if it
    // runs. Like start(), the new server dies with the calling thread. Throws
    // std::runtime_error with the server's log if it does not come up, or after stop().
    void restart();
    bool running() const { return m_pid > 0; }

    const std::string& host() const { return m_host; }
    int port() const { return m_port; }
    const std::string& socketDir() const { return m_dir; }
    const std::string& user() const { return m_user; }
    const std::string& password() const { return m_password; }
    const std::string& database() const { return m_database; }
    // "postgresql://127.0.0.1:<port>/<database>" (no credentials in it).
    std::string url() const;
    // A libpq conninfo with credentials, for raw C-API use.
    std::string conninfo() const;

    // Runs SQL as the superuser on its own short connection; throws std::runtime_error.
    void execute(const std::string& sql) const;

private:
    PgServer() = default;
    void launch();
    bool spawnServer();

    std::string m_bindir;
    std::string m_dir;
    std::string m_host = "127.0.0.1";
    std::string m_user = "fwtest";
    std::string m_password;
    std::string m_database = "fwtest";
    int m_port = 0;
    pid_t m_pid = -1;
    uid_t m_uid = 0;
    gid_t m_gid = 0;
};

} // namespace fwtest
