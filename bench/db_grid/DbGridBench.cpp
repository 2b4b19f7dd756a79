// SPDX-License-Identifier: MIT
// Database grid benchmark: a 1000 x 700 Grid over a generated SQLite table of a million rows (id,
// name, qty, price, note) beside Qt's QTableView over a QSqlQueryModel of the same query on the
// same file: open to the first painted frame, a full repaint, 50 page-downs each painted, the jump
// to the last row painted, and the heap each side holds per row afterwards. Each side runs in a
// process of its own, so the heap counts are its own, twice, alternating with the other; the jump
// is also set beside the raw fw_sql scan of the same query.
//
//   bench_db_grid [ROWS]                   the whole comparison (ROWS defaults to 1,000,000)
//   bench_db_grid --side formwork|qt DB ROWS   one side over an existing file, printing "FIG" lines
#include "binding/MultiView.h"
#include "binding/Request.h"
#include "common/BenchReport.h"
#include "db/awt/DataSource.h"
#include "db/awt/Grid.h"
#include "db/pro/RelationViewPlus.h"
#include "host/EventQueue.h"
#include "host/Frame.h"
#include "host/detail/HostRuntime.h"
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/PreparedStatement.h"
#include "sql/ResultSet.h"
#include "sql/Statement.h"
#include "support/PgServer.h"

#include <QtGui/QFont>
#include <QtGui/QPixmap>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlQueryModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <malloc.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

using namespace formwork;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int WIDTH = 1000;
constexpr int HEIGHT = 700;
constexpr int COLUMNS = 5;
constexpr int COLUMN_WIDTH = 190; // five columns fit beside the scrollbar
constexpr int ROW_LABELS = 31;    // the grid's row numbers
constexpr int ROW_HEIGHT = 19;
constexpr int HEADER_HEIGHT = 21;
constexpr int PAGE_DOWNS = 50;
constexpr int FULL_ROUNDS = 20;
constexpr int OPEN_ROUNDS = 5;
constexpr int PG_FETCH_SIZE = 5000;
constexpr const char* kQuery = "SELECT id, name, qty, price, note FROM items";

double since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

double timed(const std::function<void()>& body) {
    auto start = Clock::now();
    body();
    return since(start);
}

