// SPDX-License-Identifier: MIT
// EventQueue and the toolkit's running state: start-up, the Qt-backed rt dispatcher, the
// posted-call trampoline that keeps exceptions out of Qt's loop, and the exit rule.
#include "host/EventQueue.h"

#include "host/AWTEvent.h"
#include "host/Component.h"
#include "host/detail/ComponentPrivate.h"
#include "host/detail/HostRuntime.h"
#include "host/detail/QtBridge.h"
#include "rt/Exception.h"
#include "rt/InvokeQueue.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <exception>
#include <future>
#include <limits>
#include <mutex>
#include <vector>

namespace formwork::host {

namespace detail {

namespace {

std::atomic<bool> g_started{false};
std::atomic<bool> g_shutDown{false};
std::atomic<int> g_pending{0};

// Calls wait in a queue of ours, handed over under our own lock; Qt's queue carries one plain
// wake-up event per call, which runs the oldest, so the order stays the order of posting. Qt
// makes, delivers and deletes the wake-ups in its own code, so nothing of ours crosses threads
// under Qt's lock alone, which ThreadSanitizer could not see (Qt is not instrumented).
struct Handover {
    std::mutex lock;
    std::deque<std::function<void()>> calls;
};

Handover& handover() {
    static NoDestructor<Handover> h; // outlives every thread that may still post
    return h.get();
}

QEvent::Type wakeType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// For a wake-up, runs the oldest waiting call and answers true. The event is looked at under the
// hand-over lock: the posting thread made it before it let go of that lock.
bool runOldest(QEvent* wake) {
    std::function<void()> call;
    {
        Handover& h = handover();
        std::lock_guard lock(h.lock);
        if (wake->type() != wakeType())
            return false;
        if (h.calls.empty())
            return true;
        call = std::move(h.calls.front());
        h.calls.pop_front();
    }
    DispatchScope scope;
    guarded(call);
    --g_pending;
    return true;
}

// Lives on the event thread and runs a call for each wake-up it receives.
class Waker final : public QObject {
public:
    bool event(QEvent* e) override { return runOldest(e) || QObject::event(e); }
};

Waker* waker(QCoreApplication& app) {
    static Waker* const w = [&app] {
        auto* made = new Waker; // never deleted: threads may post until the process ends
        made->moveToThread(app.thread());
        return made;
    }();
    return w;
}

void postRaw(std::function<void()> call) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    Waker* target = waker(*app);
    auto* wake = new QEvent(wakeType());
    ++g_pending;
    {
        Handover& h = handover();
        std::lock_guard lock(h.lock);
        h.calls.push_back(std::move(call));
    }
    QCoreApplication::postEvent(target, wake);
}

class QtDispatcher final : public rt::Dispatcher {
public:
    void post(std::function<void()> call) override { postRaw(std::move(call)); }
    bool isDispatchThread() const override { return isGuiThread(); }
};

QtDispatcher& dispatcher() {
    static NoDestructor<QtDispatcher> d; // outlives every thread that may still post
    return d.get();
}

// Exit rule: the toolkit's own windows go before the process tears down, whatever a program
// left open; the application's other top-level widgets are its own business and stay. An
// embedded root's peer sits in a foreign window: only that widget goes. Components destroyed
// later find the toolkit gone and leave Qt alone.
void shutdownToolkit() {
    if (g_shutDown.exchange(true))
        return;
    if (!QCoreApplication::instance() || !isGuiThread())
        return;
    std::vector<QPointer<QWidget>> ours;
    for (Component* c : componentsWithPeers()) {
        auto& d = ComponentAccess::d(*c);
        std::shared_ptr<PeerHandle> handle;
        {
            std::lock_guard lock(d.state);
            handle = d.peer;
        }
        if (!handle)
            continue;
        if (handle->router)
            handle->router->detach();
        if (handle->widget && (handle->topLevel || handle->embedRoot))
            ours.emplace_back(handle->widget.data());
    }
    // A window takes its children (and owned windows) with it; the pointers tell what is left.
    for (const QPointer<QWidget>& w : ours)
        delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    rt::setDispatcher(nullptr);
}

} // namespace

void startToolkit() {
    static std::once_flag once;
    std::call_once(once, [] {
        ensureApplication();
        rt::setDispatcher(&dispatcher());
        g_started = true;
        // Calls queued before the toolkit ran move over to the event thread.
        postRaw([] { rt::drainInvokeQueue(0); });
        std::atexit(shutdownToolkit);
    });
    checkApplication();
}

bool toolkitAlive() {
    return g_started.load() && !g_shutDown.load();
}

void guarded(const std::function<void()>& call) noexcept {
    try {
        call();
    } catch (const std::exception& e) {
        rt::printException(e);
    } catch (...) {
        rt::printException(rt::RuntimeException("unknown exception"));
    }
}

void postToGui(std::function<void()> call) {
    if (!toolkitAlive())
        return;
    postRaw(std::move(call));
}

void runOnGui(std::function<void()> call) {
    if (!toolkitAlive())
        return;
    if (isGuiThread()) {
        guarded(call);
        return;
    }
    postRaw(std::move(call));
}

void callOnGuiAndWait(std::function<void()> call) {
    startToolkit();
    if (isGuiThread()) {
        call();
        return;
    }
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> result = done->get_future();
    postRaw([call = std::move(call), done] {
        try {
            call();
            done->set_value();
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    });
    result.get();
}

int pendingPostedCalls() {
    return g_pending.load();
}

void sendPostedCalls() {
    assert(isGuiThread() && "posted calls run on the event thread");
    if (QCoreApplication* app = QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(waker(*app), wakeType());
}

void pumpUntilIdle(int maxRounds) {
    assert(isGuiThread() && "only the event thread may run the event queue");
    if (!isGuiThread())
        return;
    int quiet = 0;
    for (int i = 0; i < maxRounds && quiet < 2; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        quiet = g_pending.load() == 0 ? quiet + 1 : 0;
    }
}

} // namespace detail

void EventQueue::invokeLater(std::function<void()> call) {
    detail::startToolkit();
    detail::postToGui(std::move(call));
}

void EventQueue::invokeAfter(int millis, std::function<void()> call) {
    detail::startToolkit();
    detail::postToGui([millis, call = std::move(call)]() mutable {
        QTimer::singleShot(std::max(millis, 0), QCoreApplication::instance(), std::move(call));
    });
}

namespace {
std::atomic<std::int64_t> lastInput{std::numeric_limits<std::int64_t>::min() / 2};
std::int64_t steadyMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

void EventQueue::noteInput() {
    lastInput.store(steadyMillis(), std::memory_order_relaxed);
}

std::int64_t EventQueue::millisSinceInput() {
    return steadyMillis() - lastInput.load(std::memory_order_relaxed);
}

void EventQueue::invokeAndWait(std::function<void()> call) {
    detail::callOnGuiAndWait(std::move(call));
}

bool EventQueue::isDispatchThread() {
    return detail::isGuiThread();
}

void EventQueue::postEvent(std::unique_ptr<AWTEvent> event) {
    if (!event)
        return;
    auto* target = dynamic_cast<Component*>(event->getSource());
    if (!target)
        return;
    detail::startToolkit();
    std::shared_ptr<detail::Anchor> anchor = detail::ComponentAccess::d(*target).anchor;
    std::shared_ptr<AWTEvent> shared(std::move(event));
    detail::postToGui([anchor, shared] {
        auto lease = anchor->lease();
        if (Component* c = anchor->comp.load())
            c->dispatchEvent(*shared);
    });
}

void EventQueue::dispatchPending() {
    detail::pumpUntilIdle();
}

} // namespace formwork::host
