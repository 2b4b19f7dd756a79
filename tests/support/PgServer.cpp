// SPDX-License-Identifier: MIT
// PgServer: starts, watches and removes a throwaway PostgreSQL cluster. Everything between
// fork and exec is async-signal-safe, so it works from multi-threaded test binaries.
#include "support/PgServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <libpq-fe.h>
#include <mutex>
#include <netinet/in.h>
#include <pwd.h>
#include <sstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace fwtest {
namespace {

constexpr const char* kDirPrefix = "fw-pg-";

// Live postmasters and their folders, readable from a signal handler: a fixed table of slots
// whose folder is written before the pid is published.
struct Slot {
    std::atomic<pid_t> pid{0};
    char dir[1024] = {};
};
std::array<Slot, 16> g_slots;

void registerPid(pid_t pid, const std::string& dir) {
    for (auto& s : g_slots) {
        if (s.pid.load() != 0)
            continue;
        std::snprintf(s.dir, sizeof s.dir, "%s", dir.c_str());
        pid_t expected = 0;
        if (s.pid.compare_exchange_strong(expected, pid))
            return;
    }
}

void unregisterPid(pid_t pid) {
    for (auto& s : g_slots) {
        pid_t expected = pid;
        if (s.pid.compare_exchange_strong(expected, 0))
            return;
    }
}

struct sigaction g_previous[3];
constexpr int kSignals[3] = {SIGINT, SIGTERM, SIGHUP};

// Only async-signal-safe calls: the server is killed and reaped, then rm removes its folder.
extern "C" void onFatalSignal(int sig) {
    for (auto& s : g_slots) {
        pid_t pid = s.pid.exchange(0);
        if (pid <= 0)
            continue;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid_t rm = ::fork();
        if (rm == 0) {
            char* argv[] = {const_cast<char*>("rm"), const_cast<char*>("-rf"), s.dir, nullptr};
            ::execv("/bin/rm", argv);
            ::_exit(127);
        }
        if (rm > 0)
            ::waitpid(rm, nullptr, 0);
    }
    for (int i = 0; i < 3; ++i) {
        if (kSignals[i] == sig)
            ::sigaction(sig, &g_previous[i], nullptr);
    }
    ::raise(sig);
}

void installSignalHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int i = 0; i < 3; ++i) {
            struct sigaction sa {};
            sa.sa_handler = onFatalSignal;
            sigemptyset(&sa.sa_mask);
            ::sigaction(kSignals[i], &sa, &g_previous[i]);
        }
    });
}

std::string trim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.pop_back();
    size_t b = 0;
    while (b < s.size() && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    return s.substr(b);
}

bool hasServerBinaries(const fs::path& dir) {
    return ::access((dir / "initdb").c_str(), X_OK) == 0 &&
           ::access((dir / "postgres").c_str(), X_OK) == 0;
}

std::string findBindir() {
    if (FILE* p = ::popen("pg_config --bindir 2>/dev/null", "r")) {
        char buf[4096];
        std::string out;
        while (size_t n = std::fread(buf, 1, sizeof buf, p))
            out.append(buf, n);
        ::pclose(p);
        out = trim(out);
        if (!out.empty() && hasServerBinaries(out))
            return out;
    }
    // The client's pg_config may belong to a package without the server: take the newest
    // installed server instead.
    std::vector<std::pair<int, fs::path>> found;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/usr/lib/postgresql", ec)) {
        fs::path bin = e.path() / "bin";
        if (hasServerBinaries(bin))
            found.emplace_back(std::atoi(e.path().filename().c_str()), bin);
    }
    if (found.empty())
        throw std::runtime_error(
            "PgServer: no PostgreSQL server binaries (initdb, postgres) found");
    std::sort(found.begin(), found.end());
    return found.back().second.string();
}

std::string randomHex(size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    std::ifstream in("/dev/urandom", std::ios::binary);
    in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(bytes));
    if (!in)
        throw std::runtime_error("PgServer: cannot read /dev/urandom");
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : raw) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// initdb refuses to run as root: pick the unprivileged account the cluster runs as.
void pickAccount(uid_t& uid, gid_t& gid) {
    uid = ::geteuid();
    gid = ::getegid();
    if (uid != 0)
        return;
    for (const char* name : {"nobody", "fwpg"}) {
        if (passwd* pw = ::getpwnam(name)) {
            uid = pw->pw_uid;
            gid = pw->pw_gid;
            return;
        }
    }
    if (std::system("useradd --system --no-create-home --shell /usr/sbin/nologin fwpg "
                    ">/dev/null 2>&1") != 0)
        throw std::runtime_error("PgServer: running as root and cannot create user fwpg");
    passwd* pw = ::getpwnam("fwpg");
    if (!pw)
        throw std::runtime_error("PgServer: user fwpg missing after useradd");
    uid = pw->pw_uid;
    gid = pw->pw_gid;
}

