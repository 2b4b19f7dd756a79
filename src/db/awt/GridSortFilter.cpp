// SPDX-License-Identifier: MIT
// Grid: ordering the rows from a click on a column heading, the arrow that shows the order, and
// the filter row of entry fields under the headings.
#include "binding/QueryNavigator.h"
#include "binding/RelationView.h"
#include "db/awt/CellHints.h"
#include "db/awt/DataSource.h"
#include "db/awt/DbaDataStore.h"
#include "db/awt/Grid.h"
#include "db/awt/JDBCDataSourceDataStore.h"
#include "db/awt/TableCell.h"
#include "db/awt/event/CellEvent.h"
#include "host/ActionListener.h"
#include "host/Graphics.h"
#include "host/KeyEvent.h"
#include "host/KeyListener.h"
#include "host/TextField.h"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace formwork::db::awt {

void Grid::setSortOnHeadingClick(bool on) {
    m_sortOnHeadingClick = on;
}

binding::RelationView* Grid::sortedView() const {
    // The view holds the order itself: a grid bound to it again, or an order the application
    // set on the view, shows as the view runs.
    if (!m_store || !m_source || dataSource != m_source.get())
        return nullptr;
    if (auto* store = dynamic_cast<DbaDataStore*>(m_store.get()))
        return &store->getRelationView();
    if (dynamic_cast<JDBCDataSourceDataStore*>(m_store.get()))
        if (binding::QueryNavigator* navigator = jdbcDataSource.get())
            return &navigator->getRelationView();
    return nullptr;
}

int Grid::getSortColumn() const {
    if (binding::RelationView* view = sortedView())
        return view->getSortColumn();
    return m_sortSource == dataSource ? m_sortColumn : 0;
}

DataSource::SortDirection Grid::getSortDirection() const {
    if (binding::RelationView* view = sortedView()) {
        switch (view->getSortDirection()) {
        case binding::RelationView::SortDirection::Ascending:
            return DataSource::SortDirection::Ascending;
        case binding::RelationView::SortDirection::Descending:
            return DataSource::SortDirection::Descending;
        default:
            return DataSource::SortDirection::None;
        }
    }
    return m_sortSource == dataSource ? m_sortDirection : DataSource::SortDirection::None;
}

bool Grid::sortByColumn(int col, DataSource::SortDirection direction) {
    if (!dataSource)
        return false;
    if (direction == DataSource::SortDirection::None)
        col = 0;
    else if (!validCol(col - 1))
        return false;
    const int before = getSortColumn();
    try {
        // The edit in the current cell belongs to its row before the rows are read again:
        // a database source then refuses the order rather than dropping it.
        commitCurrentCell();
    } catch (const std::exception& failure) {
        handleException(-1, col - 1, failure);
        return false;
    }
    if (!dataSource->sortRows(col - 1, direction))
        return false;
    m_sortSource = dataSource;
    m_sortColumn = col;
    m_sortDirection = direction;
    rowsRearranged();
    if (before > 0)
        redrawColHeadingCell(before - 1);
    return true;
}

void Grid::routeEvent(event::CellEvent& e) {
    TableView::routeEvent(e);
    TableCell* cell = e.getCell();
    if (!m_sortOnHeadingClick || !cell || !colHeadingCell(cell) ||
        e.getID() != event::CellEvent::BUTTON_UP_EVENT || !e.isLeftMouseButtonDown())
        return;
    const int col = cell->col() + 1;
    using D = DataSource::SortDirection;
    D next = D::Ascending;
    if (getSortColumn() == col)
        next = getSortDirection() == D::Ascending ? D::Descending : D::None;
    sortByColumn(col, next);
}

void Grid::drawHeadings(int n) {
    DrawSection section(*this);
    TableView::drawHeadings(n);
    drawSortArrow();
    placeFilterFields();
}

void Grid::redrawColHeadingCell(int col) {
    DrawSection section(*this);
    TableView::redrawColHeadingCell(col);
    if (col == getSortColumn() - 1)
        drawSortArrow();
}

void Grid::redrawCell(TableCell* c, bool makeVisible, bool repaint) {
    DrawSection section(*this);
    TableView::redrawCell(c, makeVisible, repaint);
    if (c && colHeadingCell(c) && c->col() == getSortColumn() - 1)
        drawSortArrow();
}

void Grid::drawSortArrow() {
    const int col = getSortColumn() - 1;
    if (col < 0 || col >= cols() || isScrolledOff(col) || isHidden(col) || !m_gg ||
        m_disableDrawing)
        return;
    TableCell* cell = cellAt(m_colHeadings, 0, col);
    if (!cell)
        return;
    m_hints->setHints(cell);
    const host::Rectangle r = m_hints->bounds();
    // A small filled triangle in the heading's text colour, clear of the 3-D edge the button
    // draws.
    const int w = 7, h = 4;
    // Centred on the heading's text, above the filter field when there is one.
    const int height = r.height - filterRowHeight();
    if (r.width < w + 10 || height < h + 4)
        return;
    // At the end the heading's text is not at: the right end, the left one for a right-aligned
    // heading.
    const int x = m_hints->alignment() == RIGHT ? r.x + 5 : r.x + r.width - w - 5;
    const int y = r.y + (height - h) / 2;
    std::unique_ptr<host::Graphics> g = m_gg->create();
    m_hints->clip(*g);
    g->setColor(m_hints->foreground());
    const bool up = getSortDirection() == DataSource::SortDirection::Ascending;
    std::array<int, 3> xs{x, x + w, x + w / 2};
    std::array<int, 3> ys =
        up ? std::array<int, 3>{y + h, y + h, y} : std::array<int, 3>{y, y, y + h};
    g->fillPolygon(xs, ys, 3);
}

