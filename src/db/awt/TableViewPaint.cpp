// SPDX-License-Identifier: MIT
// TableView: drawing into the off-screen image and getting it onto the screen.
//
// Contents: draw lock and fetch bracket - frames and the screen copy - paint, update, print -
// redraw entry points - full redraw (headings, row headings, corner, rows) - current-cell frame
// and outlines - partial redraws (cell, row, neighbourhood, headings).
//
// Locking. Every operation that draws into the image holds the draw lock (DrawSection). The
// outermost section of a thread copies the image to the screen before it lets go of the lock,
// when a redraw asked for that or a toolkit paint found the grid busy. The toolkit's paint
// passes hold the screen image's lock and only try the draw lock, never wait for it; a rebuild
// they find necessary is posted to the event thread. So nothing waits for the draw lock while
// holding the screen image, and the drawer may take the screen image under the draw lock.
#include "db/awt/CellHints.h"
#include "db/awt/DataSource.h"
#include "db/awt/TableCell.h"
#include "db/awt/TableView.h"
#include "db/awt/awt/Scroller.h"
#include "host/AWTEvent.h"
#include "host/EventQueue.h"
#include "host/Graphics.h"
#include "host/Image.h"
#include "rt/Exception.h"

#include <algorithm>
#include <iostream>
#include <optional>