// Bytes in use on the heap, every arena and mapped block included.
double heapInUse() {
    struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

void grabOrDie(QWidget* widget) {
    if (!widget || widget->grab().isNull())
        throw std::runtime_error("the grid could not be grabbed");
}

// What one side measured, in seconds and bytes.
struct Figures {
    double open = 0, full = 0, pages = 0, last = 0, bytesPerRow = 0;
};

void printFigures(const Figures& f) {
    std::printf("FIG open %.9f\nFIG full %.9f\nFIG pages %.9f\nFIG last %.9f\nFIG bytes %.3f\n",
                f.open, f.full, f.pages, f.last, f.bytesPerRow);
}

// ---- Formwork ----

// The grid with its peer widget in reach, so it is grabbed exactly as the Qt view is.
struct PeeredGrid : db::awt::Grid {
    using Grid::Grid;
    QWidget* peer() const { return getPeer(); }
};

// Where the Formwork side reads: the SQLite file, or the PostgreSQL cluster whose URL is `path`
// and whose credentials come in the environment (never on a command line).
std::unique_ptr<sql::Connection> connect(const std::string& path) {
    if (path.rfind("postgresql:", 0) != 0)
        return sql::DriverManager::getConnection("sqlite:" + path);
    const char* user = std::getenv("FW_DB_GRID_PG_USER");
    const char* password = std::getenv("FW_DB_GRID_PG_PASSWORD");
    return sql::DriverManager::getConnection(path, user ? user : "", password ? password : "");
}

// PostgreSQL hands a query's rows over in one piece unless they are fetched in steps.
int fetchSizeFor(const std::string& path) {
    return path.rfind("postgresql:", 0) == 0 ? PG_FETCH_SIZE : 0;
}

class FormworkSide {
public:
    explicit FormworkSide(const std::string& path)
        : m_view(binding::Request(binding::MultiView::create(connect(path)), kQuery)
                     .setFetchSize(fetchSizeFor(path))) {
        m_view.setName("Items");
        m_grid = std::make_unique<PeeredGrid>(m_view);
        for (int c = 1; c <= m_grid->cols(); ++c)
            m_grid->setColumnSize(c, COLUMN_WIDTH);
        m_frame.setLayout(nullptr);
        m_frame.add(m_grid.get());
        m_grid->setBounds(0, 0, WIDTH, HEIGHT);
        m_frame.setSize(WIDTH, HEIGHT);
        m_frame.setVisible(true);
        host::EventQueue::dispatchPending();
        m_frame.validate();
        repaint();
    }
    ~FormworkSide() {
        m_frame.remove(m_grid.get());
        m_frame.dispose();
        host::EventQueue::dispatchPending();
    }

    void repaint() {
        m_grid->redrawAsync();
        QApplication::sendPostedEvents();
        grabOrDie(m_grid->peer());
    }
    // As the Page Down key does it.
    void pageDown() {
        m_grid->scrollPageDown();
        repaint();
    }
    // As Ctrl+End does it: every row is read (in steps between events when that takes more than
    // a moment), then the current cell goes to the last one.
    int jumpToLast() {
        m_grid->gotoLastRow();
        while (m_grid->isFetching())
            host::EventQueue::dispatchPending();
        repaint();
        return m_grid->rows();
    }
    std::string lastId() { return m_grid->getCellText(m_grid->rows(), 1); }
    void save(const std::string& file) {
        m_grid->peer()->grab().save(QString::fromStdString(file));
    }

private:
    db::pro::RelationViewPlus m_view;
    std::unique_ptr<PeeredGrid> m_grid;
    host::Frame m_frame{"db_grid"};
};

// ---- Qt ----

class QtSide {
public:
    explicit QtSide(const std::string& path) {
        m_db = QSqlDatabase::addDatabase("QSQLITE", "db_grid");
        m_db.setDatabaseName(QString::fromStdString(path));
        if (!m_db.open())
            throw std::runtime_error("Qt could not open the database");
        m_model = std::make_unique<QSqlQueryModel>();
        m_model->setQuery(QSqlQuery(kQuery, m_db));
        m_view = std::make_unique<QTableView>();
        QFont font("DejaVu Sans");
        font.setPixelSize(12);
        m_view->setFont(font);
        m_view->setModel(m_model.get());
        m_view->verticalHeader()->setFixedWidth(ROW_LABELS);
        m_view->verticalHeader()->setMinimumSectionSize(1);
        m_view->verticalHeader()->setDefaultSectionSize(ROW_HEIGHT);
        m_view->horizontalHeader()->setMinimumSectionSize(1);
        m_view->horizontalHeader()->setDefaultSectionSize(COLUMN_WIDTH);
        m_view->horizontalHeader()->setFixedHeight(HEADER_HEIGHT);
        m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        m_view->resize(WIDTH, HEIGHT);
        m_view->show();
        QApplication::processEvents();
        repaint();
    }
    ~QtSide() {
        m_view.reset();
        m_model.reset();
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase("db_grid");
    }

    void repaint() { grabOrDie(m_view.get()); }
    void pageDown() {
        QScrollBar* bar = m_view->verticalScrollBar();
        bar->setValue(bar->value() + bar->pageStep());
        QApplication::sendPostedEvents();
        repaint();
    }
    // SQLite tells Qt no row count: the model reads on, 255 rows a step, to the end.
    int jumpToLast() {
        while (m_model->canFetchMore())
            m_model->fetchMore();
        m_view->scrollToBottom();
        QApplication::sendPostedEvents();
        repaint();
        return m_model->rowCount();
    }
    std::string lastId() {
        return m_model->data(m_model->index(m_model->rowCount() - 1, 0)).toString().toStdString();
    }
    void save(const std::string& file) { m_view->grab().save(QString::fromStdString(file)); }

private:
    QSqlDatabase m_db;
    std::unique_ptr<QSqlQueryModel> m_model;
    std::unique_ptr<QTableView> m_view;
};

// One side, start to end, in this process. FW_DB_GRID_SHOTS=<dir> keeps the first and last
// frames as PNG files for a look.
template <class Side> Figures runSide(const std::string& path, int expectedRows, const char* name) {
    Figures f;
    std::unique_ptr<Side> side;
    // A single open is too short to time alone: the best of a few, the last one kept.
    f.open = 1e30;
    for (int i = 0; i < OPEN_ROUNDS; ++i) {
        side.reset();
        f.open = std::min(f.open, timed([&] { side = std::make_unique<Side>(path); }));
    }
    // Counted from the first frame on, so that the widgets, fonts and images each side needs
    // whatever the row count are left out; the few rows read for the first page are a rounding
    // error at a million.
    const double heapBefore = heapInUse();
    const char* shots = std::getenv("FW_DB_GRID_SHOTS");
    if (shots)
        side->save(std::string(shots) + "/" + name + "-first.png");
    f.full = 1e30;
    for (int i = 0; i < FULL_ROUNDS; ++i)
        f.full = std::min(f.full, timed([&] { side->repaint(); }));
    f.pages = timed([&] {
        for (int i = 0; i < PAGE_DOWNS; ++i)
            side->pageDown();
    });
    int rows = 0;
    f.last = timed([&] { rows = side->jumpToLast(); });
    const double heapAfter = heapInUse();
    // A sanitizer's allocator keeps malloc's own counts at zero: no figure then.
    f.bytesPerRow = heapAfter > 0 ? (heapAfter - heapBefore) / expectedRows : std::nan("");
    if (shots)
        side->save(std::string(shots) + "/" + name + "-last.png");
    if (rows != expectedRows || side->lastId() != std::to_string(expectedRows))
        throw std::runtime_error(std::string(name) + " shows " + std::to_string(rows) +
                                 " rows, the last with id '" + side->lastId() + "'");
    return f;
}

// ---- The parent: data, the raw scan and the two sides ----

// The raw fw_sql scan of the same query, every column read as text.
double rawScan(const std::string& path, int expectedRows) {
    auto conn = connect(path);
    auto start = Clock::now();
    auto ps = conn->prepareStatement(kQuery);
    ps->setFetchSize(fetchSizeFor(path));
    auto rs = ps->executeQuery();
    long rows = 0;
    std::size_t bytes = 0;
    while (rs->next()) {
        for (int col = 1; col <= COLUMNS; ++col)
            bytes += rs->getStringView(col).size();
        ++rows;
    }
    const double seconds = since(start);
    if (rows != expectedRows || bytes == 0)
        throw std::runtime_error("the raw scan read " + std::to_string(rows) + " rows");
    return seconds;
}

void makeTable(const std::string& path, int rows) {
    auto conn = sql::DriverManager::getConnection("sqlite:" + path);
    auto st = conn->createStatement();
    st->executeUpdate("CREATE TABLE items (id INTEGER PRIMARY KEY, name VARCHAR(40), qty INTEGER, "
                      "price NUMERIC(10,2), note TEXT)");
    st->executeUpdate("INSERT INTO items WITH RECURSIVE g(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                      "FROM g WHERE x < " +
                      std::to_string(rows) +
                      ") SELECT x, 'name ' || x, x % 1000, (x % 100000) / 100.0, "
                      "'a note about row ' || x FROM g");
}

std::string selfPath() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        throw std::runtime_error("cannot find this program");
    buf[n] = '\0';
    return buf;
}

