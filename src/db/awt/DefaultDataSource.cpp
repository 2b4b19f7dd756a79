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
#include "rt/Exception.h"

#include <algorithm>

namespace formwork::db::awt {

DefaultDataSource::DefaultDataSource(TableViewHost* view, bool useDefaults,
                                     std::unique_ptr<Data> defaultValue) {
    setTableView(view);
    m_useDefault = useDefaults;
    if (!useDefaults)
        return;
    m_defaultValue = defaultValue ? std::move(defaultValue) : std::make_unique<DefaultData>(this);
}

DefaultDataSource::~DefaultDataSource() = default;

void DefaultDataSource::setDefaultData(std::unique_ptr<Data> value) {
    m_useDefault = true;
    m_autoNumber = false;
    m_defaultValue = std::move(value);
}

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

template <class F> void DefaultDataSource::forCurrentValues(F&& f) {
    Coordinate cells[2] = {{-1, -1}, m_editCell};
    if (m_view)
        if (TableCell* current = m_view->getCurrentCell())
            cells[0] = {current->row(), current->col()};
    for (int i = 0; i < 2; ++i) {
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

void DefaultDataSource::setData(int row, int col, std::unique_ptr<Data> value) {
    m_data.updateElement(row, col, std::move(value));
}

void DefaultDataSource::setData(const Coordinate& c, std::unique_ptr<Data> value) {
    setData(c.row, c.col, std::move(value));
}

std::string DefaultDataSource::getText(const Coordinate& c) {
    return getData(c.row, c.col)->toString();
}

std::shared_ptr<host::Image> DefaultDataSource::getImage(const Coordinate& c) {
    Data* stored = storedData(c.row, c.col);
    if (!stored)
        throw DataNotAvailable();
    return stored->toImage();
}

void DefaultDataSource::deleteRow(int row) {
    m_data.removeRow(row);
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
    m_data.addRow(row);
    if (shifts && m_editCell.row >= row)
        ++m_editCell.row;
}

int DefaultDataSource::appendRow() {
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
}

void DefaultDataSource::undoRow(int) {
    throw TypeNotSupported("Undo not supported in DefaultDataSource");
}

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

std::string DefaultDataSource::toString(int row, int col) {
    Data* value = storedData(row, col);
    return value ? value->toString() : std::string();
}

std::shared_ptr<host::Image> DefaultDataSource::toImage(int row, int col) {
    Data* value = storedData(row, col);
    return value ? value->toImage() : nullptr;
}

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

} // namespace formwork::db::awt
