// SPDX-License-Identifier: MIT
// Container: children (owned or referenced), additions through addImpl, removals, layout and
// validation, and the children's peers.
#include "host/Container.h"

#include "host/ContainerEvent.h"
#include "host/ContainerListener.h"
#include "host/Graphics.h"
#include "host/LayoutManager2.h"
#include "host/Window.h"
#include "host/detail/ComponentPrivate.h"
#include "host/detail/HostRuntime.h"
#include "host/detail/QtBridge.h"
#include "rt/Exception.h"
#include "rt/ListenerList.h"
#include "rt/Monitor.h"

#include <algorithm>
#include <ostream>

namespace formwork::host {

struct Container::Child {
    Component* comp = nullptr;
    std::unique_ptr<Component> owned; // set when the container destroys it
};

struct Container::Listeners {
    rt::ListenerList<ContainerListener> container;
};

namespace {

// A removed owned child is destroyed once nothing of it can still be on the stack: at once
// outside event handling, else after the event in progress (also when removed off the event
// thread, which may be dispatching to it right now).
void destroyRemoved(std::unique_ptr<Component> comp) {
    if (!comp)
        return;
    if (detail::toolkitAlive() && (!detail::isGuiThread() || detail::dispatchDepth() > 0)) {
        std::shared_ptr<Component> later(std::move(comp));
        detail::postToGui([later] {});
        return;
    }
    comp.reset();
}

void fireContainerEvent(Container* self, int id, Component* child) {
    ContainerEvent e(self, id, child);
    detail::guarded([&] { self->dispatchEvent(e); });
}

} // namespace

Container::Container() : m_listeners(std::make_unique<Listeners>()) {}

Container::~Container() {
    d->anchor->retire();
    std::vector<Child> kids;
    {
        std::lock_guard tree(getTreeLock());
        kids = std::move(m_children);
        m_children.clear();
    }
    // Later children are destroyed first, as they were added last.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        it->comp->setParentInternal(nullptr);
        if (it->owned) {
            // Retired before its own destructors run, not in the base one at their end: an
            // event-thread call already inside the child finishes before any part of it goes.
            detail::ComponentAccess::d(*it->comp).anchor->retire();
            it->owned.reset();
        } else if (it->comp->isDisplayable()) {
            it->comp->removeNotify();
        }
    }
}

// ---- Adding ----

Component* Container::add(Component* comp) {
    addImpl(comp, Constraints(), -1);
    return comp;
}

Component* Container::add(Component* comp, int index) {
    addImpl(comp, Constraints(), index);
    return comp;
}

Component* Container::add(const std::string& name, Component* comp) {
    addImpl(comp, Constraints(name), -1);
    return comp;
}

void Container::add(Component* comp, const Constraints& constraints) {
    addImpl(comp, constraints, -1);
}

void Container::add(Component* comp, const Constraints& constraints, int index) {
    addImpl(comp, constraints, index);
}

void Container::addOwned(std::unique_ptr<Component> comp, const Constraints& constraints,
                         int index) {
    if (!comp)
        throw rt::NullPointerException("component is null");
    Component* raw = comp.get();
    {
        std::lock_guard tree(getTreeLock());
        m_pendingOwned.push_back(std::move(comp));
    }
    // Whatever addImpl does not place (a subclass refusing the child, or a failure) is destroyed.
    struct Leftover {
        Container* self;
        Component* raw;
        ~Leftover() {
            std::unique_ptr<Component> orphan;
            {
                std::lock_guard tree(getTreeLock());
                auto& pending = self->m_pendingOwned;
                auto it = std::find_if(pending.begin(), pending.end(),
                                       [&](const auto& p) { return p.get() == raw; });
                if (it == pending.end())
                    return;
                orphan = std::move(*it);
                pending.erase(it);
            }
            destroyRemoved(std::move(orphan));
        }
    } leftover{this, raw};
    addImpl(raw, constraints, index);
}