// Runs one side in a child process and reads back its figures; its other output passes through.
Figures childSide(const std::string& side, const std::string& path, int rows) {
    const std::string cmd =
        "'" + selfPath() + "' --side " + side + " '" + path + "' " + std::to_string(rows);
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot start the " + side + " side");
    std::map<std::string, double> values;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        char key[64];
        double value = 0;
        if (std::sscanf(line, "FIG %63s %lf", key, &value) == 2)
            values[key] = value;
        else
            std::fputs(line, stdout);
    }
    if (pclose(pipe) != 0 || values.size() != 5)
        throw std::runtime_error("the " + side + " side failed");
    return Figures{values["open"], values["full"], values["pages"], values["last"],
                   values["bytes"]};
}

void keepBetter(Figures& best, const Figures& f) {
    best.open = std::min(best.open, f.open);
    best.full = std::min(best.full, f.full);
    best.pages = std::min(best.pages, f.pages);
    best.last = std::min(best.last, f.last);
    best.bytesPerRow = std::min(best.bytesPerRow, f.bytesPerRow);
}

// The grid alone over the same table in a throwaway PostgreSQL cluster (Qt's peer reads SQLite
// only), each figure shown beside nothing but the jump beside the raw scan.
void benchPostgres(int rows) {
    std::unique_ptr<fwtest::PgServer> server;
    try {
        server = fwtest::PgServer::start();
    } catch (const std::exception& e) {
        std::printf("PostgreSQL cluster did not start: %s\n", e.what());
        bench::reportSkipped("PostgreSQL variant: no PostgreSQL cluster could be started");
        return;
    }
    server->execute("CREATE TABLE items (id INTEGER PRIMARY KEY, name VARCHAR(40), qty INTEGER, "
                    "price NUMERIC(10,2), note TEXT)");
    server->execute("INSERT INTO items SELECT g, 'name ' || g, g % 1000, (g % 100000) / 100.0, "
                    "'a note about row ' || g FROM generate_series(1, " +
                    std::to_string(rows) + ") g");
    server->execute("VACUUM ANALYZE items");
    setenv("FW_DB_GRID_PG_USER", server->user().c_str(), 1);
    setenv("FW_DB_GRID_PG_PASSWORD", server->password().c_str(), 1);
    const Figures fw = childSide("formwork", server->url(), rows);
    const double raw = std::min(rawScan(server->url(), rows), rawScan(server->url(), rows));
    unsetenv("FW_DB_GRID_PG_PASSWORD");
    server->stop();

    std::printf("PostgreSQL, fetching %d rows a step: open %.3f ms, full repaint %.3f ms, 50 "
                "page-downs %.3f ms, jump to the last row %.3f ms (raw fw_sql scan %.3f ms, "
                "%.2fx), heap %.1f B per row\n",
                PG_FETCH_SIZE, fw.open * 1e3, fw.full * 1e3, fw.pages * 1e3, fw.last * 1e3,
                raw * 1e3, fw.last / raw, fw.bytesPerRow);
    const std::string size = "PostgreSQL " + std::to_string(rows / 1000) + "k rows: ";
    bench::report(size + "open to first painted frame", {fw.open * 1e3, "ms", 2}, "", {}, "",
                  std::nullopt);
    bench::report(size + "full repaint", {fw.full * 1e3, "ms", 3}, "", {}, "", std::nullopt);
    bench::report(size + "50 page-downs painted", {fw.pages * 1e3, "ms", 2}, "", {}, "",
                  std::nullopt);
    bench::reportRatio(size + "jump to last row painted", {fw.last * 1e3, "ms"}, "raw fw_sql scan",
                       {raw * 1e3, "ms"}, bench::Bound::AtMost, 2.0);
    bench::report(size + "heap per row after the jump", {fw.bytesPerRow, "B"}, "", {}, "",
                  std::nullopt);
}

