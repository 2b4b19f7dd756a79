// SPDX-License-Identifier: MIT
// Grid: construction, plain sizing, binding by object and through the mediator, the toolbar
// properties and the design-time placeholder.
#include "db/awt/Grid.h"

#include "binding/BeanClass.h"
#include "binding/BeanValue.h"
#include "binding/Mediator.h"
#include "binding/QueryNavigator.h"
#include "binding/RelationView.h"
#include "db/awt/DbDataSource.h"
#include "db/awt/DbaDataStore.h"
#include "db/awt/DefaultDataSource.h"
#include "db/awt/JDBCDataSourceDataStore.h"
#include "db/awt/awt/Scroller.h"
#include "host/Beans.h"
#include "host/Graphics.h"
#include "rt/Exception.h"

#include <iostream>
#include <optional>
#include <thread>
#include <utility>

namespace formwork::db::awt {

namespace {

// The text a failure is printed with: "ClassName: message".
std::string failureText(const std::exception& e) {
    // Exceptions of the rt family format themselves. For others the class name is put in front,
    // and the colon is left out when what() is empty.
    if (auto* ours = dynamic_cast<const rt::Exception*>(&e))
        return ours->toString();
    std::string message = e.what();
    return rt::exceptionClassName(e) + (message.empty() ? "" : ": " + message);
}

// Writes the binding text for the first coltoshow columns: view "emp" with 3 gives "emp@1,2,3",
// and with 0 "emp@All". A view without a name gives a text that starts with "@", which
// columnList() has to handle.
std::string bindingFor(binding::RelationView& rv, int coltoshow) {
    std::string text = rv.getName() + "@";
    if (coltoshow == 0)
        return text + "All";
    for (int i = 1; i <= coltoshow; ++i)
        text += (i > 1 ? "," : "") + std::to_string(i);
    return text;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Construction

Grid::Grid() : TableView() {}

Grid::Grid(int cols) : TableView(cols) {
    setColumnsNumber(cols);
}

Grid::Grid(std::int64_t rows) : TableView(rows) {
    setRowsNumber(int(rows));
}

Grid::Grid(std::int64_t rows, int cols) : TableView(rows, cols) {
    // Columns come first so that setRowsNumber() has something to fill; while there are none it
    // merely stores the count.
    setColumnsNumber(cols);
    setRowsNumber(int(rows));
}

Grid::Grid(int cols, const host::Color& background) : TableView(cols, background) {
    setColumnsNumber(cols);
}

Grid::Grid(binding::RelationView& rv) : Grid(rv, nullptr, 0) {}

Grid::Grid(binding::RelationView& rv, int coltoshow) : Grid(rv, nullptr, coltoshow) {}

// The second view parameter is unnamed and ignored.
Grid::Grid(binding::RelationView& rv, binding::RelationView*, int coltoshow) : TableView() {
    // The empty columns stand in until the binding takes effect. Our mediator delivers the view
    // while the binding is set, so they come first: made after it they would replace the
    // relation the grid was just bound to.
    setColumnsNumber(coltoshow);
    const std::string text = bindingFor(rv, coltoshow);
    if (host::Beans::isDesignTime()) {
        setDataBinding(text);
        return;
    }
    try {
        setDataBinding(text);
    } catch (const std::exception& e) {
        // A view without a (registered) name cannot be found by it; the grid still has the
        // object it was handed.
        rt::printException(e);
    }
    // A delivery by the mediator arrives in setjdbcDataSource(), which records it in m_DataSource.
    // If that is not rv, because nothing was found or another object was, the view handed in is
    // bound directly. The text must be in place before the call, since columnList() reads it
    // there.
    if (m_DataSource != &rv) {
        m_DataBinding = text;
        setjdbcDataSource(&rv);
    }
}

Grid::~Grid() {
    // No more deliveries, paints or scrollbar calls while what they reach goes away.
    m_Mediator.reset();
    removeNotify();
    if (m_vsb)
        m_vsb->removeAdjustmentListener(this);
    if (m_hsb)
        m_hsb->removeAdjustmentListener(this);
    // Detaches the source just when it is the grid's own and still current; one installed from
    // elsewhere is left alone.
    if (m_source && dataSource == m_source.get()) {
        m_source->setTableView(nullptr);
        dataSource = nullptr;
    }
    m_store.reset();
    m_source.reset();
}

// ---------------------------------------------------------------------------------------------
// Drawing

void Grid::update(host::Graphics& g) {
    // Paints straight away, without clearing the background here first.
    paint(g);
}

void Grid::paint(host::Graphics& g) {
    if (host::Beans::isDesignTime()) {
        paintPlaceholder(g);
        return;
    }
    TableView::paint(g);
}

// Draws an empty table with 30-pixel columns, 10-pixel rows and grey header cells along the top
// and left edges. At the design-time size of 200 by 200 that makes 7 columns (x from 0 to 180) and
// 20 rows (y from 0 to 190).
void Grid::paintPlaceholder(host::Graphics& g) {
    const host::Dimension size = getSize();
    const int w = size.width;
    const int h = size.height;
    // Kept because the cells change the colour; it is set back before each grid line, so the
    // caller's colour is also the one left at the end.
    const host::Color pen = g.getColor();
    for (int x = 0; x < w; x += 30) {
        g.setColor(host::Color::lightGray);
        g.fillRect(x, 0, 30, 10);
        g.setColor(host::Color::white);
        g.drawLine(x + 1, 2, x + 29, 2);
        g.drawLine(x + 2, 1, x + 2, 9);
        g.setColor(pen);
        g.drawLine(x, 0, x, h);
    }
    for (int y = 0; y < h; y += 10) {
        g.setColor(host::Color::lightGray);
        g.fillRect(0, y, 30, 10);
        g.setColor(host::Color::white);
        g.drawLine(1, y + 2, 29, y + 2);
        g.drawLine(2, y + 1, 2, y + 9);
        g.setColor(pen);
        g.drawLine(0, y, w, y);
    }
    // The outline is one pixel smaller each way because drawRect covers width + 1 by height + 1
    // pixels.
    g.drawRect(0, 0, w - 1, h - 1);
    invalidate();
}

host::Dimension Grid::getPreferredSize() {
    if (host::Beans::isDesignTime())
        return host::Dimension(200, 200);
    return TableView::getPreferredSize();
}

// ---------------------------------------------------------------------------------------------
// Plain sizing

Grid::Retired::~Retired() {
    // The locks are let go by now: a store's calls on the event thread draw the grid holding the
    // store's own lock, which closing the store takes, so it is never closed under the draw lock.
    store.reset();
    source.reset();
}

void Grid::makePlainSource() {
    Retired retired;
    // The draw lock comes before the binding lock, here as in every binding operation: a grid
    // handling a click holds the draw lock while the relation it moves delivers its data source
    // to setjdbcDataSource.
    DrawSection draw(*this);
    std::lock_guard lock(m_bindLock);
    auto source = std::make_unique<DefaultDataSource>(this);
    setDataSource(source.get(), 1);
    retired.source = std::move(m_source);
    retired.store = std::move(m_store);
    m_source = std::move(source);
    if (retired.source)
        retired.source->setTableView(nullptr);
}

// Appends rows to whatever the grid already has, then titles the columns, counted from 1, as
// "Column:1", "Column:2" and so on. A failure is printed and not passed on, so the grid may be
// left partly filled and the caller carries on.
void Grid::rowAndHeadingBlock(int rows) {
    try {
        for (int i = 0; i < rows; ++i)
            appendRow();
        for (int i = 1; i <= cols(); ++i)
            setHeading("Column:" + std::to_string(i), i, 10);
    } catch (const std::exception& e) {
        std::cout << "EXCEPTION " << failureText(e) << std::endl;
    }
}

void Grid::setStaticSize(int rows, int cols) {
    // The fresh source comes first, then the columns, then the rows, as the headings are set for
    // the columns that exist by then.
    makePlainSource();
    createColumns(cols);
    rowAndHeadingBlock(rows);
    setPreferredRowCount(rows);
}

void Grid::setColumnsNumber(int cols) {
    if (host::Beans::isDesignTime()) {
        // At design time the number is just remembered for getColumnsNumber(); no source or column
        // is made.
        numOfCols = cols;
        return;
    }
    // Replaces the current source, a bound one included, so calling this after binding drops the
    // relation from the grid.
    makePlainSource();
    createColumns(cols);
    // Applies a row count stored while there were no columns: setRowsNumber(5) followed by
    // setColumnsNumber(3) ends with 3 columns and 5 rows.
    if (numOfRows > 0)
        setRowsNumber(numOfRows);
}

int Grid::getColumnsNumber() {
    return host::Beans::isDesignTime() ? numOfCols : cols();
}

void Grid::setRowsNumber(int rows) {
    if (host::Beans::isDesignTime()) {
        numOfRows = rows;
        return;
    }
    // Without columns the count is kept for setColumnsNumber(), which calls back here once it has
    // made them.
    if (cols() == 0) {
        numOfRows = rows;
        return;
    }
    rowAndHeadingBlock(rows);
    setPreferredRowCount(rows);
}

int Grid::getRowsNumber() {
    return host::Beans::isDesignTime() ? numOfRows : this->rows();
}

// ---------------------------------------------------------------------------------------------
// Binding

template <class Store> void Grid::attachStore(std::unique_ptr<Store> store, Retired& retired) {
    auto source = std::make_unique<DbDataSource>(this, store.get(), store.get(), store.get());
    setDataSource(source.get(), 1);
    retired.source = std::move(m_source);
    retired.store = std::move(m_store);
    m_source = std::move(source);
    m_store = std::move(store);
    // Neither the old source nor its store reaches the grid any more; they go with `retired`.
    if (retired.source)
        retired.source->setTableView(nullptr);
}

void Grid::setRelationView(binding::RelationView& rv) {
    Retired retired;
    DrawSection draw(*this); // before the binding lock, as in makePlainSource
    std::lock_guard lock(m_bindLock);
    name = rv.getName();
    relation = &rv;
    auto store = std::make_unique<DbaDataStore>(rv, nullptr);
    if (m_serverMode)
        store->setServerMode(true);
    store->setColtoShow(0);
    attachStore(std::move(store), retired);
}

void Grid::setServerMode(bool on) {
    {
        std::lock_guard lock(m_bindLock);
        if (m_store && m_store->isServerMode() != on)
            m_store->setServerMode(on);
        m_serverMode = on;
    }
    redrawAsync();
}

void Grid::setjdbcDataSource(rt::Object* value) {
    Retired retired;
    DrawSection draw(*this); // before the binding lock, as in makePlainSource
    std::lock_guard lock(m_bindLock);
    const std::string columns = columnList();
    if (value == m_DataSource) {
        // The same object with another column list ("Orders@3" after "Orders@1,2") is bound
        // again so the new columns show. The view keeps every edit already written to it, so
        // only the current cell's edit is written first; one that cannot be keeps the old binding.
        if (!value || !m_store || columns == m_boundColumns)
            return;
        // The commit makes the view tell the mediator, which delivers the view again at once:
        // that delivery must find the new list already taken and leave the store alone.
        const std::string previous = std::exchange(m_boundColumns, columns);
        try {
            commitCurrentCell();
        } catch (const std::exception& e) {
            m_boundColumns = previous;
            std::optional<Coordinate> at = getCurrentCellCoordinates();
            handleException(at ? at->row - 1 : -1, at ? at->col - 1 : -1, e);
            return;
        }
    }
    m_DataSource = value;
    if (auto* navigator = dynamic_cast<binding::QueryNavigator*>(value)) {
        jdbcDataSource = navigator;
        auto store = std::make_unique<JDBCDataSourceDataStore>(navigator);
        if (m_serverMode)
            store->setServerMode(true);
        store->setColtoShow(0);
        store->setColumnsNamesToShow(columns);
        attachStore(std::move(store), retired);
        m_boundColumns = columns;
        return;
    }
    if (auto* rv = dynamic_cast<binding::RelationView*>(value)) {
        relation = rv;
        name = rv->getName();
        auto store = std::make_unique<DbaDataStore>(*rv, nullptr);
        store->setColtoShow(0);
        store->setColumnsNamesToShow(columns);
        attachStore(std::move(store), retired);
        m_boundColumns = columns;
    }
}

std::string Grid::columnList() const {
    // The list's first piece names the data source and empty pieces are skipped, so for a view
    // without a name the first column would be taken for it.
    if (!m_DataBinding.empty() && m_DataBinding[0] == '@')
        return "?" + m_DataBinding;
    return m_DataBinding;
}

// Makes a mediator that delivers to this grid, using the first entry of each method list. The
// binding is set afterwards by setDataBinding(), because setting it can already trigger a
// delivery.
void Grid::setupMediator() {
    m_Mediator = std::make_unique<binding::Mediator>();
    m_Mediator->setOutput(this);
    m_Mediator->setSetMethods({m_SetMethods[0]});
    m_Mediator->setGetMethods({m_GetMethods[0]});
}

void Grid::setDataBinding(const std::string& text) {
    m_DataBinding = text;
    if (host::Beans::isDesignTime())
        return;
    // The old mediator goes first, so it cannot deliver its source after the new one.
    m_Mediator.reset();
    if (text.empty()) {
        unbindSource();
        return;
    }
    setupMediator();
    m_Mediator->setDataBinding(text.substr(0, text.find('@')) + "@CurrentDataSource");
    std::this_thread::yield();
}

void Grid::unbindSource() {
    // An empty binding lets the view go: what the user typed in the current cell is written
    // first, and the grid is left empty, showing nothing it could no longer save.
    try {
        commitCurrentCell();
    } catch (const std::exception& e) {
        std::optional<Coordinate> at = getCurrentCellCoordinates();
        handleException(at ? at->row - 1 : -1, at ? at->col - 1 : -1, e);
    }
    {
        DrawSection draw(*this);
        std::lock_guard lock(m_bindLock);
        m_DataSource = nullptr;
        jdbcDataSource = nullptr;
        relation = nullptr;
        name.clear();
        m_boundColumns.clear();
    }
    makePlainSource();
    createColumns(0);
    clear();
}

std::string Grid::getDataBinding() {
    // The stored text answers at design time and before any binding; after that the mediator does.
    if (host::Beans::isDesignTime() || !m_Mediator)
        return m_DataBinding;
    return m_Mediator->getDataBinding();
}

// ---------------------------------------------------------------------------------------------
// Toolbar buttons

void Grid::setAppendButton(bool on) {
    // Like the seven setters after it, this keeps no flag: each call goes straight to the matching
    // add or remove method.
    on ? addAppendButton() : removeAppendButton();
}

void Grid::setInsertButton(bool on) {
    on ? addInsertButton() : removeInsertButton();
}

void Grid::setGotoButton(bool on) {
    on ? addGotoButton() : removeGotoButton();
}

void Grid::setUndoButton(bool on) {
    on ? addUndoButton() : removeUndoButton();
}

void Grid::setRestartButton(bool on) {
    on ? addRestartButton() : removeRestartButton();
}

void Grid::setDeleteButton(bool on) {
    on ? addDeleteButton() : removeDeleteButton();
}

void Grid::setUndeleteButton(bool on) {
    on ? addUndeleteButton() : removeUndeleteButton();
}

void Grid::setSaveButton(bool on) {
    on ? addSaveButton() : removeSaveButton();
}

// ---------------------------------------------------------------------------------------------
// Named methods

const binding::BeanClass& Grid::beanClass() {
    // Built once, on the first call, and shared by all grids; the language makes this
    // initialisation thread-safe.
    static const binding::BeanClass cls = [] {
        binding::BeanClass c("Grid");
        c.add<Grid>("getjdbcDataSource()", [](Grid& g, binding::BeanClass::Args) {
            return binding::BeanValue::object(g.getjdbcDataSource());
        });
        // The name includes its parameter list, so callers have to look it up in exactly this
        // form. An empty argument list counts as null.
        c.add<Grid>("setjdbcDataSource(Value)", [](Grid& g, binding::BeanClass::Args a) {
            g.setjdbcDataSource(a.empty() ? nullptr : a[0].getObject());
        });
        return c;
    }();
    return cls;
}

const binding::BeanClass& Grid::getBeanClass() const {
    return beanClass();
}

} // namespace formwork::db::awt
