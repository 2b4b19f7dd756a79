// SPDX-License-Identifier: MIT
// Window: top-level peers, owner links, pack/show/dispose and window events.
#include "host/Window.h"

#include "host/BorderLayout.h"
#include "host/EventQueue.h"
#include "host/WindowEvent.h"
#include "host/WindowListener.h"
#include "host/detail/ComponentPrivate.h"
#include "host/detail/HostRuntime.h"
#include "rt/ListenerList.h"
#include "rt/Monitor.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <mutex>

namespace formwork::host {

namespace {

// The offscreen platform stacks nothing (and says so on every raise); activation still counts.
void bringToFront(QWidget& w) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        w.raise();
    w.activateWindow();
}

} // namespace

struct Window::Impl {
    std::mutex mutex;
    Window* owner = nullptr;
    std::vector<Window*> owned;
    rt::ListenerList<WindowListener> listeners;
};

Window::Window(Window* owner) : m_impl(std::make_unique<Impl>()) {
    // Component state starts out visible, so this must be cleared for the first show() to take the
    // branch that really shows the window.
    detail::ComponentAccess::d(*this).visible = false;
    setLayout(std::make_unique<BorderLayout>());
    if (owner) {
        m_impl->owner = owner;
        // The owned list belongs to the owner, so the owner's mutex is taken. This window's own
        // link was set without a lock because no other window could reach it yet.
        std::lock_guard lock(owner->m_impl->mutex);
        owner->m_impl->owned.push_back(this);
    }
}

Window::~Window() {
    // Retiring comes first, so posted calls find no component from here on and a destructor off
    // the event thread waits for calls still running.
    detail::ComponentAccess::d(*this).anchor->retire();
    std::vector<Window*> owned;
    Window* owner;
    {
        // The links are taken out under the lock and used after it is released, so removeNotify
        // runs unlocked and no two window mutexes are held together.
        std::lock_guard lock(m_impl->mutex);
        owned = std::move(m_impl->owned);
        owner = m_impl->owner;
    }
    // Owned windows' peers live inside this one's: they go first, and the windows stay.
    for (Window* w : owned) {
        w->removeNotify();
        std::lock_guard lock(w->m_impl->mutex);
        w->m_impl->owner = nullptr;
    }
    if (owner) {
        std::lock_guard lock(owner->m_impl->mutex);
        auto& list = owner->m_impl->owned;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

Window* Window::getOwner() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->owner;
}

std::vector<Window*> Window::getOwnedWindows() const {
    // Returns a copy, so hide() and dispose() can walk it without holding the lock while the list
    // itself changes.
    std::lock_guard lock(m_impl->mutex);
    return m_impl->owned;
}

QWidget* Window::createPeer(QWidget* parent) {
    return detail::ComponentAccess::makeSelfDrawnPeer(*this, parent,
                                                      Qt::Window | Qt::FramelessWindowHint);
}

void Window::pack() {
    // The peer is made before measuring, so the preferred size is asked for with native widgets in
    // place; validate() then lays out at the size just set.
    if (!isDisplayable())
        addNotify();
    setSize(getPreferredSize());
    validate();
}

void Window::show() {
    // An owned window's peer lives inside its owner's, so the owner needs its peer first, even if
    // it stays hidden.
    if (Window* owner = getOwner(); owner && !owner->isDisplayable())
        owner->addNotify();
    if (!isDisplayable())
        addNotify();
    // Layout runs before the window becomes visible, so it first appears with its children placed.
    validate();
    if (isVisible()) {
        // Showing a window that is already visible only brings it forward; afterShow() still runs
        // in both cases.
        toFront();
    } else {
        Container::show();
        withPeer([](QWidget& w) { bringToFront(w); });
    }
    afterShow();
}

void Window::hide() {
    for (Window* w : getOwnedWindows())
        w->hide();
    Container::hide();
}

void Window::toFront() {
    withPeer([](QWidget& w) { bringToFront(w); });
}

void Window::toBack() {
    withPeer([](QWidget& w) { w.lower(); });
}

void Window::dispose() {
    for (Window* w : getOwnedWindows())
        w->dispose();
    // Read before removeNotify() takes the peer away. A window that had no peer, such as one
    // disposed twice, therefore posts no second WINDOW_CLOSED.
    bool had = isDisplayable();
    hide();
    removeNotify();
    // The event is posted rather than delivered here, and only when a listener or the enabled mask
    // asks for it.
    if (had && (!m_impl->listeners.empty() || (getEnabledEvents() & AWTEvent::WINDOW_EVENT_MASK)))
        EventQueue::postEvent(std::make_unique<WindowEvent>(this, WindowEvent::WINDOW_CLOSED));
}

bool Window::isActive() const {
    // Activity follows the keyboard focus, so a window with no focused component is not active
    // even when it is in front.
    Component* owner = detail::focusOwner();
    return owner && owner->getWindowAncestor() == this;
}

Component* Window::getFocusOwner() const {
    Component* owner = detail::focusOwner();
    return owner && owner->getWindowAncestor() == this ? owner : nullptr;
}

void Window::addWindowListener(WindowListener* l) {
    m_impl->listeners.add(l);
}
void Window::removeWindowListener(WindowListener* l) {
    m_impl->listeners.remove(l);
}
std::vector<WindowListener*> Window::getWindowListeners() const {
    return m_impl->listeners.get();
}

bool Window::eventEnabled(const AWTEvent& e) const {
    int id = e.getID();
    // Ids 200 to 206 are decided here, where either the mask or one listener is enough; other ids
    // follow the container's rules.
    if (id >= WindowEvent::WINDOW_FIRST && id <= WindowEvent::WINDOW_LAST)
        return (getEnabledEvents() & AWTEvent::WINDOW_EVENT_MASK) || !m_impl->listeners.empty();
    return Container::eventEnabled(e);
}

void Window::processEvent(AWTEvent& e) {
    if (auto* we = dynamic_cast<WindowEvent*>(&e)) {
        // Window events stop here and do not reach the container; a subclass overriding
        // processWindowEvent sees them before the listeners do.
        processWindowEvent(*we);
        return;
    }
    Container::processEvent(e);
}

void Window::processWindowEvent(WindowEvent& e) {
    m_impl->listeners.forEachGuarded([&](WindowListener& l) {
        switch (e.getID()) {
        case WindowEvent::WINDOW_OPENED:
            l.windowOpened(e);
            break;
        case WindowEvent::WINDOW_CLOSING:
            l.windowClosing(e);
            break;
        case WindowEvent::WINDOW_CLOSED:
            l.windowClosed(e);
            break;
        case WindowEvent::WINDOW_ICONIFIED:
            l.windowIconified(e);
            break;
        case WindowEvent::WINDOW_DEICONIFIED:
            l.windowDeiconified(e);
            break;
        case WindowEvent::WINDOW_ACTIVATED:
            l.windowActivated(e);
            break;
        case WindowEvent::WINDOW_DEACTIVATED:
            l.windowDeactivated(e);
            break;
        default:
            break;
        }
    });
}

} // namespace formwork::host