int runSideProcess(const std::string& side, const std::string& path, int rows) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    host::detail::startToolkit();
    try {
        printFigures(side == "qt" ? runSide<QtSide>(path, rows, "qt")
                                  : runSide<FormworkSide>(path, rows, "formwork"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s side: %s\n", side.c_str(), e.what());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--side")
        return runSideProcess(argv[2], argv[3], std::atoi(argv[4]));
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1'000'000;
    const std::string only = argc > 2 ? argv[2] : "";
    if (rows < 1000 || (only != "" && only != "sqlite" && only != "postgresql")) {
        std::fprintf(stderr, "usage: bench_db_grid [ROWS >= 1000 [sqlite|postgresql]]\n");
        return 2;
    }
    const auto path = std::filesystem::temp_directory_path() /
                      ("fw-db-grid-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    int rc = 0;
    try {
        if (only != "postgresql") {
            makeTable(path.string(), rows);
            std::printf(
                "db_grid: %d x %d, %d columns of %d px, SQLite table of %d rows; each side in a "
                "process of its own\n",
                WIDTH, HEIGHT, COLUMNS, COLUMN_WIDTH, rows);
            // The machine is shared and each side runs alone: two rounds, the sides alternating,
            // so that a burst of load elsewhere hits both alike; each figure is the better round.
            Figures fw = childSide("formwork", path.string(), rows);
            Figures qt = childSide("qt", path.string(), rows);
            keepBetter(fw, childSide("formwork", path.string(), rows));
            keepBetter(qt, childSide("qt", path.string(), rows));
            const double raw = std::min(rawScan(path.string(), rows), rawScan(path.string(), rows));

            std::printf("%-34s %14s %14s %8s\n", "", "Formwork", "QTableView", "ratio");
            auto row = [](const char* what, double a, double b, const char* unit) {
                std::printf("%-34s %11.3f %-2s %11.3f %-2s %8.2f\n", what, a, unit, b, unit, a / b);
            };
            row("(a) open to first frame (best of 2x5)", fw.open * 1e3, qt.open * 1e3, "ms");
            row("(b) full repaint (best of 2x20)", fw.full * 1e3, qt.full * 1e3, "ms");
            row("(c) 50 page-downs (better of 2)", fw.pages * 1e3, qt.pages * 1e3, "ms");
            row("(d) jump to the last row painted", fw.last * 1e3, qt.last * 1e3, "ms");
            row("(e) heap per row after (d)", fw.bytesPerRow, qt.bytesPerRow, "B");
            std::printf("raw fw_sql scan of the query (best of 2): %.3f ms; (d) Formwork %.2fx, Qt "
                        "%.2fx of it\n",
                        raw * 1e3, fw.last / raw, qt.last / raw);

            const std::string size = "SQLite " + std::to_string(rows / 1000) + "k rows: ";
            using bench::Bound;
            bench::reportRatio(size + "open to first painted frame", {fw.open * 1e3, "ms", 2},
                               "QTableView+QSqlQueryModel", {qt.open * 1e3, "ms", 2}, Bound::AtMost,
                               1.0);
            bench::reportRatio(size + "full repaint", {fw.full * 1e3, "ms", 3},
                               "QTableView+QSqlQueryModel", {qt.full * 1e3, "ms", 3}, Bound::AtMost,
                               1.0);
            bench::reportRatio(size + "50 page-downs painted", {fw.pages * 1e3, "ms", 2},
                               "QTableView+QSqlQueryModel", {qt.pages * 1e3, "ms", 2},
                               Bound::AtMost, 1.0);
            bench::reportRatio(size + "jump to last row painted", {fw.last * 1e3, "ms"},
                               "raw fw_sql scan", {raw * 1e3, "ms"}, Bound::AtMost, 2.0);
            bench::reportInfo(size + "jump to last row painted", {fw.last * 1e3, "ms"},
                              "QTableView+QSqlQueryModel", {qt.last * 1e3, "ms"});
            if (std::isfinite(fw.bytesPerRow) && std::isfinite(qt.bytesPerRow))
                bench::reportRatio(size + "heap per row after the jump", {fw.bytesPerRow, "B"},
                                   "QTableView+QSqlQueryModel", {qt.bytesPerRow, "B"},
                                   Bound::AtMost, 0.4);
            else
                bench::report(size + "heap per row after the jump", {fw.bytesPerRow, "B"},
                              "QTableView+QSqlQueryModel", {qt.bytesPerRow, "B"},
                              "<= 0.40x (heap not countable here)", std::nullopt);
        }
        if (only != "sqlite")
            benchPostgres(rows);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "db_grid: %s\n", e.what());
        rc = 1;
    }
    std::filesystem::remove(path);
    return rc;
}
