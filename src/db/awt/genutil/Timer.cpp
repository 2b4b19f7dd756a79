// SPDX-License-Identifier: MIT
// Timer: the registration table under the timer's lock, and the loop that waits (never sleeps
// holding the lock) until the earliest active registration is due and calls it back unlocked.
#include "db/awt/genutil/Timer.h"

#include "rt/Clock.h"
#include "rt/Exception.h"
#include "rt/Observer.h"
#include "rt/Thread.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace formwork::db::awt::genutil {

// The singleton and its thread, in this order: at exit the thread is stopped and joined before
// the timer it runs on goes away.
struct TimerService {
    Timer timer;
    rt::ServiceThread thread{"Timer", rt::Thread::NORM_PRIORITY, [this] {
                                 timer.m_threadId = std::this_thread::get_id();
                                 timer.run();
                             }};
    TimerService() { timer.timerThread = &thread.thread(); }
};

Timer& Timer::getTimer() {
    static TimerService service;
    return service.timer;
}

std::int64_t Timer::now() {
    return rt::nanoTime() / 1'000'000;
}

TimerRegistration& Timer::registration(rt::Observer* observer) {
    auto it = callbacks.find(observer);
    if (it == callbacks.end())
        throw rt::IllegalArgumentException("Observer is not registered with the timer");
    return it->second;
}

void Timer::registerObserver(rt::Observer* observer, std::int32_t interval) {
    if (!observer)
        throw rt::NullPointerException();
    std::lock_guard lock(m_lock);
    callbacks[observer] = TimerRegistration(observer, interval, now());
    m_lock.notifyAll();
}

void Timer::unregisterObserver(rt::Observer* observer) {
    std::unique_lock lock(m_lock);
    callbacks.erase(observer);
    if (std::this_thread::get_id() == m_threadId.load())
        return; // called from a callback: it cannot wait for itself
    while (m_inCallback && m_inCallback == observer)
        m_callbackDone.wait(lock);
}

void Timer::activate(rt::Observer* observer) {
    std::lock_guard lock(m_lock);
    TimerRegistration& r = registration(observer);
    r.last = now();
    r.active = true;
    m_lock.notifyAll();
}

void Timer::activate(rt::Observer* observer, std::int32_t interval) {
    std::lock_guard lock(m_lock);
    TimerRegistration& r = registration(observer);
    r.interval = interval;
    r.last = now();
    r.active = true;
    m_lock.notifyAll();
}

void Timer::inactivate(rt::Observer* observer) {
    std::lock_guard lock(m_lock);
    registration(observer).active = false;
}

void Timer::updateInterval(rt::Observer* observer, std::int32_t interval) {
    std::lock_guard lock(m_lock);
    registration(observer).interval = interval;
    m_lock.notifyAll();
}

std::int32_t Timer::getInterval(rt::Observer* observer) {
    std::lock_guard lock(m_lock);
    return registration(observer).interval;
}

bool Timer::isRegistered(rt::Observer* observer) {
    std::lock_guard lock(m_lock);
    return callbacks.count(observer) != 0;
}

bool Timer::isActive(rt::Observer* observer) {
    std::lock_guard lock(m_lock);
    auto it = callbacks.find(observer);
    return it != callbacks.end() && it->second.active;
}

void Timer::run() {
    if (std::this_thread::get_id() != m_threadId.load())
        return;
    std::unique_lock lock(m_lock);
    for (;;) {
        // Callbacks that are always due keep the loop from waiting: look for the stop at exit.
        if (rt::Thread::currentThread().isInterrupted())
            return;
        std::optional<std::int64_t> wakeUp;
        for (const auto& [observer, r] : callbacks)
            if (r.active)
                wakeUp = wakeUp ? std::min(*wakeUp, r.next()) : r.next();
        if (!wakeUp) {
            m_lock.wait(); // activations and registrations wake us
            continue;
        }
        // A registration is due once the clock has passed last + interval.
        std::int64_t remaining = *wakeUp - now() + 1;
        if (remaining > 0) {
            // Waiting (not sleeping) keeps the lock free for the clients meanwhile.
            m_lock.wait(remaining);
            continue;
        }
        runCallbacks(lock);
    }
}

void Timer::runCallbacks(std::unique_lock<rt::Monitor>& lock) {
    std::int64_t t = now();
    std::vector<rt::Observer*> due;
    for (const auto& [observer, r] : callbacks)
        if (r.active && r.next() < t)
            due.push_back(observer);
    for (rt::Observer* observer : due) {
        // An earlier callback of this pass may have inactivated or removed it.
        auto it = callbacks.find(observer);
        if (it == callbacks.end() || !it->second.active)
            continue;
        m_inCallback = observer;
        lock.unlock();
        bool interrupted = false;
        try {
            observer->update(this, nullptr);
        } catch (const rt::InterruptedException&) {
            interrupted = true;
        } catch (const std::exception& e) {
            rt::printException(e);
        } catch (...) {
            rt::printException(rt::RuntimeException("unknown exception in a timer callback"));
        }
        lock.lock();
        m_inCallback = nullptr;
        m_callbackDone.notify_all();
        if (interrupted)
            throw rt::InterruptedException(); // the process is ending: stop the loop
        it = callbacks.find(observer);
        if (it != callbacks.end())
            it->second.last = now();
    }
}

} // namespace formwork::db::awt::genutil