namespace formwork::db::awt {

namespace {

// Restores a graphics' clip however the drawing between ends.
class ClipGuard {
public:
    ClipGuard(host::Graphics& g, const host::Rectangle& whole)
        : m_g(g), m_clip(g.getClipBounds().value_or(whole)) {}
    ~ClipGuard() { m_g.setClip(m_clip); }
    ClipGuard(const ClipGuard&) = delete;
    ClipGuard& operator=(const ClipGuard&) = delete;

private:
    host::Graphics& m_g;
    host::Rectangle m_clip;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Draw lock and fetch bracket

TableView::DrawSection::DrawSection(TableView& view) : m_view(view), m_lock(view.m_drawLock) {
    if (m_view.m_drawDepth++ == 0)
        m_view.m_drawOwner.store(std::this_thread::get_id(), std::memory_order_relaxed);
}

TableView::DrawSection::~DrawSection() {
    if (--m_view.m_drawDepth > 0)
        return;
    const bool wanted = m_view.m_screenWanted.exchange(false);
    const bool asked = std::exchange(m_view.m_screenCopyPending, false);
    if (wanted || asked) {
        // Still one level deep, so the copy's own paint does not count as a section ending.
        ++m_view.m_drawDepth;
        try {
            m_view.copyToScreen();
        } catch (const std::exception& e) {
            rt::printException(e);
        }
        --m_view.m_drawDepth;
    }
    m_view.m_drawOwner.store(std::thread::id(), std::memory_order_relaxed);
}

TableView::FetchBracket::FetchBracket(TableView& view) : m_view(view) {
    assert(m_view.holdsDrawLock() &&
           "a fetch bracket opens inside a drawing operation, so brackets never overlap");
    if (m_view.m_fetchDepth++ > 0)
        return;
    m_view.m_fetchSource = m_view.dataSource;
    m_view.m_fetchMode = true;
    if (m_view.m_fetchSource)
        m_view.m_fetchSource->fetchMode(true);
}

TableView::FetchBracket::~FetchBracket() {
    assert(m_view.m_fetchDepth > 0 && "fetch brackets close as often as they open");
    if (--m_view.m_fetchDepth > 0)
        return;
    m_view.m_fetchMode = false;
    DataSource* source = std::exchange(m_view.m_fetchSource, nullptr);
    if (!source)
        return;
    try {
        source->fetchMode(false);
    } catch (const std::exception& e) {
        rt::printException(e);
    }
}

// ---------------------------------------------------------------------------------------------
// Frames and the screen copy

void TableView::requestScreenCopy() {
    DrawSection section(*this);
    m_screenCopyPending = true;
}

void TableView::copyToScreen() {
    assert(holdsDrawLock() && "the screen receives only whole frames, copied under the draw lock");
    if (std::unique_ptr<host::Graphics> g = getGraphics())
        paint(*g);
}

// ---------------------------------------------------------------------------------------------
// paint, update, print

void TableView::update(host::Graphics& g) {
    paint(g);
}

void TableView::paint(host::Graphics& g) {
    if (g.isPrintGraphics()) {
        print(g);
        return;
    }
    // The toolkit paints holding the screen image's lock: it only tries the draw lock. When
    // another thread is drawing, the screen keeps what it shows and the drawer copies when done.
    std::unique_lock lock(m_drawLock, std::try_to_lock);
    if (!lock.owns_lock()) {
        m_screenWanted = true;
        return;
    }
    // A rebuild after a size change is not done in here either: it follows at once on the
    // event thread, and this pass copies what there is.
    const host::Dimension size = getSize();
    const bool fits = m_im && m_width == size.width && m_height == size.height;
    if (!fits && !m_disableDrawing && size.width > 0 && size.height > 0 &&
        !m_rebuildPosted.exchange(true))
        host::EventQueue::postEvent(std::make_unique<host::AWTEvent>(this, REBUILD_EVENT));
    if (m_im)
        g.drawImage(m_im.get(), 0, 0);
}

void TableView::rebuildImage() {
    m_rebuildPosted = false;
    {
        DrawSection section(*this);
        const host::Dimension size = getSize();
        if (m_im && m_width == size.width && m_height == size.height)
            return; // a redraw came first
    }
    redrawAsync();
}

void TableView::print(host::Graphics& g) {
    if (!g.isPrintGraphics()) {
        paint(g);
        return;
    }
    {
        DrawSection section(*this);
        if (!isVisible() || !m_gg)
            return;
        // The print goes through gg for one pass; gg and the mode come back however it ends.
        struct Restore {
            TableView& v;
            std::unique_ptr<host::Graphics> screen;
            ~Restore() {
                v.m_gg = std::move(screen);
                v.m_printMode = false;
            }
        } restore{*this, std::move(m_gg)};
        m_printMode = true;
        m_gg = g.create();
        host::Rectangle area = getClientArea();
        m_gg->clipRect(area.x, area.y, area.width, area.height);
        forceRedraw(false);
    }
    // The children print themselves; native ones need the event thread, so not under the lock.
    printComponents(g);
}

// ---------------------------------------------------------------------------------------------
// Redraw entry points

void TableView::autoRedraw() {
    if (m_autoRedraw)
        redrawAsync();
}

void TableView::redrawAsync() {
    if (m_disableDrawing)
        return;
    try {
        redraw(true);
    } catch (const std::exception& e) {
        rt::printException(e);
    }
}

void TableView::redraw() {
    if (m_disableDrawing)
        return;
    DrawSection section(*this);
    const host::Dimension size = getSize();
    if ((size.width != m_width || size.height != m_height) && size.width > 0 && size.height > 0) {
        std::shared_ptr<host::Image> image = createImage(size.width, size.height);
        if (!image)
            return;
        m_im = std::move(image);
        m_gg = m_im->getGraphics();
        m_width = size.width;
        m_height = size.height;
    }
    forceRedraw(false);
}

void TableView::redraw(bool repaint) {
    DrawSection section(*this);
    redraw();
    if (repaint)
        requestScreenCopy();
}

bool TableView::drawFrame(bool on) {
    m_drawFrame = on;
    autoRedraw();
    return m_drawFrame;
}

// ---------------------------------------------------------------------------------------------
// Full redraw

void TableView::forceRedraw(bool repaint) {
    if (m_disableDrawing)
        return;
    DrawSection section(*this);
    if (!m_gg)
        return;
    host::Graphics::Batch batch(*m_gg);
    normalizeColumns();
    m_gg->setColor(m_printMode ? host::Color::white : getBackground());
    m_gg->fillRect(0, 0, m_width, m_height);
    {
        FetchBracket fetch(*this);
        showScrollbars();
        const int n = getNumberOfVisibleRows();
        drawHeadings(n);
        drawRows(n, m_topRow);
        moveAuxControl();
        drawTableBoundary();
        drawFetchProgress();
    }
    if (repaint)
        requestScreenCopy();
}

void TableView::drawHeadings(int n) {
    DrawSection section(*this);
    if (!m_gg)
        return;
    std::unique_ptr<host::Graphics> g = m_gg->create();
    const host::Rectangle whole(0, 0, m_width, m_height);
    const int last = lastVisibleCol();
    for (int c = 0; c <= last && c < cols(); ++c) {
        if (isScrolledOff(c) || isHidden(c))
            continue;
        TableCell* cell = cellAt(m_colHeadings, 0, c);
        if (!cell)
            continue;
        ClipGuard clip(*g, whole);
        m_hints->setHints(cell);
        m_hints->clip(*g);
        cell->drawCell(*g, *m_hints);
    }
    drawRowHeadings(*g, n);
}

void TableView::drawRowHeadings(host::Graphics& g, int n) {
    DrawSection section(*this);
    if (!m_useRowHeadings || !m_headingCell)
        return;
    std::unique_ptr<TableCell> label = m_headingCell->cloneCell();
    for (int r = m_topRow; r < m_topRow + n; ++r) {
        label->setRow(r);
        m_hints->setHints(label.get());
        label->drawCell(g, *m_hints);
    }
    if (m_currCaptureCell && m_currHeadingCell && m_currCaptureCell == m_currHeadingCell.get()) {
        ClipGuard clip(g, host::Rectangle(0, 0, m_width, m_height));
        m_hints->setHints(m_currHeadingCell.get());
        m_hints->clip(g);
        m_currHeadingCell->drawCell(g, *m_hints);
    }
    redrawCornerCell(g);
}

void TableView::redrawCornerCell(host::Graphics& g) {
    DrawSection section(*this);
    if (!m_cornerCell)
        return;
    ClipGuard clip(g, host::Rectangle(0, 0, m_width, m_height));
    m_hints->setHints(m_cornerCell.get());
    m_hints->clip(g);
    m_cornerCell->drawCell(g, *m_hints);
}

void TableView::drawRows(int count, int firstRow) {
    DrawSection section(*this);
    if (!m_gg)
        return;
    std::unique_ptr<host::Graphics> g = m_gg->create();
    const host::Rectangle whole(0, 0, m_width, m_height);
    const int last = std::min(lastVisibleCol(), cols() - 1);
    TableCell* current = m_currSelectedCell.get();
    for (int r = firstRow; r < firstRow + count; ++r) {
        for (int c = 0; c <= last; ++c) {
            if (isScrolledOff(c) || isHidden(c))
                continue;
            // A lookup per position finds the unique cells: no walk over the cell matrix, so the
            // cost does not depend on how far down the rows on screen are.
            TableCell* cell = cellAt(m_cells, r, c);
            const bool unique = cell != nullptr;
            if (!cell)
                cell = current && current->row() == r && current->col() == c ? current
                                                                             : getDefaultCell(r, c);
            ClipGuard clip(*g, whole);
            m_hints->setHints(cell);
            if (!unique)
                m_hints->clip(*g);
            cell->drawCell(*g, *m_hints);
        }
    }
    if (current && current->isCellTypeEditable())
        frameCurrentCells();
}

// ---------------------------------------------------------------------------------------------
// Current-cell frame and outlines

void TableView::frameCurrentCells() {
    DrawSection section(*this);
    TableCell* current = m_currSelectedCell.get();
    if (!m_drawFrame || !current || !m_gg)
        return;
    // A current cell in a hidden or scrolled-off column has no place on screen to frame.
    const int col = current->col();
    if (!colHeadingCell(current) && !rowHeadingCell(current) && !cornerCell(current) &&
        (col < 0 || col >= cols() || isHidden(col) || isScrolledOff(col)))
        return;
    const host::Rectangle r = getCellBounds(current, nullptr);
    if (r.x < rowHeadingOffset() || r.y < m_headingHeight + 2)
        return;
    m_gg->setColor(host::Color::black);
    m_gg->drawRect(r.x - 1, r.y - 1, r.width + 1, r.height + 1);
    m_gg->drawRect(r.x + 1, r.y + 1, r.width - 3, r.height - 3);
}

void TableView::drawTableBoundary() {
    DrawSection section(*this);
    if (!m_gg)
        return;
    const int vsbWidth = m_vsb && m_vsb->isVisible() ? m_vsb->getWidth() : 0;
    const int bottom = m_bottomPanel ? m_bottomPanel->getHeight() : 0;
    m_gg->setColor(host::Color::black);
    m_gg->drawRect(0, 0, m_width - vsbWidth - 1, m_height - bottom - 1);
    host::Rectangle r;
    getTableBounds(r);
    m_gg->drawRect(r.x, r.y, r.width, r.height - 1);
}

// ---------------------------------------------------------------------------------------------
// Partial redraws

void TableView::redrawCell(TableCell* c, bool makeVisible, bool repaint) {
    if (m_disableDrawing || !c)
        return;
    DrawSection section(*this);
    const bool corner = cornerCell(c);
    const bool colHeading = !corner && colHeadingCell(c);
    const bool rowHeading = !corner && !colHeading && rowHeadingCell(c);
    const bool inColumn = !corner && !rowHeading; // data cells and column headings
    const bool inRow = !corner && !colHeading;    // data cells and row headings
    const int row = c->row(), col = c->col();
    if (inColumn && isHidden(col))
        return;
    // Headings are always on screen: only the axis a cell moves along can take it off.
    if ((inColumn && !isColumnDisplayed(col + 1)) || (inRow && !isRowDisplayed(row + 1))) {
        if (makeVisible)
            makeCellVisible(row + 1, col + 1);
        return;
    }
    if (!m_gg)
        return;
    FetchBracket fetch(*this);
    if (!corner && !colHeading && makeVisible && isCellVisible(row + 1, col + 1))
        makeCellVisible(row + 1, col + 1);
    m_hints->setHints(c);
    const host::Rectangle r = m_hints->bounds();
    std::unique_ptr<host::Graphics> g = m_gg->create();
    g->clipRect(r.x, r.y, r.width, r.height);
    g->setColor(getBackground());
    g->fillRect(r.x, r.y, r.width - 1, r.height - 1);
    g->setColor(getForeground());
    c->drawCell(*g, *m_hints);
    if (c == m_currSelectedCell.get() && c->isCellTypeEditable())
        frameCurrentCells();
    if (repaint)
        requestScreenCopy();
}

void TableView::redrawCell(int row, int col, bool makeVisible, bool repaint) {
    if (m_disableDrawing)
        return;
    DrawSection section(*this);
    if (!validRow(row) || (col != -1 && !validCol(col)))
        return;
    if (col == -1) {
        redrawRowHeadingCell(row);
        if (repaint)
            requestScreenCopy();
        return;
    }
    // The current cell draws as itself (its editing state and frame), not as a fresh copy.
    std::shared_ptr<TableCell> cell =
        m_currSelectedCell && m_currSelectedCell->row() == row && m_currSelectedCell->col() == col
            ? m_currSelectedCell
            : getUniqueCell(row, col);
    redrawCell(cell.get(), makeVisible);
    redrawRowHeadingCell(row);
    drawTableBoundary();
}

void TableView::redrawRow(int row) {
    if (m_disableDrawing)
        return;
    DrawSection section(*this);
    if (!validRow(row - 1))
        return;
    FetchBracket fetch(*this);
    for (int c = 0; c < cols(); ++c)
        redrawCell(row - 1, c, false);
    redrawRowHeadingCell(row - 1);
}

void TableView::redrawRows(const std::vector<int>& rows) {
    if (m_disableDrawing || rows.empty())
        return;
    // One section: the rows reach the screen in one copy when it closes.
    DrawSection section(*this);
    for (int row : rows)
        redrawRow(row);
}

void TableView::redrawAroundCell(TableCell* c) {
    if (m_disableDrawing || !c)
        return;
    DrawSection section(*this);
    const int r = c->row() - 1;
    const int k = c->col();
    auto displayed = [&](int col) { return !isHidden(col) && !isScrolledOff(col); };
    int left = -1;
    for (int i = k - 1; i >= 0; --i)
        if (displayed(i)) {
            left = i;
            break;
        }
    std::optional<int> right;
    for (int i = k + 1; i < cols(); ++i)
        if (displayed(i)) {
            right = i;
            break;
        }
    std::vector<int> columns{left, k};
    if (right)
        columns.push_back(*right);
    {
        FetchBracket fetch(*this);
        const int pageRows = getPageSize().height;
        for (int row = r; row <= r + 2; ++row) {
            for (int col : columns) {
                if (col >= cols())
                    continue;
                if (row < m_topRow) {
                    if (col < m_leftCol - 1 && m_gg) {
                        std::unique_ptr<host::Graphics> g = m_gg->create();
                        redrawCornerCell(*g);
                    }
                    if (col >= 0)
                        redrawColHeadingCell(col);
                } else if (row <= m_topRow + pageRows && isCellVisible(row + 1, col + 1)) {
                    redrawCell(row, col, false, false);
                }
            }
        }
    }
    requestScreenCopy();
}

void TableView::redrawColHeadingCell(int col) {
    if (m_disableDrawing)
        return;
    DrawSection section(*this);
    // Locked columns are left of the first scrollable one and still on screen.
    if (col < 0 || col >= cols() || isScrolledOff(col) || isHidden(col) || !m_gg)
        return;
    TableCell* cell = cellAt(m_colHeadings, 0, col);
    if (!cell)
        return;
    std::unique_ptr<host::Graphics> g = m_gg->create();
    m_hints->setHints(cell);
    m_hints->clip(*g);
    cell->drawCell(*g, *m_hints);
}

void TableView::redrawRowHeadingCell(int row) {
    if (m_disableDrawing)
        return;
    DrawSection section(*this);
    if (!m_useRowHeadings || !validRow(row) || !m_gg || !m_headingCell)
        return;
    // A row above the first on screen would be drawn over the headings.
    if (row < m_topRow || getRowStartY(row + 1) >= m_height)
        return;
    std::unique_ptr<host::Graphics> g = m_gg->create();
    if (m_currCaptureCell && m_currHeadingCell && m_currCaptureCell == m_currHeadingCell.get() &&
        m_currHeadingCell->row() == row) {
        m_hints->setHints(m_currHeadingCell.get());
        m_currHeadingCell->drawCell(*g, *m_hints);
        return;
    }
    std::unique_ptr<TableCell> label = m_headingCell->cloneCell();
    label->setRow(row);
    m_hints->setHints(label.get());
    label->drawCell(*g, *m_hints);
}

} // namespace formwork::db::awt
