// SPDX-License-Identifier: MIT
// TableView: the grid's state and what is not drawing.
//
// Contents: class-wide set-up - construction and defaults - data-source link - columns -
// headings and row headings - cells and values - per-cell style resolution and record lookups -
// cell classification - rows and data - search - current cell and capture.
#include "db/awt/TableView.h"

#include "db/awt/BasicCell.h"
#include "db/awt/ButtonCell.h"
#include "db/awt/CellHints.h"
#include "db/awt/Data.h"
#include "db/awt/DataNotAvailable.h"
#include "db/awt/DataSource.h"
#include "db/awt/DefaultDataSource.h"
#include "db/awt/DefaultTvEventHandler.h"
#include "db/awt/ImageStringData.h"
#include "db/awt/TableCell.h"
#include "db/awt/TvEventHandler.h"
#include "db/awt/TypeNotSupported.h"
#include "db/awt/awt/Scroller.h"
#include "db/awt/awt/Spacer.h"
#include "db/awt/event/CellEvent.h"
#include "db/awt/event/ToolbarAdapter.h"
#include "db/resources/Bundles.h"
#include "db/resources/ResBundle.h"
#include "host/AWTEvent.h"
#include "host/BorderLayout.h"
#include "host/FlowLayout.h"
#include "host/Frame.h"
#include "host/Graphics.h"
#include "host/Image.h"
#include "rt/Character.h"
#include "rt/Exception.h"
#include "rt/ResourceBundle.h"
#include "rt/Utf8.h"

#include <algorithm>
#include <iostream>
#include <mutex>

