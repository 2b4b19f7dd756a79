// SPDX-License-Identifier: MIT
// Frame: title, icon, resizability and state on a decorated top-level peer.
#include "host/Frame.h"

#include "host/Image.h"
#include "host/detail/ComponentPrivate.h"
#include "host/detail/HostRuntime.h"
#include "host/detail/QtBridge.h"

#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>
#include <mutex>

namespace formwork::host {

// Keeps a window's title, icon, resizability and state in a mutex-guarded record and carries them
// over to its Qt widget. Setters store the value under the lock, release it, then hand the change
// to the widget through withPeer. peerCreated replays the record on a new widget, so values set
// earlier take effect there. Getters answer from the record and don't ask the widget.
struct Frame::Impl {
    mutable std::mutex mutex;
    std::string title;
    bool resizable = true;
    std::shared_ptr<Image> icon;
    int state = NORMAL;
};

namespace {

void applyResizable(QWidget& w, bool resizable, const Dimension& size) {
    if (resizable) {
        // setFixedSize pins both minimum and maximum, so both limits must be lifted to make the
        // window resizable again.
        w.setMinimumSize(0, 0);
        w.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        // A frame that has no size yet is pinned at 1 by 1 rather than 0 by 0.
        w.setFixedSize(std::max(size.width, 1), std::max(size.height, 1));
    }
}

Qt::WindowStates toQtState(int state) {
    Qt::WindowStates s = Qt::WindowNoState;
    if (state & Frame::ICONIFIED)
        s |= Qt::WindowMinimized;
    // Both bits are needed: 2 or 4 alone sets no maximized flag, 6 sets it, and 7 gives minimized
    // and maximized together.
    if ((state & Frame::MAXIMIZED_BOTH) == Frame::MAXIMIZED_BOTH)
        s |= Qt::WindowMaximized;
    return s;
}

} // namespace

Frame::Frame(const std::string& title) : m_impl(std::make_unique<Impl>()) {
    m_impl->title = title;
}

Frame::~Frame() {
    // Runs in the destructor body, while m_impl still exists; members are destroyed after it.
    detail::ComponentAccess::d(*this).anchor->retire();
}

QWidget* Frame::createPeer(QWidget* parent) {
    QWidget* peer = detail::ComponentAccess::makeSelfDrawnPeer(*this, parent, Qt::Window);
    peer->setProperty(detail::kFramePeerProperty, true);
    return peer;
}

void Frame::peerCreated(QWidget& peer) {
    Window::peerCreated(peer);
    // The mutex isn't recursive, so the code below reads the fields directly; calling getTitle()
    // or isResizable() here would deadlock.
    std::lock_guard lock(m_impl->mutex);
    peer.setWindowTitle(detail::toQString(m_impl->title));
    if (m_impl->icon && !m_impl->icon->isError())
        peer.setWindowIcon(QIcon(QPixmap::fromImage(detail::snapshot(*m_impl->icon))));
    // Applied just for the non-default value, since a new widget can already be resized.
    if (!m_impl->resizable)
        applyResizable(peer, false, getSize());
    if (m_impl->state != NORMAL)
        peer.setWindowState(toQtState(m_impl->state));
}

std::string Frame::getTitle() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->title;
}

void Frame::setTitle(const std::string& title) {
    {
        // The inner scope drops the lock before withPeer, so the mutex isn't held while widget
        // code runs.
        std::lock_guard lock(m_impl->mutex);
        m_impl->title = title;
    }
    withPeer([title](QWidget& w) { w.setWindowTitle(detail::toQString(title)); });
}

bool Frame::isResizable() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->resizable;
}

void Frame::setResizable(bool resizable) {
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->resizable = resizable;
    }
    // getSize() is evaluated when the action runs, so the window is pinned at its size at that
    // moment.
    withPeer([this, resizable](QWidget& w) { applyResizable(w, resizable, getSize()); });
}

std::shared_ptr<Image> Frame::getIconImage() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->icon;
}

void Frame::setIconImage(std::shared_ptr<Image> image) {
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->icon = image;
    }
    // The captured shared pointer keeps the image alive until the action has run. A null or broken
    // image clears the icon.
    withPeer([image](QWidget& w) {
        if (image && !image->isError())
            w.setWindowIcon(QIcon(QPixmap::fromImage(detail::snapshot(*image))));
        else
            w.setWindowIcon(QIcon());
    });
}

int Frame::getExtendedState() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->state;
}

void Frame::setExtendedState(int state) {
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->state = state;
    }
    // setWindowState replaces the whole state: passing 1 to a maximized frame drops the maximized
    // flag, and 7 keeps it.
    withPeer([state](QWidget& w) { w.setWindowState(toQtState(state)); });
}

std::string Frame::paramString() const {
    std::string s = Window::paramString();
    if (isResizable())
        s += ",resizable";
    return s + ",title=" + getTitle();
}

} // namespace formwork::host
