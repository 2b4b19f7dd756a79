// SPDX-License-Identifier: MIT
// Database grid benchmark: a 1000 x 700 Grid over a generated table (id, name, qty, price, note)
// beside Qt's QTableView over a QSqlQueryModel of the same query, in SQLite and PostgreSQL, each
// step timed to the end of the watching window's own paint event on both sides, each side in
// processes of its own; the grid's data paths are also set beside typed raw C-API floors.
//
//   bench_db_grid [ROWS ...] [--only sqlite|postgresql] [--mode default|server|both]
//       ROWS defaults to 1000000 10000000; bench_db_grid 20000 is a quick try.
//   bench_db_grid --child SIDE TASK KIND TARGET ROWS MODE
//       one side's task (cold, ui, keys, tour, scans) over an existing table, printing "FIG" lines
#include "binding/MultiView.h"
#include "binding/Request.h"
#include "common/BenchReport.h"
#include "db/awt/DataSource.h"
#include "db/awt/Grid.h"
#include "db/awt/TableCell.h"
#include "db/awt/awt/Scroller.h"
#include "db/pro/RelationViewPlus.h"
#include "host/EventQueue.h"
#include "host/Frame.h"
#include "host/KeyEvent.h"
#include "host/Robot.h"
#include "host/TextField.h"
#include "host/detail/HostRuntime.h"
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/PreparedStatement.h"
#include "sql/ResultSet.h"
#include "sql/ResultSetMetaData.h"
#include "sql/Types.h"
#include "support/PgServer.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QFont>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPixmap>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlField>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlQueryModel>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionSlider>
#include <QtWidgets/QTableView>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <libpq-fe.h>
#include <malloc.h>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>
#include <vector>

using namespace formwork;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int WIDTH = 1000;
constexpr int HEIGHT = 700;
constexpr int COLUMN_WIDTH = 190; // five columns fit beside the scrollbar
constexpr int ROW_LABELS = 31;    // the grid's row numbers
constexpr int ROW_HEIGHT = 19;
constexpr int HEADER_HEIGHT = 21;
constexpr int PAGE_ROWS = (HEIGHT - HEADER_HEIGHT) / ROW_HEIGHT + 1; // rows one screen shows
constexpr int PAGE_DOWNS = 50;
constexpr int DRAGS = 10;
constexpr int OPEN_ROUNDS = 5;
constexpr double OPEN_BUDGET_S = 30;   // warm opens stop early past this
constexpr double KEYS_BUDGET_S = 20;   // Ctrl+End presses stop past this and extrapolate
constexpr int KEYS_CAP = 20000;        // ... or past this many presses
constexpr double PAINT_TIMEOUT_S = 60; // a step that paints nothing in this long fails the side
constexpr int PG_FETCH_SIZE = 5000;
constexpr int DATA_VERSION = 1; // bump when the generated table changes
constexpr const char* kQuery = "SELECT id, name, qty, price, note FROM items";
constexpr const char* kSchema = "CREATE TABLE items (id INTEGER PRIMARY KEY, name VARCHAR(40), "
                                "qty INTEGER, price NUMERIC(10,2), note TEXT)";

std::string lastPageQuery() {
    return std::string(kQuery) + " ORDER BY id DESC LIMIT " + std::to_string(PAGE_ROWS);
}
std::string sortedPageQuery() {
    return std::string(kQuery) + " ORDER BY qty, id LIMIT " + std::to_string(PAGE_ROWS);
}
// The filter the server-mode figure types into the quantity column's field.
constexpr const char* kFilterQty = "7";
std::string filteredPageQuery() {
    return std::string(kQuery) + " WHERE qty = " + kFilterQty + " ORDER BY id LIMIT " +
           std::to_string(PAGE_ROWS);
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}
double since(Clock::time_point t) {
    return seconds(Clock::now() - t);
}

// Bytes in use on the heap, every arena and mapped block included (the untouched reserve too).
double heapInUse() {
    struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// Bytes of this process resident in memory (pages touched and kept).
double residentBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kib = 0;
            status >> kib;
            return kib * 1024;
        }
        status.ignore(1 << 12, '\n');
    }
    return std::nan("");
}

void fig(const std::string& key, double value) {
    std::printf("FIG %s %.9g\n", key.c_str(), value);
}

// Where a side reads: `kind` is sqlite (target: the file) or postgresql (target: the cluster's
// URL, credentials in the environment, never on a command line).
struct Target {
    std::string kind, where;
    bool pg() const { return kind == "postgresql"; }
};

std::unique_ptr<sql::Connection> connect(const Target& t) {
    if (!t.pg())
        return sql::DriverManager::getConnection("sqlite:" + t.where);
    const char* user = std::getenv("FW_DB_GRID_PG_USER");
    const char* password = std::getenv("FW_DB_GRID_PG_PASSWORD");
    return sql::DriverManager::getConnection(t.where, user ? user : "", password ? password : "");
}

// PostgreSQL hands a query's rows over in one piece unless they are fetched in steps.
int fetchSizeFor(const Target& t) {
    return t.pg() ? PG_FETCH_SIZE : 0;
}

struct PgAddress {
    std::string host, db;
    int port = 0;
};
PgAddress parsePgUrl(const std::string& url) {
    // postgresql://HOST:PORT/DB
    PgAddress a;
    const auto hostAt = url.find("//") + 2;
    const auto colon = url.find(':', hostAt);
    const auto slash = url.find('/', colon);
    a.host = url.substr(hostAt, colon - hostAt);
    a.port = std::atoi(url.substr(colon + 1, slash - colon - 1).c_str());
    a.db = url.substr(slash + 1);
    return a;
}
std::string pgConninfo(const Target& t) {
    const PgAddress a = parsePgUrl(t.where);
    const char* user = std::getenv("FW_DB_GRID_PG_USER");
    const char* password = std::getenv("FW_DB_GRID_PG_PASSWORD");
    return "host=" + a.host + " port=" + std::to_string(a.port) + " dbname=" + a.db +
           " user=" + (user ? user : "") + " password=" + (password ? password : "");
}

// ---- Timing to the paint: the same watch on both sides ----

// Watches paint events of every widget: a paint event is delivered again from inside the filter
// (through the object's own filters, so a scroll area's viewport paints as usual) and the moment
// it returns is kept. A step is timed from before its input to the end of the watched widget's
// paint; the few event rounds after the first paint let a second paint of the same step land.
class PaintClock : public QObject {
public:
    PaintClock() { qApp->installEventFilter(this); }
    ~PaintClock() override { qApp->removeEventFilter(this); }

