// SPDX-License-Identifier: MIT
// KeyPressManagerPanel: key listening on the children and the focus cycle.
#include "base/KeyPressManagerPanel.h"

#include "host/Button.h"
#include "host/KeyEvent.h"
#include "host/KeyListener.h"
#include "host/TextArea.h"
#include "host/TextField.h"

#include <algorithm>

namespace formwork::base {

// Turns Tab, Enter and Escape pressed in the panel's controls into focus moves and button clicks.
// One listener object, owned by the panel, is attached to an added component and, through
// listenTo, to the components nested in it; addImpl attaches it, and remove and the destructor
// detach it. Its key presses go to handleKey, which picks the action. The focus order is not
// stored: each move walks the child tree again, so a control hidden or disabled since the last Tab
// drops out.
struct KeyPressManagerPanel::Keys : host::KeyListener {
    explicit Keys(KeyPressManagerPanel& panel) : panel(panel) {}
    void keyTyped(host::KeyEvent&) override {}
    void keyPressed(host::KeyEvent& e) override { panel.handleKey(e); }
    void keyReleased(host::KeyEvent&) override {}
    KeyPressManagerPanel& panel;
};

namespace {

// Depth first, a container before its own children. A hidden or disabled container is skipped with
// its whole subtree, even if the controls inside it are visible and enabled themselves.
void collect(const host::Container& c, std::vector<host::Component*>& out) {
    for (host::Component* child : c.getComponents()) {
        if (!child->isVisible() || !child->isEnabled()) {
            continue;
        }
        if (child->isFocusTraversable()) {
            out.push_back(child);
        }
        if (auto* inner = dynamic_cast<host::Container*>(child)) {
            collect(*inner, out);
        }
    }
}

} // namespace

KeyPressManagerPanel::KeyPressManagerPanel()
    : host::Panel(static_cast<host::LayoutManager*>(nullptr)),
      m_keys(std::make_unique<Keys>(*this)) {}

KeyPressManagerPanel::~KeyPressManagerPanel() {
    // Referenced children outlive the panel: they must not keep our listener.
    for (host::Component* child : getComponents()) {
        // Has to happen in the destructor body: m_keys is destroyed after it, and a child still
        // holding the raw pointer would then call a dead listener.
        listenTo(child, false);
    }
}

void KeyPressManagerPanel::setDefaultButton(host::Button* button) {
    m_default = button;
}

host::Button* KeyPressManagerPanel::getDefaultButton() const {
    return m_default;
}

void KeyPressManagerPanel::setCancelButton(host::Button* button) {
    m_cancel = button;
}

host::Button* KeyPressManagerPanel::getCancelButton() const {
    return m_cancel;
}

void KeyPressManagerPanel::addImpl(host::Component* comp, const host::Constraints& constraints,
                                   int index) {
    // The base class adds first, so if it throws, no listener is left on a component that never
    // became a child.
    host::Panel::addImpl(comp, constraints, index);
    listenTo(comp, true);
}

void KeyPressManagerPanel::remove(int index) {
    if (index >= 0 && index < getComponentCount()) {
        // Detached before the removal, while the index still names this child. A bad index skips
        // this step and is left to the base class to deal with.
        listenTo(getComponent(index), false);
    }
    host::Panel::remove(index);
}

// Recurses with the same flag, so it reaches the descendants present at the time of the call. A
// control put into a nested container later is not picked up by it.
void KeyPressManagerPanel::listenTo(host::Component* comp, bool on) {
    if (on) {
        comp->addKeyListener(m_keys.get());
    } else {
        comp->removeKeyListener(m_keys.get());
    }
    if (auto* inner = dynamic_cast<host::Container*>(comp)) {
        for (host::Component* child : inner->getComponents()) {
            listenTo(child, on);
        }
    }
}

std::vector<host::Component*> KeyPressManagerPanel::getFocusOrder() const {
    std::vector<host::Component*> order;
    collect(*this, order);
    return order;
}

host::Component* KeyPressManagerPanel::focusNext(host::Component* from) {
    const std::vector<host::Component*> order = getFocusOrder();
    if (order.empty()) {
        return nullptr;
    }
    auto it = std::find(order.begin(), order.end(), from);
    // A control that is last, or not in the order at all (null included), leads to the first one.
    // With A, B, C: from B to C, from C to A. A lone control gets the focus again.
    host::Component* next =
        it == order.end() || std::next(it) == order.end() ? order.front() : *std::next(it);
    next->requestFocus();
    return next;
}

host::Component* KeyPressManagerPanel::focusPrevious(host::Component* from) {
    const std::vector<host::Component*> order = getFocusOrder();
    if (order.empty()) {
        return nullptr;
    }
    auto it = std::find(order.begin(), order.end(), from);
    // Mirror of focusNext: the first control and an unknown one both lead to the last.
    host::Component* prev =
        it == order.end() || it == order.begin() ? order.back() : *std::prev(it);
    prev->requestFocus();
    return prev;
}

void KeyPressManagerPanel::handleKey(host::KeyEvent& e) {
    // With one such panel inside another, a control can carry both listeners; the first to consume
    // the key keeps the other from acting on it too.
    if (e.isConsumed()) {
        return;
    }
    auto* source = dynamic_cast<host::Component*>(e.getSource());
    // Shift is left out on purpose of the test, since Shift-Tab has to pass as a bare key.
    const bool bare = !(e.isControlDown() || e.isAltDown() || e.isMetaDown());
    switch (e.getKeyCode()) {
    case host::KeyEvent::VK_TAB:
        // A text area keeps its tabs.
        if (!bare || dynamic_cast<host::TextArea*>(source)) {
            return;
        }
        e.consume();
        if (e.isShiftDown()) {
            focusPrevious(source);
        } else {
            focusNext(source);
        }
        return;
    case host::KeyEvent::VK_ENTER:
        // A focused button or a text area keeps Enter for itself, so the default button is not
        // pressed from there.
        if (!bare || dynamic_cast<host::Button*>(source) || dynamic_cast<host::TextArea*>(source)) {
            return;
        }
        // A disabled default button counts as none, so Enter in a text field then moves the focus
        // on.
        if (m_default && m_default->isEnabled()) {
            e.consume();
            m_default->doClick();
        } else if (dynamic_cast<host::TextField*>(source)) {
            focusNext(source); // the field still fires its own action
        }
        return;
    case host::KeyEvent::VK_ESCAPE:
        if (m_cancel && m_cancel->isEnabled()) {
            e.consume();
            m_cancel->doClick();
        }
        return;
    default:
        return;
    }
}

} // namespace formwork::base
