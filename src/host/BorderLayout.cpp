// SPDX-License-Identifier: MIT
// BorderLayout: the host's five-region algorithm.
#include "host/BorderLayout.h"

#include "host/Container.h"
#include "rt/Exception.h"
#include "rt/Monitor.h"

#include <algorithm>
#include <climits>
#include <mutex>

namespace formwork::host {

// Files each child in one of nine slots by its constraint name, then measures and places the
// children from those slots. Five slots are the plain regions and four the orientation-relative
// ones; north(), south(), west() and east() use the relative slot only when the plain one is
// empty. Adding to an occupied slot replaces the pointer there, so the earlier child is no longer
// laid out. Measuring and placing both take the component tree lock, as do adding and removing by
// name, so the slots do not change in the middle of a pass.
void BorderLayout::addLayoutComponent(const std::string& name, Component* comp) {
    std::lock_guard tree(Component::getTreeLock());
    std::string where = name.empty() ? CENTER : name;
    if (where == CENTER)
        m_center = comp;
    else if (where == NORTH)
        m_north = comp;
    else if (where == SOUTH)
        m_south = comp;
    else if (where == EAST)
        m_east = comp;
    else if (where == WEST)
        m_west = comp;
    else if (where == PAGE_START)
        m_firstLine = comp;
    else if (where == PAGE_END)
        m_lastLine = comp;
    else if (where == LINE_START)
        m_firstItem = comp;
    else if (where == LINE_END)
        m_lastItem = comp;
    else
        throw rt::IllegalArgumentException("cannot add to layout: unknown constraint: " + where);
}

void BorderLayout::addLayoutComponent(Component* comp, const Constraints& constraints) {
    if (constraints.isNull()) {
        addLayoutComponent(std::string(), comp);
        return;
    }
    const std::string* name = constraints.getString();
    // A constraint that is present but holds no string is rejected, while a null one has already
    // gone to the centre above.
    if (!name)
        throw rt::IllegalArgumentException(
            "cannot add to layout: constraint must be a string (or null)");
    addLayoutComponent(*name, comp);
}

void BorderLayout::removeLayoutComponent(Component* comp) {
    std::lock_guard tree(Component::getTreeLock());
    // The loop does not stop at the first match, because a component added under two names sits in
    // two slots and both must be cleared.
    for (Component** slot : {&m_north, &m_south, &m_east, &m_west, &m_center, &m_firstLine,
                             &m_lastLine, &m_firstItem, &m_lastItem}) {
        if (*slot == comp)
            *slot = nullptr;
    }
}

// Reads the exact slot, with no fallback and no visibility check: a child added as "First" is not
// found under "North", and a hidden child is still returned.
Component* BorderLayout::getLayoutComponent(const std::string& position) const {
    if (position == CENTER)
        return m_center;
    if (position == NORTH)
        return m_north;
    if (position == SOUTH)
        return m_south;
    if (position == EAST)
        return m_east;
    if (position == WEST)
        return m_west;
    if (position == PAGE_START)
        return m_firstLine;
    if (position == PAGE_END)
        return m_lastLine;
    if (position == LINE_START)
        return m_firstItem;
    if (position == LINE_END)
        return m_lastItem;
    throw rt::IllegalArgumentException("cannot get component: unknown constraint: " + position);
}

// The first matching slot wins, so a component held in both the centre and the north slot reports
// "Center".
std::string BorderLayout::getConstraints(const Component* comp) const {
    if (!comp)
        return {};
    if (comp == m_center)
        return CENTER;
    if (comp == m_north)
        return NORTH;
    if (comp == m_south)
        return SOUTH;
    if (comp == m_west)
        return WEST;
    if (comp == m_east)
        return EAST;
    if (comp == m_firstLine)
        return PAGE_START;
    if (comp == m_lastLine)
        return PAGE_END;
    if (comp == m_firstItem)
        return LINE_START;
    if (comp == m_lastItem)
        return LINE_END;
    return {};
}

// Applied after north() and its siblings have chosen a slot, so a hidden "North" child gives null
// and does not let the "First" child take its place.
Component* BorderLayout::visible(Component* c) const {
    return c && c->isVisible() ? c : nullptr;
}

// With gaps of 5 and no insets, a west child of 50x20 and a centre of 100x80 make a row of 155x80;
// a north child of 120x30 then leaves the width at 155 and raises the height to 80 + 30 + 5 = 115.
Dimension BorderLayout::layoutSize(Container* target, bool preferred) {
    std::lock_guard tree(Component::getTreeLock());
    auto size = [&](Component* c) {
        return preferred ? c->getPreferredSize() : c->getMinimumSize();
    };
    Dimension dim;
    if (Component* c = east()) {
        Dimension d = size(c);
        dim.width += d.width + m_hgap;
        dim.height = std::max(d.height, dim.height);
    }
    if (Component* c = west()) {
        Dimension d = size(c);
        dim.width += d.width + m_hgap;
        dim.height = std::max(d.height, dim.height);
    }
    // The centre adds no gap of its own, since each border child already brings the one between
    // itself and the centre.
    if (Component* c = visible(m_center)) {
        Dimension d = size(c);
        dim.width += d.width;
        dim.height = std::max(d.height, dim.height);
    }
    // North and south must come after the middle row: their width is compared with the row's
    // finished sum, and their height is added to its tallest child.
    if (Component* c = north()) {
        Dimension d = size(c);
        dim.width = std::max(d.width, dim.width);
        dim.height += d.height + m_vgap;
    }
    if (Component* c = south()) {
        Dimension d = size(c);
        dim.width = std::max(d.width, dim.width);
        dim.height += d.height + m_vgap;
    }
    Insets in = target->getInsets();
    dim.width += in.left + in.right;
    dim.height += in.top + in.bottom;
    return dim;
}

Dimension BorderLayout::preferredLayoutSize(Container* target) {
    return layoutSize(target, true);
}

Dimension BorderLayout::minimumLayoutSize(Container* target) {
    return layoutSize(target, false);
}

Dimension BorderLayout::maximumLayoutSize(Container*) {
    return {INT_MAX, INT_MAX};
}

// Each border child cuts its strip and a gap off the remaining rectangle. In a 300x200 target with
// gaps of 5 and no insets, a north child 30 high takes (0,0) 300x30 and a west child 50 wide takes
// (0,35) 50x165, which leaves the centre (55,35) 245x165.
void BorderLayout::layoutContainer(Container* target) {
    std::lock_guard tree(Component::getTreeLock());
    Insets in = target->getInsets();
    int top = in.top;
    int bottom = target->getHeight() - in.bottom;
    int left = in.left;
    int right = target->getWidth() - in.right;
    if (Component* c = north()) {
        // The final width is set before the preferred size is asked for, so a child whose height
        // depends on its width can answer for the width it will get.
        c->setSize(right - left, c->getHeight());
        Dimension d = c->getPreferredSize();
        c->setBounds(left, top, right - left, d.height);
        top += d.height + m_vgap;
    }
    if (Component* c = south()) {
        c->setSize(right - left, c->getHeight());
        Dimension d = c->getPreferredSize();
        c->setBounds(left, bottom - d.height, right - left, d.height);
        bottom -= d.height + m_vgap;
    }
    if (Component* c = east()) {
        // By now top and bottom exclude north and south, so the side children get only the height
        // in between.
        c->setSize(c->getWidth(), bottom - top);
        Dimension d = c->getPreferredSize();
        c->setBounds(right - d.width, top, d.width, bottom - top);
        right -= d.width + m_hgap;
    }
    if (Component* c = west()) {
        c->setSize(c->getWidth(), bottom - top);
        Dimension d = c->getPreferredSize();
        c->setBounds(left, top, d.width, bottom - top);
        left += d.width + m_hgap;
    }
    if (Component* c = visible(m_center))
        c->setBounds(left, top, right - left, bottom - top);
}

std::string BorderLayout::toString() const {
    return "BorderLayout[hgap=" + std::to_string(m_hgap) + ",vgap=" + std::to_string(m_vgap) + "]";
}

} // namespace formwork::host
