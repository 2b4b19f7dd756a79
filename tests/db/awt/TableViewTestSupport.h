// SPDX-License-Identifier: MIT
// The grid tests' helpers: a TableView that opens its state to the tests, a frame that puts one on
// screen under the offscreen platform, and readers for what the grid drew.
#pragma once

#include "db/awt/CellHints.h"
#include "db/awt/Data.h"
#include "db/awt/DefaultDataSource.h"
#include "db/awt/TableView.h"
#include "host/Color.h"
#include "host/FontMetrics.h"
#include "host/Frame.h"
#include "host/Image.h"
#include "support/GuiTest.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>

namespace formwork::db::awt::test {

struct ProbeView : TableView {
    using TableView::m_cellHeight;
    using TableView::m_colHidden;
    using TableView::m_fetchMode;
    using TableView::m_gg;
    using TableView::m_headingHeight;
    using TableView::m_hsb;
    using TableView::m_hsbPosition;
    using TableView::m_leftCol;
    using TableView::m_lockedColumn;
    using TableView::m_splitters;
    using TableView::m_topRow;
    using TableView::m_vsb;
    using TableView::TableView;

    // Full renders of the grid into its image.
    int renders = 0;
    void forceRedraw(bool repaint) override {
        ++renders;
        TableView::forceRedraw(repaint);
    }

    // The row label the grid draws for a 0-based row.
    std::string rowLabel(int row) { return m_rowHeadingSource->getData(row, 0)->toString(); }
    std::shared_ptr<Data> rowLabelValue(int row) { return m_rowHeadingSource->getData(row, 0); }
    // The off-screen image (null until the grid has drawn at a positive size).
    std::shared_ptr<host::Image> image() const { return m_im; }
    host::Color imageAt(int x, int y) const { return m_im->getColor(x, y); }
};

// A grid whose second column heading cannot be set: `fail` throws what a case needs, half-way
// through a store's column setup.
class FailingGrid : public TableView {
public:
    explicit FailingGrid(std::function<void()> f) : fail(std::move(f)) {}
    using TableView::setHeading;
    void setHeading(const std::string& text, int col, int chars) override {
        if (col == 2)
            fail();
        TableView::setHeading(text, col, chars);
    }
    std::function<void()> fail;
};

// The standard row height: the standard font's height plus 4.
inline int standardHeight() {
    return host::FontMetrics(CellHints::stdFont()).getHeight() + 4;
}

// A frame holding one grid at (0, 0) with the given size, shown and laid out.
class GridOnScreen {
public:
    GridOnScreen(TableView& grid, int width, int height) : m_grid(grid) {
        m_frame.setLayout(nullptr);
        m_frame.add(&grid);
        grid.setBounds(0, 0, width, height);
        m_frame.setSize(width + 40, height + 60);
        // The grid's first redraw may show a scrollbar, which leaves the frame to be laid out
        // again: wait for the showing, then lay out.
        m_frame.setVisible(true);
        EXPECT_TRUE(guitest::waitUntil([&] { return m_frame.isShowing() && grid.isShowing(); }));
        m_frame.validate();
        guitest::pumpEvents();
    }
    ~GridOnScreen() {
        m_frame.remove(&m_grid);
        m_frame.dispose();
        guitest::pumpEvents();
    }
    GridOnScreen(const GridOnScreen&) = delete;
    GridOnScreen& operator=(const GridOnScreen&) = delete;

    host::Frame& frame() { return m_frame; }

private:
    TableView& m_grid;
    host::Frame m_frame{"grid"};
};

// The grid redrawn and grabbed from the screen.
inline std::shared_ptr<host::Image> redrawAndGrab(TableView& grid) {
    grid.redrawAsync();
    return guitest::grab(grid);
}

inline host::Color at(const host::Image& image, int x, int y) {
    return guitest::colorAt(image, x, y);
}

// The 1-based columns the grid shows.
inline std::set<int> visibleColumns(TableView& grid) {
    std::set<int> shown;
    for (int c = 1; c <= grid.cols(); ++c)
        if (grid.isColumnVisible(c))
            shown.insert(c);
    return shown;
}

// Pixels in the area whose colour is `c`.
inline int countColor(const host::Image& image, const host::Rectangle& r, const host::Color& c) {
    int n = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            n += at(image, x, y) == c ? 1 : 0;
    return n;
}

} // namespace formwork::db::awt::test
