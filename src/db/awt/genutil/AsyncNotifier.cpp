// SPDX-License-Identifier: MIT
// AsyncNotifier: pending packages under the notifier's lock; each pass takes them all and
// calls the targets one by one with the lock released.
#include "db/awt/genutil/AsyncNotifier.h"

#include "db/awt/genutil/NotifyPackage.h"
#include "rt/Exception.h"
#include "rt/Thread.h"

#include <algorithm>

namespace formwork::db::awt::genutil {

// The singleton and its thread, in this order: at exit the thread is stopped and joined before
// the notifier it runs on goes away.
struct NotifierService {
    AsyncNotifier notifier;
    rt::ServiceThread thread{"AsyncNotifier", AsyncNotifier::PRIORITY, [this] {
                                 notifier.m_threadId = std::this_thread::get_id();
                                 notifier.run();
                             }};
    NotifierService() { notifier.m_thread = &thread.thread(); }
};

AsyncNotifier::AsyncNotifier() = default;
AsyncNotifier::~AsyncNotifier() = default;

AsyncNotifier& AsyncNotifier::getNotifier() {
    static NotifierService service;
    return service.notifier;
}

void AsyncNotifier::notify(Notifiable* target) {
    notify(target, rt::Value());
}

void AsyncNotifier::notify(Notifiable* target, rt::Value argument) {
    if (!target)
        throw rt::NullPointerException();
    getNotifier().notifyObject(target, std::move(argument));
}

void AsyncNotifier::cancel(Notifiable* target) {
    getNotifier().forget(target);
}

void AsyncNotifier::notifyObject(Notifiable* target, rt::Value argument) {
    if (!target)
        throw rt::NullPointerException();
    std::lock_guard lock(m_lock);
    auto it = std::find_if(toBeNotified.begin(), toBeNotified.end(),
                           [&](const auto& p) { return p->target() == target; });
    if (it == toBeNotified.end())
        toBeNotified.push_back(std::make_unique<NotifyPackage>(target, std::move(argument)));
    else
        (*it)->addArg(std::move(argument));
    m_lock.notifyAll();
}

void AsyncNotifier::forget(Notifiable* target) {
    std::unique_lock lock(m_lock);
    auto ofTarget = [&](const auto& p) { return p->target() == target; };
    std::erase_if(toBeNotified, ofTarget);
    std::erase_if(m_batch, ofTarget);
    if (std::this_thread::get_id() == m_threadId.load())
        return; // from inside a delivery: it cannot wait for itself
    while (m_delivering && m_delivering == target)
        m_deliveryDone.wait(lock);
}

void AsyncNotifier::doNotifications() {
    std::unique_lock lock(m_lock);
    m_batch = std::move(toBeNotified);
    toBeNotified.clear();
    while (!m_batch.empty()) {
        std::unique_ptr<NotifyPackage> package = std::move(m_batch.front());
        m_batch.erase(m_batch.begin());
        m_delivering = package->target();
        lock.unlock();
        struct Relock {
            std::unique_lock<rt::Monitor>& lock;
            AsyncNotifier& self;
            ~Relock() {
                lock.lock();
                self.m_delivering = nullptr;
                self.m_deliveryDone.notify_all();
            }
        } relock{lock, *this};
        package->asyncNotify();
    }
}

void AsyncNotifier::run() {
    if (std::this_thread::get_id() != m_threadId.load())
        return;
    for (;;) {
        // A notifier kept busy never waits, so it looks for the stop at exit itself.
        if (rt::Thread::currentThread().isInterrupted())
            return;
        try {
            doNotifications();
        } catch (const rt::InterruptedException&) {
            throw; // the process is ending
        } catch (...) {
            // A failing pass must not end the notifier; the next pass goes on.
        }
        std::unique_lock lock(m_lock);
        if (toBeNotified.empty()) {
            m_lock.wait();
            continue;
        }
        lock.unlock();
        rt::Thread::yield();
    }
}

} // namespace formwork::db::awt::genutil