    void reset() { m_paints.clear(); }
    void watch(QWidget* w) { m_target = w; }
    int count() const {
        auto it = m_paints.find(m_target);
        return it == m_paints.end() ? 0 : it->second.count;
    }
    // The end of the last paint after the `after`-th one, or nothing if none came in time.
    std::optional<Clock::time_point> waitPainted(int after, double timeout = PAINT_TIMEOUT_S) {
        const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                 std::chrono::duration<double>(timeout));
        while (count() <= after) {
            if (Clock::now() > deadline)
                return std::nullopt;
            pump();
        }
        for (int i = 0; i < 3; ++i)
            pump();
        return m_paints[m_target].last;
    }
    Clock::time_point mustPaint(int after, const char* what) {
        auto t = waitPainted(after);
        if (!t)
            throw std::runtime_error(std::string("no repaint after ") + what);
        return *t;
    }
    // Seconds from before `act` to the end of the repaint it causes.
    double step(const std::function<void()>& act, const char* what) {
        const int before = count();
        const auto start = Clock::now();
        act();
        return seconds(mustPaint(before, what) - start);
    }
    static void pump() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Paint || !o->isWidgetType())
            return false;
        if (std::find(m_inside.begin(), m_inside.end(), o) != m_inside.end())
            return false;
        m_inside.push_back(o);
        QCoreApplication::sendEvent(o, e);
        m_inside.pop_back();
        auto& p = m_paints[o];
        p.last = Clock::now();
        ++p.count;
        return true;
    }

private:
    struct Paints {
        int count = 0;
        Clock::time_point last;
    };
    std::map<QObject*, Paints> m_paints;
    std::vector<QObject*> m_inside;
    QObject* m_target = nullptr;
};

// ---- Formwork ----

// The grid with its peer widget in reach, so its paint is watched as the Qt view's is.
struct PeeredGrid : db::awt::Grid {
    using Grid::Grid;
    QWidget* peer() const { return getPeer(); }
};

// The grid's server mode and sorting on a heading click are used once the grid has them.
template <class G> constexpr bool hasServerMode = requires(G& g) {
    g.setServerMode(true);
};
template <class G> constexpr bool hasSortOnHeadingClick = requires(G& g) {
    g.setSortOnHeadingClick(true);
};
template <class G> void setServerMode(G& g, bool on) {
    if constexpr (hasServerMode<G>)
        g.setServerMode(on);
    else if (on)
        throw std::runtime_error("the grid has no server mode");
}
template <class G> bool setSortOnHeadingClick(G& g) {
    if constexpr (hasSortOnHeadingClick<G>) {
        g.setSortOnHeadingClick(true);
        return true;
    } else {
        (void)g;
        return false;
    }
}

class FormworkSide {
public:
    FormworkSide(const Target& t, PaintClock& clock, bool server)
        : m_clock(clock), m_view(binding::Request(binding::MultiView::create(connect(t)), kQuery)
                                     .setFetchSize(fetchSizeFor(t))) {
        m_view.setName("Items");
        m_grid = std::make_unique<PeeredGrid>(m_view);
        if (server)
            setServerMode(*m_grid, true);
        m_sortable = server && setSortOnHeadingClick(*m_grid);
        for (int c = 1; c <= m_grid->cols(); ++c)
            m_grid->setColumnSize(c, COLUMN_WIDTH);
        m_frame.setLayout(nullptr);
        m_frame.add(m_grid.get());
        m_grid->setBounds(0, 0, WIDTH, HEIGHT);
        m_frame.setSize(WIDTH, HEIGHT);
        m_frame.setVisible(true);
        m_frame.validate();
        m_robot.setAutoWaitForIdle(false);
        m_clock.watch(m_grid->peer());
    }
    ~FormworkSide() {
        m_frame.remove(m_grid.get());
        m_frame.dispose();
        host::EventQueue::dispatchPending();
    }

    void key(int code, bool ctrl = false) {
        const int mods = ctrl ? host::InputEvent::CTRL_MASK : 0;
        m_robot.keyPress(*m_grid, code, mods);
        m_robot.keyRelease(*m_grid, code, mods);
    }
    void pageDown() { key(host::KeyEvent::VK_PAGE_DOWN); }
    // A jump that reads many rows reads them in steps between events, showing its progress:
    // it is done when the grid stops reading.
    void ctrlEnd() {
        key(host::KeyEvent::VK_END, true);
        finishReading();
    }
    void ctrlHome() { key(host::KeyEvent::VK_HOME, true); }
    void selectFirst() { m_grid->setCurrentCell(1, 1); }
    void gotoRow(int row) {
        m_grid->gotoRow(row);
        finishReading();
    }
    void finishReading() {
        while (m_grid->isFetching())
            PaintClock::pump();
    }
    void fetchAll() { m_grid->getDataSource()->fetchAllRows(); }
    int currentRow() {
        db::awt::TableCell* cell = m_grid->getCurrentCell();
        return cell ? cell->row() + 1 : 0;
    }
    int knownRows() { return m_grid->rows(); }
    std::string idAt(int row) { return m_grid->getCellText(row, 1); }
    bool sortable() const { return m_sortable; }
    // Server mode counts a big table and builds its index of places in steps between events.
    bool waitIndexed(double timeout) {
        const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                 std::chrono::duration<double>(timeout));
        while (!m_view.isCountExact() && Clock::now() < deadline)
            PaintClock::pump();
        return m_view.isCountExact();
    }
    // The filter row's field of the quantity column, typed into and applied with Enter.
    bool filter(const std::string& text) {
        if (!m_sortable)
            return false;
        m_grid->setFilterRow(true);
        host::TextField* field = m_grid->getFilterField(3);
        if (!field)
            return false;
        field->setText(text);
        m_robot.keyType(*field, host::KeyEvent::VK_ENTER);
        return true;
    }
    QWidget* window() const { return m_grid->peer()->window(); }
    int topRow() { return m_grid->getTopRow() + 1; }
    // A click on the quantity column's heading.
    void clickSortHeading() {
        m_robot.mouseClick(*m_grid, ROW_LABELS + 2 * COLUMN_WIDTH + COLUMN_WIDTH / 2,
                           HEADER_HEIGHT / 2);
    }

    // Drags the vertical slider from where it is to `fraction` of its travel; false when the
    // grid shows no slider to drag.
    bool dragThumb(double fraction) {
        using db::awt::awt::Scroller;
        Scroller* bar = nullptr;
        for (host::Component* c : m_grid->getComponents())
            if (auto* s = dynamic_cast<Scroller*>(c);
                s && s->getOrientation() == Scroller::VERTICAL)
                bar = s;
        if (!bar || !bar->isVisible())
            return false;
        // The slider's place as the scroller lays it out: the track between the two arrow
        // buttons, the slider's travel mapped onto the value range.
        const host::Dimension size = bar->getSize();
        const long long zero = std::min(bar->getButtonHeight(), size.height / 2);
        const long long track = size.height - 2 * zero;
        const long long span = static_cast<long long>(bar->getMaximum()) - bar->getMinimum();
        if (track <= 0 || span <= 0)
            return false;
        long long slider = std::max<long long>(7, bar->getVisibleAmount() * track / span);
        slider = std::min(slider, track);
        const long long travel = track - slider;
        const long long valueTravel = span - bar->getVisibleAmount();
        if (travel <= 0 || valueTravel <= 0)
            return false;
        const auto at = [&](double share) { return int(zero + share * double(travel)) + 3; };
        const double now = double(bar->getValue() - bar->getMinimum()) / double(valueTravel);
        const int x = size.width / 2;
        m_robot.mousePress(*bar, x, at(now));
        m_robot.mouseMove(*bar, x, (at(now) + at(fraction)) / 2);
        m_robot.mouseMove(*bar, x, at(fraction));
        m_robot.mouseRelease(*bar, x, at(fraction));
        m_robot.advanceClock(1000); // the next drag's press is no double click
        return true;
    }

