// SPDX-License-Identifier: MIT
// Walks a relation view over a generated 1,000,000-row table (id, name, qty, price, note),
// reading every column of every record as text, beside the raw fw_sql scan of the same query,
// on SQLite and on a throwaway PostgreSQL cluster. Prints both times and their ratio, the time to
// the first record against the walk, and the memory the view holds afterwards per row against
// the text payload.
#include "binding/MultiView.h"
#include "binding/RelationView.h"
#include "binding/Request.h"
#include "common/BenchReport.h"
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/PreparedStatement.h"
#include "sql/ResultSet.h"
#include "sql/Statement.h"
#include "support/PgServer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <unistd.h>

using namespace formwork;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRows = 1'000'000;
// The column loops in rawScan and relationWalk run from 1 to 5 and must match this list. There is
// no ORDER BY, which the checksum tolerates because it is a plain sum.
constexpr const char* kScan = "SELECT id, name, qty, price, note FROM items";

// Result of one pass over the table, times in seconds. rawScan leaves memory at 0; only
// relationWalk fills it.
struct Walk {
    double seconds = 0;
    double firstRow = 0;
    std::uint64_t checksum = 0;
    std::uint64_t payload = 0; // bytes of text read
    long rows = 0;
    size_t memory = 0; // bytes the view holds after the walk
};

double since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// Uses the length and first byte of each value, so both walks really have to deliver the text.
// "name 1" adds 6 + 110 = 116 to the checksum and 6 to the payload. An empty value adds nothing,
// and the test keeps v[0] from being read on it.
inline void touch(Walk& w, std::string_view v) {
    w.checksum += v.size() + (v.empty() ? 0 : static_cast<unsigned char>(v[0]));
    w.payload += v.size();
}

// The clock starts before the statement is prepared, so preparing and executing count towards both
// the first row and the total, just as building the view does in relationWalk.
Walk rawScan(sql::Connection& c, int fetchSize) {
    Walk w;
    auto t0 = Clock::now();
    auto ps = c.prepareStatement(kScan);
    ps->setFetchSize(fetchSize);
    auto rs = ps->executeQuery();
    bool first = true;
    while (rs->next()) {
        if (first) {
            w.firstRow = since(t0);
            first = false;
        }
        for (int col = 1; col <= 5; ++col)
            touch(w, rs->getStringView(col));
        ++w.rows;
    }
    w.seconds = since(t0);
    return w;
}

// The view is expected to stand on record 1 once constructed, which is why the first-row time is
// taken right after the constructor and the loop reads before it calls next(). If it stands
// elsewhere, rows stays 0 and compare rejects the run.
Walk relationWalk(const std::shared_ptr<binding::MultiView>& mv, int fetchSize) {
    Walk w;
    auto t0 = Clock::now();
    binding::RelationView rv(binding::Request(mv, kScan).setFetchSize(fetchSize));
    w.firstRow = since(t0);
    if (rv.getCurrentRecordNumber() == 1) {
        do {
            for (int col = 1; col <= 5; ++col)
                touch(w, rv.getStringView(col));
            ++w.rows;
        } while (rv.next());
    }
    w.seconds = since(t0);
    // Asked for after the clock has stopped but while the view is still alive, so it neither adds
    // to the time nor misses the records held.
    w.memory = rv.getMemoryUsed();
    return w;
}

// Runs the two walks in turn, checks that they agree, then prints and reports the figures. A wrong
// row count or differing checksums throw before that run can count as a best.
void compare(const char* title, int runs, const std::function<Walk()>& ours,
             const std::function<Walk()>& raw) {
    // Each figure is the best of the interleaved runs (the machine may be busy).
    Walk best, bestRaw;
    best.seconds = bestRaw.seconds = 1e9;
    double firstRow = 1e9;
    for (int i = 0; i < runs; ++i) {
        Walk a = ours();
        Walk b = raw();
        if (a.rows != kRows || b.rows != kRows || a.checksum != b.checksum)
            throw std::runtime_error(std::string(title) + ": the two walks read different data");
        // The whole Walk is copied, so memory and payload belong to the fastest run. firstRow is
        // minimised on its own below and may come from another run.
        if (a.seconds < best.seconds)
            best = a;
        if (b.seconds < bestRaw.seconds)
            bestRaw = b;
        firstRow = std::min(firstRow, a.firstRow);
    }
    double perRow = static_cast<double>(best.memory) / kRows;
    double payloadPerRow = static_cast<double>(best.payload) / kRows;
    // The 32 bytes are a fixed allowance per row on top of the text. With 40 bytes of text per row
    // the budget would be 1.5 x 40 + 32 = 92 bytes.
    double budget = 1.5 * payloadPerRow + 32;
    std::printf("%s\n", title);
    std::printf("  walk       relation view %8.1f ms   raw fw_sql scan %8.1f ms   ratio %.3f "
                "(goal <= 1.5)\n",
                best.seconds * 1e3, bestRaw.seconds * 1e3, best.seconds / bestRaw.seconds);
    std::printf("  first row  relation view %8.3f ms   = %.3f %% of the walk (goal < 1 %%)\n",
                firstRow * 1e3, 100.0 * firstRow / best.seconds);
    std::printf("  memory     %.1f bytes/row held for %.1f bytes/row of text: %.1f over the "
                "payload, budget %.1f (1.5 x payload + 32): %s\n",
                perRow, payloadPerRow, perRow - payloadPerRow, budget,
                perRow <= budget ? "within" : "OVER");
    const std::string name(title);
    bench::reportRatio(name + ": walk", {best.seconds * 1e3, "ms", 1}, "raw fw_sql scan",
                       {bestRaw.seconds * 1e3, "ms", 1}, bench::Bound::AtMost, 1.5);
    bench::report(name + ": first row, share of the walk",
                  {100.0 * firstRow / best.seconds, "%", 3}, {}, {}, "< 1 %",
                  100.0 * firstRow / best.seconds < 1.0);
    bench::report(name + ": bytes held per row", {perRow, "B", 1}, {}, {}, "<= 1.5 x text + 32 B",
                  perRow <= budget);
}

