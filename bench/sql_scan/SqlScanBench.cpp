// SPDX-License-Identifier: MIT
// Scans a generated 1,000,000-row table (id, name, qty, price, note), reading every column of
// every row as text, through fw_sql and through the raw C API (sqlite3 stepping; libpq in
// single-row mode), for SQLite and for a throwaway PostgreSQL cluster. Prints the best of a few
// interleaved runs, the ratio, the server's CPU time and how soon the first PostgreSQL row arrives.
#include "common/BenchReport.h"
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/PreparedStatement.h"
#include "sql/ResultSet.h"
#include "support/PgServer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <time.h>
#include <unistd.h>
#include <vector>

using namespace formwork;

namespace {

using Clock = std::chrono::steady_clock;

// The fill statements and the row check in compare() both use this constant, so a scan that stops
// early or reads too much is rejected.
constexpr int kRows = 1'000'000;
// The read loops step through five columns by position, so a column added here needs their bounds
// changed as well.
constexpr const char* kScan = "SELECT id, name, qty, price, note FROM items";

// A scan function fills seconds, firstRow, checksum and rows; timed() adds cpu and server once the
// scan has returned.
struct Scan {
    double seconds = 0;
    double cpu = 0;      // this process's CPU time
    double server = 0;   // CPU time of the server process serving the scan (0 for SQLite)
    double firstRow = 0; // seconds until the first row was readable
    std::uint64_t checksum = 0;
    long rows = 0;
};

double since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// The process clock sums the CPU time of all threads, so work the client side does on another
// thread is counted too.
double processCpu() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// A process's time on a CPU so far, from the scheduler's nanosecond account.
double cpuOf(pid_t pid) {
    // Pid 0 stands for an embedded database; both readings in timed() are then 0, and so is their
    // difference.
    if (pid <= 0)
        return 0;
    std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/schedstat").c_str(), "r");
    // A process whose account can't be opened also counts as 0: the server figure is lost, but the
    // scan still runs.
    if (!f)
        return 0;
    unsigned long long ns = 0;
    if (std::fscanf(f, "%llu", &ns) != 1)
        ns = 0;
    std::fclose(f);
    return static_cast<double>(ns) * 1e-9;
}

// Both counters run from the start of their process, so only the difference around the scan
// belongs to it. The server pid has to be that of the backend serving the connection which the
// scan uses.
Scan timed(const std::function<Scan()>& scan, pid_t server) {
    double c0 = processCpu();
    double s0 = cpuOf(server);
    Scan s = scan();
    s.cpu = processCpu() - c0;
    s.server = cpuOf(server) - s0;
    return s;
}

// Every cell's length and first byte: each read is used, nothing is kept.
inline void touch(Scan& s, const char* p, size_t n) {
    // The text "name 1" adds its length 6 and the code of 'n', 110, so 116. An empty cell adds 0
    // and its pointer is not read. Both sides must add cells up through this function for their
    // checksums to be comparable.
    s.checksum += n + (n ? *p : 0);
}

// The clock starts before the statement is prepared, so seconds and firstRow include preparing and
// executing, as they do in the two C API scans.
Scan viaFwSql(sql::Connection& c, int fetchSize) {
    Scan s;
    auto t0 = Clock::now();
    auto ps = c.prepareStatement(kScan);
    ps->setFetchSize(fetchSize);
    auto rs = ps->executeQuery();
    bool first = true;
    while (rs->next()) {
        if (first) {
            s.firstRow = since(t0);
            first = false;
        }
        // Columns count from 1 here but from 0 in the C API loops; both cover the same five.
        for (int col = 1; col <= 5; ++col) {
            // The view is used up before next() moves on, so it never has to outlive its row.
            std::string_view v = rs->getStringView(col);
            touch(s, v.data(), v.size());
        }
        ++s.rows;
    }
    // Read while rs and ps still exist, so destroying them is not part of the figure.
    s.seconds = since(t0);
    return s;
}

Scan viaSqlite(sqlite3* db) {
    Scan s;
    auto t0 = Clock::now();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, kScan, -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    bool first = true;
    // Any result other than a row ends the loop, an error as well as the normal end. A scan cut
    // short this way shows up in compare() as a wrong row count.
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (first) {
            s.firstRow = since(t0);
            first = false;
        }
        for (int col = 0; col < 5; ++col) {
            // The text must be asked for before the length: sqlite3_column_text converts a number
            // to text, and sqlite3_column_bytes then gives the length of that text.
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
            touch(s, p, static_cast<size_t>(sqlite3_column_bytes(st, col)));
        }
        ++s.rows;
    }
    sqlite3_finalize(st);
    s.seconds = since(t0);
    return s;
}

