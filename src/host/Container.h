// SPDX-License-Identifier: MIT
/// \class formwork::host::Container
/// Container: a component holding children, placed by a layout manager (none: children keep
/// their bounds). Every add goes through addImpl, as in the host, so subclasses can reorder or
/// refuse additions. Children count from 0 in container order; an add index of -1 means the end.
///
/// Ownership. add(std::unique_ptr<...>) hands the child to the container, which destroys it when
/// it is removed or when the container is destroyed (a removal during the child's own event
/// handling destroys it once that handling is over). add(Component*) only references the child:
/// the caller keeps it alive and destroys it; a referenced child destroyed first leaves its
/// container by itself, and a container destroyed first detaches its referenced children (they
/// survive, parentless and without a peer). release(child) takes an owned child back.
#pragma once

#include "host/Component.h"
#include "host/Constraints.h"
#include "host/Export.h"
#include "host/Insets.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace formwork::host {

class ContainerEvent;
class ContainerListener;
class LayoutManager;

class FORMWORK_HOST_EXPORT Container : public Component {
public:
    Container();
    ~Container() override;

    // ---- Adding (all forms end in addImpl) ----
    /// Referenced child; index -1 appends. Returns the child. A child of another container is
    /// moved here first. Throws IllegalArgumentException "adding container's parent to itself"
    /// for an ancestor, "adding a window to a container" for a window and
    /// "illegal component position" for an index outside -1 .. getComponentCount().
    Component* add(Component* comp);
    Component* add(Component* comp, int index);
    Component* add(const std::string& name, Component* comp);
    void add(Component* comp, const Constraints& constraints);
    void add(Component* comp, const Constraints& constraints, int index);
    /// Owned child: the container destroys it.
    template <class T>
    requires std::is_base_of_v<Component, T> T*
    add(std::unique_ptr<T> comp, const Constraints& constraints = {}, int index = -1) {
        T* raw = comp.get();
        addOwned(std::unique_ptr<Component>(std::move(comp)), constraints, index);
        return raw;
    }
    template <class T>
    requires std::is_base_of_v<Component, T> T* add(const std::string& name,
                                                    std::unique_ptr<T> comp) {
        return add(std::move(comp), Constraints(name));
    }

    // ---- Removing ----
    /// Removing an owned child destroys it; a referenced child only leaves.
    virtual void remove(int index);
    virtual void remove(Component* comp);
    virtual void removeAll();
    /// Takes an owned child out without destroying it (null when comp is not an owned child).
    std::unique_ptr<Component> release(Component* comp);
    bool isOwnedChild(const Component* comp) const;

    // ---- Children ----
    int getComponentCount() const;
    int countComponents() const { return getComponentCount(); }
    /// Throws IndexOutOfBoundsException "No such child: n" for a bad index.
    Component* getComponent(int n) const;
    std::vector<Component*> getComponents() const;
    /// Whether comp is inside this container, at any depth.
    bool isAncestorOf(const Component* comp) const;
    /// The topmost visible child containing the point (this container when none), or null
    /// outside this container.
    Component* getComponentAt(int x, int y) override;
    using Component::getComponentAt;
    /// The deepest visible descendant containing the point.
    Component* findComponentAt(int x, int y);

    // ---- Layout ----
    /// Not owned: the layout must stay alive while it is set and while children leave (a child
    /// destroyed first tells it). A subclass keeping its layout as a member declares it before
    /// its member children, or calls setLayout(nullptr) in its destructor; or it hands the
    /// layout over with setLayout(std::unique_ptr).
    virtual void setLayout(LayoutManager* layout);
    void setLayout(std::unique_ptr<LayoutManager> layout);
    LayoutManager* getLayout() const;
    virtual Insets getInsets();
    Insets insets() { return getInsets(); }
    void doLayout() override;
    /// Lays out this container and every invalid container below it.
    void validate() override;
    void invalidate() override;
    Dimension preferredSize() override;
    Dimension minimumSize() override;
    Dimension getMaximumSize() override;
    float getAlignmentX() override;
    float getAlignmentY() override;

    // ---- Peer, drawing, events ----
    void addNotify() override;
    void removeNotify() override;
    void paint(Graphics& g) override;
    void update(Graphics& g) override;
    /// Prints this container, then its visible children at their places.
    void print(Graphics& g) override;
    void printComponents(Graphics& g);
    void paintComponents(Graphics& g);

    void addContainerListener(ContainerListener* l);
    void removeContainerListener(ContainerListener* l);
    std::vector<ContainerListener*> getContainerListeners() const;

    void list(std::ostream& out, int indent = 0) const override;

protected:
    /// Every addition: inserts comp at index (-1 appends), tells the layout manager (the
    /// constraints when it is a LayoutManager2, else the name when they are a string), makes the
    /// child's peer when this container has one, invalidates, and fires COMPONENT_ADDED.
    virtual void addImpl(Component* comp, const Constraints& constraints, int index);
    void processEvent(AWTEvent& e) override;
    virtual void processContainerEvent(ContainerEvent& e);
    bool eventEnabled(const AWTEvent& e) const override;
    bool isFocusTraversableByDefault() const override { return false; }
    void appearanceChanged() override;

private:
    friend class Component;
    struct Child;

    void addOwned(std::unique_ptr<Component> comp, const Constraints& constraints, int index);
    /// Removes the child at index; returns its ownership when the container owned it.
    std::unique_ptr<Component> detachChild(int index, bool fireEvent);
    /// A child is being destroyed: forget it without touching it beyond its address.
    void childDestroyed(Component* comp);
    int indexOf(const Component* comp) const;

    std::vector<Child> m_children;
    LayoutManager* m_layout = nullptr;
    std::unique_ptr<LayoutManager> m_ownedLayout;
    struct Listeners;
    std::unique_ptr<Listeners> m_listeners;
    /// Owned children handed to addImpl and not yet placed (addImpl may nest).
    std::vector<std::unique_ptr<Component>> m_pendingOwned;
};

} // namespace formwork::host
