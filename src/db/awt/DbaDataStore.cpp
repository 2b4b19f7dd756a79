// SPDX-License-Identifier: MIT
// DbaDataStore: the row cache over a relation view: lazy forward row mapping, cell reads and
// writes as text, row operations and the grid's column setup.
#include "db/awt/DbaDataStore.h"

#include "binding/MultiView.h"
#include "binding/RelationView.h"
#include "db/awt/DataNotAvailable.h"
#include "db/awt/DbDataSource.h"
#include "db/awt/DbaDataLink.h"
#include "db/awt/ImageStringData.h"
#include "db/awt/TableViewHost.h"
#include "db/awt/TypeNotSupported.h"
#include "db/awt/detail/ColumnAlignment.h"
#include "db/awt/detail/EventThreadCalls.h"
#include "db/awt/detail/IndexSteps.h"
#include "db/awt/detail/ViewSortDirection.h"
#include "rt/StringTokenizer.h"
#include "rt/StringUtil.h"
#include "sql/SQLException.h"
#include "sql/Types.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <utility>

namespace formwork::db::awt {

// Reads run between an opening and a closing of the notification mode, the closing on every
// path, so the first move freezes the position and the last close puts the record back.
class FetchBracket {
public:
    // Brackets nest: fetchAllRows opens its own, and the grid can hold one open through fetchMode
    // across many getData calls.
    explicit FetchBracket(DbaDataStore& s) : m_s(s) { m_s.setManRowChangeFlag(true); }
    ~FetchBracket() { m_s.setManRowChangeFlag(false); }
    FetchBracket(const FetchBracket&) = delete;
    FetchBracket& operator=(const FetchBracket&) = delete;

private:
    DbaDataStore& m_s;
};

namespace {

// While this scope is open, resetRows and notifyRecordChange return at once, so a change the store
// makes itself neither empties the row map nor scrolls the grid. The destructor ends the scope
// when the guarded call throws, too.
class IgnoreScope {
public:
    explicit IgnoreScope(Position& p) : m_p(p) { m_p.ignoreNotification(true); }
    ~IgnoreScope() { m_p.ignoreNotification(false); }
    IgnoreScope(const IgnoreScope&) = delete;
    IgnoreScope& operator=(const IgnoreScope&) = delete;

private:
    Position& m_p;
};

// A row operation reports every failure of the relation as TypeNotSupported with its text (the
// store's own TypeNotSupported passes as it is).
template <class F> void asTypeNotSupported(F&& operation) {
    try {
        operation();
    } catch (const TypeNotSupported&) {
        throw;
    } catch (const std::exception& e) {
        throw TypeNotSupported(e.what());
    }
}

// The index is the 1-based one that translateRow takes, so display row 0 is reported as row 1.
std::string couldNotMove(int index) {
    return "Could not move to row " + std::to_string(index);
}

} // namespace

DbaDataStore::DbaDataStore(binding::RelationView& rv, binding::RelationView* m)
    : position(std::make_unique<Position>(rv)), master(m), relView(rv),
      multiView(rv.getMultiView()), meta(rv.getMetaData()),
      m_calls(std::make_unique<detail::EventThreadCalls>()),
      m_indexSteps(std::make_unique<detail::IndexSteps>(*m_calls)) {}

DbaDataStore::~DbaDataStore() {
    m_calls->close();
    if (!m_linked)
        return;
    try {
        relView.removeRelationViewListener(&m_countListener);
        relView.unbindRecordSet(link.get());
        relView.unbindCurrentRecord(link.get());
    } catch (const std::exception&) {
    }
}

// --- Notifications ----------------------------------------------------------------------------

void DbaDataStore::resetRows() {
    if (position->getIgnoreCount() > 0)
        return;
    initRowMapping();
    m_indexSteps->start(relView);
    if (TableViewHost* g = grid()) {
        g->clear();
        return;
    }
    // No grid to clear: the source still must not answer from rows of the old record set.
    if (source)
        source->clear();
}

void DbaDataStore::notifyRecordChange() {
    if (position->getIgnoreCount() > 0)
        return;
    std::lock_guard lock(m_changesLock);
    m_changes.follow = true;
    if (!std::exchange(m_changes.posted, true))
        m_calls->later([this] { showChanges(); });
}

void DbaDataStore::recordChanged(int record, int column, bool undone) {
    if (record < 1)
        return;
    std::lock_guard lock(m_changesLock);
    if (undone)
        m_changes.undone.push_back(record);
    else
        m_changes.cells.emplace_back(record, column);
    if (!std::exchange(m_changes.posted, true))
        m_calls->later([this] { showChanges(); });
}

void DbaDataStore::showChanges() {
    Changes changes;
    {
        std::lock_guard lock(m_changesLock);
        changes = std::exchange(m_changes, Changes{});
    }
    TableViewHost* g = grid();
    if (!g || !source)
        return;
    // A record past the rows the grid has mapped is new to it (an insert made elsewhere): the
    // grid learns its rows again with one full redraw.
    bool everything = false;
    std::vector<int> rows;
    const bool keyed = relView.isKeyed();
    auto note = [&](int record) {
        if (!keyed && (record > lastIndex_ || rowMapping[std::size_t(record)] != record))
            everything = true;
        else if (std::find(rows.begin(), rows.end(), record) == rows.end())
            rows.push_back(record);
    };
    for (int record : changes.undone) {
        source->valueChanged(record - 1, -1, true);
        note(record);
    }
    for (const auto& [record, column] : changes.cells) {
        source->valueChanged(record - 1, column - 1, false);
        note(record);
    }
    try {
        if (changes.follow) {
            const int record = position->get();
            if (!keyed && record > lastIndex_)
                everything = true;
            if (record >= 1)
                g->moveCurrentToRow(record);
        }
        // The rows' cells are drawn into the grid's image and reach the screen in one paint.
        if (everything)
            g->redrawAsync();
        else
            g->redrawRows(rows);
    } catch (const std::exception& e) {
        report(e);
    }
}

// --- Reading ------------------------------------------------------------------------------------

void DbaDataStore::fetchMode(bool manual) {
    setManRowChangeFlag(manual);
}

bool DbaDataStore::manualRowChangeFlag() {
    return position->getNotificationMode();
}

// FetchBracket's destructor calls this, so nothing may be thrown from here: the program would
// terminate, even if the read itself had succeeded.
void DbaDataStore::setManRowChangeFlag(bool value) {
    try {
        position->setNotificationMode(value);
    } catch (const std::exception&) {
        // The position has put the view's notifications back; a reader cannot act on this.
    }
}

// There is no FetchBracket of its own here, unlike in the read methods: closing one would put the
// previous record back, while this move is meant to last. Row 4 becomes index 5, and translateRow
// first fetches up to it if needed.
void DbaDataStore::setCurrentRow(int row) {
    asTypeNotSupported([&] {
        const int record = translateRow(row + 1);
        if (!position->set(record))
            throw TypeNotSupported(couldNotMove(row + 1));
    });
}

// An index past the last row, or a relation that fails, counts as not current.
bool DbaDataStore::isCurrentRow(int index) {
    try {
        return translateRow(index) == position->get();
    } catch (const std::exception&) {
        return false;
    }
}

void DbaDataStore::setDbDataSource(DbDataSource* ds) {
    if (source || !ds)
        return;
    source = ds;
    initRowMapping();
    link = std::make_unique<DbaDataLink>(*this);
    IgnoreScope scope(*position);
    try {
        relView.bindRecordSet(link.get());
        relView.bindCurrentRecord(link.get());
        relView.addRelationViewListener(&m_countListener);
        m_linked = true;
        m_indexSteps->start(relView);
    } catch (const sql::SQLException& e) {
        m_linked = true; // whichever binding went through is undone on destruction
        report(e);
    }
}

int DbaDataStore::validDataRowRange(int top, int bottom) {
    FetchBracket bracket(*this);
    const int last = bottom + 2;
    const int first = std::max(top + 1, 1);
    // The last row there is up to `last`: the rows are read (mapped) in one go, not one by one.
    int reached = 0;
    if (relView.isKeyed()) {
        reached = relView.getRecordCountThrough(last);
    } else {
        try {
            translateRow(last);
            reached = last;
        } catch (const DataNotAvailable&) {
            reached = std::min(lastIndex_, last);
        }
    }
    if (reached < first) {
        if (first == top + 1)
            throw DataNotAvailable("top is greater than last row in database");
        return first - 1;
    }
    return reached;
}

// The view reads from its current record, so the move has to succeed before getStringValue is
// called. Any other failure is turned into DataNotAvailable, the one type callers have to expect.
std::unique_ptr<Data> DbaDataStore::getData(int row, int col) {
    FetchBracket bracket(*this);
    const int index = row + 1;
    try {
        const int record = translateRow(index);
        if (!position->set(record))
            throw DataNotAvailable(couldNotMove(index));
        std::string text = relView.getStringValue(col);
        return std::make_unique<ImageStringData>(source, text);
    } catch (const DataNotAvailable&) {
        throw;
    } catch (const std::exception& e) {
        throw DataNotAvailable(e.what());
    }
}

void DbaDataStore::update(int row, int col, const Data& data) {
    FetchBracket bracket(*this);
    asTypeNotSupported([&] {
        moveForWrite(row);
        relView.setValueFromString(col, data.toString());
    });
}

int DbaDataStore::rowState(int row) {
    std::exception_ptr failure;
    {
        FetchBracket bracket(*this);
        try {
            int record = 0;
            try {
                record = translateRow(row + 1);
            } catch (const DataNotAvailable&) {
                return DataSource::NONEXISTS_ROW;
            }
            if (!position->set(record))
                return DataSource::NONEXISTS_ROW;
            switch (relView.getCurrentRecordState()) {
            case binding::RelationView::EXISTING:
                return DataSource::CLEAN_ROW;
            case binding::RelationView::MODIFIED:
                return DataSource::MODIFIED_ROW;
            case binding::RelationView::MARKED_FOR_DELETION:
                return DataSource::DELETED_ROW;
            default:
                return DataSource::NEW_ROW;
            }
        } catch (const std::exception&) {
            failure = std::current_exception();
        }
    }
    // A state that could not be read is not "new" (a lost connection would show every row as
    // one to be inserted): the row counts as not there, and the view's listeners hear why once
    // the position is back where it was.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        relView.reportFailure(e);
    }
    return DataSource::NONEXISTS_ROW;
}

