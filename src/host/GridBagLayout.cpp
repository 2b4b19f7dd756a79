// SPDX-License-Identifier: MIT
// GridBagLayout: the host's three-pass grid computation (cells, sizes, weights) and the
// arrangement that shares out the difference to the container's size by weight.
#include "host/GridBagLayout.h"

#include "host/Container.h"
#include "host/Rectangle.h"
#include "rt/Exception.h"
#include "rt/Monitor.h"

#include <algorithm>
#include <climits>
#include <mutex>

namespace formwork::host {

// Stores a copy, replacing any earlier entry for the child, so later changes to the caller's
// object have no effect. The child's pointer is the key; its computed cell and size live in the
// same entry.
void GridBagLayout::setConstraints(Component* comp, const GridBagConstraints& constraints) {
    std::lock_guard tree(Component::getTreeLock());
    m_comptable[comp] = constraints;
}

// Not a pure read: a child without an entry gets one here through lookupConstraints, which is why
// the tree lock is held. The caller receives a copy, so edits count only once passed back to
// setConstraints.
GridBagConstraints GridBagLayout::getConstraints(Component* comp) {
    std::lock_guard tree(Component::getTreeLock());
    return lookupConstraints(comp);
}

// The caller holds the tree lock. The returned reference stays valid while other children are
// added, because std::map never moves its nodes; only erasing this child invalidates it.
// getLayoutInfo relies on writing its results through this reference, for later passes and
// arrangeGrid to read.
GridBagConstraints& GridBagLayout::lookupConstraints(Component* comp) {
    auto it = m_comptable.find(comp);
    if (it == m_comptable.end())
        it = m_comptable.emplace(comp, m_defaultConstraints).first;
    return it->second;
}

void GridBagLayout::addLayoutComponent(Component* comp, const Constraints& constraints) {
    if (const auto* gbc = constraints.get<GridBagConstraints>()) {
        setConstraints(comp, *gbc);
        return;
    }
    // Null constraints are accepted and store nothing; the child gets a copy of the defaults at
    // its first lookup.
    if (!constraints.isNull())
        throw rt::IllegalArgumentException(
            "cannot add to layout: constraints must be a GridBagConstraint");
}

void GridBagLayout::removeLayoutComponent(Component* comp) {
    std::lock_guard tree(Component::getTreeLock());
    m_comptable.erase(comp);
}

// Even this size query rewrites the cell, span and size fields in the children's constraints, so
// it needs the lock as much as a real layout does.
Dimension GridBagLayout::preferredLayoutSize(Container* parent) {
    std::lock_guard tree(Component::getTreeLock());
    return getMinSize(parent, getLayoutInfo(parent, PREFERREDSIZE));
}

Dimension GridBagLayout::minimumLayoutSize(Container* parent) {
    std::lock_guard tree(Component::getTreeLock());
    return getMinSize(parent, getLayoutInfo(parent, MINSIZE));
}

Dimension GridBagLayout::maximumLayoutSize(Container*) {
    return {INT_MAX, INT_MAX};
}

void GridBagLayout::layoutContainer(Container* parent) {
    std::lock_guard tree(Component::getTreeLock());
    arrangeGrid(parent);
}

// Works out the grid for one size flag. Besides the returned totals it leaves each visible child's
// cell, span and size in its constraints, so those fields always match the latest call. Invisible
// children are skipped in each pass and take no space.
GridBagLayout::LayoutInfo GridBagLayout::getLayoutInfo(Container* parent, int sizeflag) {
    LayoutInfo r;
    // The arrays always have MAXGRIDSIZE entries, whatever the grid's extent, so any clamped cell
    // index is valid; only the first width or height entries count as part of the grid.
    r.minWidth.assign(MAXGRIDSIZE, 0);
    r.minHeight.assign(MAXGRIDSIZE, 0);
    r.weightX.assign(MAXGRIDSIZE, 0.0);
    r.weightY.assign(MAXGRIDSIZE, 0.0);
    std::vector<Component*> components = parent->getComponents();
    // xMax[row] is the next free column in a row and yMax[column] the next free row in a column.
    // curRow and curCol hold where fully relative children flow; at most one leads, and -1 means
    // unset.
    std::vector<int> xMax(MAXGRIDSIZE, 0), yMax(MAXGRIDSIZE, 0);
    int curRow = -1, curCol = -1;
    auto clampSpan = [](int start, int span) {
        // Keeps start + span within MAXGRIDSIZE: start 510 with span 5 gives 2. For a start beyond
        // the limit the result is negative, so the scanning loops below run zero times instead of
        // indexing past the arrays.
        return std::min(span, MAXGRIDSIZE - std::max(start, 0));
    };

    // Pass 1: the grid's extent.
    for (Component* comp : components) {
        if (!comp->isVisible())
            continue;
        GridBagConstraints& c = lookupConstraints(comp);
        int curX = c.gridx, curY = c.gridy;
        // REMAINDER and RELATIVE spans count as one cell here, since they can only be resolved
        // once the grid's extent is known.
        int curWidth = c.gridwidth <= 0 ? 1 : c.gridwidth;
        int curHeight = c.gridheight <= 0 ? 1 : c.gridheight;
        // With both coordinates relative, one must be fixed first: the row below the last
        // row-ending child, or the column after the last column-ending one, or row 0 at the start.
        // The other then comes from the free-cell scan.
        if (curX < 0 && curY < 0) {
            if (curRow >= 0)
                curY = curRow;
            else if (curCol >= 0)
                curX = curCol;
            else
                curY = 0;
        }
        if (curX < 0) {
            int px = 0;
            for (int i = curY; i < curY + clampSpan(curY, curHeight); ++i)
                px = std::max(px, xMax[i]);
            // RELATIVE is -1, so this gives exactly px, the first column free across all the rows
            // the child spans.
            curX = std::max(px - curX - 1, 0);
        } else if (curY < 0) {
            int py = 0;
            for (int i = curX; i < curX + clampSpan(curX, curWidth); ++i)
                py = std::max(py, yMax[i]);
            curY = std::max(py - curY - 1, 0);
        }
        // The position is clamped before the span, because the span's limit depends on it;
        // afterwards the span is at least 1 and its end at most MAXGRIDSIZE.
        curX = std::min(curX, MAXGRIDSIZE - 1);
        curY = std::min(curY, MAXGRIDSIZE - 1);
        curWidth = clampSpan(curX, curWidth);
        curHeight = clampSpan(curY, curHeight);
        int px = curX + curWidth, py = curY + curHeight;
        r.width = std::max(r.width, px);
        r.height = std::max(r.height, py);
        for (int i = curX; i < px; ++i)
            yMax[i] = py;
        for (int i = curY; i < py; ++i)
            xMax[i] = px;
        // Despite their names, minWidth and minHeight hold the preferred size when that flag is
        // given. The child's own padding and insets are added only in pass 3.
        Dimension d = sizeflag == PREFERREDSIZE ? comp->getPreferredSize() : comp->getMinimumSize();
        c.minWidth = d.width;
        c.minHeight = d.height;
        // A child ending both row and column clears the flow first, so the next test makes it
        // continue by column. Otherwise the direction already chosen stays in force.
        if (c.gridheight == 0 && c.gridwidth == 0)
            curRow = curCol = -1;
        if (c.gridheight == 0 && curRow < 0)
            curCol = curX + curWidth;
        else if (c.gridwidth == 0 && curCol < 0)
            curRow = curY + curHeight;
    }
    // Override arrays can enlarge the grid: three columnWidths over two occupied columns make
    // three columns.
    r.width = std::max(r.width, std::min<int>(static_cast<int>(columnWidths.size()), MAXGRIDSIZE));
    r.height = std::max(r.height, std::min<int>(static_cast<int>(rowHeights.size()), MAXGRIDSIZE));

    // Pass 2: every child's cell and span, RELATIVE and REMAINDER resolved.
    curRow = curCol = -1;
    // Placement starts over, because spans that counted as one cell in pass 1 may now cover
    // several and push later relative children elsewhere.
    std::fill(xMax.begin(), xMax.end(), 0);
    std::fill(yMax.begin(), yMax.end(), 0);
    for (Component* comp : components) {
        if (!comp->isVisible())
            continue;
        GridBagConstraints& c = lookupConstraints(comp);
        int curX = c.gridx, curY = c.gridy;
        int curWidth = c.gridwidth, curHeight = c.gridheight;
        if (curX < 0 && curY < 0) {
            if (curRow >= 0)
                curY = curRow;
            else if (curCol >= 0)
                curX = curCol;
            else
                curY = 0;
        }
        if (curX < 0) {
            // In a grid 4 rows high, a child at row 1 gets 0 + 4 - 1 = 3 rows for REMAINDER and -1
            // + 4 - 1 = 2 for RELATIVE, leaving the last row free. This must precede the scan,
            // which looks at every row spanned.
            if (curHeight <= 0)
                curHeight = std::max(curHeight + r.height - curY, 1);
            int px = 0;
            for (int i = curY; i < curY + clampSpan(curY, curHeight); ++i)
                px = std::max(px, xMax[i]);
            curX = std::max(px - curX - 1, 0);
        } else if (curY < 0) {
            if (curWidth <= 0)
                curWidth = std::max(curWidth + r.width - curX, 1);
            int py = 0;
            for (int i = curX; i < curX + clampSpan(curX, curWidth); ++i)
                py = std::max(py, yMax[i]);
            curY = std::max(py - curY - 1, 0);
        }
        if (curWidth <= 0)
            curWidth = std::max(curWidth + r.width - curX, 1);
        if (curHeight <= 0)
            curHeight = std::max(curHeight + r.height - curY, 1);
        curX = std::min(curX, MAXGRIDSIZE - 1);
        curY = std::min(curY, MAXGRIDSIZE - 1);
        curWidth = clampSpan(curX, curWidth);
        curHeight = clampSpan(curY, curHeight);
        int px = curX + curWidth, py = curY + curHeight;
        for (int i = curX; i < px; ++i)
            yMax[i] = py;
        for (int i = curY; i < py; ++i)
            xMax[i] = px;
        if (c.gridheight == 0 && c.gridwidth == 0)
            curRow = curCol = -1;
        if (c.gridheight == 0 && curRow < 0)
            curCol = curX + curWidth;
        else if (c.gridwidth == 0 && curCol < 0)
            curRow = curY + curHeight;
        c.tempX = curX;
        c.tempY = curY;
        c.tempWidth = curWidth;
        c.tempHeight = curHeight;
    }
    // The overrides go in before any child is counted, so they act as floors: the distribution
    // below only ever adds to them.
    for (std::size_t i = 0; i < columnWidths.size() && i < std::size_t(MAXGRIDSIZE); ++i)
        r.minWidth[i] = columnWidths[i];
    for (std::size_t i = 0; i < rowHeights.size() && i < std::size_t(MAXGRIDSIZE); ++i)
        r.minHeight[i] = rowHeights[i];
    for (std::size_t i = 0; i < columnWeights.size() && i < std::size_t(MAXGRIDSIZE); ++i)
        r.weightX[i] = columnWeights[i];
    for (std::size_t i = 0; i < rowWeights.size() && i < std::size_t(MAXGRIDSIZE); ++i)
        r.weightY[i] = rowWeights[i];

    // Pass 3: weights and minimum sizes, narrow spans first so wide ones only add what is
    // still missing.
    auto distribute = [](int start, int span, double childWeight, int pixels,
                         std::vector<double>& weights, std::vector<int>& mins) {
        // Raises the span's total weight to the child's, in proportion to the weights already
        // there. Weights 1 and 3 with a child weight of 8 lack 4 and become 2 and 6. If all are
        // zero, the last cell takes everything.
        int end = start + span;
        double weightDiff = childWeight;
        for (int k = start; k < end; ++k)
            weightDiff -= weights[k];
        if (weightDiff > 0.0) {
            double weight = 0.0;
            for (int k = start; k < end; ++k)
                weight += weights[k];
            for (int k = start; weight > 0.0 && k < end; ++k) {
                double wt = weights[k];
                double dx = (wt * weightDiff) / weight;
                weights[k] += dx;
                weightDiff -= dx;
                weight -= wt;
            }
            weights[end - 1] += weightDiff;
        }
        // Missing pixels follow the weights just updated. Sizes 20 and 30, weights 1 and 3 and a
        // need of 100 lack 50: the first gets 12, the second the remaining 38. Reducing the pixels
        // and weight together carries rounding losses forward, and the last cell takes any rest.
        int pixelsDiff = pixels;
        for (int k = start; k < end; ++k)
            pixelsDiff -= mins[k];
        if (pixelsDiff > 0) {
            double weight = 0.0;
            for (int k = start; k < end; ++k)
                weight += weights[k];
            for (int k = start; weight > 0.0 && k < end; ++k) {
                double wt = weights[k];
                int dx = static_cast<int>((wt * static_cast<double>(pixelsDiff)) / weight);
                mins[k] += dx;
                pixelsDiff -= dx;
                weight -= wt;
            }
            mins[end - 1] += pixelsDiff;
        }
    };
    int nextSize = INT_MAX;
    // Visits only span sizes that occur: spans 1, 1, 3 and 7 give rounds 1, 3 and 7. Each round
    // finds the next larger width or height span, and the loop ends when none is left.
    for (int i = 1; i != INT_MAX; i = nextSize, nextSize = INT_MAX) {
        for (Component* comp : components) {
            if (!comp->isVisible())
                continue;
            GridBagConstraints& c = lookupConstraints(comp);
            if (c.tempWidth == i) {
                distribute(c.tempX, c.tempWidth, c.weightx,
                           c.minWidth + c.ipadx + c.insets.left + c.insets.right, r.weightX,
                           r.minWidth);
            } else if (c.tempWidth > i && c.tempWidth < nextSize) {
                nextSize = c.tempWidth;
            }
            if (c.tempHeight == i) {
                distribute(c.tempY, c.tempHeight, c.weighty,
                           c.minHeight + c.ipady + c.insets.top + c.insets.bottom, r.weightY,
                           r.minHeight);
            } else if (c.tempHeight > i && c.tempHeight < nextSize) {
                nextSize = c.tempHeight;
            }
        }
    }
    return r;
}

// Turns a child's cell area into its bounds. A 100 wide area with insets of 5 on each side leaves
// 90; a child needing 50 without horizontal fill takes 50, and CENTER moves it 20 further right.
// An area smaller than the child's size is used as it is, with nothing left to anchor.
void GridBagLayout::adjustForGravity(const GridBagConstraints& c, Rectangle& r) const {
    r.x += c.insets.left;
    r.width -= c.insets.left + c.insets.right;
    r.y += c.insets.top;
    r.height -= c.insets.top + c.insets.bottom;
    int diffx = 0;
    if (c.fill != GridBagConstraints::HORIZONTAL && c.fill != GridBagConstraints::BOTH &&
        r.width > c.minWidth + c.ipadx) {
        diffx = r.width - (c.minWidth + c.ipadx);
        r.width = c.minWidth + c.ipadx;
    }
    int diffy = 0;
    if (c.fill != GridBagConstraints::VERTICAL && c.fill != GridBagConstraints::BOTH &&
        r.height > c.minHeight + c.ipady) {
        diffy = r.height - (c.minHeight + c.ipady);
        r.height = c.minHeight + c.ipady;
    }
    switch (c.anchor) {
    case GridBagConstraints::CENTER:
        r.x += diffx / 2;
        r.y += diffy / 2;
        break;
    case GridBagConstraints::NORTH:
        r.x += diffx / 2;
        break;
    case GridBagConstraints::NORTHEAST:
        r.x += diffx;
        break;
    case GridBagConstraints::EAST:
        r.x += diffx;
        r.y += diffy / 2;
        break;
    case GridBagConstraints::SOUTHEAST:
        r.x += diffx;
        r.y += diffy;
        break;
    case GridBagConstraints::SOUTH:
        r.x += diffx / 2;
        r.y += diffy;
        break;
    case GridBagConstraints::SOUTHWEST:
        r.y += diffy;
        break;
    case GridBagConstraints::WEST:
        r.y += diffy / 2;
        break;
    case GridBagConstraints::NORTHWEST:
        break;
    default:
        // Anchors are checked only here, during layout, not when constraints are set.
        throw rt::IllegalArgumentException("illegal anchor value");
    }
}

// The result includes the container's insets, so it compares directly with the container's full
// width and height.
Dimension GridBagLayout::getMinSize(Container* parent, const LayoutInfo& info) const {
    Insets in = parent->getInsets();
    int w = 0, h = 0;
    for (int i = 0; i < info.width; ++i)
        w += info.minWidth[i];
    for (int i = 0; i < info.height; ++i)
        h += info.minHeight[i];
    return {w + in.left + in.right, h + in.top + in.bottom};
}

void GridBagLayout::arrangeGrid(Container* parent) {
    Insets in = parent->getInsets();
    std::vector<Component*> components = parent->getComponents();
    // An empty container without size overrides keeps the results of its previous layout.
    if (components.empty() && columnWidths.empty() && rowHeights.empty())
        return;
    LayoutInfo info = getLayoutInfo(parent, PREFERREDSIZE);
    Dimension d = getMinSize(parent, info);
    int parentWidth = parent->getWidth();
    int parentHeight = parent->getHeight();
    // One dimension being too small switches both to minimum sizes. The second call also rewrites
    // the children's stored sizes, which adjustForGravity uses below.
    if (parentWidth < d.width || parentHeight < d.height) {
        info = getLayoutInfo(parent, MINSIZE);
        d = getMinSize(parent, info);
    }
    Rectangle r(0, 0, d.width, d.height);

    auto share = [](int diff, int count, const std::vector<double>& weights,
                    std::vector<int>& sizes, int& total) {
        double weight = 0.0;
        for (int i = 0; i < count; ++i)
            weight += weights[i];
        // Without weights the sizes stay as they are, and the whole difference goes into centring
        // the grid.
        if (weight <= 0.0)
            return;
        for (int i = 0; i < count; ++i) {
            // Each share is truncated: 100 pixels over three equal weights gives 33 each and
            // leaves 1. A negative difference shrinks the cells in the same way.
            int dx = static_cast<int>((static_cast<double>(diff) * weights[i]) / weight);
            sizes[i] += dx;
            total += dx;
            // A size stops at zero, and the total is corrected to match: 20 shrunk by 25 becomes 0
            // and gives 5 back to the total.
            if (sizes[i] < 0) {
                total -= sizes[i];
                sizes[i] = 0;
            }
        }
    };
    int diffw = parentWidth - r.width;
    if (diffw != 0) {
        share(diffw, info.width, info.weightX, info.minWidth, r.width);
        diffw = parentWidth - r.width;
    }
    int diffh = parentHeight - r.height;
    if (diffh != 0) {
        share(diffh, info.height, info.weightY, info.minHeight, r.height);
        diffh = parentHeight - r.height;
    }
    // What the weights did not absorb is split evenly on both sides. If the grid is still too
    // large, the difference is negative and the grid starts before the inset edge.
    info.startx = diffw / 2 + in.left;
    info.starty = diffh / 2 + in.top;
    // Kept for the query methods, which describe the last arrangement and not later size queries.
    m_layoutInfo = info;
    m_haveLayoutInfo = true;

    for (Component* comp : components) {
        if (!comp->isVisible())
            continue;
        GridBagConstraints& c = lookupConstraints(comp);
        Rectangle cell;
        cell.x = info.startx;
        for (int i = 0; i < c.tempX; ++i)
            cell.x += info.minWidth[i];
        cell.y = info.starty;
        for (int i = 0; i < c.tempY; ++i)
            cell.y += info.minHeight[i];
        for (int i = c.tempX; i < c.tempX + c.tempWidth; ++i)
            cell.width += info.minWidth[i];
        for (int i = c.tempY; i < c.tempY + c.tempHeight; ++i)
            cell.height += info.minHeight[i];
        adjustForGravity(c, cell);
        // Insets can use up the whole cell, in which case the child gets empty bounds. Children
        // whose bounds already match are not set again.
        if (cell.width <= 0 || cell.height <= 0)
            comp->setBounds(0, 0, 0, 0);
        else if (comp->getBounds() != cell)
            comp->setBounds(cell.x, cell.y, cell.width, cell.height);
    }
}

Point GridBagLayout::getLayoutOrigin() const {
    if (!m_haveLayoutInfo)
        return {};
    return {m_layoutInfo.startx, m_layoutInfo.starty};
}

std::vector<std::vector<int>> GridBagLayout::getLayoutDimensions() const {
    if (!m_haveLayoutInfo)
        return {{}, {}};
    const LayoutInfo& info = m_layoutInfo;
    // Trims the fixed-size arrays to the grid's real extent and returns copies, column widths
    // first, then row heights.
    return {std::vector<int>(info.minWidth.begin(), info.minWidth.begin() + info.width),
            std::vector<int>(info.minHeight.begin(), info.minHeight.begin() + info.height)};
}

std::vector<std::vector<double>> GridBagLayout::getLayoutWeights() const {
    if (!m_haveLayoutInfo)
        return {{}, {}};
    const LayoutInfo& info = m_layoutInfo;
    return {std::vector<double>(info.weightX.begin(), info.weightX.begin() + info.width),
            std::vector<double>(info.weightY.begin(), info.weightY.begin() + info.height)};
}

// Finds the first column and row whose far edge lies beyond the point. With startx 10 and widths
// 30 and 50, x = 40 falls in column 1. Points before the grid give index 0, and points past it
// give the column or row count, one more than the last valid index.
Point GridBagLayout::location(int x, int y) const {
    if (!m_haveLayoutInfo)
        return {};
    const LayoutInfo& info = m_layoutInfo;
    int d = info.startx, i = 0;
    for (; i < info.width; ++i) {
        d += info.minWidth[i];
        if (d > x)
            break;
    }
    int col = i;
    d = info.starty;
    for (i = 0; i < info.height; ++i) {
        d += info.minHeight[i];
        if (d > y)
            break;
    }
    return {col, i};
}

} // namespace formwork::host