void Container::addImpl(Component* comp, const Constraints& constraints, int index) {
    if (!comp)
        throw rt::NullPointerException("component is null");
    std::unique_ptr<Component> owned;
    Container* oldParent = nullptr;
    {
        std::lock_guard tree(getTreeLock());
        if (index < -1 || index > getComponentCount())
            throw rt::IllegalArgumentException("illegal component position");
        for (Component* c = this; c; c = c->getParent()) {
            if (c == comp)
                throw rt::IllegalArgumentException("adding container's parent to itself");
        }
        if (dynamic_cast<Window*>(comp))
            throw rt::IllegalArgumentException("adding a window to a container");
        auto pending = std::find_if(m_pendingOwned.begin(), m_pendingOwned.end(),
                                    [&](const auto& p) { return p.get() == comp; });
        if (pending != m_pendingOwned.end()) {
            owned = std::move(*pending);
            m_pendingOwned.erase(pending);
        }
        oldParent = comp->getParent();
    }
    // A child moves: it leaves its old container first (which hands over ownership).
    if (oldParent) {
        int at = oldParent->indexOf(comp);
        std::unique_ptr<Component> was = at >= 0 ? oldParent->detachChild(at, true) : nullptr;
        if (!owned)
            owned = std::move(was);
        else
            was.release(); // the same object
        if (index > getComponentCount())
            throw rt::IllegalArgumentException("illegal component position");
    } else if (comp->isDisplayable()) {
        comp->removeNotify(); // a stand-alone peer; it is remade inside this container
    }
    {
        std::lock_guard tree(getTreeLock());
        if (m_layout) {
            if (auto* l2 = dynamic_cast<LayoutManager2*>(m_layout))
                l2->addLayoutComponent(comp, constraints);
            else if (const std::string* name = constraints.getString())
                m_layout->addLayoutComponent(*name, comp);
        }
        Child child;
        child.comp = comp;
        child.owned = std::move(owned);
        if (index < 0 || index >= static_cast<int>(m_children.size()))
            m_children.push_back(std::move(child));
        else
            m_children.insert(m_children.begin() + index, std::move(child));
        comp->setParentInternal(this);
        comp->invalidate();
        invalidate();
        if (isDisplayable() && !comp->isDisplayable())
            comp->addNotify();
    }
    fireContainerEvent(this, ContainerEvent::COMPONENT_ADDED, comp);
}

// ---- Removing ----

std::unique_ptr<Component> Container::detachChild(int index, bool fireEvent) {
    Component* comp;
    std::unique_ptr<Component> owned;
    {
        std::lock_guard tree(getTreeLock());
        if (index < 0 || index >= static_cast<int>(m_children.size()))
            throw rt::IndexOutOfBoundsException("No such child: " + std::to_string(index));
        comp = m_children[static_cast<std::size_t>(index)].comp;
        owned = std::move(m_children[static_cast<std::size_t>(index)].owned);
        m_children.erase(m_children.begin() + index);
        if (m_layout)
            m_layout->removeLayoutComponent(comp);
        if (comp->isDisplayable())
            comp->removeNotify();
        comp->setParentInternal(nullptr);
        invalidate();
    }
    if (fireEvent)
        fireContainerEvent(this, ContainerEvent::COMPONENT_REMOVED, comp);
    return owned;
}

void Container::remove(int index) {
    destroyRemoved(detachChild(index, true));
}

void Container::remove(Component* comp) {
    int index = indexOf(comp);
    if (index < 0)
        return;
    remove(index);
}

void Container::removeAll() {
    for (;;) {
        int n = getComponentCount();
        if (n == 0)
            return;
        remove(n - 1);
    }
}

std::unique_ptr<Component> Container::release(Component* comp) {
    {
        std::lock_guard tree(getTreeLock());
        int index = indexOf(comp);
        if (index < 0 || !m_children[static_cast<std::size_t>(index)].owned)
            return nullptr;
    }
    int index = indexOf(comp);
    return index < 0 ? nullptr : detachChild(index, true);
}

bool Container::isOwnedChild(const Component* comp) const {
    std::lock_guard tree(getTreeLock());
    for (const Child& c : m_children) {
        if (c.comp == comp)
            return c.owned != nullptr;
    }
    return false;
}