// Drops only the mapping; the relation keeps its records, and the next read walks them again from
// record 1.
void DbaDataStore::clear() {
    initRowMapping();
}

void DbaDataStore::refresh() {
    lastIndex_ = 0;
    lastRowRetrieved = 0;
    try {
        relView.restartMultiView();
    } catch (const sql::SQLException& e) {
        // The grid's handler hears it, and so do the view's listeners: a navigator over the view
        // shows it to the user.
        report(e);
        relView.reportFailure(e);
    }
}

bool DbaDataStore::reread(const std::function<void()>& change) {
    try {
        change();
    } catch (const std::exception& e) {
        // Refused (pending edits) or failed: the rows stay, and the user hears why as for a
        // refresh.
        report(e);
        relView.reportFailure(e);
        return false;
    }
    lastIndex_ = 0;
    lastRowRetrieved = 0;
    return true;
}

bool DbaDataStore::sortRows(int col, DataSource::SortDirection direction) {
    return reread([&] { relView.setSortOrder(col, detail::viewDirection(direction)); });
}

bool DbaDataStore::filterRows(const std::vector<std::string>& criteria) {
    return reread([&] { relView.setFilter(criteria); });
}

void DbaDataStore::undoRow(int row) {
    asTypeNotSupported([&] {
        moveForWrite(row);
        // Opened only after the move, so that it covers just the undo and the notifications it
        // causes.
        IgnoreScope scope(*position);
        relView.undoRecord();
    });
}

