// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::genutil::Timer
/// Timer: the one process-wide timer thread. It calls registered observers back
/// (update(timer, nullptr)) every `interval` ms while they are active; the scrollers use it for
/// auto-repeat. The thread starts with the first getTimer() and is stopped and joined when the
/// process exits.
///
/// Threads: every operation may be called from any thread, also from inside a callback. Callbacks
/// run on the timer thread without the timer's lock held, so they may call back into the timer
/// and other threads are never held up by a slow callback. An observer that goes away first calls
/// unregisterObserver, which waits for a callback to it still running on the timer thread.
#pragma once

#include "db/ModelExport.h"
#include "db/awt/genutil/TimerRegistration.h"
#include "rt/Monitor.h"
#include "rt/Observable.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <thread>
#include <unordered_map>

namespace formwork::rt {
class Observer;
class Thread;
} // namespace formwork::rt

namespace formwork::db::awt::genutil {

class FORMWORK_DB_MODEL_EXPORT Timer : public rt::Observable {
public:
    /// The single timer; the first call makes it and starts its thread.
    static Timer& getTimer();

    /// Adds or replaces the observer's registration with that interval, inactive. (`register`
    /// is a reserved word in C++, hence the longer name.) A null observer throws
    /// NullPointerException.
    void registerObserver(rt::Observer* observer, std::int32_t interval);
    /// Forgets the observer. Unless called from the timer thread, waits until a callback to it
    /// that is running has returned, so the observer may be destroyed afterwards.
    void unregisterObserver(rt::Observer* observer);

    /// The operations below throw IllegalArgumentException "Observer is not registered with the
    /// timer" for an observer without registration.
    /// Starts calling back: the first call comes one interval from now.
    void activate(rt::Observer* observer);
    void activate(rt::Observer* observer, std::int32_t interval);
    void inactivate(rt::Observer* observer);
    void updateInterval(rt::Observer* observer, std::int32_t interval);
    std::int32_t getInterval(rt::Observer* observer);
    bool isRegistered(rt::Observer* observer);
    bool isActive(rt::Observer* observer);

    /// The timer loop. Returns at once on any thread but the timer's own.
    virtual void run();

    /// The thread running the loop.
    rt::Thread* getTimerThread() const { return timerThread.load(); }

    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

private:
    friend struct TimerService;
    Timer() = default;

    TimerRegistration& registration(rt::Observer* observer);
    void runCallbacks(std::unique_lock<rt::Monitor>& lock);
    static std::int64_t now();

    rt::Monitor m_lock;
    std::unordered_map<rt::Observer*, TimerRegistration> callbacks;
    std::atomic<rt::Thread*> timerThread{nullptr};
    std::atomic<std::thread::id> m_threadId{};
    rt::Observer* m_inCallback = nullptr; // the observer being called back, under m_lock
    /// Signalled when a callback returns. Kept apart from m_lock's own wake-ups, which only the
    /// timer thread waits for, so neither kind of waiter can take the other's notification.
    std::condition_variable_any m_callbackDone;
};

} // namespace formwork::db::awt::genutil
