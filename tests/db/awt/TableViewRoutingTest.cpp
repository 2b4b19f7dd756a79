// SPDX-License-Identifier: MIT
// Grid event routing: handler, then data source, then listeners in order (a throwing listener in
// the middle), the default handler's selection behaviour for cells and row headings, its
// failure report, and the commit that comes before a focus loss.
#include "TableViewTestSupport.h"
#include "db/awt/ButtonCell.h"
#include "db/awt/DefaultDataSource.h"
#include "db/awt/DefaultTvEventHandler.h"
#include "db/awt/TableView.h"
#include "db/awt/TypeNotSupported.h"
#include "db/awt/event/CellEvent.h"
#include "db/awt/event/CellListener.h"
#include "db/awt/event/TableEvent.h"
#include "db/awt/event/TableListener.h"
#include "host/FocusEvent.h"
#include "host/FocusListener.h"
#include "host/MouseEvent.h"
#include "rt/Exception.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace formwork;

using db::awt::ButtonCell;
using db::awt::Coordinate;
using db::awt::DefaultDataSource;
using db::awt::DefaultTvEventHandler;
using db::awt::TableCell;
using db::awt::TableView;
using db::awt::TvEventHandler;
using db::awt::event::CellEvent;
using db::awt::event::TableEvent;
using Log = std::vector<std::string>;

namespace {

// Writes a different string for each kind of cell, so the log shows which handler method the grid
// chose. The log is held by reference and shared with the source and the listeners, which puts the
// calls of all of them into one sequence that a test can compare as a whole.
struct RecordingHandler : TvEventHandler {
    explicit RecordingHandler(Log& log) : log(log) {}
    void setupView(TableView&) override { log.push_back("setup"); }
    void handleCellEvent(CellEvent&, TableCell*) override { log.push_back("handler cell"); }
    void handleColHeadingEvent(CellEvent&, TableCell*) override {
        log.push_back("handler col heading");
    }
    void handleRowHeadingEvent(CellEvent&, TableCell*) override {
        log.push_back("handler row heading");
    }
    void handleCornerCellEvent(CellEvent&, TableCell*) override { log.push_back("handler corner"); }
    void handleTableEvent(TableEvent&) override { log.push_back("handler table"); }
    // Leaves no log entry, so a reported failure cannot disturb the expected sequence.
    void handleException(const Coordinate*, const std::exception&) override {}
    Log& log;
};

// Notes its turn in the shared log. Cell events still go on to DefaultDataSource, so the normal
// handling runs after the note; table events end here.
struct RecordingSource : DefaultDataSource {
    explicit RecordingSource(Log& log) : DefaultDataSource(nullptr), log(log) {}
    void handleCellEvent(CellEvent& e) override {
        log.push_back("source cell");
        DefaultDataSource::handleCellEvent(e);
    }
    void handleTableEvent(TableEvent&) override { log.push_back("source table"); }
    Log& log;
};

// One object serves as both cell and table listener, and both callbacks end in hear(), so the same
// names are expected for either kind of event.
struct Listener : db::awt::event::CellListener, db::awt::event::TableListener {
    Listener(Log& log, std::string name, bool throws)
        : log(log), name(std::move(name)), throws(throws) {}
    void cellEventPerformed(CellEvent&) override { hear(); }
    void tableEventPerformed(TableEvent&) override { hear(); }
    void hear() {
        // The name is logged before the throw, so a failing listener still shows its place in the
        // order.
        log.push_back(name);
        if (throws)
            throw rt::IllegalStateException("listener " + name + " failed");
    }
    Log& log;
    std::string name;
    bool throws;
};

// The using-declarations make these TableView members public here, so tests can reach the grid's
// own corner cell and feed it events directly.
struct Probe : db::awt::test::ProbeView {
    using ProbeView::ProbeView;
    using TableView::m_cornerCell;
    using TableView::processEvent;
};

} // namespace