private:
    PaintClock& m_clock;
    db::pro::RelationViewPlus m_view;
    std::unique_ptr<PeeredGrid> m_grid;
    host::Frame m_frame{"db_grid"};
    host::Robot m_robot;
    bool m_sortable = false;
};

// ---- Qt ----

class QtSide {
public:
    QtSide(const Target& t, PaintClock& clock, bool server) {
        if (server)
            throw std::runtime_error("Qt's view has no server mode here");
        if (t.pg()) {
            const PgAddress a = parsePgUrl(t.where);
            m_db = QSqlDatabase::addDatabase("QPSQL", "db_grid");
            m_db.setHostName(QString::fromStdString(a.host));
            m_db.setPort(a.port);
            m_db.setDatabaseName(QString::fromStdString(a.db));
            m_db.setUserName(QString::fromLocal8Bit(std::getenv("FW_DB_GRID_PG_USER")));
            m_db.setPassword(QString::fromLocal8Bit(std::getenv("FW_DB_GRID_PG_PASSWORD")));
        } else {
            m_db = QSqlDatabase::addDatabase("QSQLITE", "db_grid");
            m_db.setDatabaseName(QString::fromStdString(t.where));
        }
        if (!m_db.open())
            throw std::runtime_error("Qt could not open the database: " +
                                     m_db.lastError().text().toStdString());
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
        clock.watch(m_view->viewport());
    }
    ~QtSide() {
        m_view.reset();
        m_model.reset();
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase("db_grid");
    }

    void key(int qtKey, bool ctrl = false) {
        const Qt::KeyboardModifiers mods = ctrl ? Qt::ControlModifier : Qt::NoModifier;
        QKeyEvent press(QEvent::KeyPress, qtKey, mods);
        QApplication::sendEvent(m_view.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, mods);
        QApplication::sendEvent(m_view.get(), &release);
    }
    void pageDown() { key(Qt::Key_PageDown); }
    void ctrlEnd() { key(Qt::Key_End, true); }
    void ctrlHome() { key(Qt::Key_Home, true); }
    void selectFirst() { m_view->setCurrentIndex(m_model->index(0, 0)); }
    // The model reads on, 255 rows a step, until it has the row.
    void gotoRow(int row) {
        while (m_model->rowCount() < row && m_model->canFetchMore())
            m_model->fetchMore();
        const QModelIndex at = m_model->index(std::min(row, m_model->rowCount()) - 1, 0);
        m_view->setCurrentIndex(at);
        m_view->scrollTo(at, QAbstractItemView::PositionAtTop);
    }
    void fetchAll() {
        while (m_model->canFetchMore())
            m_model->fetchMore();
    }
    int currentRow() { return m_view->currentIndex().row() + 1; }
    int knownRows() { return m_model->rowCount(); }
    std::string idAt(int row) {
        return m_model->data(m_model->index(row - 1, 0)).toString().toStdString();
    }
    bool sortable() const { return false; }
    bool waitIndexed(double) { return false; }
    bool filter(const std::string&) { return false; }
    QWidget* window() const { return m_view.get(); }
    int topRow() { return m_view->rowAt(0) + 1; }
    void clickSortHeading() {}

    bool dragThumb(double fraction) {
        QScrollBar* bar = m_view->verticalScrollBar();
        if (!bar->isVisible() || bar->maximum() <= bar->minimum())
            return false;
        QStyleOptionSlider opt;
        opt.initFrom(bar);
        opt.subControls = QStyle::SC_All;
        opt.orientation = bar->orientation();
        opt.minimum = bar->minimum();
        opt.maximum = bar->maximum();
        opt.sliderPosition = bar->sliderPosition();
        opt.sliderValue = bar->value();
        opt.singleStep = bar->singleStep();
        opt.pageStep = bar->pageStep();
        opt.upsideDown = bar->invertedAppearance();
        QStyle* style = bar->style();
        const QRect slider =
            style->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar);
        const QRect groove =
            style->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarGroove, bar);
        const int travel = groove.height() - slider.height();
        if (travel <= 0)
            return false;
        const QPoint from = slider.center();
        const QPoint to(from.x(), groove.top() + slider.height() / 2 + int(fraction * travel));
        mouse(bar, QEvent::MouseButtonPress, from, Qt::LeftButton);
        mouse(bar, QEvent::MouseMove, (from + to) / 2, Qt::NoButton);
        mouse(bar, QEvent::MouseMove, to, Qt::NoButton);
        mouse(bar, QEvent::MouseButtonRelease, to, Qt::LeftButton);
        return true;
    }

private:
    static void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    QSqlDatabase m_db;
    std::unique_ptr<QSqlQueryModel> m_model;
    std::unique_ptr<QTableView> m_view;
};

// ---- One side's tasks, each in a process of its own ----