int DbaDataStore::fetchAllRows() {
    if (relView.isKeyed())
        return relView.fetchAll(); // counted, exactly if it was not yet
    FetchBracket bracket(*this);
    int n = 0;
    for (;; ++n) {
        try {
            translateRow(n + 1);
        } catch (const DataNotAvailable&) {
            return n;
        }
    }
}

void DbaDataStore::reportFailure(const std::exception& failure) {
    relView.reportFailure(failure);
}

// --- Row operations -----------------------------------------------------------------------------

void DbaDataStore::moveForWrite(int row) {
    const int index = row + 1;
    int record = 0;
    try {
        record = translateRow(index);
    } catch (const std::exception& e) {
        throw TypeNotSupported(e.what());
    }
    if (!position->set(record))
        throw TypeNotSupported(couldNotMove(index));
}

void DbaDataStore::undeleteRow(int row) {
    asTypeNotSupported([&] {
        moveForWrite(row);
        IgnoreScope scope(*position);
        relView.undoRecord();
    });
}

void DbaDataStore::deleteRow(int row) {
    asTypeNotSupported([&] {
        moveForWrite(row);
        IgnoreScope scope(*position);
        relView.deleteRecord();
    });
}

void DbaDataStore::save() {
    // No IgnoreScope is opened here or in getNewRecord, so a notification from the relation can
    // still reset the row map or scroll the grid.
    asTypeNotSupported([&] { relView.saveMultiView(); });
}

