// SPDX-License-Identifier: MIT
// JDBCDataSourceDataStore: reads, writes and row operations through a record navigator, the
// grid's column setup from the record class, and the handling of the navigator's UI triggers.
#include "db/awt/JDBCDataSourceDataStore.h"

#include "binding/BindingException.h"
#include "binding/LocalizedValueGenerator.h"
#include "binding/PersistentObject.h"
#include "binding/QueryNavigator.h"
#include "binding/RecordNavigateEvent.h"
#include "binding/RelationView.h"
#include "db/awt/DataNotAvailable.h"
#include "db/awt/DataSource.h"
#include "db/awt/DataStoreMetaTable.h"
#include "db/awt/DbDataSource.h"
#include "db/awt/ImageStringData.h"
#include "db/awt/TableViewHost.h"
#include "db/awt/TypeNotSupported.h"
#include "db/awt/detail/ColumnAlignment.h"
#include "db/awt/detail/EventThreadCalls.h"
#include "db/awt/detail/IndexSteps.h"
#include "db/awt/detail/ViewSortDirection.h"
#include "rt/Exception.h"
#include "rt/StringTokenizer.h"
#include "rt/StringUtil.h"
#include "sql/SQLException.h"
#include "sql/Types.h"

#include <algorithm>
#include <iostream>