template <class Side> struct Run {
    PaintClock clock;
    std::unique_ptr<Side> side;
    const Target& target;
    int rows;
    bool server;

    Run(const Target& t, int n, bool s) : target(t), rows(n), server(s) {}

    // Open to the first frame painted.
    double open() {
        side.reset();
        PaintClock::pump();
        clock.reset();
        const auto start = Clock::now();
        side = std::make_unique<Side>(target, clock, server);
        return seconds(clock.mustPaint(0, "the open") - start);
    }
    // Something the user does that needs no repaint to be timed (a first cell chosen).
    void settle(const std::function<void()>& act) {
        const int before = clock.count();
        act();
        clock.waitPainted(before, 2);
    }
    void check(int row, const char* what) {
        const std::string id = side->idAt(row);
        if (id != std::to_string(row))
            throw std::runtime_error(std::string(what) + ": row " + std::to_string(row) +
                                     " shows id '" + id + "'");
    }

    void cold() { fig("open", open()); }

    void ui() {
        double best = 1e30;
        const auto start = Clock::now();
        for (int i = 0; i < OPEN_ROUNDS && (i == 0 || since(start) < OPEN_BUDGET_S); ++i)
            best = std::min(best, open());
        fig("open", best);
        settle([&] { side->selectFirst(); });

        const int mid = rows / 2;
        fig("goto", clock.step([&] { side->gotoRow(mid); }, "going to the middle row"));
        fig("gotoReached", side->currentRow());
        settle([&] { side->ctrlHome(); });

        double pages = 0;
        for (int i = 0; i < PAGE_DOWNS; ++i)
            pages += clock.step([&] { side->pageDown(); }, "a page-down");
        fig("pageDown", pages / PAGE_DOWNS);
        fig("pagedTop", side->topRow());
        // FW_DB_GRID_SHOTS=<dir> keeps what each side shows after the page-downs, for a look.
        if (const char* shots = std::getenv("FW_DB_GRID_SHOTS"))
            side->window()->grab().save(QString::fromStdString(
                std::string(shots) + "/" + (std::is_same_v<Side, QtSide> ? "qt" : "formwork") +
                "-" + target.kind + ".png"));

        double drags = 0;
        int dragged = 0;
        for (int i = 0; i < DRAGS; ++i) {
            const double to = (i % 2 == 0) ? 0.05 + 0.1 * i : 0.95 - 0.1 * (i - 1);
            const int before = clock.count();
            const auto t0 = Clock::now();
            if (!side->dragThumb(to))
                continue;
            if (auto t = clock.waitPainted(before, 5)) {
                drags += seconds(*t - t0);
                ++dragged;
            }
        }
        fig("drags", drags);
        fig("dragged", dragged);

        if (side->sortable()) {
            // Go to the middle again once the index of places is built.
            if (side->waitIndexed(120)) {
                settle([&] { side->ctrlHome(); });
                fig("gotoIndexed",
                    clock.step([&] { side->gotoRow(mid); }, "going to the middle row"));
            }
            fig("sort", clock.step([&] { side->clickSortHeading(); }, "a heading click"));
            settle([&] { side->clickSortHeading(); });
            settle([&] { side->clickSortHeading(); }); // the table's own order again
            fig("filter", clock.step([&] { side->filter(kFilterQty); }, "a filter"));
        }
    }

    // Ctrl+End as the user presses it, until the last row shows or the budget is spent.
    void keys() {
        open();
        settle([&] { side->selectFirst(); });
        int presses = 0;
        double spent = 0;
        while (side->currentRow() < rows && presses < KEYS_CAP && spent < KEYS_BUDGET_S) {
            const int before = clock.count();
            const auto t0 = Clock::now();
            side->ctrlEnd();
            auto t = clock.waitPainted(before, 5);
            ++presses;
            if (!t)
                break; // the key moved nothing: pressing on would not get further
            spent += seconds(*t - t0);
        }
        const int reached = side->currentRow();
        if (reached == rows)
            check(rows, "Ctrl+End");
        fig("keys", spent);
        fig("presses", presses);
        fig("reached", reached);
    }

    // The ends and the middle visited through the code path (every row read, then the keys),
    // then what the process holds beyond what it held before the open (the toolkit started).
    void tour() {
        PaintClock::pump();
        const double heap0 = heapInUse();
        const double rss0 = residentBytes();
        open();
        settle([&] { side->selectFirst(); });
        fig("fetchAll", clock.step(
                            [&] {
                                // Server mode reads rows by key ranges: no reading them all.
                                if (!server)
                                    side->fetchAll();
                                side->ctrlEnd();
                            },
                            "reading every row and Ctrl+End"));
        fig("endReached", side->currentRow());
        if (side->currentRow() == rows)
            check(rows, "the code path's last row");
        settle([&] { side->gotoRow(rows / 2); });
        settle([&] { side->ctrlHome(); });
        const double heap1 = heapInUse();
        const double rss1 = residentBytes();
        // A sanitizer's allocator keeps malloc's own counts at zero: no heap figure then.
        fig("heap", heap1 > 0 ? heap1 - heap0 : std::nan(""));
        fig("rss", rss1 - rss0);
    }
};

// ---- Scans: the raw C APIs and the libraries, one process, interleaved ----

enum class Kind { Integer, Real, Text };

Kind kindOfDeclared(const char* decl) {
    std::string d = decl ? decl : "";
    for (char& c : d)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    if (d.find("INT") != std::string::npos)
        return Kind::Integer;
    for (const char* real : {"NUM", "DEC", "REAL", "DOUB", "FLOA"})
        if (d.find(real) != std::string::npos)
            return Kind::Real;
    return Kind::Text;
}

// What a scan read, so that no read can be left out and two scans can be compared.
struct Read {
    long rows = 0;
    long long ints = 0;
    double reals = 0;
    std::size_t bytes = 0;
    long long firstId = 0;
    double seconds = 0; // from the query sent to the last value read, the connection made before
};

Read sqliteScan(const std::string& path, const std::string& query) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK)
        throw std::runtime_error("sqlite3_open_v2 failed");
    const auto start = Clock::now();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, query.c_str(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    const int n = sqlite3_column_count(st);
    std::vector<Kind> kinds;
    for (int c = 0; c < n; ++c)
        kinds.push_back(kindOfDeclared(sqlite3_column_decltype(st, c)));
    Read r;
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (r.rows++ == 0)
            r.firstId = sqlite3_column_int64(st, 0);
        for (int c = 0; c < n; ++c) {
            switch (kinds[c]) {
            case Kind::Integer:
                r.ints += sqlite3_column_int64(st, c);
                break;
            case Kind::Real:
                r.reals += sqlite3_column_double(st, c);
                break;
            case Kind::Text:
                r.bytes += std::strlen(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
                break;
            }
        }
    }
    sqlite3_finalize(st);
    r.seconds = since(start);
    sqlite3_close(db);
    return r;
}

// The raw libpq client: a cursor in a transaction, FETCH of the driver's batch size, each value
// read from its text by the column's type.
Read libpqScan(const Target& t, const std::string& query, int batch) {
    PGconn* conn = PQconnectdb(pgConninfo(t).c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        std::string msg = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error(msg);
    }
    auto exec = [&](const std::string& sqlText, ExecStatusType want) {
        PGresult* res = PQexec(conn, sqlText.c_str());
        if (PQresultStatus(res) != want) {
            std::string msg = PQresultErrorMessage(res);
            PQclear(res);
            PQfinish(conn);
            throw std::runtime_error(msg);
        }
        return res;
    };
    const auto start = Clock::now();
    Read r;
    std::vector<Kind> kinds;
    auto readBatch = [&](PGresult* res) {
        const int n = PQnfields(res);
        if (kinds.empty())
            for (int c = 0; c < n; ++c) {
                const Oid type = PQftype(res, c);
                kinds.push_back(type == 20 || type == 21 || type == 23       ? Kind::Integer
                                : type == 700 || type == 701 || type == 1700 ? Kind::Real
                                                                             : Kind::Text);
            }
        const int rowsHere = PQntuples(res);
        for (int row = 0; row < rowsHere; ++row) {
            for (int c = 0; c < n; ++c) {
                const char* v = PQgetvalue(res, row, c);
                const int len = PQgetlength(res, row, c);
                switch (kinds[c]) {
                case Kind::Integer: {
                    long long x = 0;
                    std::from_chars(v, v + len, x);
                    if (c == 0 && r.rows == 0)
                        r.firstId = x;
                    r.ints += x;
                    break;
                }
                case Kind::Real: {
                    double x = 0;
                    std::from_chars(v, v + len, x);
                    r.reals += x;
                    break;
                }
                case Kind::Text:
                    r.bytes += std::size_t(len);
                    break;
                }
            }
            ++r.rows;
        }
        return rowsHere;
    };
    if (batch <= 0) {
        PGresult* res = exec(query, PGRES_TUPLES_OK);
        readBatch(res);
        PQclear(res);
    } else {
        PQclear(exec("BEGIN", PGRES_COMMAND_OK));
        PQclear(exec("DECLARE c NO SCROLL CURSOR FOR " + query, PGRES_COMMAND_OK));
        const std::string fetch = "FETCH FORWARD " + std::to_string(batch) + " FROM c";
        for (;;) {
            PGresult* res = exec(fetch, PGRES_TUPLES_OK);
            const int got = readBatch(res);
            PQclear(res);
            if (got < batch)
                break;
        }
        PQclear(exec("CLOSE c", PGRES_COMMAND_OK));
        PQclear(exec("COMMIT", PGRES_COMMAND_OK));
    }
    r.seconds = since(start);
    PQfinish(conn);
    return r;
}