// ---------------------------------------------------------------------------------------------
// The filter row

struct Grid::FilterRow : host::KeyListener, host::ActionListener {
    explicit FilterRow(Grid& g) : grid(g) {}
    ~FilterRow() override {
        for (auto& f : fields) {
            f->removeKeyListener(this);
            f->removeActionListener(this);
            grid.remove(f.get());
        }
    }
    FilterRow(const FilterRow&) = delete;
    FilterRow& operator=(const FilterRow&) = delete;

    // One field per column of the grid, made or dropped to match.
    void match(int cols) {
        while (int(fields.size()) > cols) {
            host::TextField& f = *fields.back();
            f.removeKeyListener(this);
            f.removeActionListener(this);
            grid.remove(&f);
            fields.pop_back();
        }
        while (int(fields.size()) < cols) {
            auto f = std::make_unique<host::TextField>();
            f->setName("filter" + std::to_string(fields.size() + 1));
            f->addKeyListener(this);
            f->addActionListener(this);
            f->setVisible(false);
            grid.add(f.get());
            fields.push_back(std::move(f));
        }
    }
    int indexOf(const rt::Object* source) const {
        for (size_t i = 0; i < fields.size(); ++i)
            if (static_cast<const rt::Object*>(fields[i].get()) == source)
                return int(i);
        return -1;
    }

    void actionPerformed(host::ActionEvent&) override { grid.applyFilterRow(); }
    void keyTyped(host::KeyEvent&) override {}
    void keyReleased(host::KeyEvent&) override {}
    void keyPressed(host::KeyEvent& e) override {
        const int at = indexOf(e.getSource());
        if (at < 0)
            return;
        if (e.getKeyCode() == host::KeyEvent::VK_TAB) {
            e.consume();
            // To the next (or previous) field of a column on screen, round the row.
            const int n = int(fields.size());
            const int step = e.isShiftDown() ? n - 1 : 1;
            for (int i = (at + step) % n; i != at; i = (i + step) % n) {
                if (fields[size_t(i)]->isVisible()) {
                    fields[size_t(i)]->requestFocus();
                    return;
                }
            }
        } else if (e.getKeyCode() == host::KeyEvent::VK_ESCAPE) {
            e.consume();
            fields[size_t(at)]->setText("");
            grid.applyFilterRow();
        }
    }

    Grid& grid;
    std::vector<std::unique_ptr<host::TextField>> fields;
    int height = 0;
};

int Grid::filterRowHeight() const {
    return m_filterRow ? m_filterRow->height : 0;
}

void Grid::setFilterRow(bool on) {
    if (on == isFilterRow())
        return;
    if (on) {
        auto row = std::make_shared<FilterRow>(*this);
        row->height = m_cellHeight + 6;
        row->match(cols());
        m_filterRow = std::move(row);
        setHeadingHeight(getHeadingHeight() + m_filterRow->height);
        placeFilterFields();
        return;
    }
    const int height = m_filterRow->height;
    const bool filtered = std::any_of(m_filterRow->fields.begin(), m_filterRow->fields.end(),
                                      [](const auto& f) { return !f->getText().empty(); });
    m_filterRow.reset();
    setHeadingHeight(std::max(0, getHeadingHeight() - height));
    if (filtered && dataSource && dataSource->filterRows({}))
        rowsRearranged();
}

host::TextField* Grid::getFilterField(int col) {
    if (!m_filterRow)
        return nullptr;
    m_filterRow->match(cols());
    if (col < 1 || col > int(m_filterRow->fields.size()))
        return nullptr;
    return m_filterRow->fields[size_t(col - 1)].get();
}

bool Grid::applyFilterRow() {
    if (!m_filterRow || !dataSource)
        return false;
    std::vector<std::string> criteria;
    for (const auto& f : m_filterRow->fields)
        criteria.push_back(f->getText());
    try {
        commitCurrentCell();
    } catch (const std::exception& failure) {
        handleException(-1, -1, failure);
        return false;
    }
    if (!dataSource->filterRows(criteria))
        return false;
    rowsRearranged();
    return true;
}

void Grid::setHeadingFont(const host::Font& f, int col) {
    TableView::setHeadingFont(f, col);
    if (m_filterRow)
        setHeadingHeight(getHeadingHeight() + m_filterRow->height);
}

void Grid::doLayout() {
    TableView::doLayout();
    placeFilterFields();
}

void Grid::placeFilterFields() {
    if (!m_filterRow)
        return;
    m_filterRow->match(cols());
    const int h = m_filterRow->height;
    for (int c = 0; c < int(m_filterRow->fields.size()); ++c) {
        host::TextField& f = *m_filterRow->fields[size_t(c)];
        if (isScrolledOff(c) || isHidden(c)) {
            f.setVisible(false);
            continue;
        }
        const host::Rectangle r = getHeadingCellBounds(Coordinate(0, c), nullptr);
        const int right = std::min(r.x + r.width, m_width);
        if (right - r.x < 8) {
            f.setVisible(false);
            continue;
        }
        f.setBounds(r.x + 1, m_headingHeight - h + 1, right - r.x - 2, h - 2);
        f.setVisible(true);
    }
}

} // namespace formwork::db::awt
