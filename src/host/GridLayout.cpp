// SPDX-License-Identifier: MIT
// GridLayout: the host's equal-cell algorithm (every child counts, visible or not).
#include "host/GridLayout.h"

#include "host/Container.h"
#include "rt/Exception.h"
#include "rt/Monitor.h"

#include <algorithm>
#include <mutex>

namespace formwork::host {

// Sizes a container and places its children in identical cells. The two size queries share
// layoutSize and layoutContainer does the placing; both ask gridFor for the actual grid, so
// measuring and placing agree for the same number of children. Each holds the component tree lock
// while it reads the children. The constructor and the two count setters keep the rule that rows
// and columns are never both zero.
GridLayout::GridLayout(int rows, int cols, int hgap, int vgap)
    : m_rows(rows), m_cols(cols), m_hgap(hgap), m_vgap(vgap) {
    if (rows == 0 && cols == 0)
        throw rt::IllegalArgumentException("rows and cols cannot both be zero");
}

// The check uses the current column count, so going from 2 by 0 to 0 by 3 needs setColumns(3)
// first.
void GridLayout::setRows(int rows) {
    if (rows == 0 && m_cols == 0)
        throw rt::IllegalArgumentException("rows and cols cannot both be zero");
    m_rows = rows;
}

void GridLayout::setColumns(int cols) {
    if (cols == 0 && m_rows == 0)
        throw rt::IllegalArgumentException("rows and cols cannot both be zero");
    m_cols = cols;
}

void GridLayout::gridFor(int count, int& rows, int& cols) const {
    rows = m_rows;
    cols = m_cols;
    // A positive row count wins and the stored column count is ignored: 2 rows, 3 columns and 10
    // children give (10 + 1) / 2 = 5 columns.
    if (rows > 0)
        cols = (count + rows - 1) / rows;
    else
        rows = (count + cols - 1) / cols;
}

Dimension GridLayout::layoutSize(Container* parent, bool preferred) {
    std::lock_guard tree(Component::getTreeLock());
    std::vector<Component*> kids = parent->getComponents();
    int rows, cols;
    gridFor(static_cast<int>(kids.size()), rows, cols);
    int w = 0, h = 0;
    // The maxima are independent: children of 30x10 and 20x40 give a 30x40 cell.
    for (Component* c : kids) {
        Dimension d = preferred ? c->getPreferredSize() : c->getMinimumSize();
        w = std::max(w, d.width);
        h = std::max(h, d.height);
    }
    Insets in = parent->getInsets();
    return {in.left + in.right + cols * w + (cols - 1) * m_hgap,
            in.top + in.bottom + rows * h + (rows - 1) * m_vgap};
}

Dimension GridLayout::preferredLayoutSize(Container* parent) {
    return layoutSize(parent, true);
}

Dimension GridLayout::minimumLayoutSize(Container* parent) {
    return layoutSize(parent, false);
}

void GridLayout::layoutContainer(Container* parent) {
    std::lock_guard tree(Component::getTreeLock());
    std::vector<Component*> kids = parent->getComponents();
    int n = static_cast<int>(kids.size());
    // With no children gridFor can return 0 columns, which would divide by zero below.
    if (n == 0)
        return;
    int rows, cols;
    gridFor(n, rows, cols);
    Insets in = parent->getInsets();
    int w = parent->getWidth() - (in.left + in.right);
    int h = parent->getHeight() - (in.top + in.bottom);
    // The remainder stays unused at the right: 101 pixels, 3 columns and gap 5 give 91 / 3 = 30.
    w = (w - (cols - 1) * m_hgap) / cols;
    h = (h - (rows - 1) * m_vgap) / rows;
    for (int c = 0, x = in.left; c < cols; ++c, x += w + m_hgap) {
        for (int r = 0, y = in.top; r < rows; ++r, y += h + m_vgap) {
            // The index runs along rows although the outer loop walks columns; cells past the last
            // child stay empty.
            int i = r * cols + c;
            if (i < n)
                kids[static_cast<std::size_t>(i)]->setBounds(x, y, w, h);
        }
    }
}

std::string GridLayout::toString() const {
    return "GridLayout[hgap=" + std::to_string(m_hgap) + ",vgap=" + std::to_string(m_vgap) +
           ",rows=" + std::to_string(m_rows) + ",cols=" + std::to_string(m_cols) + "]";
}

} // namespace formwork::host