// Our driver, each value read by its column's type as the grid's store would.
Read fwScan(const Target& t, const std::string& query) {
    auto conn = connect(t);
    const auto start = Clock::now();
    auto ps = conn->prepareStatement(query);
    ps->setFetchSize(fetchSizeFor(t));
    auto rs = ps->executeQuery();
    const auto& meta = rs->getMetaData();
    std::vector<Kind> kinds;
    for (int c = 1; c <= meta.getColumnCount(); ++c) {
        const int type = meta.getColumnType(c);
        kinds.push_back(type == sql::Types::INTEGER || type == sql::Types::BIGINT ||
                                type == sql::Types::SMALLINT
                            ? Kind::Integer
                        : type == sql::Types::NUMERIC || type == sql::Types::DECIMAL ||
                                type == sql::Types::DOUBLE || type == sql::Types::REAL ||
                                type == sql::Types::FLOAT
                            ? Kind::Real
                            : Kind::Text);
    }
    Read r;
    while (rs->next()) {
        if (r.rows++ == 0)
            r.firstId = rs->getLong(1);
        for (int c = 1; c <= int(kinds.size()); ++c) {
            switch (kinds[c - 1]) {
            case Kind::Integer:
                r.ints += rs->getLong(c);
                break;
            case Kind::Real:
                r.reals += rs->getDouble(c);
                break;
            case Kind::Text:
                r.bytes += rs->getStringView(c).size();
                break;
            }
        }
    }
    r.seconds = since(start);
    return r;
}

// Qt's own forward-only scan through QPSQL.
Read qtScan(const Target& t, const std::string& query) {
    const PgAddress a = parsePgUrl(t.where);
    Read r;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "db_grid_scan");
        db.setHostName(QString::fromStdString(a.host));
        db.setPort(a.port);
        db.setDatabaseName(QString::fromStdString(a.db));
        db.setUserName(QString::fromLocal8Bit(std::getenv("FW_DB_GRID_PG_USER")));
        db.setPassword(QString::fromLocal8Bit(std::getenv("FW_DB_GRID_PG_PASSWORD")));
        if (!db.open())
            throw std::runtime_error("QPSQL could not connect");
        const auto start = Clock::now();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QString::fromStdString(query)))
            throw std::runtime_error("QPSQL could not run the query");
        const QSqlRecord rec = q.record();
        std::vector<Kind> kinds;
        for (int c = 0; c < rec.count(); ++c) {
            const int id = rec.field(c).metaType().id();
            kinds.push_back(id == QMetaType::Int || id == QMetaType::LongLong ? Kind::Integer
                            : id == QMetaType::Double                         ? Kind::Real
                                                                              : Kind::Text);
        }
        while (q.next()) {
            if (r.rows++ == 0)
                r.firstId = q.value(0).toLongLong();
            for (int c = 0; c < int(kinds.size()); ++c) {
                switch (kinds[c]) {
                case Kind::Integer:
                    r.ints += q.value(c).toLongLong();
                    break;
                case Kind::Real:
                    r.reals += q.value(c).toDouble();
                    break;
                case Kind::Text:
                    r.bytes += std::size_t(q.value(c).toString().size());
                    break;
                }
            }
        }
        r.seconds = since(start);
    }
    QSqlDatabase::removeDatabase("db_grid_scan");
    return r;
}

void scans(const Target& t, int rows) {
    std::vector<std::pair<std::string, std::function<Read()>>> runs;
    runs.reserve(6);
    const std::string all = kQuery;
    const std::string last = lastPageQuery();
    const std::string sorted = sortedPageQuery();
    runs.emplace_back("scanOurs", [&] { return fwScan(t, all); });
    if (t.pg()) {
        runs.emplace_back("scanRaw", [&] { return libpqScan(t, all, PG_FETCH_SIZE); });
        runs.emplace_back("scanQt", [&] { return qtScan(t, all); });
        runs.emplace_back("lastPage", [&] { return libpqScan(t, last, 0); });
        runs.emplace_back("sortedPage", [&] { return libpqScan(t, sorted, 0); });
        runs.emplace_back("filteredPage", [&] { return libpqScan(t, filteredPageQuery(), 0); });
    } else {
        runs.emplace_back("scanRaw", [&] { return sqliteScan(t.where, all); });
        runs.emplace_back("lastPage", [&] { return sqliteScan(t.where, last); });
        runs.emplace_back("sortedPage", [&] { return sqliteScan(t.where, sorted); });
        runs.emplace_back("filteredPage", [&] { return sqliteScan(t.where, filteredPageQuery()); });
    }
    std::map<std::string, double> best;
    std::map<std::string, Read> read;
    for (int round = 0; round < 3; ++round)
        for (auto& [name, body] : runs) {
            Read r = body();
            const double s = r.seconds;
            best[name] = best.count(name) ? std::min(best[name], s) : s;
            read[name] = r;
        }
    for (const char* full : {"scanOurs", "scanRaw", "scanQt"})
        if (read.count(full) &&
            (read[full].rows != rows || read[full].firstId != 1 ||
             read[full].ints != read["scanRaw"].ints || read[full].bytes != read["scanRaw"].bytes))
            throw std::runtime_error(std::string(full) + " read other rows than the raw scan");
    if (read["lastPage"].rows != PAGE_ROWS || read["lastPage"].firstId != rows)
        throw std::runtime_error("the last page floor read other rows");
    for (auto& [name, s] : best)
        fig(name, s);
}

int runChild(const std::string& side, const std::string& task, const Target& t, int rows,
             const std::string& mode) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        const fs::path runtime =
            fs::temp_directory_path() / ("fw-db-grid-runtime-" + std::to_string(::getuid()));
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    host::detail::startToolkit();
    const bool server = mode == "server";
    try {
        if (task == "scans") {
            scans(t, rows);
            return 0;
        }
        auto go = [&](auto& run) {
            if (task == "cold")
                run.cold();
            else if (task == "ui")
                run.ui();
            else if (task == "keys")
                run.keys();
            else if (task == "tour")
                run.tour();
            else
                throw std::runtime_error("no task " + task);
            run.side.reset();
        };
        if (side == "qt") {
            Run<QtSide> run(t, rows, server);
            go(run);
        } else {
            Run<FormworkSide> run(t, rows, server);
            go(run);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s side, %s: %s\n", side.c_str(), task.c_str(), e.what());
        return 1;
    }
    return 0;
}

// ---- The parent: data, page cache, children, the table ----

std::string selfPath() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        throw std::runtime_error("cannot find this program");
    buf[n] = '\0';
    return buf;
}

double childTimeout() {
    const char* s = std::getenv("FW_DB_GRID_CHILD_TIMEOUT");
    return s ? std::atof(s) : 900;
}

using Figs = std::map<std::string, double>;