Scan viaLibpq(PGconn* conn) {
    Scan s;
    auto t0 = Clock::now();
    // Single-row mode can only be chosen right after the query is sent and before the first
    // PQgetResult. Without it libpq would gather the whole result in memory before handing out a
    // row.
    if (!PQsendQuery(conn, kScan) || !PQsetSingleRowMode(conn))
        throw std::runtime_error(PQerrorMessage(conn));
    bool first = true;
    // Each row comes as a result of its own, followed by an empty PGRES_TUPLES_OK that marks the
    // end. Reading on until null is what frees the connection for the next run's query.
    while (PGresult* r = PQgetResult(conn)) {
        if (PQresultStatus(r) == PGRES_SINGLE_TUPLE) {
            if (first) {
                s.firstRow = since(t0);
                first = false;
            }
            for (int col = 0; col < 5; ++col)
                touch(s, PQgetvalue(r, 0, col), static_cast<size_t>(PQgetlength(r, 0, col)));
            ++s.rows;
        } else if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            // The message belongs to the result, so it is copied before PQclear frees it.
            std::string msg = PQresultErrorMessage(r);
            PQclear(r);
            throw std::runtime_error(msg);
        }
        PQclear(r);
    }
    s.seconds = since(t0);
    return s;
}

// Runs the two sides alternately, keeps each side's best run. The pids are the server processes
// of the two connections (0 for an embedded database).
void compare(const char* title, int runs, const std::function<Scan()>& ours,
             const std::function<Scan()>& raw, pid_t ourServer = 0, pid_t rawServer = 0) {
    Scan bestOurs, bestRaw;
    // A start value far above any real run, so the first run always replaces it.
    bestOurs.seconds = bestRaw.seconds = 1e9;
    // The least server time is tracked apart from the fastest run and may come from a different
    // one.
    double minServerOurs = 1e9, minServerRaw = 1e9;
    for (int i = 0; i < runs; ++i) {
        Scan a = timed(ours, ourServer);
        Scan b = timed(raw, rawServer);
        minServerOurs = std::min(minServerOurs, a.server);
        minServerRaw = std::min(minServerRaw, b.server);
        // Checked on every run before its time may count, so a fast but incomplete scan can't
        // become the best.
        if (a.rows != kRows || b.rows != kRows || a.checksum != b.checksum)
            throw std::runtime_error(std::string(title) + ": the two scans read different data");
        if (a.seconds < bestOurs.seconds)
            bestOurs = a;
        if (b.seconds < bestRaw.seconds)
            bestRaw = b;
    }
    std::printf("%-34s fw_sql %8.1f ms   raw C API %8.1f ms   ratio %.3f\n", title,
                bestOurs.seconds * 1e3, bestRaw.seconds * 1e3, bestOurs.seconds / bestRaw.seconds);
    std::printf("%-34s fw_sql %8.1f ms   raw C API %8.1f ms   ratio %.3f\n", "  client CPU",
                bestOurs.cpu * 1e3, bestRaw.cpu * 1e3, bestOurs.cpu / bestRaw.cpu);
    // The goal is a ratio of at most 1.2: beside a raw scan of 200 ms, fw_sql may take up to 240
    // ms.
    std::string figure = title;
    bench::reportRatio(figure + ": scan", {bestOurs.seconds * 1e3, "ms"}, "raw C API",
                       {bestRaw.seconds * 1e3, "ms"}, bench::Bound::AtMost, 1.2);
    bench::reportInfo(figure + ": client CPU", {bestOurs.cpu * 1e3, "ms"}, "raw C API",
                      {bestRaw.cpu * 1e3, "ms"});
    // Without a server process there is no server time to show, and the first-row figures are left
    // out too.
    if (ourServer <= 0)
        return;
    std::printf("%-34s fw_sql %8.1f ms   raw C API %8.1f ms   ratio %.3f\n", "  server CPU (least)",
                minServerOurs * 1e3, minServerRaw * 1e3, minServerOurs / minServerRaw);
    std::printf("%-34s fw_sql %8.3f ms   raw C API %8.3f ms   (%.2f %% of fw_sql's scan)\n",
                "  first row after", bestOurs.firstRow * 1e3, bestRaw.firstRow * 1e3,
                100.0 * bestOurs.firstRow / bestOurs.seconds);
    bench::reportInfo(figure + ": server CPU", {minServerOurs * 1e3, "ms"}, "raw C API",
                      {minServerRaw * 1e3, "ms"});
    // A first row after 2 ms in a scan of 400 ms is a share of 0.5 %, well under the limit of 5. A
    // driver that fetched everything before the first row would come near 100.
    double share = 100.0 * bestOurs.firstRow / bestOurs.seconds;
    bench::report(figure + ": first row, share of the scan", {share, "%", 2}, "raw C API",
                  {100.0 * bestRaw.firstRow / bestRaw.seconds, "%", 2}, "< 5 % of the scan",
                  share < 5.0);
}

