// SPDX-License-Identifier: MIT
// MultiView: the shared lock with deferred events, cancelling, and saving and restarting every
// view.
#include "binding/MultiView.h"

#include "binding/ConnectionInfo.h"
#include "binding/RelationView.h"
#include "rt/Exception.h"
#include "rt/Secrets.h"
#include "sql/Connection.h"
#include "sql/SQLException.h"

#include <algorithm>
#include <utility>

namespace formwork::binding {

std::shared_ptr<MultiView> MultiView::connect(ConnectionInfo& info) {
    std::shared_ptr<MultiView> mv = create(info.connect());
    mv->m_info = std::make_unique<ConnectionInfo>(info); // the password is wiped by now
    return mv;
}

bool MultiView::isConnectionUsable() {
    Guard g(*this);
    return m_connection->isValid() && !(m_sqlite && m_connection->isReadOnly());
}

void MultiView::reconnect() {
    Guard g(*this);
    if (!m_info)
        throw sql::SQLException("This multi-view was given its connection and cannot open it again",
                                "08003");
    std::unique_ptr<sql::Connection> fresh = m_info->connect();
    // The views' statements and results belong to the old connection: they go before it.
    for (RelationView* v : m_views)
        v->closeResult();
    std::unique_ptr<sql::Connection> old = std::exchange(m_connection, std::move(fresh));
    try {
        old->close();
    } catch (const std::exception&) {
        // The old link is gone already; closing it only lets its resources go.
    }
    old.reset();
    for (RelationView* v : m_views)
        v->reopen();
}

std::shared_ptr<MultiView> MultiView::create(std::unique_ptr<sql::Connection> connection) {
    if (!connection)
        throw rt::NullPointerException("A multi-view needs a connection");
    return std::shared_ptr<MultiView>(new MultiView(std::move(connection)));
}

MultiView::MultiView(std::unique_ptr<sql::Connection> connection)
    : m_connection(std::move(connection)) {
    // rfind with position 0 can match only at the start, so this is a prefix test that does not
    // search the whole URL.
    m_sqlite = m_connection->getURL().rfind("sqlite:", 0) == 0 ||
               m_connection->getURL().rfind("jdbc:sqlite:", 0) == 0;
}

MultiView::~MultiView() = default;

std::string MultiView::getURL() const {
    return rt::maskSecrets(m_connection->getURL());
}

std::string MultiView::toString() const {
    return "MultiView[" + getURL() + "]";
}

bool ViewLock::try_lock() {
    std::thread::id me = std::this_thread::get_id();
    // Relaxed order is enough: only this thread ever stores its own id, so a match means it
    // already holds the lock.
    if (m_owner.load(std::memory_order_relaxed) == me) {
        ++m_depth;
        return true;
    }
    int expected = 0;
    if (!m_state.compare_exchange_strong(expected, 1, std::memory_order_acquire))
        return false;
    m_owner.store(me, std::memory_order_relaxed);
    m_depth = 1;
    return true;
}

void ViewLock::wait(int seen) {
    // Marks the lock as contended before sleeping. If the holder let go meanwhile, the exchange
    // returns 0 and this thread owns the lock. Example: seen 1, exchange returns 1, sleep; unlock
    // stores 0 and wakes one thread, whose next exchange returns 0.
    int c = seen == 2 ? 2 : m_state.exchange(2, std::memory_order_acquire);
    while (c != 0) {
        m_state.wait(2, std::memory_order_relaxed);
        // Takes the lock as 2, not 1, because other threads may still sleep; the next unlock then
        // wakes one of them.
        c = m_state.exchange(2, std::memory_order_acquire);
    }
}

void MultiView::flushAndUnlock() {
    MultiView& mv = *this;
    // The changes are taken while the lock is held and delivered after it is let go.
    std::vector<std::function<void()>> events;
    // The swap leaves an empty queue, so events posted by listeners during delivery do not disturb
    // the loop below.
    events.swap(mv.m_pending);
    // The first delivery is kept outside the vector, so a flush for a single view allocates
    // nothing for it.
    RelationView::Delivery one;
    std::vector<RelationView::Delivery> more;
    for (RelationView* v : mv.m_pendingViews) {
        RelationView::Delivery d = v->takeEvents();
        if (!one.view)
            one = std::move(d);
        else
            more.push_back(std::move(d));
    }
    mv.m_pendingViews.clear();
    mv.m_mutex.unlock();
    auto guarded = [](auto&& fn) {
        // This runs inside ~Guard, where an escaping exception would terminate the program.
        // Catching around each call also lets the remaining deliveries go on.
        try {
            fn();
        } catch (const std::exception& ex) {
            // Failures of listeners are reported and swallowed; the operation itself is done.
            rt::printException(ex);
        }
    };
    if (one.view)
        guarded([&] { one.view->deliver(one); });
    for (auto& d : more)
        guarded([&] { d.view->deliver(d); });
    for (auto& e : events)
        guarded(e);
}

void MultiView::post(std::function<void()> event) {
    m_pending.push_back(std::move(event));
}

void MultiView::postView(RelationView* view) {
    // Duplicates are not filtered here; the caller must queue a view only once per flush.
    m_pendingViews.push_back(view);
}

void MultiView::addView(RelationView* view) {
    Guard g(*this);
    m_views.push_back(view);
}

void MultiView::removeView(RelationView* view) {
    Guard g(*this);
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

std::vector<RelationView*> MultiView::getRelationViews() {
    Guard g(*this);
    return m_views;
}

void MultiView::cancel() {
    // Never the view lock: its holder is the one to stop. An operation that ends meanwhile
    // keeps the mark on its own number, which no later one has.
    std::lock_guard<std::mutex> lock(m_cancelMutex);
    if (!m_mutex.held() || m_noCancel.load() > 0)
        return;
    m_cancelledOperation.store(m_operation.load(std::memory_order_acquire),
                               std::memory_order_release);
    m_connection->cancel();
}

void MultiView::checkCancelled() const {
    if (m_noCancel.load(std::memory_order_relaxed) == 0 &&
        m_cancelledOperation.load(std::memory_order_acquire) ==
            m_operation.load(std::memory_order_relaxed))
        throw sql::SQLException("The operation was cancelled.", "57014");
}

MultiView::Uncancellable::Uncancellable(MultiView& multiView) : m_multiView(multiView) {
    std::lock_guard<std::mutex> lock(m_multiView.m_cancelMutex);
    ++m_multiView.m_noCancel;
}

bool MultiView::isDirty() {
    Guard g(*this);
    return std::any_of(m_views.begin(), m_views.end(),
                       [](RelationView* v) { return v->isSetDirty(); });
}

} // namespace formwork::binding
