// SPDX-License-Identifier: MIT
// FlowLayout: the host's row-filling algorithm.
#include "host/FlowLayout.h"

#include "host/Container.h"
#include "rt/Monitor.h"

#include <algorithm>
#include <mutex>

namespace formwork::host {

// Measures and places a container's visible children in rows, holding the tree lock throughout.
// Both size queries go through layoutSize, which assumes a single row, whereas layoutContainer
// wraps at the container's current width. It sizes children as it fills a row, then hands the
// finished row to moveComponents, which needs those sizes to set positions.
Dimension FlowLayout::layoutSize(Container* target, bool preferred) {
    std::lock_guard tree(Component::getTreeLock());
    Dimension dim;
    bool first = true;
    for (Component* m : target->getComponents()) {
        if (!m->isVisible())
            continue;
        Dimension d = preferred ? m->getPreferredSize() : m->getMinimumSize();
        dim.height = std::max(dim.height, d.height);
        if (first)
            first = false;
        else
            dim.width += m_hgap;
        dim.width += d.width;
    }
    Insets in = target->getInsets();
    // Children of 40x20 and 30x25 with gaps of 5 and no insets give 40 + 5 + 30 + 10 = 85 wide and
    // 25 + 10 = 35 high.
    dim.width += in.left + in.right + m_hgap * 2;
    dim.height += in.top + in.bottom + m_vgap * 2;
    return dim;
}

Dimension FlowLayout::preferredLayoutSize(Container* target) {
    return layoutSize(target, true);
}

Dimension FlowLayout::minimumLayoutSize(Container* target) {
    return layoutSize(target, false);
}

void FlowLayout::moveComponents(Container* target, int x, int y, int width, int height,
                                int rowStart, int rowEnd) {
    // Here width is the space left over in the row, not the row's own width. With 15 left, CENTER
    // shifts by 7 and RIGHT by 15; a child wider than the row makes it negative and shifts left.
    switch (m_align) {
    case LEFT:
    case LEADING:
        break;
    case CENTER:
        x += width / 2;
        break;
    case RIGHT:
    case TRAILING:
        x += width;
        break;
    default:
        break;
    }
    for (int i = rowStart; i < rowEnd; ++i) {
        Component* m = target->getComponent(i);
        // The index range can include hidden children, which must take neither space nor a gap.
        if (!m->isVisible())
            continue;
        m->setLocation(x, y + (height - m->getHeight()) / 2);
        x += m->getWidth() + m_hgap;
    }
}

void FlowLayout::layoutContainer(Container* target) {
    std::lock_guard tree(Component::getTreeLock());
    Insets in = target->getInsets();
    int maxWidth = target->getWidth() - (in.left + in.right + m_hgap * 2);
    int n = target->getComponentCount();
    int x = 0;
    int y = in.top + m_vgap;
    int rowHeight = 0;
    int start = 0;
    for (int i = 0; i < n; ++i) {
        Component* m = target->getComponent(i);
        if (!m->isVisible())
            continue;
        Dimension d = m->getPreferredSize();
        m->setSize(d.width, d.height);
        // The x == 0 case lets an oversized first child have a row instead of wrapping forever
        // onto empty ones. With maxWidth 90, widths 40, 30 and 30 bring x to 40, then 75; 75 + 30
        // exceeds 90, so the third starts a new row.
        if (x == 0 || x + d.width <= maxWidth) {
            if (x > 0)
                x += m_hgap;
            x += d.width;
            rowHeight = std::max(rowHeight, d.height);
        } else {
            moveComponents(target, in.left + m_hgap, y, maxWidth - x, rowHeight, start, i);
            x = d.width;
            y += m_vgap + rowHeight;
            rowHeight = d.height;
            start = i;
        }
    }
    // The loop places a row only when the next one begins, so the last row is still due. An empty
    // container gives an empty range.
    moveComponents(target, in.left + m_hgap, y, maxWidth - x, rowHeight, start, n);
}

std::string FlowLayout::toString() const {
    const char* names[] = {"left", "center", "right", "leading", "trailing"};
    // setAlignment accepts any int, so the range is checked before indexing.
    const char* align = m_align >= 0 && m_align <= 4 ? names[m_align] : "?";
    return "FlowLayout[hgap=" + std::to_string(m_hgap) + ",vgap=" + std::to_string(m_vgap) +
           ",align=" + align + "]";
}

} // namespace formwork::host
