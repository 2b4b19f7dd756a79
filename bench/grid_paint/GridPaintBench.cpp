// SPDX-License-Identifier: MIT
// Grid painting benchmark: a 1000 x 700 TableView showing 12 columns over a DefaultDataSource of
// 1,000 and of 1,000,000 rows, beside Qt's QTableView over a QAbstractTableModel serving the same
// strings in the same size and font. Each measures a full redraw and 100 page-down redraws, each
// redraw grabbed into an image the same way (the widget, children included, rendered to a
// pixmap with QWidget::grab). Prints the times
// and Formwork's ratio to Qt's; then runs itself under callgrind to count Formwork's instructions
// at both sizes (time is too noisy for a 10 % comparison) and prints the counts and their ratio.
//
//   bench_grid_paint                       the whole comparison
//   bench_grid_paint --count ROWS OP       (under callgrind) one measured Formwork pass, OP being
//                                          "full" or "page"
#include "common/BenchReport.h"
#include "db/awt/DefaultDataSource.h"
#include "db/awt/ImageStringData.h"
#include "db/awt/TableView.h"
#include "host/EventQueue.h"
#include "host/Frame.h"
#include "host/detail/HostRuntime.h"

#include <QtCore/QAbstractTableModel>
#include <QtGui/QFont>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <valgrind/callgrind.h>

using namespace formwork;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int WIDTH = 1000;
constexpr int HEIGHT = 700;
constexpr int COLUMNS = 12;
constexpr int COLUMN_WIDTH = 79; // 12 columns fit beside the row labels and the scrollbar
constexpr int ROW_LABELS = 30;
constexpr int PAGE_DOWNS = 100;
constexpr int FULL_ROUNDS = 40;
constexpr int PAGE_ROUNDS = 5;

std::string cellText(int row, int col) {
    return "r" + std::to_string(row) + "c" + std::to_string(col);
}

// ---- Formwork ----

// The grid with its peer widget in reach, so it is grabbed exactly as the Qt view is.
struct PeeredGrid : db::awt::TableView {
    using TableView::TableView;
    QWidget* peer() const { return getPeer(); }
};

class FormworkGrid {
public:
    explicit FormworkGrid(int rows) : m_source(nullptr) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < COLUMNS; ++c)
                m_source.setData(
                    r, c, std::make_unique<db::awt::ImageStringData>(&m_source, cellText(r, c)));
        m_grid = std::make_unique<PeeredGrid>(&m_source);
        m_grid->createColumns(COLUMNS);
        for (int c = 1; c <= COLUMNS; ++c) {
            m_grid->setHeading("Column:" + std::to_string(c), c, 6);
            m_grid->setColumnSize(c, COLUMN_WIDTH);
        }
        m_grid->setupAutonumbering(1, ROW_LABELS);
        m_frame.setLayout(nullptr);
        m_frame.add(m_grid.get());
        m_grid->setBounds(0, 0, WIDTH, HEIGHT);
        m_frame.setSize(WIDTH, HEIGHT);
        m_frame.setVisible(true);
        host::EventQueue::dispatchPending();
        m_frame.validate();
        fullRedraw(); // the first pass sets up the scrollbar and the caches
        fullRedraw();
    }
    ~FormworkGrid() {
        m_frame.remove(m_grid.get());
        m_frame.dispose();
        host::EventQueue::dispatchPending();
    }

    void fullRedraw() {
        m_grid->redrawAsync();
        grab();
    }
    // One page down as the grid's own paging does it: the last row on screen becomes the top.
    void pageDown() {
        const int page = m_grid->getPageSize().height;
        m_grid->setTopRow(m_grid->getTopRow() + page);
        m_grid->redrawAsync();
        grab();
    }
    void home() { m_grid->setTopRow(1); }
    int topRow() { return m_grid->getTopRow(); }

private:
    void grab() {
        QApplication::sendPostedEvents();
        QWidget* peer = m_grid->peer();
        if (!peer || peer->grab().isNull())
            std::abort();
    }

    db::awt::DefaultDataSource m_source;
    std::unique_ptr<PeeredGrid> m_grid;
    host::Frame m_frame{"grid_paint"};
};

// ---- Qt ----