namespace formwork::db::awt {

// One navigator call whose trigger is the echo of the store's own action. When the call fails
// the navigator sends no trigger, so the skip is withdrawn: it would otherwise swallow the next
// trigger that really comes from somebody else.
class QuietCall {
public:
    explicit QuietCall(JDBCDataSourceDataStore& s) : m_s(s) { m_s.ignoreEvent = true; }
    ~QuietCall() {
        if (!m_done)
            m_s.ignoreEvent = false;
    }
    QuietCall(const QuietCall&) = delete;
    QuietCall& operator=(const QuietCall&) = delete;
    void done() { m_done = true; }

private:
    JDBCDataSourceDataStore& m_s;
    bool m_done = false;
};

namespace {

// Reads run with the fetch flag set, cleared again on every path.
class FetchFlag {
public:
    explicit FetchFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FetchFlag() { m_flag = false; }
    FetchFlag(const FetchFlag&) = delete;
    FetchFlag& operator=(const FetchFlag&) = delete;

private:
    bool& m_flag;
};

// The last white-space separated word of the navigator's "class <name>".
std::string lastWord(const std::string& text) {
    rt::StringTokenizer words(text, " \t\n\r\f");
    std::string last;
    while (words.hasMoreTokens())
        last = words.nextToken();
    return last;
}

} // namespace

JDBCDataSourceDataStore::JDBCDataSourceDataStore(binding::QueryNavigator* q)
    : m_triggers(std::make_unique<detail::EventThreadCalls>()),
      m_indexSteps(std::make_unique<detail::IndexSteps>(*m_triggers)) {
    if (!q)
        return;
    try {
        jdbcDataSource = q;
        const std::string className = lastWord(q->getRecordClassName());
        // Only registered record classes are PersistentObjects: check before making one.
        if (!binding::PersistentObject::isRegistered(className))
            throw binding::BindingException("No record class named " + className);
        std::unique_ptr<binding::PersistentObject> prototype =
            binding::PersistentObject::newInstance(className);
        meta = std::make_unique<DataStoreMetaTable>(*this, std::move(prototype));
        q->addTriggerUIListener(this);
        m_listening = true;
    } catch (const std::exception&) {
        m_constructionFailure = std::current_exception();
    }
}

JDBCDataSourceDataStore::~JDBCDataSourceDataStore() {
    m_triggers->close();
    if (!m_listening)
        return;
    // A navigator destroyed first took its listener list with it.
    binding::QueryNavigator* q = jdbcDataSource;
    if (!q)
        return;
    try {
        q->removeTriggerUIListener(this);
    } catch (const std::exception&) {
    }
}

std::string JDBCDataSourceDataStore::toString() const {
    return "JDBCDataSourceDataStore[" +
           (jdbcDataSource ? jdbcDataSource->toString() : std::string("no navigator")) + "]";
}

binding::QueryNavigator& JDBCDataSourceDataStore::navigator() {
    if (!jdbcDataSource)
        throw rt::NullPointerException("The store has no navigator");
    return *jdbcDataSource;
}

void JDBCDataSourceDataStore::reportFailure(const std::exception& failure) {
    if (binding::QueryNavigator* q = jdbcDataSource) {
        q->getRelationView().reportFailure(failure);
        return;
    }
    rt::printException(failure);
}

TableViewHost* JDBCDataSourceDataStore::grid() {
    if (!source)
        return nullptr;
    return source->getView();
}

// --- Reading ------------------------------------------------------------------------------------

void JDBCDataSourceDataStore::fetchMode(bool manual) {
    setManRowChangeFlag(manual);
}

bool JDBCDataSourceDataStore::manualRowChangeFlag() {
    return fetchModeFlag;
}

void JDBCDataSourceDataStore::setManRowChangeFlag(bool value) {
    fetchModeFlag = value;
}

void JDBCDataSourceDataStore::moveTo(int row) {
    binding::QueryNavigator& nav = navigator();
    QuietCall call(*this);
    if (!nav.goToRow(row + 1))
        throw TypeNotSupported("Could not move to row " + std::to_string(row + 1));
    call.done();
}

void JDBCDataSourceDataStore::setCurrentRow(int row) {
    try {
        moveTo(row);
    } catch (const TypeNotSupported&) {
        throw;
    } catch (const std::exception& e) {
        throw TypeNotSupported(e.what());
    }
}

bool JDBCDataSourceDataStore::isCurrentRow(int n) {
    try {
        return navigator().getCurrentRowNumber() == n;
    } catch (const std::exception&) {
        return false;
    }
}

void JDBCDataSourceDataStore::setDbDataSource(DbDataSource* ds) {
    if (source || !ds)
        return;
    source = ds;
    initRowMapping();
    if (jdbcDataSource && !m_constructionFailure)
        m_indexSteps->start(jdbcDataSource->getRelationView());
    if (!m_constructionFailure)
        return;
    try {
        std::rethrow_exception(m_constructionFailure);
    } catch (const std::exception& e) {
        source->handleException(-1, -1, e);
    }
}

int JDBCDataSourceDataStore::validDataRowRange(int top, int bottom) {
    binding::QueryNavigator& nav = navigator();
    int k = std::max(top, 0);
    const int last = bottom + 3;
    if (nav.isKeyed()) {
        // Server mode: every row up to the count is there, without asking for each.
        k = std::max(k, nav.getRelationView().getRecordCountThrough(last + 1));
    } else {
        FetchFlag flag(fetchModeFlag);
        try {
            for (; k <= last; ++k)
                nav.getRecordAt(k);
        } catch (const binding::PositionOutOfRangeException&) {
        }
    }
    if (k == top)
        throw DataNotAvailable("top is greater than last row in database");
    lastIndex_ = std::max(lastIndex_, k);
    return k;
}

std::unique_ptr<Data> JDBCDataSourceDataStore::getData(int row, int col) {
    std::unique_ptr<Data> result;
    try {
        FetchFlag flag(fetchModeFlag);
        const rt::Value v = navigator().getCellValue(row, col - 1);
        const std::string text =
            v.isNull() ? std::string() : binding::LocalizedValueGenerator::formatValue(v);
        result = std::make_unique<ImageStringData>(source, text);
    } catch (const DataNotAvailable&) {
        throw;
    } catch (const std::exception& e) {
        throw DataNotAvailable(e.what());
    }
    lastIndex_ = std::max(lastIndex_, row);
    return result;
}

void JDBCDataSourceDataStore::update(int row, int col, const Data& data) {
    FetchFlag flag(fetchModeFlag);
    try {
        navigator().setCellValue(data.toString(), row, col - 1);
    } catch (const TypeNotSupported&) {
        throw;
    } catch (const std::exception& e) {
        throw TypeNotSupported(e.what());
    }
}

int JDBCDataSourceDataStore::rowState(int row) {
    FetchFlag flag(fetchModeFlag);
    try {
        std::shared_ptr<binding::PersistentObject> record;
        try {
            record = navigator().getRecordAt(row);
        } catch (const binding::PositionOutOfRangeException&) {
            return DataSource::NONEXISTS_ROW;
        }
        if (!record)
            return DataSource::NEW_ROW;
        if (record->isDeleted())
            return DataSource::DELETED_ROW;
        if (record->isNew())
            return DataSource::NEW_ROW;
        if (record->isModified())
            return DataSource::MODIFIED_ROW;
        return DataSource::CLEAN_ROW;
    } catch (const std::exception& e) {
        // A record that could not be read is not claimed to be new (a lost connection would show
        // every row as one to be inserted): the row counts as not there, and the user is told.
        reportFailure(e);
        return DataSource::NONEXISTS_ROW;
    }
}

void JDBCDataSourceDataStore::clear() {
    initRowMapping();
}

void JDBCDataSourceDataStore::refresh() {
    binding::QueryNavigator& nav = navigator();
    QuietCall call(*this);
    nav.restart();
    call.done();
    lastIndex_ = 0;
}

bool JDBCDataSourceDataStore::sortRows(int col, DataSource::SortDirection direction) {
    return requery([&](binding::RelationView& view) {
        view.setSortOrder(col, detail::viewDirection(direction));
    });
}

bool JDBCDataSourceDataStore::filterRows(const std::vector<std::string>& criteria) {
    return requery([&](binding::RelationView& view) { view.setFilter(criteria); });
}

bool JDBCDataSourceDataStore::requery(const std::function<void(binding::RelationView&)>& run) {
    try {
        binding::QueryNavigator& nav = navigator();
        QuietCall call(*this);
        run(nav.getRelationView());
        // The navigator's listeners (a status bar, a toolbar) hear of the new result as after a
        // restart.
        nav.announce();
        call.done();
    } catch (const std::exception& e) {
        if (source)
            source->handleException(-1, -1, e);
        reportFailure(e);
        return false;
    }
    lastIndex_ = 0;
    return true;
}

void JDBCDataSourceDataStore::undoRow(int row) {
    // Only the record of `row` is undone: when the move fails, the current record stays as is.
    moveTo(row);
    binding::QueryNavigator& nav = navigator();
    QuietCall call(*this);
    nav.undoChanges();
    call.done();
}

int JDBCDataSourceDataStore::rowsRetrieved() {
    return jdbcDataSource && jdbcDataSource->isKeyed() ? jdbcDataSource->getRowCount() : lastIndex_;
}

void JDBCDataSourceDataStore::setServerMode(bool on) {
    navigator().getRelationView().setServerMode(on);
}

bool JDBCDataSourceDataStore::isServerMode() {
    return jdbcDataSource && jdbcDataSource->getRelationView().isServerMode();
}

int JDBCDataSourceDataStore::fetchAllRows() {
    binding::QueryNavigator& nav = navigator();
    if (nav.isKeyed())
        return lastIndex_ = nav.getRelationView().fetchAll(); // counted, exactly if not yet
    FetchFlag flag(fetchModeFlag);
    int i = 0;
    for (;; ++i) {
        try {
            nav.getRecordAt(i);
        } catch (const binding::PositionOutOfRangeException&) {
            break;
        }
        QuietCall call(*this);
        if (nav.goToRow(i + 1))
            call.done();
    }
    lastIndex_ = i;
    return i;
}

// --- Row operations -----------------------------------------------------------------------------

void JDBCDataSourceDataStore::undeleteRow(int row) {
    undoRow(row);
}

void JDBCDataSourceDataStore::deleteRow(int row) {
    // Deleting whichever record happens to be current after a failed move would lose data.
    moveTo(row);
    binding::QueryNavigator& nav = navigator();
    QuietCall call(*this);
    nav.deleteRecord();
    call.done();
}

void JDBCDataSourceDataStore::save() {
    binding::QueryNavigator& nav = navigator();
    QuietCall call(*this);
    nav.saveAll();
    call.done();
}

void JDBCDataSourceDataStore::getNewRecord() {
    binding::QueryNavigator& nav = navigator();
    QuietCall call(*this);
    nav.insert();
    call.done();
}

void JDBCDataSourceDataStore::insertRow(int) {
    appendRow();
}

int JDBCDataSourceDataStore::appendRow() {
    getNewRecord();
    return 0;
}

void JDBCDataSourceDataStore::initRowMapping() {
    lastIndex_ = 0;
}

// --- Column setup -------------------------------------------------------------------------------

void JDBCDataSourceDataStore::setColumnsNamesToShow(std::optional<std::string> list) {
    m_InputColumnNames = std::move(list);
}

void JDBCDataSourceDataStore::setColumnsToShow() {
    if (TableViewHost* view = grid())
        applyColumnList(*view);
}

void JDBCDataSourceDataStore::applyColumnList(TableViewHost& view) {
    if (!meta || !m_InputColumnNames || m_InputColumnNames->empty())
        return;
    const std::string& list = *m_InputColumnNames;
    std::vector<std::string> pieces;
    rt::StringTokenizer tokens(list.substr(0, list.find('%')), "@,");
    while (tokens.hasMoreTokens())
        pieces.push_back(tokens.nextToken());
    if (pieces.size() < 2 || rt::equalsIgnoreCase(pieces[1], "All"))
        return;

    // Only columns the grid has can be hidden or shown: with a column count limit the grid is
    // narrower than the record class, and a number past the last column is skipped.
    const int count = std::min(meta->getColumnCount(), view.cols());
    auto showAll = [&] {
        for (int c = 1; c <= count; ++c)
            view.showColumn(c, true);
    };
    for (int c = 1; c <= count; ++c)
        view.showColumn(c, false);
    int shown = 0;
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        const std::string& p = pieces[i];
        int c = 0;
        try {
            c = meta->columnNumberfromName(p) + 1;
        } catch (const sql::SQLException&) {
            try {
                c = rt::parseInt(p);
            } catch (const rt::NumberFormatException&) {
                showAll();
                return;
            }
        }
        if (c < 1 || c > count)
            continue;
        view.showColumn(c, true);
        ++shown;
    }
    // A list that names no column the grid has must not leave a blank grid.
    if (shown == 0)
        showAll();
}