void DbaDataStore::getNewRecord() {
    asTypeNotSupported([&] { relView.getNewRecord(); });
}

void DbaDataStore::insertRow(int) {
    // Maps every existing row before the new record is created.
    fetchAllRows();
    appendRow();
}

int DbaDataStore::appendRow() {
    getNewRecord();
    return 0;
}

// --- Column setup -------------------------------------------------------------------------------

void DbaDataStore::setColumnsNamesToShow(std::optional<std::string> list) {
    m_InputColumnNames = std::move(list);
}

void DbaDataStore::setColumnsToShow() {
    TableViewHost* view = grid();
    if (!view || !m_InputColumnNames || m_InputColumnNames->empty())
        return;
    const std::string& list = *m_InputColumnNames;
    std::vector<std::string> pieces;
    rt::StringTokenizer tokens(list.substr(0, list.find('%')), "@,");
    while (tokens.hasMoreTokens())
        pieces.push_back(tokens.nextToken());
    if (pieces.size() < 2 || rt::equalsIgnoreCase(pieces[1], "All"))
        return;

    // Only columns the grid has can be hidden or shown: a relation wider than the grid (a
    // column count limit) or a number past the last column is clipped, never a failure.
    const int count = std::min(meta.getColumnCount(), view->cols());
    auto showAll = [&] {
        for (int c = 1; c <= count; ++c)
            view->showColumn(c, true);
    };
    for (int c = 1; c <= count; ++c)
        view->showColumn(c, false);
    int shown = 0;
    try {
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            const std::string& p = pieces[i];
            int c = 0;
            try {
                c = columnNumberfromName(p);
            } catch (const sql::SQLException&) {
                auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), c);
                if (ec != std::errc() || end != p.data() + p.size()) {
                    showAll();
                    return;
                }
            }
            if (c < 1 || c > count)
                continue;
            view->showColumn(c, true);
            ++shown;
        }
    } catch (const sql::SQLException&) {
        showAll();
        return;
    }
    // A list that names no column the grid has must not leave a blank grid.
    if (shown == 0)
        showAll();
}

// The comparison is exact, including case, and the first of several equal names wins.
// setColumnsToShow relies on the SQLException to go on and try the piece as a number.
int DbaDataStore::columnNumberfromName(const std::string& name) {
    const int count = meta.getColumnCount();
    for (int c = 1; c <= count; ++c)
        if (meta.getColumnName(c) == name)
            return c;
    throw sql::SQLException("column name: " + name + "not found!");
}

void DbaDataStore::setupTableView(TableViewHost& view) {
    // Whatever ends the setup early, the grid gets its automatic redraw back.
    struct RedrawOff {
        TableViewHost& view;
        const bool saved = view.getAutoRedraw();
        bool done = false;
        explicit RedrawOff(TableViewHost& v) : view(v) { view.setAutoRedraw(false); }
        ~RedrawOff() {
            if (!done)
                view.setAutoRedraw(saved);
        }
    } off(view);
    try {
        const int count = meta.getColumnCount();
        int cols = coltoshow;
        if (coltoshow <= 0 || coltoshow >= count)
            cols = count;
        view.createColumns(cols);
        view.setRowLabelHeadingStyle(0);
        for (int c = 1; c <= cols; ++c) {
            view.setHeading(meta.getColumnLabel(c), c, 10);
            setupColumn(view, c);
        }
        setColumnsToShow();
    } catch (const std::exception& e) {
        // The setup ends here with the columns made so far; nobody asked for it, so the view's
        // listeners (a navigator, its status bar) say why the grid is incomplete.
        relView.reportFailure(e);
        return;
    }
    off.done = true;
    view.setAutoRedraw(true);
}