fs::path tempRoot() {
    std::error_code ec;
    fs::path root = fs::temp_directory_path(ec);
    if (ec)
        root = "/tmp";
    // As root the cluster user must be able to reach the folder.
    struct stat st {};
    if (::geteuid() == 0 && (::stat(root.c_str(), &st) != 0 || !(st.st_mode & S_IXOTH)))
        root = "/tmp";
    return root;
}

// Folders whose creating process is gone (killed before it could clean up).
void sweepStale(const fs::path& root) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(root, ec)) {
        std::string name = e.path().filename().string();
        if (name.rfind(kDirPrefix, 0) != 0)
            continue;
        pid_t owner = static_cast<pid_t>(std::atol(name.c_str() + std::strlen(kDirPrefix)));
        if (owner <= 0 || owner == ::getpid())
            continue;
        if (::kill(owner, 0) == 0 || errno != ESRCH)
            continue;
        // A server still shutting down keeps its pid file; its folder waits for a later run.
        std::ifstream pidFile(e.path() / "data" / "postmaster.pid");
        long postmaster = 0;
        if (pidFile >> postmaster && postmaster > 0 &&
            ::kill(static_cast<pid_t>(postmaster), 0) == 0)
            continue;
        std::error_code rmEc;
        fs::remove_all(e.path(), rmEc);
    }
}

int freePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        throw std::runtime_error("PgServer: socket() failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        throw std::runtime_error("PgServer: cannot find a free port");
    }
    ::close(fd);
    return ntohs(addr.sin_port);
}

// fork + exec as uid/gid with stdout and stderr appended to logPath. With dieWithParent the
// child gets SIGQUIT (postgres: immediate shutdown) when the starting thread goes away.
pid_t spawn(const std::vector<std::string>& args, const std::string& logPath,
            const std::string& cwd, uid_t uid, gid_t gid, bool dieWithParent) {
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (log < 0)
        throw std::runtime_error("PgServer: cannot open " + logPath);
    int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    bool dropPrivileges = ::geteuid() == 0;
    pid_t parent = ::getpid();
    pid_t pid = ::fork();
    if (pid < 0) {
        ::close(log);
        ::close(devNull);
        throw std::runtime_error("PgServer: fork failed");
    }
    if (pid == 0) {
        if (devNull >= 0)
            ::dup2(devNull, 0);
        ::dup2(log, 1);
        ::dup2(log, 2);
        ::close_range(3, ~0U, 0);
        if (::chdir(cwd.c_str()) != 0)
            ::_exit(126);
        if (dropPrivileges &&
            (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0))
            ::_exit(126);
        // Set after the credential change, which would clear it.
        if (dieWithParent && (::prctl(PR_SET_PDEATHSIG, SIGQUIT) != 0 || ::getppid() != parent))
            ::_exit(125);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(log);
    if (devNull >= 0)
        ::close(devNull);
    return pid;
}

std::string tail(const std::string& path, size_t max = 4000) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string s = ss.str();
    return s.size() > max ? s.substr(s.size() - max) : s;
}