class StringModel : public QAbstractTableModel {
public:
    explicit StringModel(int rows) : m_rows(rows) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : m_rows;
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : COLUMNS;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return QString::fromStdString(cellText(index.row(), index.column()));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Horizontal)
            return QString("Column:%1").arg(section + 1);
        return QString::number(section + 1);
    }

private:
    int m_rows;
};

class QtGrid {
public:
    explicit QtGrid(int rows) : m_model(rows) {
        QFont font("DejaVu Sans");
        font.setPixelSize(12);
        m_view.setFont(font);
        m_view.setModel(&m_model);
        m_view.verticalHeader()->setMinimumSectionSize(1);
        m_view.verticalHeader()->setDefaultSectionSize(19);
        m_view.verticalHeader()->setFixedWidth(ROW_LABELS);
        m_view.horizontalHeader()->setMinimumSectionSize(1);
        m_view.horizontalHeader()->setDefaultSectionSize(COLUMN_WIDTH);
        m_view.horizontalHeader()->setFixedHeight(21);
        m_view.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        m_view.resize(WIDTH, HEIGHT);
        m_view.show();
        QApplication::processEvents();
        fullRedraw();
        fullRedraw();
    }

    void fullRedraw() {
        QPixmap shot = m_view.grab();
        if (shot.isNull())
            std::abort();
    }
    void pageDown() {
        QScrollBar* bar = m_view.verticalScrollBar();
        bar->setValue(bar->value() + bar->pageStep());
        QApplication::sendPostedEvents();
        fullRedraw();
    }
    void home() {
        m_view.verticalScrollBar()->setValue(0);
        QApplication::sendPostedEvents();
    }

private:
    StringModel m_model;
    QTableView m_view;
};

struct Times {
    double full = 1e30;
    double page = 1e30; // per page-down
};

// Both grids alive side by side, measured in alternating rounds so that what else the machine
// does weighs on both alike; the best round of each counts.
void measure(FormworkGrid& fw, QtGrid& qt, Times& fwTimes, Times& qtTimes) {
    auto timed = [](const std::function<void()>& body) {
        auto start = Clock::now();
        body();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    for (int round = 0; round < FULL_ROUNDS; ++round) {
        fwTimes.full = std::min(fwTimes.full, timed([&] { fw.fullRedraw(); }));
        qtTimes.full = std::min(qtTimes.full, timed([&] { qt.fullRedraw(); }));
    }
    auto pages = [](auto& grid) {
        grid.home();
        for (int i = 0; i < PAGE_DOWNS; ++i)
            grid.pageDown();
    };
    for (int round = 0; round < PAGE_ROUNDS; ++round) {
        fwTimes.page = std::min(fwTimes.page, timed([&] { pages(fw); }) / PAGE_DOWNS);
        qtTimes.page = std::min(qtTimes.page, timed([&] { pages(qt); }) / PAGE_DOWNS);
    }
}

// ---- Instruction counts (under callgrind) ----

// The measured pass of `--count ROWS OP GRID`: only this part is instrumented and collected.
template <class Grid> int countedRun(int rows, const std::string& op) {
    Grid grid(rows);
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_TOGGLE_COLLECT;
    if (op == "full") {
        grid.fullRedraw();
    } else {
        for (int i = 0; i < PAGE_DOWNS; ++i)
            grid.pageDown();
    }
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_STOP_INSTRUMENTATION;
    return 0;
}

std::string selfPath() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return {};
    buf[n] = '\0';
    return buf;
}

