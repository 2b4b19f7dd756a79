// SPDX-License-Identifier: MIT
// Dialog: modal showing (nested event loop on the event thread, blocking elsewhere), title and
// resizability.
#include "host/Dialog.h"

#include "host/detail/ComponentPrivate.h"
#include "host/detail/HostRuntime.h"
#include "host/detail/QtBridge.h"

#include <QtCore/QEventLoop>
#include <QtWidgets/QWidget>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace formwork::host {

// Stores a dialog's title, modality and resizability, and makes a modal show last until the dialog
// is hidden. Setters store the value under the mutex, release it, then pass the change to the
// peer, while peerCreated applies the stored values to a new peer. After a show, afterShow notes
// shownCount and then either runs a nested event loop listed in loops or waits on hidden. In turn,
// hide bumps the count, wakes the waiters and has the listed loops quit on the event thread.
struct Dialog::Impl {
    mutable std::mutex mutex;
    std::condition_variable hidden;
    std::string title;
    bool modal = false;
    bool resizable = true;
    std::uint64_t shownCount = 0; // bumped by every hide, so waiters know their show ended
    // Not owned: each entry points at a loop on the stack of a running afterShow, which takes it
    // out again once exec returns.
    std::vector<QEventLoop*> loops;
};

Dialog::Dialog(Window* owner, const std::string& title, bool modal)
    : Window(owner), m_impl(std::make_unique<Impl>()) {
    m_impl->title = title;
    m_impl->modal = modal;
}

Dialog::~Dialog() {
    detail::ComponentAccess::d(*this).anchor->retire();
    std::lock_guard lock(m_impl->mutex);
    for (QEventLoop* loop : m_impl->loops)
        loop->quit();
    ++m_impl->shownCount;
    m_impl->hidden.notify_all();
}

QWidget* Dialog::createPeer(QWidget* parent) {
    return detail::ComponentAccess::makeSelfDrawnPeer(*this, parent, Qt::Dialog);
}

void Dialog::peerCreated(QWidget& peer) {
    Window::peerCreated(peer);
    std::lock_guard lock(m_impl->mutex);
    peer.setWindowTitle(detail::toQString(m_impl->title));
    peer.setWindowModality(m_impl->modal ? Qt::ApplicationModal : Qt::NonModal);
    // Qt needs a positive size to pin, so a dialog not yet sized (0 by 0) is fixed at 1 by 1.
    if (!m_impl->resizable)
        peer.setFixedSize(std::max(getWidth(), 1), std::max(getHeight(), 1));
}

bool Dialog::isModal() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->modal;
}

void Dialog::setModal(bool modal) {
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->modal = modal;
    }
    withPeer([modal](QWidget& w) {
        if (!w.isVisible())
            w.setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    });
}

std::string Dialog::getTitle() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->title;
}

void Dialog::setTitle(const std::string& title) {
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->title = title;
    }
    withPeer([title](QWidget& w) { w.setWindowTitle(detail::toQString(title)); });
}

bool Dialog::isResizable() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->resizable;
}

void Dialog::setResizable(bool resizable) {
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->resizable = resizable;
    }
    // The lambda carries the anchor rather than this, and looks comp up again when it runs,
    // because the dialog may be gone by then.
    withPeer([anchor = detail::ComponentAccess::d(*this).anchor, resizable](QWidget& w) {
        Component* c = anchor->comp;
        if (!c)
            return;
        if (resizable) {
            // setFixedSize pins both the minimum and the maximum, so both limits must be lifted
            // before the user can resize again.
            w.setMinimumSize(0, 0);
            w.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        } else {
            w.setFixedSize(std::max(c->getWidth(), 1), std::max(c->getHeight(), 1));
        }
    });
}

void Dialog::afterShow() {
    if (!isModal() || !isVisible())
        return;
    std::uint64_t generation;
    {
        std::lock_guard lock(m_impl->mutex);
        // The count identifies this show: if it is 4 here, any later hide makes it 5 and ends the
        // wait.
        generation = m_impl->shownCount;
    }
    if (detail::isGuiThread()) {
        QEventLoop loop;
        {
            std::lock_guard lock(m_impl->mutex);
            // A hide from another thread may have slipped in since the count was read. It would
            // have found no loop to quit, so entering exec now would never end. Checking and
            // registering under one lock closes that gap.
            if (m_impl->shownCount != generation)
                return;
            m_impl->loops.push_back(&loop);
        }
        {
            detail::DispatchScope scope;
            loop.exec(QEventLoop::DialogExec);
        }
        std::lock_guard lock(m_impl->mutex);
        auto& loops = m_impl->loops;
        loops.erase(std::remove(loops.begin(), loops.end(), &loop), loops.end());
        return;
    }
    std::unique_lock lock(m_impl->mutex);
    // Comparing counts rather than visibility also copes with spurious wake-ups, and with a dialog
    // shown again before this thread gets to run.
    m_impl->hidden.wait(lock, [&] { return m_impl->shownCount != generation; });
}

void Dialog::hide() {
    Window::hide();
    std::vector<QEventLoop*> loops;
    {
        std::lock_guard lock(m_impl->mutex);
        ++m_impl->shownCount;
        // Work on a copy, so the mutex is free again before runOnGui, which may run the lambda at
        // once and lock it there.
        loops = m_impl->loops;
        m_impl->hidden.notify_all();
    }
    if (loops.empty())
        return;
    // Quitting a loop is the event thread's business.
    detail::runOnGui([anchor = detail::ComponentAccess::d(*this).anchor, loops] {
        auto lease = anchor->lease();
        Component* c = anchor->comp;
        auto* self = dynamic_cast<Dialog*>(c);
        if (!self)
            return;
        std::lock_guard lock(self->m_impl->mutex);
        for (QEventLoop* loop : loops) {
            // From another thread this runs later, when a copied loop may already have returned
            // and left the stack. Only pointers still registered may be dereferenced.
            if (std::find(self->m_impl->loops.begin(), self->m_impl->loops.end(), loop) !=
                self->m_impl->loops.end())
                loop->quit();
        }
    });
}

void Dialog::dispose() {
    Window::dispose();
    // Ends a modal show that is still waiting, since hide is what bumps the count.
    hide();
}

std::string Dialog::paramString() const {
    std::string s = Window::paramString();
    s += isModal() ? ",modal" : ",modeless";
    return s + ",title=" + getTitle();
}

} // namespace formwork::host