void JDBCDataSourceDataStore::setupTableView(TableViewHost& view) {
    // Whatever ends the setup, the grid gets its automatic redraw back.
    struct RedrawOn {
        TableViewHost& view;
        ~RedrawOn() { view.setAutoRedraw(true); }
    } on{view};
    try {
        view.setAutoRedraw(false);
        if (meta) {
            const int count = meta->getColumnCount();
            const int cols = coltoshow > 0 && coltoshow < count ? coltoshow : count;
            view.createColumns(cols);
            view.setRowLabelHeadingStyle(0);
            for (int c = 1; c <= cols; ++c) {
                view.setHeading(meta->getColumnLabel(c - 1), c, 10);
                setupColumn(view, c);
            }
            applyColumnList(view);
        }
    } catch (const std::exception& e) {
        // The columns made so far stay, and the navigator's listeners (its status bar) say why
        // the grid is incomplete: nobody else asked for the setup.
        reportFailure(e);
    }
}

void JDBCDataSourceDataStore::setupColumn(TableViewHost& view, int col) {
    if (!meta)
        return;
    view.setColumnAlignment(col, detail::alignsRight(meta->getColumnType(col - 1))
                                     ? TableViewHost::RIGHT
                                     : TableViewHost::LEFT);
    if (meta->isCurrency(col - 1))
        view.setColumnAlignment(col, TableViewHost::RIGHT);
    if (!meta->isWritable(col - 1))
        view.setColEditable(col, false);
}

