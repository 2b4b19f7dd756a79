// SPDX-License-Identifier: MIT
// DefaultDataSource: reads with defaults and numbering, edits that create values on demand, and
// row operations that keep the remembered edit cell in step.
#include "db/awt/DefaultDataSource.h"

#include "db/awt/DataNotAvailable.h"
#include "db/awt/DefaultData.h"
#include "db/awt/ImageStringData.h"
#include "db/awt/TableCell.h"
#include "db/awt/TableViewHost.h"
#include "db/awt/TypeNotSupported.h"
#include "db/awt/event/CellEvent.h"
#include "rt/Collator.h"
#include "rt/Exception.h"
#include "rt/StringUtil.h"
#include "rt/Utf8.h"

#include <algorithm>
#include <charconv>
#include <numeric>

namespace formwork::db::awt {

// With useDefaults false, m_defaultValue stays null even if a value was passed in, and getData
// throws DataNotAvailable for cells without a stored value. With useDefaults true and no value
// given, a DefaultData proxy aimed back at this source takes the role.
DefaultDataSource::DefaultDataSource(TableViewHost* view, bool useDefaults,
                                     std::unique_ptr<Data> defaultValue) {
    setTableView(view);
    m_useDefault = useDefaults;
    if (!useDefaults)
        return;
    m_defaultValue = defaultValue ? std::move(defaultValue) : std::make_unique<DefaultData>(this);
}

DefaultDataSource::~DefaultDataSource() = default;

// Switches numbering off, because getData writes the row number into the default value and would
// overwrite the one supplied here. A null value is accepted; getData then throws for empty cells.
void DefaultDataSource::setDefaultData(std::unique_ptr<Data> value) {
    m_useDefault = true;
    m_autoNumber = false;
    m_defaultValue = std::move(value);
}

// Installs a proxy only when there is no default value yet; an existing one stays, and so do the
// current numbering and default flags.
void DefaultDataSource::setDefaultData() {
    if (!m_defaultValue)
        setDefaultData(std::make_unique<DefaultData>(this));
}

void DefaultDataSource::setupTableView(TableViewHost&) {
    throw TypeNotSupported("DefaultDataSource does not support meta information");
}

Data* DefaultDataSource::storedData(int row, int col) const {
    return m_data.lookup(row, col);
}

std::shared_ptr<Data> DefaultDataSource::getData(int row, int col) {
    if (std::shared_ptr<Data> stored = m_data.lookupShared(row, col))
        return stored;
    if (m_autoNumber && m_defaultValue) {
        int state = m_view ? m_view->rowState(row + 1) : NEW_ROW;
        std::string text = std::to_string(m_first + row);
        if (state == DELETED_ROW)
            text += '*';
        else if (state == MODIFIED_ROW)
            text += '^';
        unheldDefault().setText(std::string_view(text));
        return m_defaultValue;
    }
    if (m_useDefault && m_defaultValue) {
        if (dynamic_cast<DefaultData*>(m_defaultValue.get()))
            static_cast<DefaultData&>(unheldDefault()).setRowAndCol(row, col);
        return m_defaultValue;
    }
    throw DataNotAvailable();
}

Data& DefaultDataSource::unheldDefault() {
    // Painting releases each value before the next read, so the grid keeps reusing one value;
    // only a value kept by a caller makes this allocate. A replacement is of the base kind the
    // default plays: a proxy stays a proxy, a numbered value becomes a plain text value.
    if (m_defaultValue.use_count() > 1) {
        if (dynamic_cast<DefaultData*>(m_defaultValue.get()))
            m_defaultValue = std::make_shared<DefaultData>(this);
        else
            m_defaultValue = std::make_shared<ImageStringData>(this);
    }
    return *m_defaultValue;
}

// Runs f on the stored values of at most two cells: the grid's current cell and the cell last
// edited through this source. Edits made by program code need not touch the current cell, which is
// why both are visited. Shared defaults are skipped, as only storedData is consulted.
template <class F> void DefaultDataSource::forCurrentValues(F&& f) {
    Coordinate cells[2] = {{-1, -1}, m_editCell};
    if (m_view)
        if (TableCell* current = m_view->getCurrentCell())
            cells[0] = {current->row(), current->col()};
    for (int i = 0; i < 2; ++i) {
        // When both are the same cell, f must not run on its value twice.
        if (i == 1 && cells[1] == cells[0])
            break;
        if (Data* value = storedData(cells[i].row, cells[i].col))
            f(*value);
    }
}

void DefaultDataSource::commitData() {
    forCurrentValues([](Data& value) { value.commit(); });
}

void DefaultDataSource::rollbackCurrentData() {
    forCurrentValues([](Data& value) { value.rollback(); });
}

// Replaces the stored value without calling noteEdit, so commitData does not reach it unless the
// cell is also the current or last edited one.
void DefaultDataSource::setData(int row, int col, std::unique_ptr<Data> value) {
    m_data.updateElement(row, col, std::move(value));
}

void DefaultDataSource::setData(const Coordinate& c, std::unique_ptr<Data> value) {
    setData(c.row, c.col, std::move(value));
}

std::string DefaultDataSource::getText(const Coordinate& c) {
    return getData(c.row, c.col)->toString();
}

// Throws for a cell without a stored value, whereas toImage returns null for it; defaults are not
// used in either.
std::shared_ptr<host::Image> DefaultDataSource::getImage(const Coordinate& c) {
    Data* stored = storedData(c.row, c.col);
    if (!stored)
        throw DataNotAvailable();
    return stored->toImage();
}

void DefaultDataSource::deleteRow(int row) {
    m_data.removeRow(row);
    if (!m_rowSeq.empty() && row >= 0 && size_t(row) < m_rowSeq.size())
        m_rowSeq.erase(m_rowSeq.begin() + row);
    if (m_editCell.row == row)
        m_editCell = {-1, -1};
    else if (m_editCell.row > row)
        --m_editCell.row;
}

void DefaultDataSource::undeleteRow(int) {
    throw TypeNotSupported("Undelete not supported in DefaultDataSource");
}

void DefaultDataSource::insertRow(int row) {
    bool shifts = row < rows();
    if (!m_rowSeq.empty()) {
        // Back in the own order it goes before the row it was put before.
        std::int64_t seq = shifts && row >= 0 ? m_rowSeq[size_t(row)] : m_nextSeq++;
        m_rowSeq.insert(
            m_rowSeq.begin() + std::min<size_t>(size_t(std::max(row, 0)), m_rowSeq.size()), seq);
    }
    m_data.addRow(row);
    if (shifts && m_editCell.row >= row)
        ++m_editCell.row;
}

int DefaultDataSource::appendRow() {
    if (!m_rowSeq.empty())
        m_rowSeq.push_back(m_nextSeq++);
    m_data.addRow(m_data.rows());
    return rows();
}

bool DefaultDataSource::supports(const Coordinate&, int type) {
    return type == Data::STRING || type == Data::IMAGE || type == Data::IMAGE_STRING;
}

void DefaultDataSource::handleCellEvent(event::CellEvent& e) {
    int id = e.getID();
    if (id != event::CellEvent::UNDO_CELL_EVENT && id != event::CellEvent::LOST_FOCUS)
        return;
    TableCell* cell = e.getCell();
    if (!cell)
        return;
    std::shared_ptr<Data> value;
    try {
        value = cell->getData();
    } catch (const DataNotAvailable&) {
        return;
    }
    if (id == event::CellEvent::UNDO_CELL_EVENT)
        value->rollback();
    else
        value->commit();
}

void DefaultDataSource::handleException(int row, int col, const std::exception& failure) {
    if (m_view) {
        m_view->handleException(row, col, failure);
        return;
    }
    // No grid to tell: report it the way failures in event handling are reported.
    rt::printException(failure);
}

void DefaultDataSource::clear() {
    m_data.removeAllElements();
    m_editCell = {-1, -1};
    m_hidden.removeAllElements();
    m_hiddenSeq.clear();
    m_rowSeq.clear();
}

void DefaultDataSource::undoRow(int) {
    throw TypeNotSupported("Undo not supported in DefaultDataSource");
}

// Checks top and trims bottom to the last row: with 5 rows, top 2 and bottom 9 give 4. An empty
// source throws for every top.
int DefaultDataSource::validDataRowRange(int top, int bottom) {
    int count = rows();
    if (top < 0 || top >= count)
        throw DataNotAvailable("Requested top=" + std::to_string(top) + " but only " +
                               std::to_string(count) + " available");
    return std::min(bottom, count - 1);
}

void DefaultDataSource::commit(int row, int col) {
    if (Data* value = storedData(row, col))
        value->commit();
}

std::vector<std::shared_ptr<Data>> DefaultDataSource::getChoices(int, int) {
    throw TypeNotSupported();
}

// The pattern of the edits that add content: fetchData creates the value if the cell has none,
// then noteEdit records the cell. The record comes last, so an edit that throws leaves the
// previous edit cell in place.
void DefaultDataSource::setText(int row, int col, std::string_view text) {
    fetchData(row, col).setText(text);
    noteEdit(row, col);
}

void DefaultDataSource::insertChar(int row, int col, int position, char32_t c) {
    fetchData(row, col).insertChar(position, c);
    noteEdit(row, col);
}

void DefaultDataSource::setText(int row, int col, char32_t c) {
    fetchData(row, col).setText(c);
    noteEdit(row, col);
}

void DefaultDataSource::appendChar(int row, int col, char32_t c) {
    fetchData(row, col).appendChar(c);
    noteEdit(row, col);
}

// Clearing or deleting in an empty cell creates no value and leaves the remembered edit cell
// alone.
void DefaultDataSource::clearText(int row, int col) {
    if (Data* value = storedData(row, col)) {
        value->clearText();
        noteEdit(row, col);
    }
}

void DefaultDataSource::deleteChar(int row, int col, int position) {
    if (Data* value = storedData(row, col)) {
        value->deleteChar(position);
        noteEdit(row, col);
    }
}

std::string DefaultDataSource::subString(int row, int col, int start, int end) {
    if (Data* value = storedData(row, col))
        return value->subString(start, end);
    throw rt::IndexOutOfBoundsException("begin " + std::to_string(start) + ", end " +
                                        std::to_string(end) + ", length 0");
}

void DefaultDataSource::setImage(int row, int col, std::shared_ptr<host::Image> image) {
    fetchData(row, col).setImage(std::move(image));
    noteEdit(row, col);
}

// Reads storedData and not getData: the default may be a proxy that forwards toString straight
// back here, and going through getData would then recurse without end.
std::string DefaultDataSource::toString(int row, int col) {
    Data* value = storedData(row, col);
    return value ? value->toString() : std::string();
}

std::shared_ptr<host::Image> DefaultDataSource::toImage(int row, int col) {
    Data* value = storedData(row, col);
    return value ? value->toImage() : nullptr;
}

// Sets up the numbering getData produces on the fly; nothing is stored in the matrix. A default
// value that is not a proxy is kept, but its text is replaced by the row number at each read of an
// empty cell.
void DefaultDataSource::doAutoNumbering(bool on, int first) {
    m_autoNumber = on;
    m_first = first;
    if (!on)
        return;
    // The number is written into the default value, so it must be a value of its own: written
    // through a forwarding proxy it would land in a stored cell.
    bool proxy = dynamic_cast<DefaultData*>(m_defaultValue.get()) != nullptr;
    if (!m_useDefault || !m_defaultValue || proxy) {
        m_useDefault = true;
        m_defaultValue = std::make_unique<ImageStringData>(this);
    }
}

// Unlike the numbers from getData, these are stored values, so getData returns them ahead of its
// own numbering. Each goes through setText, which also moves the remembered edit cell: after 3
// rows it is row 2, column 0.
void DefaultDataSource::redoAutoNumbering() {
    if (!m_autoNumber)
        return;
    for (int i = 0, n = rows(); i < n; ++i)
        setText(i, 0, std::string_view(std::to_string(i + 1)));
}

std::shared_ptr<Data> DefaultDataSource::getDefaultData() {
    if (!m_defaultValue)
        throw rt::NullPointerException("Default data value not set");
    return m_defaultValue;
}

Data& DefaultDataSource::fetchData(int row, int col) {
    if (Data* stored = storedData(row, col))
        return *stored;
    auto value = std::make_shared<ImageStringData>(this);
    Data& made = *value;
    m_data.updateElement(row, col, std::move(value));
    return made;
}

// ---------------------------------------------------------------------------------------------
// Sorting and filtering in memory

namespace {

bool asNumber(std::string_view text, double& value) {
    text = rt::trimView(text);
    if (text.empty())
        return false;
    if (text.front() == '+')
        text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Empty texts first, then numbers by value, then other texts collated.
int compareTexts(std::string_view a, std::string_view b, const rt::Collator& collator) {
    if (a.empty() || b.empty())
        return int(!a.empty()) - int(!b.empty());
    double x = 0, y = 0;
    bool xn = asNumber(a, x), yn = asNumber(b, y);
    if (xn && yn)
        return x < y ? -1 : y < x ? 1 : 0;
    if (xn != yn)
        return xn ? -1 : 1;
    return collator.compare(a, b);
}

std::u32string codePoints(std::string_view text) {
    std::u32string out;
    for (size_t at = 0; at < text.size();)
        out.push_back(rt::Utf8::decode(text, at));
    return out;
}

// SQL LIKE over code points: % any run, _ one character.
bool likeMatch(const std::u32string& text, const std::u32string& pattern) {
    size_t t = 0, p = 0, star = std::u32string::npos, mark = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == U'_' || pattern[p] == text[t])) {
            ++t;
            ++p;
        } else if (p < pattern.size() && pattern[p] == U'%') {
            star = p++;
            mark = t;
        } else if (star != std::u32string::npos) {
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'%')
        ++p;
    return p == pattern.size();
}

bool matches(std::string_view text, std::string_view criterion, const rt::Collator& collator) {
    criterion = rt::trimView(criterion);
    if (criterion.empty())
        return true;
    if (criterion.find_first_of("%_") != std::string_view::npos)
        return likeMatch(codePoints(text), codePoints(criterion));
    for (std::string_view op : {"<=", ">=", "<>", "!=", "=", "<", ">"}) {
        if (!rt::startsWith(criterion, op))
            continue;
        std::string_view value = rt::trimView(criterion.substr(op.size()));
        double number = 0;
        // Compared with a number, only numbers match, as in a numeric column.
        if (text.empty() || (asNumber(value, number) && !asNumber(text, number)))
            return false;
        int c = compareTexts(rt::trimView(text), value, collator);
        if (op == "<=")
            return c <= 0;
        if (op == ">=")
            return c >= 0;
        if (op == "<>" || op == "!=")
            return c != 0;
        if (op == "=")
            return c == 0;
        return op == "<" ? c < 0 : c > 0;
    }
    return rt::contains(rt::toLowerAscii(text), rt::toLowerAscii(criterion));
}

} // namespace