// One side's task in a child process of its own, bounded in time; its FIG lines come back, its
// other output passes through. A child that fails or runs too long leaves no figures.
Figs child(const std::string& side, const std::string& task, const Target& t, int rows,
           const std::string& mode) {
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    const std::string self = selfPath();
    const std::string n = std::to_string(rows);
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl(self.c_str(), self.c_str(), "--child", side.c_str(), task.c_str(), t.kind.c_str(),
              t.where.c_str(), n.c_str(), mode.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    Figs figs;
    std::string pending;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(childTimeout()));
    bool timedOut = false;
    for (;;) {
        const int left = int(std::max(0.0, seconds(deadline - Clock::now())) * 1000);
        pollfd p{fds[0], POLLIN, 0};
        const int ready = poll(&p, 1, std::min(left, 1000));
        if (ready == 0) {
            if (left == 0) {
                timedOut = true;
                kill(pid, SIGKILL);
                break;
            }
            continue;
        }
        char buf[4096];
        const ssize_t got = read(fds[0], buf, sizeof buf);
        if (got <= 0)
            break;
        pending.append(buf, std::size_t(got));
        std::size_t eol;
        while ((eol = pending.find('\n')) != std::string::npos) {
            const std::string line = pending.substr(0, eol);
            pending.erase(0, eol + 1);
            char key[64];
            double value = 0;
            if (std::sscanf(line.c_str(), "FIG %63s %lf", key, &value) == 2)
                figs[key] = value;
            else
                std::printf("%s\n", line.c_str());
        }
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (timedOut || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::printf("db_grid: the %s side's %s task %s\n", side.c_str(), task.c_str(),
                    timedOut ? "ran out of time" : "failed");
        return {};
    }
    return figs;
}

void keepBetter(Figs& best, const Figs& f) {
    if (best.empty()) {
        best = f;
        return;
    }
    for (auto& [k, v] : f)
        if (best.count(k))
            best[k] = std::min(best[k], v);
}

fs::path dataDir() {
    if (const char* env = std::getenv("FW_BENCH_DATA"))
        return fs::path(env) / "db_grid";
#ifdef FW_BENCH_DATA_DIR
    return fs::path(FW_BENCH_DATA_DIR) / "db_grid";
#else
    return fs::temp_directory_path() / "fw-bench-data" / "db_grid";
#endif
}

void sqliteExec(sqlite3* db, const char* text) {
    char* err = nullptr;
    if (sqlite3_exec(db, text, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "sqlite3_exec failed";
        sqlite3_free(err);
        throw std::runtime_error(msg);
    }
}

// The file of `rows` rows, made once (one transaction, one prepared insert) and kept; a file
// whose stamp says another size or make of the table is made again.
std::string sqliteFile(int rows) {
    const fs::path dir = dataDir();
    fs::create_directories(dir);
    const fs::path path = dir / ("items-" + std::to_string(rows) + ".sqlite");
    if (fs::exists(path)) {
        sqlite3* db = nullptr;
        bool match = false;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT version, rows FROM bench_stamp", -1, &st, nullptr) ==
                    SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                match = sqlite3_column_int(st, 0) == DATA_VERSION &&
                        sqlite3_column_int64(st, 1) == rows;
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        if (match)
            return path.string();
    }
    const auto start = Clock::now();
    const fs::path partial = path.string() + ".partial";
    fs::remove(partial);
    sqlite3* db = nullptr;
    if (sqlite3_open(partial.c_str(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot make " + partial.string());
    sqliteExec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN");
    sqliteExec(db, kSchema);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO items VALUES (?, ?, ?, ?, ?)", -1, &ins, nullptr);
    char name[32], note[48];
    for (int x = 1; x <= rows; ++x) {
        const int nameLen = std::snprintf(name, sizeof name, "name %d", x);
        const int noteLen = std::snprintf(note, sizeof note, "a note about row %d", x);
        sqlite3_bind_int64(ins, 1, x);
        sqlite3_bind_text(ins, 2, name, nameLen, SQLITE_STATIC);
        sqlite3_bind_int(ins, 3, x % 1000);
        sqlite3_bind_double(ins, 4, (x % 100000) / 100.0);
        sqlite3_bind_text(ins, 5, note, noteLen, SQLITE_STATIC);
        if (sqlite3_step(ins) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqliteExec(db, "CREATE TABLE bench_stamp (version INTEGER, rows INTEGER)");
    sqliteExec(db, ("INSERT INTO bench_stamp VALUES (" + std::to_string(DATA_VERSION) + ", " +
                    std::to_string(rows) + "); COMMIT")
                       .c_str());
    sqlite3_close(db);
    fs::rename(partial, path);
    std::printf("db_grid: made %s in %.1f s\n", path.c_str(), since(start));
    return path.string();
}

// Drops a file's pages from the page cache (no root needed); the share still resident after.
double dropFromCache(const std::string& file) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0)
        return 1;
    posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    struct stat st {};
    double share = 1;
    if (fstat(fd, &st) == 0 && st.st_size > 0) {
        void* map = mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
        if (map != MAP_FAILED) {
            const long page = sysconf(_SC_PAGESIZE);
            const std::size_t pages = (std::size_t(st.st_size) + page - 1) / page;
            std::vector<unsigned char> in(pages);
            if (mincore(map, std::size_t(st.st_size), in.data()) == 0)
                share = double(std::count_if(in.begin(), in.end(),
                                             [](unsigned char c) { return c & 1; })) /
                        double(pages);
            munmap(map, std::size_t(st.st_size));
        }
    }
    ::close(fd);
    return share;
}

// A PostgreSQL cluster's table cold: the server restarted (its shared buffers empty), then the
// table's files dropped from the page cache.
double coldPostgres(fwtest::PgServer& server) {
    server.restart();
    PGconn* conn = PQconnectdb(server.conninfo().c_str());
    double share = 1;
    if (PQstatus(conn) == CONNECTION_OK) {
        PGresult* r = PQexec(conn, "SELECT pg_relation_filepath('items')");
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1) {
            const fs::path base = fs::path(server.socketDir()) / "data" / PQgetvalue(r, 0, 0);
            share = dropFromCache(base.string());
            for (int seg = 1; fs::exists(base.string() + "." + std::to_string(seg)); ++seg)
                dropFromCache(base.string() + "." + std::to_string(seg));
        }
        PQclear(r);
    }
    PQfinish(conn);
    return share;
}

std::string sizeName(int rows) {
    if (rows % 1'000'000 == 0)
        return std::to_string(rows / 1'000'000) + "M";
    if (rows % 1000 == 0)
        return std::to_string(rows / 1000) + "k";
    return std::to_string(rows);
}

double get(const Figs& f, const char* key) {
    auto it = f.find(key);
    return it == f.end() ? std::nan("") : it->second;
}

constexpr const char* QT = "QTableView+QSqlQueryModel";

// A figure beside its peer: with a goal on the ratio, or none (limit 0).
void row(const std::string& figure, double ours, const std::string& peer, double theirs,
         const char* unit, double limit = 0, int decimals = 2) {
    if (!std::isfinite(ours) || !std::isfinite(theirs)) {
        bench::report(figure + (std::isfinite(ours) ? " (peer failed)" : " (side failed)"),
                      {ours, unit, decimals}, peer, {theirs, unit, decimals},
                      limit > 0 ? "<= " + bench::detail::number(limit, 2) + "x" : "", std::nullopt);
        return;
    }
    if (limit > 0)
        bench::reportRatio(figure, {ours, unit, decimals}, peer, {theirs, unit, decimals},
                           bench::Bound::AtMost, limit);
    else
        bench::reportInfo(figure, {ours, unit, decimals}, peer, {theirs, unit, decimals});
}

// Ctrl+End as pressed: the time to the last row, or the time so far scaled to every row when
// the budget ran out first, the figure's name saying which.
std::pair<std::string, double> keysFigure(const Figs& f, int rows) {
    const double spent = get(f, "keys"), reached = get(f, "reached"), presses = get(f, "presses");
    if (!std::isfinite(spent))
        return {"Ctrl+End pressed to the last row, painted", spent};
    char name[256];
    if (reached >= rows) {
        std::snprintf(name, sizeof name, "Ctrl+End pressed to the last row, painted (%.0f presses)",
                      presses);
        return {name, spent * 1e3};
    }
    std::snprintf(name, sizeof name,
                  "Ctrl+End pressed to the last row, painted (%.0f presses reached row %.0f: "
                  "extrapolated x%.1f)",
                  presses, reached, reached > 0 ? rows / reached : 0.0);
    return {name, reached > 0 ? spent * 1e3 * rows / reached : std::nan("")};
}

void notBuilt(const std::string& size, const char* figure, const char* unit) {
    bench::report(size + "server mode: " + figure + " (server mode not built yet)",
                  {std::nan(""), unit}, "", {}, "-", std::nullopt);
}

// Every figure for one table: cold and warm opens, the keys, the code path, the tour and the
// scans; the server-mode figures when the grid has the mode (else rows saying it is not built).
void benchTable(const Target& t, int rows, const std::string& mode,
                const std::function<std::string()>& makeCold) {
    const std::string size =
        std::string(t.pg() ? "PostgreSQL " : "SQLite ") + sizeName(rows) + " rows: ";
    std::printf("db_grid: %s%d x %d, %d columns of %d px, page of %d rows\n", size.c_str(), WIDTH,
                HEIGHT, 5, COLUMN_WIDTH, PAGE_ROWS);
    const Figs scan = child("formwork", "scans", t, rows, "default");
    const double typed = get(scan, "scanRaw") * 1e3;
    const std::string rawName =
        t.pg() ? "raw libpq DECLARE/FETCH " + std::to_string(PG_FETCH_SIZE) : "typed C-API scan";

    if (mode != "server") {
        // Cold: each side's first open in a fresh process, alternating, the better of two.
        Figs fwCold, qtCold;
        std::string coldState;
        for (int round = 0; round < 2; ++round) {
            coldState = makeCold();
            keepBetter(fwCold, child("formwork", "cold", t, rows, "default"));
            coldState = makeCold();
            keepBetter(qtCold, child("qt", "cold", t, rows, "default"));
        }
        // Warm and the steps: two rounds, alternating, so a burst of load elsewhere hits both.
        Figs fw, qt;
        for (int round = 0; round < 2; ++round) {
            keepBetter(fw, child("formwork", "ui", t, rows, "default"));
            keepBetter(qt, child("qt", "ui", t, rows, "default"));
        }
        const Figs fwKeys = child("formwork", "keys", t, rows, "default");
        const Figs qtKeys = child("qt", "keys", t, rows, "default");
        const Figs fwTour = child("formwork", "tour", t, rows, "default");
        const Figs qtTour = child("qt", "tour", t, rows, "default");

        row(size + "open -> first frame, cold (fresh process, " + coldState + ")",
            get(fwCold, "open") * 1e3, QT, get(qtCold, "open") * 1e3, "ms", 1.0);
        row(size + "open -> first frame, warm (best of 5 in one process)", get(fw, "open") * 1e3,
            QT, get(qt, "open") * 1e3, "ms", 1.0);

        const auto [fwKeysName, fwKeysMs] = keysFigure(fwKeys, rows);
        const auto [qtKeysName, qtKeysMs] = keysFigure(qtKeys, rows);
        row(size + fwKeysName, fwKeysMs, rawName, typed, "ms", 1.3, 1);
        const auto qtNote = qtKeysName.find(" (");
        row(size + fwKeysName + "; Qt" +
                (qtNote == std::string::npos ? std::string() : qtKeysName.substr(qtNote)),
            fwKeysMs, QT, qtKeysMs, "ms", 0, 1);
        const char* codeName = "Ctrl+End -> last page painted, code path (fetchAllRows / fetchMore "
                               "loop, then the key)";
        std::string reachedNote =
            get(fwTour, "endReached") == rows
                ? ""
                : " (reached row " + bench::detail::number(get(fwTour, "endReached"), 0) + ")";
        row(size + codeName + reachedNote, get(fwTour, "fetchAll") * 1e3, rawName, typed, "ms", 1.3,
            1);
        row(size + codeName + reachedNote, get(fwTour, "fetchAll") * 1e3, QT,
            get(qtTour, "fetchAll") * 1e3, "ms", 0, 1);

        const double gotoReached = get(fw, "gotoReached");
        row(size + "Go to the middle row -> painted" +
                (gotoReached == rows / 2
                     ? std::string()
                     : " (grid reached row " + bench::detail::number(gotoReached, 0) + ")"),
            get(fw, "goto") * 1e3, QT, get(qt, "goto") * 1e3, "ms", 0, 2);
        // A page-down that moves fewer rows is less work: the name says so when the two differ.
        const double top = get(fw, "pagedTop"), qtTop = get(qt, "pagedTop");
        row(size + "page-down -> repainted (mean of 50" +
                (top == qtTop ? std::string(")")
                              : "; the top row after them: " + bench::detail::number(top, 0) +
                                    ", Qt's " + bench::detail::number(qtTop, 0) + ")"),
            get(fw, "pageDown") * 1e3, QT, get(qt, "pageDown") * 1e3, "ms", 1.0, 3);
        const double dragged = get(fw, "dragged"), qtDragged = get(qt, "dragged");
        row(size + "drag the thumb to 10 positions, each repainted (total" +
                (dragged == DRAGS && qtDragged == DRAGS
                     ? std::string(")")
                     : "; repainted " + bench::detail::number(dragged, 0) + " and Qt " +
                           bench::detail::number(qtDragged, 0) + ")"),
            get(fw, "drags") * 1e3, QT, get(qt, "drags") * 1e3, "ms", 0, 2);
        row(size +
                "resident memory after the ends and the middle (VmRSS delta from before the open)",
            get(fwTour, "rss") / 1048576, QT, get(qtTour, "rss") / 1048576, "MiB", 0.4, 1);
        row(size + "heap after the ends and the middle (malloc in use, delta from before the open)",
            get(fwTour, "heap") / 1048576, QT, get(qtTour, "heap") / 1048576, "MiB", 0.4, 1);
    }

    // The floors: the library's typed scan beside the raw client's, and a page's own queries.
    if (t.pg()) {
        row(size + "sequential scan, typed (fw_sql, fetch size 5000)", get(scan, "scanOurs") * 1e3,
            rawName, typed, "ms", 1.15, 1);
        row(size + "sequential scan, typed (fw_sql, fetch size 5000)", get(scan, "scanOurs") * 1e3,
            "QPSQL forward-only scan", get(scan, "scanQt") * 1e3, "ms", 0.5, 1);
    } else {
        row(size + "sequential scan, typed (fw_sql)", get(scan, "scanOurs") * 1e3, rawName, typed,
            "ms", 1.05, 1);
    }
    bench::report(size + "last page floor: ORDER BY id DESC LIMIT " + std::to_string(PAGE_ROWS),
                  {get(scan, "lastPage") * 1e3, "ms", 3}, "", {}, "", std::nullopt);

    if (mode == "default")
        return;
    if constexpr (hasServerMode<PeeredGrid>) {
        const Figs sv = child("formwork", "ui", t, rows, "server");
        const Figs svKeys = child("formwork", "keys", t, rows, "server");
        const Figs svTour = child("formwork", "tour", t, rows, "server");
        const Figs qt = child("qt", "ui", t, rows, "default");
        const Figs qtTour = child("qt", "tour", t, rows, "default");
        const auto [keysName, keysMs] = keysFigure(svKeys, rows);
        row(size + "server mode: " + keysName, keysMs, "last page floor",
            get(scan, "lastPage") * 1e3, "ms", 3.0, 2);
        row(size + "server mode: Ctrl+End -> last page painted", keysMs,
            QT + std::string(" code path (fetchMore loop)"), get(qtTour, "fetchAll") * 1e3, "ms",
            0.01, 2);
        row(size + "server mode: Go to the middle row -> painted, before the index",
            get(sv, "goto") * 1e3, QT, get(qt, "goto") * 1e3, "ms", 0, 2);
        if (sv.count("gotoIndexed")) {
            row(size + "server mode: Go to the middle row -> painted, index built",
                get(sv, "gotoIndexed") * 1e3, QT, get(qt, "goto") * 1e3, "ms", 0.01, 2);
            row(size + "server mode: Go to the middle row -> painted, index built",
                get(sv, "gotoIndexed") * 1e3, "last page floor", get(scan, "lastPage") * 1e3, "ms",
                3.0, 2);
        }
        row(size + "server mode: page-down -> repainted (mean of 50)", get(sv, "pageDown") * 1e3,
            QT, get(qt, "pageDown") * 1e3, "ms", 1.0, 3);
        row(size + "server mode: resident memory after the ends and the middle (VmRSS delta from "
                   "before the open)",
            get(svTour, "rss") / 1048576, QT, get(qtTour, "rss") / 1048576, "MiB", 0.05, 1);
        if (sv.count("sort"))
            row(size + "server mode: sort by a heading click -> first page painted",
                get(sv, "sort") * 1e3, "ORDER BY qty LIMIT page floor",
                get(scan, "sortedPage") * 1e3, "ms", 2.0, 2);
        else
            notBuilt(size, "sort by a heading click -> first page painted", "ms");
        if (sv.count("filter"))
            row(size + "server mode: filter (qty = 7) -> first page painted",
                get(sv, "filter") * 1e3, "WHERE qty = 7 LIMIT page floor",
                get(scan, "filteredPage") * 1e3, "ms", 2.0, 2);
        else
            notBuilt(size, "filter -> first page painted", "ms");
    } else {
        for (const char* f :
             {"Ctrl+End pressed to the last row, painted", "Go to the middle row -> painted",
              "page-down -> repainted", "sort by a heading click -> first page painted",
              "filter -> first page painted"})
            notBuilt(size, f, "ms");
        notBuilt(size,
                 "resident memory after the ends and the middle (VmRSS delta from before the open)",
                 "MiB");
    }
}

// The same table in a throwaway cluster, made with generate_series in one statement.
void benchPostgres(const std::vector<int>& sizes, const std::string& mode) {
    std::unique_ptr<fwtest::PgServer> server;
    try {
        server = fwtest::PgServer::start();
    } catch (const std::exception& e) {
        std::printf("PostgreSQL cluster did not start: %s\n", e.what());
        bench::reportSkipped("PostgreSQL variant: no PostgreSQL cluster could be started");
        return;
    }
    // A scan left open by one side would else make the next one start mid-table.
    server->execute("ALTER DATABASE " + server->database() + " SET synchronize_seqscans = off");
    setenv("FW_DB_GRID_PG_USER", server->user().c_str(), 1);
    setenv("FW_DB_GRID_PG_PASSWORD", server->password().c_str(), 1);
    const Target t{"postgresql", server->url()};
    for (int rows : sizes) {
        const auto start = Clock::now();
        server->execute("DROP TABLE IF EXISTS items");
        server->execute(kSchema);
        server->execute("INSERT INTO items SELECT g, 'name ' || g, g % 1000, (g % 100000) / 100.0, "
                        "'a note about row ' || g FROM generate_series(1, " +
                        std::to_string(rows) + ") g");
        server->execute("VACUUM ANALYZE items");
        std::printf("db_grid: PostgreSQL table of %d rows made in %.1f s\n", rows, since(start));
        benchTable(t, rows, mode, [&] {
            return coldPostgres(*server) < 0.05 ? std::string("server restarted, table out of "
                                                              "page cache")
                                                : std::string("server restarted, table in page "
                                                              "cache");
        });
    }
    unsetenv("FW_DB_GRID_PG_PASSWORD");
    server->stop();
}

void benchSqlite(const std::vector<int>& sizes, const std::string& mode) {
    for (int rows : sizes) {
        const std::string file = sqliteFile(rows);
        benchTable(Target{"sqlite", file}, rows, mode, [&] {
            return dropFromCache(file) < 0.05 ? std::string("file out of page cache")
                                              : std::string("file in page cache");
        });
    }
}

int usage() {
    std::fprintf(stderr, "usage: bench_db_grid [ROWS >= 1000 ...] [--only sqlite|postgresql] "
                         "[--mode default|server|both]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 8 && std::string(argv[1]) == "--child")
        return runChild(argv[2], argv[3], Target{argv[4], argv[5]}, std::atoi(argv[6]), argv[7]);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::vector<int> sizes;
    std::string only, mode = "both";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--only" && i + 1 < argc)
            only = argv[++i];
        else if (a == "--mode" && i + 1 < argc)
            mode = argv[++i];
        else if (a == "sqlite" || a == "postgresql")
            only = a;
        else if (std::atoi(a.c_str()) >= 1000)
            sizes.push_back(std::atoi(a.c_str()));
        else
            return usage();
    }
    if ((only != "" && only != "sqlite" && only != "postgresql") ||
        (mode != "default" && mode != "server" && mode != "both"))
        return usage();
    if (sizes.empty())
        sizes = {1'000'000, 10'000'000};
    try {
        if (only != "postgresql")
            benchSqlite(sizes, mode);
        if (only != "sqlite")
            benchPostgres(sizes, mode);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "db_grid: %s\n", e.what());
        return 1;
    }
    return 0;
}