bool JDBCDataSourceDataStore::isDataEditable(int, int col) {
    // Without a column description nothing is known to be writable.
    if (!meta)
        return false;
    try {
        return meta->isWritable(col - 1);
    } catch (const rt::IndexOutOfBoundsException&) {
        return false;
    }
}

// --- Triggers -----------------------------------------------------------------------------------

void JDBCDataSourceDataStore::commitUI(const binding::TriggerUIEvent& e) {
    if (ignoreEvent.exchange(false))
        return;
    const int type = e.getType();
    const int row = e.getRow();
    // An unknown trigger skips the next one, whenever the grid gets to show this one.
    if ((type < 1 || type > 6) && source)
        ignoreEvent = true;
    // The grid belongs to the event thread: a navigator changed from a worker must not paint it
    // from there. On the event thread too it is shown once the change is done: the change may
    // come from another grid still handling its own input under its draw lock, and two grids
    // must never wait for each other's.
    m_triggers->later([this, type, row] {
        try {
            showTrigger(type, row);
        } catch (const std::exception& failure) {
            if (source)
                source->handleException(-1, -1, failure);
            else
                rt::printDiagnostic(failure);
        }
    });
}

void JDBCDataSourceDataStore::showTrigger(int type, int r) {
    TableViewHost* view = grid();
    if (!view)
        return;
    switch (type) {
    case 1:
        if (jdbcDataSource)
            m_indexSteps->start(jdbcDataSource->getRelationView());
        view->refreshView();
        if (jdbcDataSource)
            jdbcDataSource->fireRecordNavigate(binding::RecordNavigateEvent(this, 11));
        return;
    case 2:
        // The grid's current cell follows the navigator, so a row operation of the grid acts
        // on the row the form shows.
        view->moveCurrentToRow(r + 1);
        return;
    case 3:
    case 6:
        // `r` is the changed row's own number: drawing `r - 1` left the changed row stale and
        // redrew the one above it. A value the current cell still holds of it is stale too.
        if (source)
            source->valueChanged(r - 1, -1, false);
        view->redrawRow(r);
        return;
    case 4:
        view->refreshView();
        view->setFocusToRow(r + 1);
        return;
    default: // 5 and every unknown type
        view->refreshView();
        return;
    }
}

} // namespace formwork::db::awt