std::string DefaultDataSource::cellText(const genutil::Matrix<std::shared_ptr<Data>>& m, int row,
                                        int col) const {
    Data* d = m.lookup(row, col);
    return d ? d->toString() : std::string();
}

bool DefaultDataSource::sortRows(int col, SortDirection direction) {
    if (direction == SortDirection::None || col < 0)
        col = -1, direction = SortDirection::None;
    m_sortCol = col;
    m_sortDirection = direction;
    arrange();
    return true;
}

bool DefaultDataSource::filterRows(const std::vector<std::string>& criteria) {
    m_criteria = criteria;
    bool any = std::any_of(m_criteria.begin(), m_criteria.end(),
                           [](const std::string& c) { return !rt::trimView(c).empty(); });
    if (!any)
        m_criteria.clear();
    arrange();
    return true;
}

void DefaultDataSource::arrange() {
    const bool sorted = m_sortDirection != SortDirection::None;
    const bool filtered = !m_criteria.empty();
    if (!sorted && !filtered && m_rowSeq.empty())
        return;
    // The edit in progress becomes part of its row before the row moves.
    commitData();
    m_editCell = {-1, -1};
    const int shown = m_data.rows();
    if (m_rowSeq.empty() && m_hiddenSeq.empty()) {
        // The order now is the own order the third click brings back.
        m_rowSeq.resize(size_t(shown));
        std::iota(m_rowSeq.begin(), m_rowSeq.end(), std::int64_t(0));
        m_nextSeq = shown;
    }
    // Rows a write past the end made count as added last.
    m_rowSeq.resize(std::min(m_rowSeq.size(), size_t(shown)));
    while (m_rowSeq.size() < size_t(shown))
        m_rowSeq.push_back(m_nextSeq++);
    struct Entry {
        bool hidden;
        int row;
        std::int64_t seq;
        std::string key;
    };
    std::vector<Entry> entries;
    for (int r = 0; r < shown; ++r)
        entries.push_back({false, r, m_rowSeq[size_t(r)], {}});
    for (int r = 0; r < m_hidden.rows(); ++r)
        entries.push_back({true, r, m_hiddenSeq[size_t(r)], {}});
    const rt::Collator collator = rt::Collator::getInstance();
    auto source = [&](const Entry& e) -> const genutil::Matrix<std::shared_ptr<Data>>& {
        return e.hidden ? m_hidden : m_data;
    };
    if (sorted)
        for (Entry& e : entries)
            e.key = cellText(source(e), e.row, m_sortCol);
    const bool descending = m_sortDirection == SortDirection::Descending;
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        if (sorted) {
            int c = compareTexts(a.key, b.key, collator);
            if (c != 0)
                return descending ? c > 0 : c < 0;
        }
        return a.seq < b.seq;
    });
    auto keep = [&](const Entry& e) {
        for (size_t c = 0; c < m_criteria.size(); ++c)
            if (!matches(cellText(source(e), e.row, int(c)), m_criteria[c], collator))
                return false;
        return true;
    };
    genutil::Matrix<std::shared_ptr<Data>> nowShown, nowHidden;
    std::vector<std::int64_t> shownSeq, hiddenSeq;
    for (const Entry& e : entries) {
        const bool in = keep(e);
        auto& to = in ? nowShown : nowHidden;
        auto& seq = in ? shownSeq : hiddenSeq;
        source(e).copyRow(e.row, int(seq.size()), to);
        seq.push_back(e.seq);
    }
    m_data.removeAllElements();
    m_hidden.removeAllElements();
    for (int r = 0; r < int(shownSeq.size()); ++r)
        nowShown.copyRow(r, r, m_data);
    for (int r = 0; r < int(hiddenSeq.size()); ++r)
        nowHidden.copyRow(r, r, m_hidden);
    m_rowSeq = std::move(shownSeq);
    m_hiddenSeq = std::move(hiddenSeq);
    if (!sorted && !filtered) {
        m_rowSeq.clear();
        m_hiddenSeq.clear();
    }
}

} // namespace formwork::db::awt