std::string quoteConninfo(const std::string& v) {
    std::string out = "'";
    for (char c : v) {
        if (c == '\'' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "'";
}

std::string conninfoFor(const std::string& host, int port, const std::string& db,
                        const std::string& user, const std::string& password) {
    return "host=" + quoteConninfo(host) + " port=" + std::to_string(port) +
           " dbname=" + quoteConninfo(db) + " user=" + quoteConninfo(user) +
           " password=" + quoteConninfo(password) + " connect_timeout=10";
}

void runSql(const std::string& conninfo, const std::string& sql) {
    PGconn* conn = ::PQconnectdb(conninfo.c_str());
    if (::PQstatus(conn) != CONNECTION_OK) {
        std::string msg = ::PQerrorMessage(conn);
        ::PQfinish(conn);
        throw std::runtime_error("PgServer: cannot connect: " + msg);
    }
    PGresult* r = ::PQexec(conn, sql.c_str());
    ExecStatusType st = ::PQresultStatus(r);
    std::string msg = ::PQresultErrorMessage(r);
    ::PQclear(r);
    ::PQfinish(conn);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        throw std::runtime_error("PgServer: " + sql + ": " + msg);
}

std::unique_ptr<PgServer>& sharedSlot() {
    static std::unique_ptr<PgServer> server;
    return server;
}

std::mutex& sharedMutex() {
    static std::mutex m;
    return m;
}

} // namespace

std::unique_ptr<PgServer> PgServer::start() {
    std::unique_ptr<PgServer> server(new PgServer());
    server->launch();
    return server;
}

void PgServer::launch() {
    installSignalHandlers();
    m_bindir = findBindir();
    pickAccount(m_uid, m_gid);
    fs::path root = tempRoot();
    sweepStale(root);

    std::string templ =
        (root / (std::string(kDirPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (!::mkdtemp(templ.data()))
        throw std::runtime_error("PgServer: mkdtemp failed in " + root.string());
    m_dir = templ;
    try {
        if (::geteuid() == 0 && ::chown(m_dir.c_str(), m_uid, m_gid) != 0)
            throw std::runtime_error("PgServer: cannot chown " + m_dir);
        m_password = randomHex(16);
        std::string pwfile = m_dir + "/pw";
        {
            std::ofstream pw(pwfile);
            pw << m_password << '\n';
        }
        ::chmod(pwfile.c_str(), 0600);
        if (::geteuid() == 0 && ::chown(pwfile.c_str(), m_uid, m_gid) != 0)
            throw std::runtime_error("PgServer: cannot chown " + pwfile);

        std::string data = m_dir + "/data";
        std::string initLog = m_dir + "/initdb.log";
        pid_t init =
            spawn({m_bindir + "/initdb", "-N", "-D", data, "-U", m_user, "--pwfile=" + pwfile, "-E",
                   "UTF8", "--locale=C", "--auth-local=trust", "--auth-host=scram-sha-256"},
                  initLog, m_dir, m_uid, m_gid, false);
        int status = 0;
        while (::waitpid(init, &status, 0) < 0 && errno == EINTR) {
        }
        fs::remove(pwfile);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("PgServer: initdb failed:\n" + tail(initLog));

        for (int attempt = 0;; ++attempt) {
            m_port = freePort();
            if (spawnServer())
                break;
            // Another process may have taken the port between our probe and the bind.
            if (attempt >= 4 ||
                tail(m_dir + "/server.log").find("could not bind") == std::string::npos)
                throw std::runtime_error("PgServer: postgres did not start:\n" +
                                         tail(m_dir + "/server.log"));
        }
        runSql(conninfoFor(m_host, m_port, "postgres", m_user, m_password),
               "CREATE DATABASE " + m_database);
    } catch (...) {
        stop();
        throw;
    }
}

// The postmaster on the data folder and port; true once it answers, false if it exited first
// (the log says why). Throws if it neither answers nor exits in time.
bool PgServer::spawnServer() {
    std::vector<std::string> args = {m_bindir + "/postgres", "-D", m_dir + "/data", "-p",
                                     std::to_string(m_port)};
    const std::vector<std::string> settings = {
        "listen_addresses=127.0.0.1",
        "unix_socket_directories=" + m_dir,
        "fsync=off",
        // A commit is written out (not flushed: fsync is off) before it is acknowledged, so
        // what a client saw committed survives stopImmediate().
        "synchronous_commit=on",
        "full_page_writes=off",
        "shared_buffers=16MB",
        "max_connections=40",
        "wal_level=minimal",
        "max_wal_senders=0",
        "autovacuum=off",
        "logging_collector=off",
    };
    for (const auto& setting : settings) {
        args.push_back("-c");
        args.push_back(setting);
    }
    m_pid = spawn(args, m_dir + "/server.log", m_dir, m_uid, m_gid, true);
    registerPid(m_pid, m_dir);
    std::string ping =
        "host=127.0.0.1 port=" + std::to_string(m_port) + " dbname=postgres connect_timeout=2";
    // After an immediate stop the server first replays its log: "starting up" until then.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (::PQping(ping.c_str()) == PQPING_OK)
            return true;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            unregisterPid(m_pid);
            m_pid = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    throw std::runtime_error("PgServer: postgres did not start:\n" + tail(m_dir + "/server.log"));
}

PgServer::~PgServer() {
    stop();
}

void PgServer::stop() {
    stopImmediate();
    if (!m_dir.empty()) {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
        m_dir.clear();
    }
}

void PgServer::restart() {
    if (m_dir.empty())
        throw std::runtime_error("PgServer: restart() after stop(): the cluster is gone");
    stopImmediate();
    if (!spawnServer())
        throw std::runtime_error("PgServer: postgres did not start again:\n" +
                                 tail(m_dir + "/server.log"));
}

void PgServer::stopImmediate() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGQUIT);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int status = 0;
        bool gone = false;
        while (std::chrono::steady_clock::now() < deadline) {
            pid_t r = ::waitpid(m_pid, &status, WNOHANG);
            if (r == m_pid || (r < 0 && errno == ECHILD)) {
                gone = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!gone) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &status, 0);
        }
        unregisterPid(m_pid);
        m_pid = -1;
    }
}

std::string PgServer::url() const {
    return "postgresql://" + m_host + ":" + std::to_string(m_port) + "/" + m_database;
}

std::string PgServer::conninfo() const {
    return conninfoFor(m_host, m_port, m_database, m_user, m_password);
}

void PgServer::execute(const std::string& sql) const {
    runSql(conninfo(), sql);
}

PgServer& PgServer::shared() {
    std::lock_guard<std::mutex> lock(sharedMutex());
    auto& slot = sharedSlot();
    if (!slot) {
        slot = start();
        std::atexit([] { stopShared(); });
    }
    return *slot;
}

void PgServer::stopShared() {
    std::lock_guard<std::mutex> lock(sharedMutex());
    sharedSlot().reset();
}

} // namespace fwtest