void Container::childDestroyed(Component* comp) {
    std::lock_guard tree(getTreeLock());
    int index = indexOf(comp);
    if (index < 0)
        return;
    auto& child = m_children[static_cast<std::size_t>(index)];
    (void)child.owned.release(); // already being destroyed by whoever deletes it
    m_children.erase(m_children.begin() + index);
    if (m_layout)
        m_layout->removeLayoutComponent(comp);
    invalidate();
}

int Container::indexOf(const Component* comp) const {
    std::lock_guard tree(getTreeLock());
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].comp == comp)
            return static_cast<int>(i);
    }
    return -1;
}

// ---- Children ----

int Container::getComponentCount() const {
    std::lock_guard tree(getTreeLock());
    return static_cast<int>(m_children.size());
}

Component* Container::getComponent(int n) const {
    std::lock_guard tree(getTreeLock());
    if (n < 0 || n >= static_cast<int>(m_children.size()))
        throw rt::IndexOutOfBoundsException("No such child: " + std::to_string(n));
    return m_children[static_cast<std::size_t>(n)].comp;
}

std::vector<Component*> Container::getComponents() const {
    std::lock_guard tree(getTreeLock());
    std::vector<Component*> out;
    out.reserve(m_children.size());
    for (const Child& c : m_children)
        out.push_back(c.comp);
    return out;
}

bool Container::isAncestorOf(const Component* comp) const {
    for (const Component* c = comp ? comp->getParent() : nullptr; c; c = c->getParent()) {
        if (c == this)
            return true;
    }
    return false;
}

Component* Container::getComponentAt(int x, int y) {
    if (!contains(x, y))
        return nullptr;
    for (Component* child : getComponents()) {
        if (!child->isVisible())
            continue;
        Point loc = child->getLocation();
        if (child->contains(x - loc.x, y - loc.y))
            return child;
    }
    return this;
}

Component* Container::findComponentAt(int x, int y) {
    if (!contains(x, y))
        return nullptr;
    for (Component* child : getComponents()) {
        if (!child->isVisible())
            continue;
        Point loc = child->getLocation();
        if (!child->contains(x - loc.x, y - loc.y))
            continue;
        if (auto* cont = dynamic_cast<Container*>(child))
            return cont->findComponentAt(x - loc.x, y - loc.y);
        return child;
    }
    return this;
}

// ---- Layout ----

void Container::setLayout(LayoutManager* layout) {
    {
        std::lock_guard tree(getTreeLock());
        m_layout = layout;
        if (m_ownedLayout && m_ownedLayout.get() != layout)
            m_ownedLayout.reset();
    }
    invalidate();
}

void Container::setLayout(std::unique_ptr<LayoutManager> layout) {
    LayoutManager* raw = layout.get();
    {
        std::lock_guard tree(getTreeLock());
        m_ownedLayout = std::move(layout);
    }
    setLayout(raw);
}

LayoutManager* Container::getLayout() const {
    std::lock_guard tree(getTreeLock());
    return m_layout;
}

Insets Container::getInsets() {
    return Insets();
}

void Container::doLayout() {
    if (LayoutManager* layout = getLayout())
        layout->layoutContainer(this);
}

void Container::validate() {
    std::lock_guard tree(getTreeLock());
    if (isValid())
        return;
    doLayout();
    for (Component* child : getComponents()) {
        if (!child->isValid())
            child->validate();
    }
    Component::validate();
}

void Container::invalidate() {
    if (auto* l2 = dynamic_cast<LayoutManager2*>(getLayout()))
        l2->invalidateLayout(this);
    Component::invalidate();
}

Dimension Container::preferredSize() {
    LayoutManager* layout = getLayout();
    if (isPreferredSizeSet() || !layout)
        return Component::preferredSize();
    std::lock_guard tree(getTreeLock());
    return layout->preferredLayoutSize(this);
}