void benchSqlite(int runs) {
    // The process id in the name keeps runs at the same time from sharing a database file.
    auto path = std::filesystem::temp_directory_path() /
                ("fw-relation-walk-" + std::to_string(::getpid()) + ".db");
    std::string url = "sqlite:" + path.string();
    auto conn = sql::DriverManager::getConnection(url);
    auto st = conn->createStatement();
    st->executeUpdate("CREATE TABLE items (id INTEGER PRIMARY KEY, name VARCHAR(40), qty INTEGER, "
                      "price NUMERIC(10,2), note TEXT)");
    // The recursion starts at 1 and stops once x reaches kRows. Row 123456 gets qty 456 and price
    // 23456 / 100.0 = 234.56; dividing by 100.0 rather than 100 keeps the cents.
    st->executeUpdate("INSERT INTO items WITH RECURSIVE g(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                      "FROM g WHERE x < " +
                      std::to_string(kRows) +
                      ") "
                      "SELECT x, 'name ' || x, x % 1000, (x % 100000) / 100.0, "
                      "'a note about row ' || x FROM g");
    // The view gets a connection of its own, while conn serves the load and the raw scan.
    auto mv = binding::MultiView::create(sql::DriverManager::getConnection(url));
    compare(
        "SQLite, 1M rows x 5 columns", runs, [&] { return relationWalk(mv, 0); },
        [&] { return rawScan(*conn, 0); });
    // Both connections are let go before the database file is removed.
    mv.reset();
    conn.reset();
    std::filesystem::remove(path);
}

void benchPostgres(int runs) {
    auto server = fwtest::PgServer::start();
    server->execute("CREATE TABLE items (id INTEGER PRIMARY KEY, name VARCHAR(40), qty INTEGER, "
                    "price NUMERIC(10,2), note TEXT)");
    // Same formulas as the SQLite load, so both databases hold matching rows.
    server->execute("INSERT INTO items SELECT g, 'name ' || g, g % 1000, (g % 100000) / 100.0, "
                    "'a note about row ' || g FROM generate_series(1, " +
                    std::to_string(kRows) + ") g");
    // Done before timing, so the first scan does not bear the housekeeping PostgreSQL leaves after
    // a bulk insert, and the planner has statistics.
    server->execute("VACUUM ANALYZE items");
    auto conn =
        sql::DriverManager::getConnection(server->url(), server->user(), server->password());
    auto mv = binding::MultiView::create(
        sql::DriverManager::getConnection(server->url(), server->user(), server->password()));
    // Both walks get the same fetch size, so neither gains from larger batches.
    compare(
        "PostgreSQL, 1M rows x 5 columns, fetch 5000", runs, [&] { return relationWalk(mv, 5000); },
        [&] { return rawScan(*conn, 5000); });
    // The clients are released before the server they talk to is stopped.
    mv.reset();
    conn.reset();
    server->stop();
}

} // namespace

// Arguments: [runs] [sqlite|postgresql] (both databases when the second is missing).
int main(int argc, char** argv) {
    // atoi gives 0 for text that is not a number, and max lifts that to 1, so compare always has
    // at least one run to report.
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    std::string only = argc > 2 ? argv[2] : "";
    try {
        if (only.empty() || only == "sqlite")
            benchSqlite(runs);
        if (only.empty() || only == "postgresql")
            benchPostgres(runs);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_relation_walk: %s\n", e.what());
        return 1;
    }
    return 0;
}
