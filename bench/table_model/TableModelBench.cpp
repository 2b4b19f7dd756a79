// SPDX-License-Identifier: MIT
// Table model benchmark: 1,000,000 rows x 8 columns in DefaultDataSource beside a plain
// std::vector<std::vector<std::string>> doing the same work: fill, random reads (the text, or
// just finding the cell), screens of consecutive rows, row insert and delete at the top, and heap
// bytes per set cell. Prints one table; best of three runs.
#include "common/BenchReport.h"
#include "db/awt/Data.h"
#include "db/awt/DefaultDataSource.h"
#include "db/awt/ImageStringData.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace formwork;

namespace {

using Clock = std::chrono::steady_clock;
using db::awt::DefaultDataSource;
using db::awt::ImageStringData;
using Plain = std::vector<std::vector<std::string>>;

// Not a constant because the first argument can replace it; main() sets it before anything is
// sized by it.
int gRows = 1'000'000;
constexpr int COLS = 8;
constexpr int READS = 4'000'000;
// One shift is an insert and a delete, so times per operation divide by 2 * SHIFTS.
constexpr int SHIFTS = 100;
// A grid repaint reads the visible rows: windows of SCREEN rows x all columns at random tops.
constexpr int SCREENS = 20'000;
constexpr int SCREEN = 30;

// Large blocks are mapped separately by malloc and appear only in hblkhd. The outer vector's
// buffer is such a block, so uordblks alone would miss it.
std::size_t heapInUse() {
    struct mallinfo2 mi = mallinfo2();
    return mi.uordblks + mi.hblkhd;
}

// Row 12, column 3 gives "r12c3". With a million rows the longest text has 9 characters, which
// common std::string implementations keep inside the object without a heap block.
std::string cellText(int row, int col) {
    return "r" + std::to_string(row) + "c" + std::to_string(col);
}

// Best of three runs of `body`, in seconds; `prepare` runs untimed before each.
double best(const std::function<void()>& prepare, const std::function<void()>& body) {
    // Larger than any real run, so the first run always sets it.
    double bestSeconds = 1e30;
    for (int run = 0; run < 3; ++run) {
        prepare();
        auto start = Clock::now();
        body();
        bestSeconds =
            std::min(bestSeconds, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return bestSeconds;
}

// The model is never given a size beforehand, so the fill time includes its growth as setData()
// reaches new rows and columns.
void fillModel(DefaultDataSource& ds) {
    for (int r = 0; r < gRows; ++r)
        for (int c = 0; c < COLS; ++c)
            ds.setData(r, c, std::make_unique<ImageStringData>(&ds, cellText(r, c)));
}

void fillPlain(Plain& table) {
    // Only the outer vector gets its room in advance; each row still grows by push_back, and that
    // growth is part of the fill time.
    table.reserve(std::size_t(gRows));
    for (int r = 0; r < gRows; ++r) {
        auto& row = table.emplace_back();
        for (int c = 0; c < COLS; ++c)
            row.push_back(cellText(r, c));
    }
}

// A volatile write must really happen, so the compiler can't drop the read loops whose sums end
// here.
volatile std::size_t gSink;

// The times are seconds for a whole measurement, not per operation; print() and the reports divide
// by the operation counts. Only bytesPerCell is already a per-cell value.
struct Figures {
    double fill, readText, lookup, screen, shift;
    double bytesPerCell;
};

// A readText of 0.4 s over 4,000,000 reads prints as 100 ns, and a shift of 0.02 s over 200
// operations as 100 us.
void print(const char* name, const Figures& f) {
    std::printf("%-24s %8.3f s %8.1f ns %8.1f ns %9.2f us %9.1f us %7.1f B\n", name, f.fill,
                f.readText * 1e9 / READS, f.lookup * 1e9 / READS, f.screen * 1e6 / SCREENS,
                f.shift * 1e6 / (2 * SHIFTS), f.bytesPerCell);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1)
        gRows = std::max(1000, std::atoi(argv[1]));
    const double cells = double(gRows) * COLS;

    std::mt19937 rng(42);
    std::vector<std::pair<int, int>> picks(READS);
    for (auto& p : picks)
        p = {int(rng() % unsigned(gRows)), int(rng() % COLS)};
    std::vector<int> tops(SCREENS);
    for (auto& t : tops)
        t = int(rng() % unsigned(gRows - SCREEN));
    std::size_t textBytes = 0;
    for (int r = 0; r < gRows; ++r)
        for (int c = 0; c < COLS; ++c)
            textBytes += cellText(r, c).size();

    // The three read measurements, given how one cell's text is read and how its cell is found.
    auto reads = [&](Figures& f, auto readText, auto findCell) {
        f.readText = best([] {},
                          [&] {
                              std::size_t n = 0;
                              for (auto [r, c] : picks)
                                  n += readText(r, c);
                              gSink = n;
                          });
        f.lookup = best([] {},
                        [&] {
                            std::size_t n = 0;
                            for (auto [r, c] : picks)
                                n += findCell(r, c);
                            gSink = n;
                        });
        f.screen = best([] {},
                        [&] {
                            std::size_t n = 0;
                            for (int top : tops)
                                for (int r = top; r < top + SCREEN; ++r)
                                    for (int c = 0; c < COLS; ++c)
                                        n += readText(r, c);
                            gSink = n;
                        });
    };

    Figures model{}, plain{};

    {
        std::unique_ptr<DefaultDataSource> ds;
        model.fill = best([&] { ds = std::make_unique<DefaultDataSource>(nullptr); },
                          [&] { fillModel(*ds); });
        ds.reset();
        malloc_trim(0);
        std::size_t before = heapInUse();
        ds = std::make_unique<DefaultDataSource>(nullptr);
        fillModel(*ds);
        model.bytesPerCell = double(heapInUse() - before) / cells;

        reads(
            model, [&](int r, int c) { return ds->getData(r, c)->toString().size(); },
            [&](int r, int c) { return std::size_t(ds->getData(r, c)->type()); });
        model.shift = best([] {},
                           [&] {
                               for (int i = 0; i < SHIFTS; ++i) {
                                   ds->insertRow(0);
                                   ds->deleteRow(0);
                               }
                           });
        if (ds->rows() != gRows || ds->toString(gRows - 1, 7) != cellText(gRows - 1, 7))
            return 1;
    }
    malloc_trim(0);

    {
        std::unique_ptr<Plain> table;
        plain.fill = best([&] { table = std::make_unique<Plain>(); }, [&] { fillPlain(*table); });
        table.reset();
        malloc_trim(0);
        std::size_t before = heapInUse();
        table = std::make_unique<Plain>();
        fillPlain(*table);
        plain.bytesPerCell = double(heapInUse() - before) / cells;

        auto& t = *table;
        reads(
            plain,
            [&](int r, int c) { return std::string(t[std::size_t(r)][std::size_t(c)]).size(); },
            [&](int r, int c) { return t[std::size_t(r)][std::size_t(c)].size(); });
        plain.shift = best([] {},
                           [&] {
                               for (int i = 0; i < SHIFTS; ++i) {
                                   t.insert(t.begin(), std::vector<std::string>());
                                   t.erase(t.begin());
                               }
                           });
    }

    std::printf("%d rows x %d columns. Per op: %d random cells read or found; %d screens of %d "
                "rows x %d columns read; %d insert+delete pairs at the top. Heap bytes per set "
                "cell.\n",
                gRows, COLS, READS, SCREENS, SCREEN, COLS, SHIFTS);
    std::printf("%-24s %10s %11s %11s %12s %12s %9s\n", "", "fill", "read text", "find cell",
                "screen", "top ins/del", "heap");
    print("DefaultDataSource", model);
    print("vector<vector<string>>", plain);
    std::printf("%-24s %9.2fx %10.2fx %10.2fx %11.2fx %11.2fx %8.2fx\n", "model/plain",
                model.fill / plain.fill, model.readText / plain.readText,
                model.lookup / plain.lookup, model.screen / plain.screen, model.shift / plain.shift,
                model.bytesPerCell / plain.bytesPerCell);
    double text = double(textBytes) / cells;
    std::printf("text %.1f B/cell; model beyond text %.1f B/cell; plain beyond text %.1f B/cell\n",
                text, model.bytesPerCell - text, plain.bytesPerCell - text);

    // Every time within 3x of the plain table's, and at most 64 bytes per cell beyond its text.
    constexpr const char* peer = "vector<vector<string>>";
    auto timed = [&](const std::string& figure, double ours, double theirs, double scale,
                     std::string_view unit, int decimals = 2) {
        bench::reportRatio(figure, {ours * scale, unit, decimals}, peer,
                           {theirs * scale, unit, decimals}, bench::Bound::AtMost, 3.0);
    };
    timed("fill " + std::to_string(gRows) + " x " + std::to_string(COLS), model.fill, plain.fill,
          1.0, "s", 3);
    timed("random cell, read text", model.readText, plain.readText, 1e9 / READS, "ns");
    // getData hands out a copy of the cell's value, which the read-text figure sets beside the
    // plain table's copy of its string; finding the cell alone is shown without a goal, since the
    // plain table's side of it copies nothing.
    bench::reportInfo("random cell, find only", {model.lookup * 1e9 / READS, "ns", 2}, peer,
                      {plain.lookup * 1e9 / READS, "ns", 2});
    timed("screen of " + std::to_string(SCREEN) + " x " + std::to_string(COLS) + " cells",
          model.screen, plain.screen, 1e6 / SCREENS, "us");
    timed("row insert+delete at the top", model.shift, plain.shift, 1e6 / (2 * SHIFTS), "us");
    double beyond = model.bytesPerCell - text;
    bench::report("heap per set cell beyond its text", {beyond, "B"}, peer,
                  {plain.bytesPerCell - text, "B"}, "<= 64 B", beyond <= 64.0);
    return 0;
}