void benchSqlite(int runs) {
    // The process id in the name keeps two benchmarks running at once from sharing a file.
    auto path =
        std::filesystem::temp_directory_path() / ("fw-bench-" + std::to_string(::getpid()) + ".db");
    std::string url = "sqlite:" + path.string();
    auto conn = sql::DriverManager::getConnection(url);
    auto st = conn->createStatement();
    st->executeUpdate("CREATE TABLE items (id INTEGER PRIMARY KEY, name VARCHAR(40), qty INTEGER, "
                      "price NUMERIC(10,2), note TEXT)");
    // The recursive query counts x from 1 to kRows inside SQLite, so no row crosses the API. Row 1
    // becomes 'name 1', qty 1, price 0.01.
    st->executeUpdate("INSERT INTO items WITH RECURSIVE g(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                      "FROM g WHERE x < " +
                      std::to_string(kRows) +
                      ") "
                      "SELECT x, 'name ' || x, x % 1000, (x % 100000) / 100.0, "
                      "'a note about row ' || x FROM g");
    sqlite3* raw = nullptr;
    // A second connection to the same file. SQLITE_OPEN_NOMUTEX drops its locking between threads,
    // which is allowed because only this thread uses the handle.
    sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    compare(
        "SQLite, 1M rows x 5 columns", runs, [&] { return viaFwSql(*conn, 0); },
        [&] { return viaSqlite(raw); });
    sqlite3_close(raw);
    conn.reset();
    std::filesystem::remove(path);
}

void benchPostgres(int runs, const std::vector<int>& fetchSizes) {
    auto server = fwtest::PgServer::start();
    server->execute("CREATE TABLE items (id INTEGER PRIMARY KEY, name VARCHAR(40), qty INTEGER, "
                    "price NUMERIC(10,2), note TEXT)");
    server->execute("INSERT INTO items SELECT g, 'name ' || g, g % 1000, (g % 100000) / 100.0, "
                    "'a note about row ' || g FROM generate_series(1, " +
                    std::to_string(kRows) + ") g");
    // Settles the freshly inserted rows now, so that the first timed scan doesn't pay for that
    // housekeeping.
    server->execute("VACUUM ANALYZE items");
    auto conn =
        sql::DriverManager::getConnection(server->url(), server->user(), server->password());
    PGconn* raw = PQconnectdb(server->conninfo().c_str());
    // PQconnectdb hands back an object even when connecting failed, so only the status tells.
    if (PQstatus(raw) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(raw));
    // The machine is shared: the load says how much the figures can be trusted.
    double load[3] = {0, 0, 0};
    if (getloadavg(load, 3) == 3)
        std::printf("load average %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    pid_t ourServer = 0;
    {
        // Asked over the connection that the scans use, so the pid names their backend. The block
        // ends the result set before the first scan starts.
        auto rs = conn->createStatement()->executeQuery("SELECT pg_backend_pid()");
        rs->next();
        ourServer = rs->getInt(1);
    }
    for (int fetch : fetchSizes) {
        std::string title =
            "PostgreSQL, FETCH " + (fetch ? std::to_string(fetch) : std::string("default"));
        // The raw scan is repeated for each fetch size, so each ratio compares runs made under the
        // same load.
        compare(
            title.c_str(), runs, [&] { return viaFwSql(*conn, fetch); },
            [&] { return viaLibpq(raw); }, ourServer, PQbackendPID(raw));
    }
    // Both clients disconnect before the server is stopped.
    PQfinish(raw);
    conn.reset();
    server->stop();
}

} // namespace

// bench_sql_scan [runs] [--pg-only] [fetch size ...] (0: the driver's default)
int main(int argc, char** argv) {
    int runs = 5;
    bool sqlite = true;
    std::vector<int> fetchSizes;
    // Only the argument in first place can be the run count. After "--pg-only 1000" the 1000 is a
    // fetch size and the runs stay at 5. Text that is no number reads as 0, which gives one run or
    // the default fetch size.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--pg-only")
            sqlite = false;
        else if (i == 1)
            runs = std::max(1, std::atoi(argv[i]));
        else
            fetchSizes.push_back(std::max(0, std::atoi(argv[i])));
    }
    if (fetchSizes.empty())
        fetchSizes = {0, 500, 5000};
    // Failed connections, SQL errors and differing scans all arrive here as exceptions and end in
    // exit code 1.
    try {
        if (sqlite)
            benchSqlite(runs);
        benchPostgres(runs, fetchSizes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_sql_scan: %s\n", e.what());
        return 1;
    }
    return 0;
}