TEST(TableViewRouting, HandlerThenSourceThenListenersInOrderPastAThrowingOne) {
    Log log;
    RecordingSource source(log);
    Probe grid(&source);
    // A grid built on a data source starts without a handler; the test has to install one before
    // it expects a handler step.
    EXPECT_EQ(grid.getEventHandler(), nullptr);
    grid.installEventHandler(std::make_unique<RecordingHandler>(log));
    Listener a(log, "A", false), b(log, "B", true), c(log, "C", false);
    // The list registers A twice. The expected logs hold A once and in first place, so a repeated
    // registration must neither add a second call nor move the listener to the end.
    for (Listener* l : {&a, &b, &c, &a}) {
        grid.addCellListener(l);
        grid.addTableListener(l);
    }

    ButtonCell row(0, 0), col(0, 1), cell(2, 1);
    // The type, not the coordinates, marks a cell as a heading; the plain cell below keeps the
    // type it was built with.
    row.type(TableCell::ROW_HEADING);
    col.type(TableCell::COL_HEADING);
    struct Case {
        const char* name;
        TableCell* target;
        const char* handlerStep;
    } cases[] = {
        {"row heading", &row, "handler row heading"},
        {"column heading", &col, "handler col heading"},
        {"corner", grid.m_cornerCell.get(), "handler corner"},
        {"cell", &cell, "handler cell"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Drops the entries of the previous case, and before the first case whatever installing
        // the handler has logged, such as "setup".
        log.clear();
        CellEvent e(&grid, k.target, nullptr, CellEvent::CELL_CONTENT_CHANGE);
        // The failure of B is written to stderr and must not leave routeEvent. Capturing the
        // stream lets the test check both the report and that C is still called.
        testing::internal::CaptureStderr();
        grid.routeEvent(e);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log, (Log{k.handlerStep, "source cell", "A", "B", "C"}));
        EXPECT_NE(err.find("Error occured during event processing"), std::string::npos) << err;
        EXPECT_NE(err.find("listener B failed"), std::string::npos) << err;
    }

    log.clear();
    TableEvent t(&grid, nullptr, TableEvent::TOOLBAR_EVENT);
    testing::internal::CaptureStderr();
    grid.routeTableEvent(t);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, (Log{"handler table", "source table", "A", "B", "C"}));
    EXPECT_NE(err.find("Error occured during event processing"), std::string::npos) << err;

    // Removed listeners hear nothing more; without a handler the source comes first.
    grid.removeTableListener(&b);
    // A null handler is accepted and takes the old one away, so routing then begins with the
    // source. The same event object is routed a second time.
    grid.installEventHandler(nullptr);
    log.clear();
    grid.routeTableEvent(t);
    EXPECT_EQ(log, (Log{"source table", "A", "C"}));
}

// The argument types pick two different constructors: a 64-bit integer with an int, and an int
// with a colour. Both must leave a DefaultTvEventHandler in place, unlike a grid built on a data
// source.
TEST(TableViewRouting, InMemoryGridsComeWithTheDefaultHandler) {
    TableView byRows(std::int64_t(3), 2);
    TableView byCols(2, host::Color::white);
    EXPECT_NE(dynamic_cast<DefaultTvEventHandler*>(byRows.getEventHandler()), nullptr);
    EXPECT_NE(dynamic_cast<DefaultTvEventHandler*>(byCols.getEventHandler()), nullptr);
}