void DbaDataStore::setupColumn(TableViewHost& view, int col) {
    try {
        view.setColumnAlignment(col, detail::alignsRight(meta.getColumnType(col))
                                         ? TableViewHost::RIGHT
                                         : TableViewHost::LEFT);
        if (meta.isCurrency(col))
            view.setColumnAlignment(col, TableViewHost::RIGHT);
        if (!meta.isWritable(col))
            view.setColEditable(col, false);
    } catch (const sql::SQLException&) {
        view.setColumnAlignment(col, TableViewHost::LEFT);
    }
}

// Both the column and the record must be writable. The record's answer concerns the current one,
// hence the move first. A row past the end fails with DataNotAvailable from translateRow.
bool DbaDataStore::isDataEditable(int row, int col) {
    FetchBracket bracket(*this);
    try {
        const int record = translateRow(row + 1);
        if (!position->set(record))
            return true;
        return meta.isWritable(col) && relView.isCurrentRecordWritable();
    } catch (const sql::SQLException& e) {
        throw DataNotAvailable(e.getMessage());
    }
}

void DbaDataStore::CountListener::relationCountChanged(binding::RelationView&) {
    store.m_calls->later([s = &store] {
        if (TableViewHost* g = s->grid())
            g->redrawAsync();
    });
}

int DbaDataStore::rowsRetrieved() {
    return relView.isKeyed() ? relView.getRecordCount() : lastIndex_;
}

void DbaDataStore::setServerMode(bool on) {
    relView.setServerMode(on);
    initRowMapping();
}

bool DbaDataStore::isServerMode() {
    return relView.isServerMode();
}

// --- Row map ------------------------------------------------------------------------------------

void DbaDataStore::initRowMapping() {
    rowMapping.assign(START_SIZE, 0);
    lastValidIndex = START_SIZE - 1;
    lastRowRetrieved = 0;
    lastIndex_ = 0;
}

int DbaDataStore::translateRow(int index) {
    // Entry 0 holds nothing and there are no rows before it.
    if (index < 1)
        throw DataNotAvailable(couldNotMove(index));
    try {
        // A view in server mode has every record one read away: display rows are records.
        if (relView.isKeyed()) {
            if (relView.getRecordCountThrough(index) < index)
                throw DataNotAvailable("Ran out of rows to fetch at row=" + std::to_string(index));
            return index;
        }
        if (lastIndex_ < index && !relView.isQBE()) {
            // The view reads up to the record without moving to each one on the way (a move
            // costs far more than the read); display rows are records here too.
            const int have = relView.getRecordCountThrough(index);
            while (lastIndex_ < have) {
                ++lastIndex_;
                growMap();
                rowMapping[std::size_t(lastIndex_)] = lastIndex_;
            }
            lastRowRetrieved = std::max(lastRowRetrieved, lastIndex_);
            if (have < index)
                throw DataNotAvailable("Ran out of rows to fetch at row=" +
                                       std::to_string(have + 1));
        }
        while (lastIndex_ < index) {
            const int next = lastRowRetrieved + 1;
            if (!position->set(next))
                throw DataNotAvailable("Ran out of rows to fetch at row=" + std::to_string(next));
            lastRowRetrieved = relView.getCurrentRecordNumber();
            ++lastIndex_;
            growMap();
            rowMapping[std::size_t(lastIndex_)] = lastRowRetrieved;
        }
    } catch (const sql::SQLException& e) {
        throw DataNotAvailable(e.getMessage());
    }
    return rowMapping[std::size_t(index)];
}

// Grows one entry early: with 100 entries lastValidIndex is 99, so reaching index 98 enlarges the
// map to 200, and reaching 198 to 400. The equality test suffices because lastIndex_ rises by one
// between calls.
void DbaDataStore::growMap() {
    if (lastValidIndex - 1 != lastIndex_)
        return;
    // Doubling keeps a million-row walk linear; the step stays the least growth.
    const std::size_t size = rowMapping.size();
    const std::size_t grown = std::max(size + INC_SIZE, size * 2);
    rowMapping.resize(grown, 0);
    lastValidIndex = int(grown) - 1;
}

// --- Helpers ------------------------------------------------------------------------------------

TableViewHost* DbaDataStore::grid() {
    if (!source)
        return nullptr;
    return source->getView();
}

// For failures that belong to no cell, hence -1 for both row and column. Used where the caller
// gets no exception, in setDbDataSource and refresh.
void DbaDataStore::report(const std::exception& failure) {
    if (source)
        source->handleException(-1, -1, failure);
    else
        rt::printDiagnostic(failure);
}

} // namespace formwork::db::awt
