// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::genutil::AsyncNotifier
/// AsyncNotifier: the one process-wide notifier thread (priority 6). notify(target) asks for
/// target->asyncNotify(args) to be called later on that thread; requests for a target that is
/// still pending merge into one call. Components use it to ask for a redraw from any thread. The
/// thread starts with the first use and is stopped and joined when the process exits.
///
/// Threads: requests may come from any thread. Delivery happens outside the notifier's lock, so a
/// target may ask again while it is being called (it is then called once more, in the next pass).
/// A target that goes away first calls cancel(target).
#pragma once

#include "db/ModelExport.h"
#include "rt/Monitor.h"
#include "rt/Value.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <thread>
#include <vector>

namespace formwork::rt {
class Thread;
}

namespace formwork::db::awt::genutil {

class Notifiable;
class NotifyPackage;

class FORMWORK_DB_MODEL_EXPORT AsyncNotifier {
public:
    static constexpr int PRIORITY = 6;

    /// A request without argument, and one with. A null target throws NullPointerException.
    static void notify(Notifiable* target);
    static void notify(Notifiable* target, rt::Value argument);
    /// Drops the target's pending requests and, unless called from the notifier thread, waits
    /// until a call to it that is running has returned, so the target may be destroyed after.
    static void cancel(Notifiable* target);

    /// The single notifier; the first call makes it and starts its thread.
    static AsyncNotifier& getNotifier();

    /// Stores the request: a new package for a target without one, else the argument is added
    /// to the pending package. Then wakes the thread.
    void notifyObject(Notifiable* target, rt::Value argument);
    /// The notifier loop. Returns at once on any thread but the notifier's own.
    virtual void run();

    rt::Thread* getThread() const { return m_thread.load(); }

    AsyncNotifier(const AsyncNotifier&) = delete;
    AsyncNotifier& operator=(const AsyncNotifier&) = delete;
    virtual ~AsyncNotifier();

protected:
    /// One pass of the loop: takes every pending package and delivers them, outside the lock.
    void doNotifications();

private:
    friend struct NotifierService;
    AsyncNotifier();

    void forget(Notifiable* target);

    rt::Monitor m_lock;
    /// Pending packages in the order their targets first asked (few are pending at once).
    std::vector<std::unique_ptr<NotifyPackage>> toBeNotified;
    /// The packages of the pass being delivered, not yet called.
    std::vector<std::unique_ptr<NotifyPackage>> m_batch;
    Notifiable* m_delivering = nullptr; // the target being called, under m_lock
    /// Signalled when a delivery returns. Kept apart from m_lock's own wake-ups, which only the
    /// notifier thread waits for, so neither kind of waiter can take the other's notification.
    std::condition_variable_any m_deliveryDone;
    std::atomic<rt::Thread*> m_thread{nullptr};
    std::atomic<std::thread::id> m_threadId{};
};

} // namespace formwork::db::awt::genutil