// Instructions counted by callgrind for one `--count` run, or -1 when it could not run.
long long callgrindCount(int rows, const std::string& op, const std::string& grid) {
    char tmpl[] = "/tmp/fw-grid-paint-XXXXXX";
    if (!mkdtemp(tmpl))
        return -1;
    const std::string dir = tmpl;
    const std::string out = dir + "/callgrind.out";
    const std::string cmd = "valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no "
                            "--callgrind-out-file=" +
                            out + " '" + selfPath() + "' --count " + std::to_string(rows) + " " +
                            op + " " + grid + " >" + dir + "/log 2>&1";
    const int rc = std::system(cmd.c_str());
    long long total = -1;
    std::ifstream in(out);
    for (std::string line; rc == 0 && std::getline(in, line);) {
        if (line.rfind("totals:", 0) == 0) {
            std::istringstream fields(line.substr(line.find(':') + 1));
            fields >> total;
            break;
        }
    }
    std::system(("rm -rf '" + dir + "'").c_str());
    return total;
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    host::detail::startToolkit();
    if (argc == 5 && std::string(argv[1]) == "--count")
        return std::string(argv[4]) == "qt" ? countedRun<QtGrid>(std::atoi(argv[2]), argv[3])
                                            : countedRun<FormworkGrid>(std::atoi(argv[2]), argv[3]);

    std::printf("grid_paint: %d x %d, %d columns of %d px; best of %d full redraws and of %d "
                "runs of %d page-downs, the two grids taking turns\n",
                WIDTH, HEIGHT, COLUMNS, COLUMN_WIDTH, FULL_ROUNDS, PAGE_ROUNDS, PAGE_DOWNS);
    std::printf("%-10s %-10s %14s %14s\n", "rows", "grid", "full redraw", "page-down");
    for (int rows : {1'000, 1'000'000}) {
        Times fw, qt;
        {
            FormworkGrid fwGrid(rows);
            QtGrid qtGrid(rows);
            measure(fwGrid, qtGrid, fw, qt);
        }
        std::printf("%-10d %-10s %11.3f ms %11.3f ms\n", rows, "Formwork", fw.full * 1e3,
                    fw.page * 1e3);
        std::printf("%-10d %-10s %11.3f ms %11.3f ms\n", rows, "QTableView", qt.full * 1e3,
                    qt.page * 1e3);
        std::printf("%-10d %-10s %13.2fx %13.2fx   (goal: at most 1.00x)\n", rows, "ratio",
                    fw.full / qt.full, fw.page / qt.page);
        const std::string size = rows == 1'000 ? "1,000 rows" : "1,000,000 rows";
        bench::reportRatio("full redraw, " + size, {fw.full * 1e3, "ms", 3}, "QTableView",
                           {qt.full * 1e3, "ms", 3}, bench::Bound::AtMost, 1.0);
        bench::reportRatio("page-down, " + size, {fw.page * 1e3, "ms", 3}, "QTableView",
                           {qt.page * 1e3, "ms", 3}, bench::Bound::AtMost, 1.0);
    }

    if (std::system("command -v valgrind >/dev/null 2>&1") != 0) {
        std::printf("valgrind is not installed: no instruction counts\n");
        return 0;
    }
    std::printf("\nInstructions (callgrind) %17s %15s %10s\n", "1,000 rows", "1,000,000 rows",
                "ratio");
    for (const char* op : {"full", "page"}) {
        const char* what = std::string(op) == "full" ? "full redraw" : "100 page-downs";
        long long counts[2][2];
        for (int g = 0; g < 2; ++g)
            for (int size = 0; size < 2; ++size)
                counts[g][size] =
                    callgrindCount(size == 0 ? 1'000 : 1'000'000, op, g == 0 ? "formwork" : "qt");
        for (int g = 0; g < 2; ++g) {
            const long long small = counts[g][0], large = counts[g][1];
            const char* grid = g == 0 ? "Formwork" : "QTableView";
            if (small <= 0 || large <= 0) {
                std::printf("%-15s %-10s could not be counted\n", what, grid);
                continue;
            }
            std::printf("%-15s %-10s %15lld %15lld %9.3f%s\n", what, grid, small, large,
                        double(large) / double(small), g == 0 ? "   (goal: within 10 %)" : "");
            if (g == 0) {
                // The grid's own cost must not grow with the table: 1,000,000 rows against 1,000.
                const double growth = double(large) / double(small);
                bench::report(std::string(what) + ", instructions at 1,000,000 vs 1,000 rows",
                              {double(large), "instr", 0}, "Formwork at 1,000 rows",
                              {double(small), "instr", 0}, "within 10 %",
                              growth <= 1.10 && growth >= 0.90);
            }
        }
        if (counts[0][0] > 0 && counts[1][0] > 0 && counts[0][1] > 0 && counts[1][1] > 0)
            std::printf("%-15s %-10s %14.2fx %14.2fx\n", what, "Fw/Qt",
                        double(counts[0][0]) / double(counts[1][0]),
                        double(counts[0][1]) / double(counts[1][1]));
    }
    return 0;
}