namespace formwork::db::awt {

namespace {

// "ClassName: message", the text the grid prints for a failure.
std::string exceptionText(const std::exception& e) {
    // rt exceptions format themselves. For others the class name is put in front, and the colon is
    // left out when there is no message.
    if (auto* ours = dynamic_cast<const rt::Exception*>(&e))
        return ours->toString();
    std::string message = e.what();
    return rt::exceptionClassName(e) + (message.empty() ? "" : ": " + message);
}

// Converts through code points, so a letter that takes several bytes in UTF-8 is changed as one
// character. findSubstring applies this to both the query and the cell text.
std::string upper(const std::string& s) {
    std::u32string text = rt::Utf8::toUtf32(s);
    for (char32_t& c : text)
        c = rt::Character::toUpperCase(c);
    return rt::Utf8::fromUtf32(text);
}

// Guards labels(), which is one set of texts shared by all grids rather than a member of each.
std::mutex& labelLock() {
    static std::mutex lock;
    return lock;
}

TableView::ToolbarLabels& labels() {
    static TableView::ToolbarLabels l;
    return l;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Class-wide set-up

const rt::ResourceBundle& TableView::resBundle() {
    // The initialiser runs once, on the first call, and registers the bundles before it looks one
    // up.
    static const rt::ResourceBundle& bundle = [&]() -> const rt::ResourceBundle& {
        db::resources::Bundles::registerAll();
        return rt::ResourceBundle::getBundle(db::resources::ResBundle::BASE_NAME);
    }();
    return bundle;
}

TableCell& TableView::defaultHeadingCell() {
    // Made once, already in its set-up state, and only ever copied afterwards.
    static ButtonCell cell = [] {
        ButtonCell c;
        c.setCoordinates(Coordinate(0, 0));
        c.type(TableCell::ROW_HEADING);
        return c;
    }();
    return cell;
}

void TableView::initDefaults() {
    (void)defaultHeadingCell();
}

// The texts are read before the lock is taken, so it covers only the move. Constructing a grid
// comes through here, which replaces labels set earlier with setToolbarLabel, for existing grids
// too.
void TableView::readToolbarLabels() {
    const rt::ResourceBundle& b = resBundle();
    ToolbarLabels read{b.getString("Append"), b.getString("Delete"),  b.getString("Insert"),
                       b.getString("Goto"),   b.getString("Save"),    b.getString("Restart"),
                       b.getString("Undo"),   b.getString("Undelete")};
    std::lock_guard lock(labelLock());
    labels() = std::move(read);
}

// The pointer to member selects which label to change, so this one function can serve every field
// of ToolbarLabels under the same lock.
void TableView::setToolbarLabel(std::string ToolbarLabels::*field, const std::string& label) {
    std::lock_guard lock(labelLock());
    labels().*field = label;
}

// Returns a copy, so the caller holds no reference to the shared labels once the lock is released.
TableView::ToolbarLabels TableView::toolbarLabels() {
    std::lock_guard lock(labelLock());
    return labels();
}

// ---------------------------------------------------------------------------------------------
// Construction and defaults

TableView::TableView() : TableView(0, host::Color::white) {}

TableView::TableView(int cols) : TableView(cols, host::Color::white) {}

// The argument's type decides its meaning: a plain int 5 makes five columns, while a std::int64_t
// 5 makes five rows and no columns.
TableView::TableView(std::int64_t rows) : TableView(rows, 0) {}

TableView::TableView(std::int64_t rows, int cols)
    : host::Panel(std::make_unique<host::BorderLayout>()),
      m_noHints(std::make_unique<CellHints>(this)) {
    initDefaults();
    makeToolbarAdapter();
    readToolbarLabels();
    // The source must exist before assignDefaults(), which hands the dataSource pointer to the
    // default cell and to the label data.
    m_ownedDataSource = std::make_unique<DefaultDataSource>(this);
    dataSource = m_ownedDataSource.get();
    assignDefaults();
    dataSource->setDefaultData();
    // Must follow assignDefaults(), which empties the column records, and precede the headings
    // below, since setColumnSize refuses a column the grid does not have. A negative count throws
    // here, outside the try, and construction fails.
    createColumns(cols);
    setupAutonumbering(1);
    setBackground(host::Color::white);
    installDefaultEventHandler();
    try {
        // A failure in this block is printed and the constructor goes on, so the grid may end up
        // with only some of the rows or headings. A negative row count simply adds none.
        for (std::int64_t i = 0; i < rows; ++i)
            appendRow();
        for (int i = 0; i < cols; ++i)
            setHeading("Column:" + std::to_string(i + 1), i + 1, 10);
    } catch (const std::exception& e) {
        std::cout << "EXCEPTION " << exceptionText(e) << std::endl;
    }
    // Used only as the size wish in preferredSize(); it does not follow rows added or deleted in
    // this code later.
    m_preferredRowCount = int(rows);
}

TableView::TableView(int cols, const host::Color& bg)
    : host::Panel(std::make_unique<host::BorderLayout>()),
      m_noHints(std::make_unique<CellHints>(this)) {
    initDefaults();
    makeToolbarAdapter();
    readToolbarLabels();
    m_ownedDataSource = std::make_unique<DefaultDataSource>(this);
    dataSource = m_ownedDataSource.get();
    assignDefaults();
    dataSource->setDefaultData();
    createColumns(cols);
    setBackground(bg);
    installDefaultEventHandler();
}

TableView::TableView(DataSource* ds)
    : host::Panel(std::make_unique<host::BorderLayout>()),
      m_noHints(std::make_unique<CellHints>(this)) {
    initDefaults();
    makeToolbarAdapter();
    readToolbarLabels();
    // The grid uses this source without owning it. No createColumns call is made here: the columns
    // are left to the source's setupTableView, which attach() calls when the source supports it.
    attach(ds);
}

TableView::~TableView() {
    // The peer paints from this grid's members, and the scrollbars call back into it: both stop
    // before the members go.
    removeNotify();
    if (m_vsb)
        m_vsb->removeAdjustmentListener(this);
    if (m_hsb)
        m_hsb->removeAdjustmentListener(this);
    // Only an outside source that still points to this grid is detached. One that has since been
    // given to another grid keeps that newer link.
    if (dataSource && dataSource != m_ownedDataSource.get() && dataSource->getView() == this)
        dataSource->setTableView(nullptr);
    m_currSelectedCell.reset();
    m_currCaptureCell = nullptr;
    m_captureHolder.reset();
}

void TableView::assignDefaults() {
    DrawSection section(*this);
    initDefaults();
    if (!m_guiConstructed) {
        m_guiConstructed = true;
        enableEvents(host::AWTEvent::FOCUS_EVENT_MASK | host::AWTEvent::KEY_EVENT_MASK |
                     host::AWTEvent::MOUSE_EVENT_MASK | host::AWTEvent::MOUSE_MOTION_EVENT_MASK |
                     host::AWTEvent::MOUSE_WHEEL_EVENT_MASK);
        setFont(CellHints::stdFont());
        setBackground(host::Color::white);
        setForeground(host::Color::black);

        auto vsb = std::make_unique<awt::Scroller>(awt::Scroller::VERTICAL);
        vsb->setVisible(false);
        vsb->addAdjustmentListener(this);
        auto toolbar = std::make_unique<host::Panel>(
            std::make_unique<host::FlowLayout>(host::FlowLayout::LEFT, 0, 0));
        toolbar->setBackground(host::Color::lightGray);
        // Shown by the first redraw that needs it, so the bottom strip takes no room before.
        auto hsb = std::make_unique<awt::Scroller>(awt::Scroller::HORIZONTAL);
        hsb->setVisible(false);
        hsb->addAdjustmentListener(this);
        auto spacer = std::make_unique<awt::Spacer>();
        auto bottom = std::make_unique<host::Panel>(std::make_unique<host::BorderLayout>());
        bottom->setBackground(host::Color::lightGray);
        auto padding = std::make_unique<host::Panel>(std::make_unique<host::BorderLayout>());

        m_vsb = vsb.get();
        m_hsb = hsb.get();
        m_spacer = spacer.get();
        m_toolbar = bottom->add(std::move(toolbar), host::Constraints(host::BorderLayout::WEST));
        padding->add(std::move(hsb), host::Constraints(host::BorderLayout::NORTH));
        bottom->add(std::move(padding), host::Constraints(host::BorderLayout::CENTER));
        bottom->add(std::move(spacer), host::Constraints(host::BorderLayout::EAST));
        add(std::move(vsb), host::Constraints(host::BorderLayout::EAST));
        m_bottomPanel = add(std::move(bottom), host::Constraints(host::BorderLayout::SOUTH));
    }

    m_hints = std::make_unique<CellHints>(this);
    auto defaultCell = std::make_shared<BasicCell>(this, dataSource);
    defaultCell->setCoordinates(Coordinate(0, 0));
    defaultCell->setDefaultFlag();
    m_defaultCell = std::move(defaultCell);
    m_headingHeight = m_cellHeight = host::FontMetrics(CellHints::stdFont()).getHeight() + 4;
    m_cells.removeAllElements();
    m_colHeadings.removeAllElements();
    m_cellAttributes.removeAllElements();
    m_headingAttributes.removeAllElements();
    m_headingSource = std::make_unique<DefaultDataSource>(this);
    m_rowHeadingSource = std::make_unique<DefaultDataSource>(this, true);
    m_rowHeadingHints = std::make_unique<CellHints>(this);
    m_rowHeadingHints->setBg(host::Color::lightGray);
    setCornerCell(defaultHeadingCell());
    setDefaultRowHeadingCell(defaultHeadingCell());
    m_rowHeadingSource->setData(0, 1, std::make_unique<ImageStringData>(dataSource));
    m_rowHeadingSource->setDefaultData(std::make_unique<ImageStringData>(dataSource));
}

// Climbs through the parents to the nearest frame, and gives null while the grid is not inside
// one.
host::Frame* TableView::frame() {
    for (host::Container* p = getParent(); p; p = p->getParent())
        if (auto* f = dynamic_cast<host::Frame*>(p))
            return f;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Data-source link

void TableView::attach(DataSource* ds) {
    if (!ds)
        throw rt::NullPointerException("TableView needs a data source");
    DrawSection section(*this);
    // Set before assignDefaults(), which copies this pointer into everything it builds. The source
    // is told about the grid only after that reset, so its set-up works on the new objects.
    dataSource = ds;
    ds->setDefaultData();
    assignDefaults();
    ds->setTableView(this);
    // A failing set-up is printed and not passed on. The source stays attached, and
    // normalizeColumns() still brings the scroll position into range for whatever columns were
    // made.
    try {
        if (ds->supportsMeta())
            ds->setupTableView(*this);
    } catch (const std::exception& e) {
        rt::printException(e);
    }
    normalizeColumns();
}

void TableView::setDataSource(DataSource* ds) {
    if (!ds)
        throw rt::NullPointerException("TableView needs a data source");
    DrawSection section(*this);
    // The grid's own in-memory source goes once attach() has remade everything that refers to
    // it; a source the grid only references keeps its rows (it may be attached again later).
    std::unique_ptr<DataSource> old;
    // When the grid is handed its own source again, ownership stays put; moving it to the local
    // would destroy the very source being attached.
    if (m_ownedDataSource.get() != ds)
        old = std::move(m_ownedDataSource);
    // dataSource still points to the previous source here, and false keeps its rows. Selection,
    // stored cells and scroll position are the grid's own and are dropped.
    clearView(false);
    attach(ds);
}

void TableView::setDataSource(DataSource* ds, int first) {
    setDataSource(ds);
    setupAutonumbering(first);
}

void TableView::installDefaultEventHandler() {
    installEventHandler(std::make_unique<DefaultTvEventHandler>());
}

void TableView::installEventHandler(std::unique_ptr<TvEventHandler> h) {
    m_handlerInstalled = true;
    m_eventHandler = std::move(h);
    if (m_eventHandler)
        m_eventHandler->setupView(*this);
}

// ---------------------------------------------------------------------------------------------
// Columns

void TableView::createColumns(int n) {
    if (n < 0)
        throw rt::NegativeArraySizeException(std::to_string(n));
    DrawSection section(*this);
    const int oldCols = cols();
    // A current cell never outlives its column: it moves to the nearest column that stays (all of
    // them are shown afterwards), and an edit in a column that goes has nowhere to be written.
    if (m_currSelectedCell && m_currSelectedCell->col() >= n) {
        m_colHidden.assign(m_colHidden.size(), false);
        leaveCurrentColumn(n - 1, true);
    }
    m_cellAttributes.removeAllElements();
    m_headingAttributes.removeAllElements();
    for (int c = 0; c < n; ++c) {
        m_cellAttributes.updateElement(0, c + 1, std::make_unique<CellHints>(this));
        auto heading = std::make_unique<CellHints>(this);
        heading->setBg(host::Color::lightGray);
        m_headingAttributes.updateElement(0, c + 1, std::move(heading));
    }
    m_headingAttributes.updateElement(0, 0, std::make_unique<CellHints>(this));
    m_splitters.assign(std::size_t(n) + 1, 0);
    m_colHidden.assign(std::size_t(n), false);

    // The selection is laid out by the column count: carry its bits over to the new stride, so
    // nothing selected before is read as something else.
    if (n != oldCols && !m_selected.isEmpty()) {
        rt::BitSet moved;
        const int oldStride = oldCols + 1;
        for (int b = m_selected.nextSetBit(0); b >= 0; b = m_selected.nextSetBit(b + 1)) {
            int r = b / oldStride, c = b % oldStride;
            if (c <= n)
                moved.set(r * (n + 1) + c);
        }
        m_selected = std::move(moved);
    }
    normalizeColumns();
}

void TableView::normalizeColumns() {
    assert(holdsDrawLock() && "the column state drawing walks changes under the draw lock");
    const int n = cols();
    m_lockedColumn = std::clamp(m_lockedColumn, -1, std::max(-1, n - 1));
    const int lowest = m_lockedColumn + 2;
    const int highest = std::max(lowest, n);
    int left = std::clamp(m_leftCol, lowest, highest);
    if (left != m_leftCol) {
        m_leftCol = left;
        m_hsbPosition = left;
    }
    assert(m_lockedColumn >= -1 && m_lockedColumn <= std::max(-1, n - 1) &&
           m_leftCol >= m_lockedColumn + 2 &&
           "the locked and left columns lie in the column range");
}

int TableView::getColumnWidth(int col) {
    if (col < 1 || col > cols())
        throw rt::IllegalArgumentException("col=" + std::to_string(col) + " is not in view");
    // The last column is stretched from its left edge to the grid's right side: a grid 300 wide
    // with that edge at 220 gives 81. The stored edge is not changed.
    if (m_fillLastColumn && col == cols())
        return getSize().width - m_splitters[col - 1] + 1;
    return m_splitters[col] - m_splitters[col - 1];
}

void TableView::setColumnSize(int col, int width) {
    if (col < 1 || col > cols())
        throw rt::IllegalArgumentException("col=" + std::to_string(col) + " is not in view");
    // The column's right edge and all edges after it move by the difference, so later columns keep
    // their widths. Edges 0, 50, 90 with column 1 set to 70 become 0, 70, 110. Redrawing is left
    // to the caller.
    const int diff = width - (m_splitters[col] - m_splitters[col - 1]);
    for (std::size_t i = std::size_t(col); i < m_splitters.size(); ++i)
        m_splitters[i] += diff;
}

void TableView::setLockedColumn(int col) {
    {
        // The inner block ends the draw section before redrawAsync() is called. A col of 2 locks
        // columns 1 and 2 and is stored as 1; 0 is stored as -1 and unlocks.
        DrawSection section(*this);
        m_lockedColumn = col - 1;
        normalizeColumns();
        showScrollbars();
    }
    redrawAsync();
}

bool TableView::isColumnLocked(int col) {
    return m_lockedColumn != -1 && col <= m_lockedColumn + 1;
}

bool TableView::isColumnVisible(int col) {
    return !isHidden(col - 1);
}

void TableView::showColumn(int col, bool show) {
    if (col < 1 || col > cols())
        throw rt::IllegalArgumentException("col=" + std::to_string(col) + " is not in view");
    {
        DrawSection section(*this);
        // Typing must never reach a column nobody sees: the current cell commits its edit and
        // moves to the nearest shown column while its own column is still on screen.
        if (!show && !isHidden(col - 1) && m_currSelectedCell &&
            m_currSelectedCell->col() == col - 1) {
            m_colHidden[std::size_t(col - 1)] = true;
            const int target = shownColumnNear(col - 1);
            m_colHidden[std::size_t(col - 1)] = false;
            leaveCurrentColumn(target, false);
        }
        m_colHidden[std::size_t(col - 1)] = !show;
    }
    redrawAsync();
}

host::Dimension TableView::preferredSize() {
    // The last edge is the width of all columns together, hidden ones included, which is why the
    // loop takes those off again.
    int width = m_splitters.back() + rowHeadingOffset();
    for (int c = 0; c < cols(); ++c)
        if (m_colHidden[std::size_t(c)])
            width -= edgeWidth(c);
    // One extra row height is added to the wanted rows: 10 rows of height 18 ask for 198 pixels,
    // plus the toolbar's height.
    const int height = (m_preferredRowCount + 1) * m_cellHeight;
    host::Dimension bar = m_toolbar ? m_toolbar->getPreferredSize() : host::Dimension();
    return host::Dimension(std::max(width, bar.width), bar.height + height);
}

host::Dimension TableView::minimumSize() {
    return preferredSize();
}

// ---------------------------------------------------------------------------------------------
// Headings and row headings

void TableView::setHeading(std::shared_ptr<TableCell> cell, const std::string& text, int col,
                           int chars) {
    if (!cell)
        throw rt::NullPointerException("heading cell");
    cell->type(TableCell::COL_HEADING);
    cell->setTableView(this, m_headingSource.get());
    // The text is stored under the cell's own coordinates but the cell under col - 1, and
    // getHeading() reads row 0, column col - 1. A caller passing its own cell must therefore give
    // it matching coordinates.
    const Coordinate at = cell->getCoordinates();
    {
        DrawSection section(*this);
        // If the heading about to be replaced holds the mouse capture, the capture is given up
        // first, so later events do not go to a heading that is no longer shown.
        if (m_currCaptureCell && m_currCaptureCell == cellAt(m_colHeadings, 0, col - 1))
            lostCapture();
        putCell(m_colHeadings, 0, col - 1, cell);
    }
    m_headingSource->setData(at, std::make_unique<ImageStringData>(dataSource, text));
    setHeadingSize(col, chars);
    autoRedraw();
}

void TableView::setHeading(const std::string& text, int col, int chars) {
    setHeading(std::make_shared<ButtonCell>(1, col), text, col, chars);
}

void TableView::setHeadingSize(int col, int chars) {
    host::FontMetrics fm(headingRecord(col).font());
    // Measures with the heading's own font, taking "W" as the width of a character: 10 characters
    // at 12 pixels give a column of 120.
    setColumnSize(col, chars * fm.stringWidth("W"));
}

std::string TableView::getHeading(int col) {
    return m_headingSource->toString(0, col - 1);
}

void TableView::setHeadingHeight(int h) {
    m_headingHeight = h;
    autoRedraw();
}

void TableView::setCellHeight(int h) {
    // A smaller request is raised to what the standard font needs; setHeadingHeight() has no such
    // limit.
    m_cellHeight = std::max(h, host::FontMetrics(CellHints::stdFont()).getHeight() + 4);
    autoRedraw();
}

void TableView::setCornerCell(TableCell& c) {
    // Works on a clone, since assignDefaults() passes the heading cell shared by all grids, whose
    // position and type must not change.
    std::shared_ptr<TableCell> corner = c.cloneCell();
    corner->setTableView(this, m_rowHeadingSource.get());
    corner->setCoordinates(Coordinate(0, 1));
    corner->type(TableCell::CORNER_CELL);
    DrawSection section(*this);
    m_cornerCell = std::move(corner);
}

void TableView::setDefaultRowHeadingCell(TableCell& c) {
    std::shared_ptr<TableCell> heading = c.cloneCell();
    // The kind is left as the given cell has it. rowHeadingCell() also recognises this prototype
    // by its address, so a cell of another kind still works as a row heading.
    heading->setTableView(this, m_rowHeadingSource.get());
    DrawSection section(*this);
    m_headingCell = std::move(heading);
}

void TableView::setRowLabelHeadingStyle(int s) {
    if (s < AUTONUMBER || s > USER_DEFINED)
        throw rt::IllegalArgumentException("Illegal heading label style");
    m_rowHeadingLabelStyle = s;
    if (s == AUTONUMBER) {
        m_rowHeadingSource->doAutoNumbering(true);
        return;
    }
    // Numbering rewrites the shared default label in place: stopping it must also blank the
    // label, or every row would keep showing the last number drawn.
    m_rowHeadingSource->doAutoNumbering(false);
    try {
        m_rowHeadingSource->getDefaultData()->setText(std::string_view());
    } catch (const rt::NullPointerException&) {
    }
}

void TableView::setRowHeadingAlignment(int a) {
    if (a < LEFT || a > RIGHT)
        throw rt::IllegalArgumentException("Illegal alignment style");
    m_rowHeadingHints->setAlignment(a);
}

int TableView::getRowHeadingAlignment() {
    return m_rowHeadingHints->alignment();
}

void TableView::setupAutonumbering(int first) {
    setupAutonumbering(first, m_rowHeadingWidth);
}

// Also switches the row headings on. The shorter overload passes the present width, so it changes
// only the numbering: a first of 5 starts the labels at 5.
void TableView::setupAutonumbering(int first, int pixels) {
    m_rowHeadingLabelStyle = AUTONUMBER;
    m_firstNumber = first;
    m_rowHeadingSource->doAutoNumbering(true, first);
    m_useRowHeadings = true;
    m_rowHeadingWidth = pixels;
}

void TableView::setDefaultRowData(const std::string& s) {
    m_rowHeadingSource->setDefaultData(std::make_unique<ImageStringData>(dataSource, s));
}

void TableView::setDefaultRowData(std::unique_ptr<Data> d) {
    m_rowHeadingSource->setDefaultData(std::move(d));
}

// ---------------------------------------------------------------------------------------------
// Cells and values

TableCell* TableView::cellAt(const genutil::Matrix<CellSlot>& m, int row, int col) {
    // The matrix stores pointers to shared pointers, so two things can be missing, the slot or the
    // cell in it. Both come back as null.
    std::shared_ptr<TableCell>* slot = m.lookup(row, col);
    return slot ? slot->get() : nullptr;
}

// Returns a share in the ownership, so the cell stays alive for the caller even if its slot is
// replaced meanwhile. cellAt() gives no such hold.
std::shared_ptr<TableCell> TableView::sharedAt(const genutil::Matrix<CellSlot>& m, int row,
                                               int col) {
    std::shared_ptr<TableCell>* slot = m.lookup(row, col);
    return slot ? *slot : nullptr;
}

void TableView::putCell(genutil::Matrix<CellSlot>& m, int row, int col,
                        std::shared_ptr<TableCell> cell) {
    assert(holdsDrawLock() && "cells drawing walks are replaced under the draw lock");
    m.updateElement(row, col, std::make_unique<std::shared_ptr<TableCell>>(std::move(cell)));
}

// Takes 0-based positions. The current cell wins, because it may be a private copy that is not in
// m_cells; next comes a cell stored for the position, and last the shared prototype.
TableCell* TableView::getCell(int row, int col) {
    if (m_currSelectedCell && m_currSelectedCell->row() == row && m_currSelectedCell->col() == col)
        return m_currSelectedCell.get();
    if (TableCell* unique = cellAt(m_cells, row, col))
        return unique;
    return getDefaultCell(row, col);
}

// The result is a shared prototype moved to this position, and the next call may move it
// elsewhere. Use it at once and do not keep it; getUniqueCell() makes a copy for longer use.
TableCell* TableView::getDefaultCell(int row, int col) {
    TableCell* proto = nullptr;
    if (const CellHints* column = getColHints(col))
        proto = column->cascadeDefaultCell(getRowHints(row), getCellHints(row, col));
    if (!proto)
        proto = m_defaultCell.get();
    // Clears what the prototype still holds from the position it served before, and only then
    // gives it the new one.
    proto->reset();
    proto->setCoordinates(Coordinate(row, col));
    return proto;
}

std::shared_ptr<TableCell> TableView::getUniqueCell(int row, int col) {
    if (std::shared_ptr<TableCell> unique = sharedAt(m_cells, row, col))
        return unique;
    // The copy is not put into m_cells. It lives only as long as the caller, or the grid's
    // current-cell pointer, holds it.
    std::shared_ptr<TableCell> copy = getDefaultCell(row, col)->cloneCell();
    copy->setDefaultFlag();
    return copy;
}

void TableView::addCellFromDefault(TableCell* cell) {
    if (!cell)
        return;
    std::shared_ptr<TableCell> copy = cell->cloneCell();
    const Coordinate at = copy->getCoordinates();
    // The current cell is replaced under the same lock as the store: a redraw on another thread
    // frames it. The cell asking is usually the current one, running its own code: its caller
    // holds it.
    DrawSection section(*this);
    putCell(m_cells, at.row, at.col, copy);
    if (m_currSelectedCell.get() == cell)
        setCurrent(copy);
    if (m_currCaptureCell == cell) {
        m_currCaptureCell = copy.get();
        m_captureHolder = copy;
    }
}

void TableView::addCell(TableCell& cell, const std::string& text) {
    std::shared_ptr<TableCell> copy = cell.cloneCell();
    copy->setTableView(this, dataSource);
    // Cell coordinates are 0-based and go to the source as they are, whereas the overloads taking
    // a row and column count from 1 and subtract one.
    const Coordinate at = copy->getCoordinates();
    {
        DrawSection section(*this);
        putCell(m_cells, at.row, at.col, copy);
    }
    dataSource->setData(at, std::make_unique<ImageStringData>(dataSource, text));
    autoRedraw();
}

void TableView::addTextCell(int row, int col, const std::string& s) {
    dataSource->setData(row - 1, col - 1, std::make_unique<ImageStringData>(dataSource, s));
    autoRedraw();
}

void TableView::addImageCell(int row, int col, std::shared_ptr<host::Image> i) {
    dataSource->setData(row - 1, col - 1,
                        std::make_unique<ImageStringData>(dataSource, std::move(i)));
    autoRedraw();
}

void TableView::addCell(int row, int col, const std::string& s, std::shared_ptr<host::Image> i) {
    dataSource->setData(row - 1, col - 1,
                        std::make_unique<ImageStringData>(dataSource, s, std::move(i)));
    autoRedraw();
}

std::string TableView::getCellText(int row, int col) {
    return dataSource->getData(row - 1, col - 1)->toString();
}

std::shared_ptr<Data> TableView::getCellData(int row, int col) {
    return dataSource->getData(row - 1, col - 1);
}

host::FontMetrics TableView::getCellFontMetrics(TableCell* c) {
    return host::FontMetrics(getCellFont(c));
}

void TableView::clear() {
    clearView(true);
    autoRedraw();
}

void TableView::clearView(bool clearSource) {
    DrawSection section(*this);
    dropJump();
    clearSelectionBits();
    m_cells.removeAllElements();
    if (clearSource && dataSource)
        dataSource->clear();
    m_xDragLast = -1;
    m_isDragging = false;
    m_topRow = 0;
    m_leftCol = m_lockedColumn + 2;
    m_hsbPosition = m_leftCol;
    if (m_vsb)
        m_vsb->setValue(0);
    if (m_hsb)
        m_hsb->setValue(0);
    setCurrent(nullptr);
    lostCapture();
    m_currHeadingCell.reset();
}

void TableView::setStore(TableCell& cell, rt::Object* o) {
    m_storage.updateElement(cell.row(), cell.col(), o);
}

rt::Object* TableView::getStore(TableCell& cell) {
    // Asking for an entry that was not stored throws; isStored() makes the same test beforehand
    // without an exception.
    if (!m_storage.contains(cell.row(), cell.col()))
        throw rt::NullPointerException(
            "No object store for cell row=" + std::to_string(cell.row()) +
            " col=" + std::to_string(cell.col()));
    return m_storage.elementAt(cell.row(), cell.col());
}

bool TableView::isStored(TableCell& cell) {
    return m_storage.contains(cell.row(), cell.col());
}

bool TableView::validRow(int row) {
    if (row < 0)
        return false;
    // Rows before the last stored cell row are accepted without asking the source. With five
    // stored rows, 0 to 3 pass here, while row 4 and beyond are put to the source, whose
    // DataNotAvailable means no.
    if (row < m_cells.rows() - 1)
        return true;
    try {
        dataSource->validDataRowRange(row, row);
        return true;
    } catch (const DataNotAvailable&) {
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Per-cell style resolution and record lookups

CellHints* TableView::getColHints(int col) {
    return m_cellAttributes.lookup(0, col + 1);
}

CellHints* TableView::getRowHints(int row) {
    return m_cellAttributes.lookup(row + 1, 0);
}

CellHints* TableView::getCellHints(int row, int col) {
    return m_cellAttributes.lookup(row + 1, col + 1);
}

// All row headings share one record, so the row number is ignored.
CellHints* TableView::getRowHeadingHints(int) {
    return m_rowHeadingHints.get();
}

// Indexes are used as they are, without a shift. Callers pass a heading cell's column plus one,
// since column 0 belongs to the corner.
CellHints* TableView::getHeadingHints(int row, int col) {
    return m_headingAttributes.lookup(row, col);
}

void TableView::addRowHint(int row, std::unique_ptr<CellHints> hints) {
    m_cellAttributes.updateElement(row + 1, 0, std::move(hints));
}

void TableView::addCellHint(int row, int col, std::unique_ptr<CellHints> hints) {
    m_cellAttributes.updateElement(row + 1, col + 1, std::move(hints));
}

namespace {

// The record a lookup found, or the defaults of a fresh one where none exists (a column the
// grid does not have, a heading before createColumns).
const CellHints& orDefault(const CellHints* found, const CellHints& fallback) {
    return found ? *found : fallback;
}

} // namespace

// A column heading takes the alignment of its column's record, so heading and data line up. Its
// colours and font, in contrast, come from the separate heading record.
int TableView::getCellAlignment(TableCell* c) {
    if (colHeadingCell(c))
        return orDefault(getColHints(c->col()), *m_noHints).alignment();
    if (cornerCell(c) || rowHeadingCell(c))
        return m_rowHeadingHints->alignment();
    // For data cells the column record leads the cascade and receives the row and cell records,
    // either of which may be null.
    return orDefault(getColHints(c->col()), *m_noHints)
        .cascadeAlignment(getRowHints(c->row()), getCellHints(c->row(), c->col()));
}

host::Color TableView::getCellFG(TableCell* c) {
    // Tested before any record is looked up, so printing is black on white for headings and data
    // alike, whatever colours are set.
    if (m_printMode)
        return host::Color::black;
    if (colHeadingCell(c))
        return orDefault(getHeadingHints(c->row(), c->col() + 1), *m_noHints).foreground();
    if (cornerCell(c))
        return orDefault(getHeadingHints(0, 0), *m_noHints).foreground();
    if (rowHeadingCell(c))
        return m_rowHeadingHints->foreground();
    return orDefault(getColHints(c->col()), *m_noHints)
        .cascadeForeground(getRowHints(c->row()), getCellHints(c->row(), c->col()));
}

host::Color TableView::getCellBG(TableCell* c) {
    if (m_printMode)
        return host::Color::white;
    if (colHeadingCell(c))
        return orDefault(getHeadingHints(c->row(), c->col() + 1), *m_noHints).background();
    if (cornerCell(c))
        return orDefault(getHeadingHints(0, 0), *m_noHints).background();
    if (rowHeadingCell(c))
        return m_rowHeadingHints->background();
    return orDefault(getColHints(c->col()), *m_noHints)
        .cascadeBackground(getRowHints(c->row()), getCellHints(c->row(), c->col()));
}

bool TableView::getCellEditable(TableCell* c) {
    if (colHeadingCell(c))
        return orDefault(getHeadingHints(c->row(), c->col() + 1), *m_noHints).editable();
    if (cornerCell(c))
        return orDefault(getHeadingHints(0, 0), *m_noHints).editable();
    if (rowHeadingCell(c))
        return m_rowHeadingHints->editable();
    return orDefault(getColHints(c->col()), *m_noHints)
        .cascadeEditable(getRowHints(c->row()), getCellHints(c->row(), c->col()));
}

bool TableView::getCellHighlighted(TableCell* c) {
    // Cells count from 0 and the selection methods from 1: the cell at (2, 0) asks about row 3,
    // column 1.
    const int r = c->row() + 1, k = c->col() + 1;
    if (colHeadingCell(c))
        return isColumnSelected(k);
    if (cornerCell(c))
        return isViewSelected();
    // A row heading lights up for its whole row, or when the selection includes the cell position
    // the heading itself carries.
    if (rowHeadingCell(c))
        return isRowSelected(r) || isCellSelected(r, k);
    return isCellSelected(r, k);
}

host::Font TableView::getCellFont(TableCell* c) {
    if (colHeadingCell(c))
        return orDefault(getHeadingHints(c->row(), c->col() + 1), *m_noHints).font();
    if (cornerCell(c))
        return orDefault(getHeadingHints(0, 0), *m_noHints).font();
    if (rowHeadingCell(c))
        return m_rowHeadingHints->font();
    return orDefault(getColHints(c->col()), *m_noHints)
        .cascadeFont(getRowHints(c->row()), getCellHints(c->row(), c->col()));
}

rt::Object* TableView::getCellStorage(TableCell* c) {
    if (colHeadingCell(c))
        return orDefault(getHeadingHints(c->row(), c->col() + 1), *m_noHints).cellStorage();
    if (cornerCell(c))
        return orDefault(getHeadingHints(0, 0), *m_noHints).cellStorage();
    if (rowHeadingCell(c))
        return m_rowHeadingHints->cellStorage();
    return orDefault(getColHints(c->col()), *m_noHints)
        .cascadeStorage(getRowHints(c->row()), getCellHints(c->row(), c->col()));
}

host::Component* TableView::getCellControl(TableCell* c) {
    if (colHeadingCell(c))
        return orDefault(getHeadingHints(c->row(), c->col() + 1), *m_noHints).control();
    if (cornerCell(c))
        return orDefault(getHeadingHints(0, 0), *m_noHints).control();
    if (rowHeadingCell(c))
        return m_rowHeadingHints->control();
    return orDefault(getColHints(c->col()), *m_noHints)
        .cascadeControl(getRowHints(c->row()), getCellHints(c->row(), c->col()));
}

void TableView::putLineStyles(TableCell* c, CellHints& h) {
    // Fills the caller's hints instead of returning a value. Headings and the corner have just one
    // record to draw on, so the row and cell arguments are null.
    if (colHeadingCell(c)) {
        h.cascadeLineStyles(nullptr, nullptr,
                            &orDefault(getHeadingHints(c->row(), c->col() + 1), *m_noHints));
        return;
    }
    if (cornerCell(c)) {
        h.cascadeLineStyles(nullptr, nullptr, &orDefault(getHeadingHints(0, 0), *m_noHints));
        return;
    }
    if (rowHeadingCell(c)) {
        h.cascadeLineStyles(nullptr, nullptr, m_rowHeadingHints.get());
        return;
    }
    h.cascadeLineStyles(getRowHints(c->row()), getCellHints(c->row(), c->col()),
                        &orDefault(getColHints(c->col()), *m_noHints));
}

// ---------------------------------------------------------------------------------------------
// Cell classification

bool TableView::cornerCell(const TableCell* c) {
    // Decided by address alone: only the cell installed by setCornerCell() counts, whatever kind
    // another cell reports.
    return c && c == m_cornerCell.get();
}

bool TableView::colHeadingCell(const TableCell* c) {
    // The cast is needed because type() is declared non-const, although the form without an
    // argument is used here just to read the kind.
    return c && const_cast<TableCell*>(c)->type() == TableCell::COL_HEADING;
}

bool TableView::rowHeadingCell(const TableCell* c) {
    if (!c)
        return false;
    // The prototype and the current heading cell are matched by address as well, because
    // setDefaultRowHeadingCell() accepts a cell without setting its kind.
    return c == m_headingCell.get() || c == m_currHeadingCell.get() ||
           const_cast<TableCell*>(c)->type() == TableCell::ROW_HEADING;
}

// ---------------------------------------------------------------------------------------------
// Rows and data

int TableView::rows() {
    // Stored cells may reach further down than the source or the other way round, so the larger
    // count is used: 3 and 10 give 10. Without a source only the stored cells count.
    return std::max(m_cells.rows(), dataSource ? dataSource->rows() : 0);
}

int TableView::appendRow() {
    int n = dataSource->appendRow();
    autoRedraw();
    return n;
}

void TableView::insertRow(int beforeRow) {
    dataSource->insertRow(beforeRow - 1);
    autoRedraw();
}

void TableView::deleteRow(int row) {
    const int index = row - 1;
    // The count from before the deletion is the only sign of whether the row really left the
    // source or was just marked.
    const int before = dataSource->rows();
    dataSource->deleteRow(index);
    // A source that only marks the row keeps it on screen, and the cells stay where they are.
    // Only when the row really leaves do the cells below it move up one row.
    if (dataSource->rows() < before) {
        DrawSection section(*this);
        // The current cell is moved on its own because it may be a copy that m_cells does not
        // hold. If its own row is the one deleted, it is dropped without focus events.
        if (m_currSelectedCell) {
            if (m_currSelectedCell->row() == index) {
                setCurrent(nullptr);
                lostCapture();
            } else if (m_currSelectedCell->row() > index) {
                m_currSelectedCell->setRow(m_currSelectedCell->row() - 1);
            }
        }
        if (index < m_cells.rows()) {
            // Stored cells are renumbered from their old rows before removeRow() shifts the
            // storage. The current cell is skipped, as it has already moved: deleting index 2
            // takes a cell at row 5 to row 4, and a second pass would make it 3.
            auto walk = m_cells.elements();
            for (auto* cell = walk.advanceTo(index + 1); cell;
                 cell = walk.hasMoreElements() ? walk.nextElement() : nullptr)
                if (*cell && cell->get() != m_currSelectedCell.get())
                    (*cell)->setRow(walk.currRow() - 1);
            m_cells.removeRow(index);
        }
    }
    autoRedraw();
}

void TableView::undeleteRow(int row) {
    dataSource->undeleteRow(row - 1);
}

void TableView::undoRow(int row) {
    dataSource->undoRow(row - 1);
}

int TableView::rowState(int row) {
    return dataSource ? dataSource->rowState(row - 1) : DataSource::NONEXISTS_ROW;
}

void TableView::commitCurrentCell() {
    // The commit comes before the redraw, so the cell is drawn from the data as it stands
    // afterwards.
    dataSource->commitData();
    if (m_currSelectedCell)
        redrawCell(m_currSelectedCell.get());
}

void TableView::undoCurrentCell() {
    dataSource->rollbackCurrentData();
    if (m_currSelectedCell)
        redrawCell(m_currSelectedCell.get());
}

void TableView::save() {
    const int top = m_topRow;
    dataSource->commitData();
    dataSource->save();
    // A data source answers with its own row states, where 4 means "no such row", not the
    // deleted bit of a cached DataState: a top row past the end is kept, not sent to the start.
    if (dataSource->rowState(top + 1) == DataSource::DELETED_ROW)
        setTopRow(1);
    else
        setTopRow(top + 1);
    clearCurrentCell();
    redrawAsync();
}

void TableView::refresh() {
    dropJump();
    dataSource->refresh();
    rowsRearranged();
}

void TableView::rowsRearranged() {
    hideAuxControl(false, true);
    {
        DrawSection section(*this);
        setCurrent(nullptr);
        lostCapture();
        m_topRow = 0;
    }
    redrawAsync();
}

void TableView::handleException(int row, int col, const std::exception& ex) {
    if (!m_eventHandler)
        return;
    // The position is 0-based and lives only during this call, so a handler that needs it later
    // must copy it.
    Coordinate at(row, col);
    m_eventHandler->handleException(&at, ex);
}

// ---------------------------------------------------------------------------------------------
// Search

int TableView::findSubstring(const std::string& query, int col, bool forward, bool useCase) {
    if (col < 1 || col > cols())
        throw rt::IllegalArgumentException("col=" + std::to_string(col) + " is not in view");
    const std::string wanted = useCase ? query : upper(query);
    const int step = forward ? 1 : -1;
    int row;
    // Starts beside the current row, so a search repeated after moving to a match finds the next
    // one. With row index 4 current, a forward search begins at index 5 and reports a match there
    // as row 6.
    if (m_currSelectedCell)
        row = m_currSelectedCell->row() + step;
    else
        row = forward ? 0 : rows() - 1;
    try {
        // The row count is read once at the start, and the search does not wrap round at either
        // end. An empty query matches the first row looked at.
        for (const int last = rows(); row >= 0 && row < last; row += step) {
            std::string text = getCellText(row + 1, col);
            if (!useCase)
                text = upper(text);
            if (text.find(wanted) != std::string::npos)
                return row + 1;
        }
    } catch (const DataNotAvailable& e) {
        // A row the source cannot supply ends the search; the failure is printed and the caller
        // sees the same -1 as for no match.
        rt::printException(e);
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Current cell and capture

void TableView::setCurrent(std::shared_ptr<TableCell> cell) {
    assert(holdsDrawLock() &&
           "the current cell, which drawing frames, changes under the draw lock");
    // A cell asks the grid for things (addCellFromDefault, routing that reaches a listener which
    // moves the focus) from inside its own code, so the one dropped here may still be running:
    // whoever called into it holds its own shared reference for the call.
    m_currSelectedCell = std::move(cell);
}

std::shared_ptr<Data> TableView::getCurrentCellData() {
    if (!m_currSelectedCell)
        return nullptr;
    return dataSource->getData(m_currSelectedCell->getCoordinates());
}

std::optional<Coordinate> TableView::getCurrentCellCoordinates() {
    if (!m_currSelectedCell)
        return std::nullopt;
    // Reported from 1, as setCurrentCell() expects, while the cell itself counts from 0.
    return Coordinate(m_currSelectedCell->row() + 1, m_currSelectedCell->col() + 1);
}

void TableView::clearCurrentCell() {
    if (m_currSelectedCell)
        sendFocusEvents(m_currSelectedCell, nullptr);
}

void TableView::setCurrentCell(int row, int col) {
    // The focus change rewrites cells a redraw on another thread may be drawing.
    DrawSection section(*this);
    if (m_currSelectedCell && m_currSelectedCell->row() == row - 1 &&
        m_currSelectedCell->col() == col - 1)
        return;
    // The focus never lands in a hidden column: the next visible one to the right takes it, or
    // else the nearest one to the left.
    if (col >= 1 && col <= cols() && isHidden(col - 1)) {
        const int c = shownColumnNear(col - 1);
        if (c < 0)
            return;
        col = c + 1;
        if (m_currSelectedCell && m_currSelectedCell->row() == row - 1 &&
            m_currSelectedCell->col() == col - 1)
            return;
    }
    std::shared_ptr<TableCell> next;
    if (cellAt(m_cells, row - 1, col - 1))
        next = getUniqueCell(row - 1, col - 1);
    else if (validRow(row - 1) && col - 1 >= 0 && col - 1 < cols())
        next = getUniqueCell(row - 1, col - 1);
    if (!next)
        return;
    sendFocusEvents(m_currSelectedCell, next);
    // A refused focus change leaves the source's current row where the focus stayed.
    if (m_currSelectedCell != next)
        return;
    try {
        dataSource->setCurrentRow(row - 1);
    } catch (const std::exception& e) {
        handleException(row - 1, col - 1, e);
    }
}

int TableView::shownColumnNear(int col) const {
    const int n = cols();
    for (int c = std::max(col, 0); c < n; ++c)
        if (!isHidden(c))
            return c;
    for (int c = std::min(col, n) - 1; c >= 0; --c)
        if (!isHidden(c))
            return c;
    return -1;
}

void TableView::leaveCurrentColumn(int target, bool dropEdit) {
    DrawSection section(*this);
    std::shared_ptr<TableCell> current = m_currSelectedCell;
    if (!current)
        return;
    if (dropEdit)
        dataSource->rollbackCurrentData();
    std::shared_ptr<TableCell> next = target >= 0 ? getUniqueCell(current->row(), target) : nullptr;
    sendFocusEvents(current, next);
    if (m_currSelectedCell != current)
        return;
    // The cell kept the focus because its edit could not be written (and it said why); it must
    // leave all the same, so the edit goes and the move is made again.
    dataSource->rollbackCurrentData();
    sendFocusEvents(current, next);
    if (m_currSelectedCell != current)
        return;
    setCurrent(nullptr);
    lostCapture();
}

// Both cells are taken by value, so they stay alive while the events run, even when the grid's own
// pointers change. Either may be null: no lost cell means a first focus, no new one clears it.
void TableView::sendFocusEvents(std::shared_ptr<TableCell> lost, std::shared_ptr<TableCell> get) {
    DrawSection section(*this);
    event::CellEvent e(this, lost.get(), nullptr, event::CellEvent::LOST_FOCUS);
    if (lost) {
        // A refusal returns before anything has changed; setCurrentCell() notices it by finding
        // that the current cell is not the requested one.
        if (!lost->canLoseFocus())
            return;
        // Switched before the event is sent, so code reacting to the lost focus already sees the
        // new cell as current.
        setCurrent(get);
        lost->focusEvent(e);
        lostCapture();
    }
    if (!get) {
        setCurrent(nullptr);
        return;
    }
    // Set again because there may have been no lost cell, or a listener called above may have
    // changed the current cell.
    setCurrent(get);
    // The one event object is reused: it now names the gaining cell and carries the other id.
    e.setCell(get.get());
    e.setID(event::CellEvent::GOT_FOCUS);
    get->focusEvent(e);
    makeCellVisible(get->row() + 1, get->col() + 1);
    // Moving within a row leaves the source's current row alone. A source that answers
    // TypeNotSupported is tolerated, and the focus still moves.
    if (!lost || lost->row() != get->row()) {
        try {
            dataSource->setCurrentRow(get->row());
        } catch (const TypeNotSupported&) {
        }
    }
    m_clickTime = 0;
}

void TableView::setCapture() {
    // Without a current cell this passes null, which clears the capture.
    setCapture(m_currSelectedCell.get());
}

// Finds the owner of a raw cell pointer among the single cells first, then in the two matrices. A
// null result means the grid itself holds no share in that cell.
std::shared_ptr<TableCell> TableView::findShared(TableCell* c) {
    if (!c)
        return nullptr;
    for (const std::shared_ptr<TableCell>* held :
         {&m_currSelectedCell, &m_currHeadingCell, &m_cornerCell, &m_headingCell, &m_defaultCell})
        if (held->get() == c)
            return *held;
    // The position only says where to look. The address must match too, since another cell may be
    // stored at the same coordinates.
    for (const genutil::Matrix<CellSlot>* m : {&m_cells, &m_colHeadings})
        if (std::shared_ptr<TableCell> stored = sharedAt(*m, c->row(), c->col()); stored.get() == c)
            return stored;
    return nullptr;
}

void TableView::setCapture(TableCell* c) {
    // When the capture leaves a row heading for another cell, the heading made current for it is
    // no longer needed. Capturing the same cell again must keep it, hence the last test.
    if (m_currCaptureCell && rowHeadingCell(m_currCaptureCell) && m_currCaptureCell != c)
        m_currHeadingCell.reset();
    // The capture keeps the cell alive, so replacing or removing it elsewhere leaves no dangling
    // capture behind.
    m_captureHolder = findShared(c);
    m_currCaptureCell = c;
}

void TableView::lostCapture() {
    // Tested before the pointer is cleared, because the test looks at the captured cell. The
    // holder lets go last, so the raw pointer is already null by the time the cell may be
    // destroyed.
    if (m_currCaptureCell && rowHeadingCell(m_currCaptureCell))
        m_currHeadingCell.reset();
    m_currCaptureCell = nullptr;
    m_captureHolder.reset();
}

bool TableView::captureByHeading() {
    TableCell* c = m_currCaptureCell;
    if (!c)
        return false;
    if (cornerCell(c))
        return true;
    // A column heading counts only while it is still the one stored at its position; a replaced
    // heading that the capture merely keeps alive does not.
    return colHeadingCell(c) && cellAt(m_colHeadings, c->row(), c->col()) == c;
}

// The corner belongs to both heading strips, so a capture by it makes this and captureByHeading()
// true.
bool TableView::captureByRowHeading() {
    return m_currCaptureCell &&
           (rowHeadingCell(m_currCaptureCell) || cornerCell(m_currCaptureCell));
}

} // namespace formwork::db::awt