Dimension Container::minimumSize() {
    LayoutManager* layout = getLayout();
    if (isMinimumSizeSet() || !layout)
        return Component::minimumSize();
    std::lock_guard tree(getTreeLock());
    return layout->minimumLayoutSize(this);
}

Dimension Container::getMaximumSize() {
    auto* l2 = dynamic_cast<LayoutManager2*>(getLayout());
    if (isMaximumSizeSet() || !l2)
        return Component::getMaximumSize();
    std::lock_guard tree(getTreeLock());
    return l2->maximumLayoutSize(this);
}

float Container::getAlignmentX() {
    if (auto* l2 = dynamic_cast<LayoutManager2*>(getLayout()))
        return l2->getLayoutAlignmentX(this);
    return Component::getAlignmentX();
}

float Container::getAlignmentY() {
    if (auto* l2 = dynamic_cast<LayoutManager2*>(getLayout()))
        return l2->getLayoutAlignmentY(this);
    return Component::getAlignmentY();
}

// ---- Peer, drawing, events ----

void Container::addNotify() {
    std::lock_guard tree(getTreeLock());
    bool was = isDisplayable();
    Component::addNotify();
    if (was)
        return;
    for (Component* child : getComponents()) {
        if (!child->isDisplayable())
            child->addNotify();
    }
}

void Container::removeNotify() {
    std::lock_guard tree(getTreeLock());
    if (!isDisplayable())
        return;
    std::vector<Component*> kids = getComponents();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        (*it)->removeNotify();
    Component::removeNotify();
}

void Container::paint(Graphics& g) {
    Component::paint(g);
}

void Container::update(Graphics& g) {
    Component::update(g);
}

void Container::print(Graphics& g) {
    Component::print(g);
    printComponents(g);
}

void Container::printComponents(Graphics& g) {
    std::vector<Component*> kids = getComponents();
    // The first child is on top: draw it last.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        Component* child = *it;
        if (!child->isVisible())
            continue;
        Rectangle b = child->getBounds();
        auto cg = g.create(b.x, b.y, b.width, b.height);
        detail::guarded([&] { child->printAll(*cg); });
        cg->dispose();
    }
}

void Container::paintComponents(Graphics& g) {
    std::vector<Component*> kids = getComponents();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        Component* child = *it;
        if (!child->isShowing())
            continue;
        Rectangle b = child->getBounds();
        auto cg = g.create(b.x, b.y, b.width, b.height);
        detail::guarded([&] { child->paintAll(*cg); });
        cg->dispose();
    }
}

void Container::appearanceChanged() {
    Component::appearanceChanged();
    for (Component* child : getComponents())
        child->appearanceChanged();
}

void Container::addContainerListener(ContainerListener* l) {
    m_listeners->container.add(l);
}
void Container::removeContainerListener(ContainerListener* l) {
    m_listeners->container.remove(l);
}
std::vector<ContainerListener*> Container::getContainerListeners() const {
    return m_listeners->container.get();
}

bool Container::eventEnabled(const AWTEvent& e) const {
    int id = e.getID();
    if (id >= ContainerEvent::CONTAINER_FIRST && id <= ContainerEvent::CONTAINER_LAST)
        return (getEnabledEvents() & AWTEvent::CONTAINER_EVENT_MASK) ||
               !m_listeners->container.empty();
    return Component::eventEnabled(e);
}

void Container::processEvent(AWTEvent& e) {
    if (auto* ce = dynamic_cast<ContainerEvent*>(&e)) {
        processContainerEvent(*ce);
        return;
    }
    Component::processEvent(e);
}

void Container::processContainerEvent(ContainerEvent& e) {
    m_listeners->container.forEachGuarded([&](ContainerListener& l) {
        if (e.getID() == ContainerEvent::COMPONENT_ADDED)
            l.componentAdded(e);
        else if (e.getID() == ContainerEvent::COMPONENT_REMOVED)
            l.componentRemoved(e);
    });
}

void Container::list(std::ostream& out, int indent) const {
    Component::list(out, indent);
    for (Component* child : getComponents())
        child->list(out, indent + 1);
}

} // namespace formwork::host