TEST(TableViewRouting, DefaultHandlerClearsTheSelectionOnCellEventsButKeyReleaseAndFocusLoss) {
    TableView grid(std::int64_t(4), 2);
    ButtonCell cell(1, 1);
    struct Case {
        int id;
        bool clears;
    } cases[] = {
        {CellEvent::BUTTON_DOWN_EVENT, true},   {CellEvent::GOT_FOCUS, true},
        {CellEvent::KEY_PRESSED, true},         {CellEvent::MOUSE_PRESSED, true},
        {CellEvent::CELL_CONTENT_CHANGE, true}, {CellEvent::KEY_RELEASED, false},
        {CellEvent::LOST_FOCUS, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        // Row 3 is selected anew for each event id, because the events that clear would leave
        // nothing for the next case to lose.
        grid.setRow(3, true);
        CellEvent e(&grid, &cell, nullptr, k.id);
        // Calls the handler directly instead of routing the event, so only the handler's own
        // reaction is measured.
        grid.getEventHandler()->handleCellEvent(e, &cell);
        EXPECT_EQ(grid.isRowSelected(3), !k.clears);
        // The key release and focus loss cases leave row 3 selected; this resets the grid for the
        // next id.
        grid.clearAllSelections();
    }
}

TEST(TableViewRouting, RowHeadingReleasesSelectRows) {
    using host::InputEvent;
    // The right button is recognised by the META modifier in the mouse event, not by a button
    // number.
    constexpr int SHIFT = InputEvent::SHIFT_MASK, CTRL = InputEvent::CTRL_MASK,
                  RIGHT = InputEvent::META_MASK;
    struct Click {
        int row; // 1-based
        int modifiers;
        // Clicks act on release, so that is the default; only the press case names another id.
        int id = CellEvent::BUTTON_UP_EVENT;
    };
    // Clicks are applied in order and only the final selection is compared. In the toggle case, 2
    // is selected, Ctrl on 5 gives 2 and 5, and Ctrl on 2 removes it again, leaving 5. In the
    // range case the plain click on 3 becomes the base, so Shift on 6 selects 3 to 6.
    struct Case {
        const char* name;
        std::vector<Click> clicks;
        std::vector<int> selected;
    } cases[] = {
        {"plain click selects the row alone", {{2, 0}, {4, 0}}, {4}},
        {"plain click on the selected row clears it", {{4, 0}, {4, 0}}, {}},
        {"shift after a plain click selects the range", {{3, 0}, {6, SHIFT}}, {3, 4, 5, 6}},
        {"shift without a base selects the row", {{5, SHIFT}}, {5}},
        {"ctrl toggles single rows and keeps the others", {{2, 0}, {5, CTRL}, {2, CTRL}}, {5}},
        {"ctrl adds to a plain click", {{1, 0}, {3, CTRL}}, {1, 3}},
        {"right button does nothing", {{2, RIGHT}}, {}},
        {"a press does nothing", {{2, 0, CellEvent::BUTTON_DOWN_EVENT}}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new grid for each case means no base row is left over, which the case of Shift without
        // a base depends on.
        TableView grid(std::int64_t(7), 2);
        for (const Click& c : k.clicks) {
            ButtonCell heading(c.row, 1); // 1-based
            heading.type(TableCell::ROW_HEADING);
            // The mouse event only supplies the modifiers. Its own id says released even in the
            // press case, so the id of the CellEvent must decide whether the click counts.
            host::MouseEvent mouse(&grid, host::MouseEvent::MOUSE_RELEASED, 0, c.modifiers, 1, 1, 1,
                                   false);
            CellEvent e(&grid, &heading, &mouse, c.id);
            grid.routeEvent(e);
        }
        EXPECT_EQ(grid.getSelectedRows(), k.selected);
    }
}

TEST(TableViewRouting, DefaultHandlerPrintsThePlaceAndTheFailure) {
    DefaultTvEventHandler handler;
    Coordinate at(2, 3);
    // With a position, a line naming the place comes first; with a null position that line is left
    // out. The coordinates are printed as given, and the report goes to stdout, not to stderr as
    // for a failing listener.
    struct Case {
        const Coordinate* pos;
        std::string printed;
    } cases[] = {
        {&at, "Error occurred at row=2 col=3\nTypeNotSupported: no undo\n"},
        {nullptr, "TypeNotSupported: no undo\n"},
    };
    for (const Case& k : cases) {
        testing::internal::CaptureStdout();
        handler.handleException(k.pos, db::awt::TypeNotSupported("no undo"));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), k.printed);
    }
}

namespace {

struct CommitSource : DefaultDataSource {
    CommitSource() : DefaultDataSource(nullptr) {}
    void commitData() override {
        // Counted before the throw, so a refused commit also counts as an attempt.
        ++commits;
        if (fails)
            throw db::awt::TypeNotSupported("commit refused");
        DefaultDataSource::commitData();
    }
    int commits = 0;
    bool fails = false;
};

struct FocusCounter : host::FocusListener {
    void focusGained(host::FocusEvent&) override {}
    void focusLost(host::FocusEvent&) override { ++lost; }
    int lost = 0;
};

} // namespace

TEST(TableViewRouting, FocusLossCommitsTheCurrentCellFirstAndStopsWhenThatFails) {
    struct Case {
        const char* name;
        bool current;
        bool fails;
        int commits;
        int listenerHears;
    } cases[] = {
        {"no current cell: nothing to commit", false, false, 0, 1},
        {"commit succeeds: listeners hear", true, false, 1, 1},
        {"commit fails: the event stops", true, true, 1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CommitSource source;
        Probe grid(&source);
        // The grid needs a handler here because the failed commit is reported through it, and the
        // default one prints to stdout.
        grid.installDefaultEventHandler();
        grid.createColumns(2);
        grid.appendRow();
        grid.appendRow();
        if (k.current)
            grid.setCurrentCell(2, 1);
        FocusCounter counter;
        grid.addFocusListener(&counter);
        // Forgets any commits made while the grid was being filled and the current cell set, so
        // only those caused by the focus loss are counted.
        source.commits = 0;
        source.fails = k.fails;
        host::FocusEvent lost(&grid, host::FocusEvent::FOCUS_LOST);
        testing::internal::CaptureStdout();
        grid.processEvent(lost);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(source.commits, k.commits);
        EXPECT_EQ(counter.lost, k.listenerHears);
        if (k.fails) {
            // The current cell was set as (2, 1), counted from 1; the report counts from 0, hence
            // row 1 and column 0.
            EXPECT_NE(out.find("Error occurred at row=1 col=0"), std::string::npos) << out;
        }
        // The counter is destroyed before the grid, so it must be taken off the grid's listener
        // list first.
        grid.removeFocusListener(&counter);
        // The grid is torn down before the source; with the flag cleared, a commit at that point
        // would not throw.
        source.fails = false;
    }
}
