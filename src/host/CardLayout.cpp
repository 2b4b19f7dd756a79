// SPDX-License-Identifier: MIT
// CardLayout: one visible child at a time, all sized to the container.
#include "host/CardLayout.h"

#include "host/Container.h"
#include "rt/Exception.h"
#include "rt/Monitor.h"

#include <algorithm>
#include <climits>
#include <mutex>

namespace formwork::host {

// Keeps children as cards, of which one shows at a time, and stores no current index: the visible
// child of the container is the current card. The stepping methods work out a child position and
// pass it to showIndex, which wraps it, switches visibility and validates the container. show
// alone starts from the name table, then turns the match into a child position. The table is read
// and changed under the component tree lock, which must be re-entrant because show still holds it
// when it calls showIndex.
void CardLayout::addLayoutComponent(const std::string& name, Component* comp) {
    std::lock_guard tree(Component::getTreeLock());
    for (auto& card : m_cards) {
        if (card.first == name) {
            card.second = comp;
            return;
        }
    }
    // Only the first card shows until another is asked for.
    if (!m_cards.empty())
        comp->setVisible(false);
    m_cards.emplace_back(name, comp);
}

void CardLayout::addLayoutComponent(Component* comp, const Constraints& constraints) {
    // Adding without a constraint is allowed; only a non-null constraint that is not a string
    // reaches the throw below.
    if (constraints.isNull()) {
        addLayoutComponent(std::string(), comp);
        return;
    }
    const std::string* name = constraints.getString();
    if (!name)
        throw rt::IllegalArgumentException("cannot add to layout: constraint must be a string");
    addLayoutComponent(*name, comp);
}

void CardLayout::removeLayoutComponent(Component* comp) {
    std::lock_guard tree(Component::getTreeLock());
    // Entries are matched by component, not by name, and a component without an entry changes
    // nothing. If the removed card was the visible one, the next layoutContainer picks a
    // replacement.
    m_cards.erase(std::remove_if(m_cards.begin(), m_cards.end(),
                                 [&](const auto& card) { return card.second == comp; }),
                  m_cards.end());
}

// Takes the widest width and the tallest height separately, hidden children included, so the size
// fits whichever card is shown. With cards of 100x20 and 60x50, gaps of 5 and no insets, the
// result is 110x60.
Dimension CardLayout::layoutSize(Container* parent, bool preferred) {
    std::lock_guard tree(Component::getTreeLock());
    int w = 0, h = 0;
    for (Component* c : parent->getComponents()) {
        Dimension d = preferred ? c->getPreferredSize() : c->getMinimumSize();
        w = std::max(w, d.width);
        h = std::max(h, d.height);
    }
    Insets in = parent->getInsets();
    return {in.left + in.right + w + m_hgap * 2, in.top + in.bottom + h + m_vgap * 2};
}

Dimension CardLayout::preferredLayoutSize(Container* parent) {
    return layoutSize(parent, true);
}

Dimension CardLayout::minimumLayoutSize(Container* parent) {
    return layoutSize(parent, false);
}

Dimension CardLayout::maximumLayoutSize(Container*) {
    return {INT_MAX, INT_MAX};
}

// Sizes hidden cards too, then restores the one-visible rule: the first visible child in container
// order stays and later ones are hidden.
void CardLayout::layoutContainer(Container* parent) {
    std::lock_guard tree(Component::getTreeLock());
    Insets in = parent->getInsets();
    bool shown = false;
    for (Component* c : parent->getComponents()) {
        c->setBounds(m_hgap + in.left, m_vgap + in.top,
                     parent->getWidth() - (m_hgap * 2 + in.left + in.right),
                     parent->getHeight() - (m_vgap * 2 + in.top + in.bottom));
        if (c->isVisible()) {
            if (shown)
                c->setVisible(false);
            shown = true;
        }
    }
    std::vector<Component*> kids = parent->getComponents();
    // No child was visible, for example after the current card was removed, so the first one takes
    // over.
    if (!shown && !kids.empty())
        kids.front()->setVisible(true);
}

void CardLayout::showIndex(Container* parent, int index) {
    std::lock_guard tree(Component::getTreeLock());
    std::vector<Component*> kids = parent->getComponents();
    if (kids.empty())
        return;
    int n = static_cast<int>(kids.size());
    // Wraps in both directions, adding n because % keeps the sign of a negative index. With three
    // cards, 3 becomes 0, and -1 becomes -1 + 3 = 2.
    index = ((index % n) + n) % n;
    for (int i = 0; i < n; ++i)
        kids[static_cast<std::size_t>(i)]->setVisible(i == index);
    parent->validate();
}

namespace {

// Returns the first visible child, or -1 if there is none; next then adds one and so starts at
// card 0.
int currentIndex(Container* parent) {
    std::vector<Component*> kids = parent->getComponents();
    for (std::size_t i = 0; i < kids.size(); ++i) {
        if (kids[i]->isVisible())
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

void CardLayout::first(Container* parent) {
    showIndex(parent, 0);
}

void CardLayout::next(Container* parent) {
    showIndex(parent, currentIndex(parent) + 1);
}

void CardLayout::previous(Container* parent) {
    int current = currentIndex(parent);
    // Without the test, -1 would turn into -2, which wraps to the middle one of three cards.
    showIndex(parent, current < 0 ? 0 : current - 1);
}

void CardLayout::last(Container* parent) {
    // An empty container passes -1, which is harmless because showIndex returns before dividing by
    // the count.
    showIndex(parent, parent->getComponentCount() - 1);
}

void CardLayout::show(Container* parent, const std::string& name) {
    std::lock_guard tree(Component::getTreeLock());
    for (const auto& card : m_cards) {
        if (card.first != name)
            continue;
        std::vector<Component*> kids = parent->getComponents();
        // The position comes from the container, since the table's order can differ from the child
        // order. An unknown name, or a card that is not a child of this parent, changes nothing.
        auto it = std::find(kids.begin(), kids.end(), card.second);
        if (it != kids.end())
            showIndex(parent, static_cast<int>(it - kids.begin()));
        return;
    }
}

std::string CardLayout::toString() const {
    return "CardLayout[hgap=" + std::to_string(m_hgap) + ",vgap=" + std::to_string(m_vgap) + "]";
}

} // namespace formwork::host
