// SPDX-License-Identifier: MIT
/// \file
/// ListenerList: the referenced (not owned) listeners of one event kind, for every layer. Safe to
/// change from any thread and from inside a dispatch; cheap to fire when nobody listens.
#pragma once

#include "rt/Exception.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace formwork::rt {

/// What holds, whichever thread adds, removes or dispatches:
/// - A dispatch (fire, forEach, forEachGuarded) calls, in registration order, each listener that
///   was registered when it began and is still registered when its turn comes. The list's lock
///   is never held while a listener runs, so a listener may add, remove or dispatch freely.
/// - A listener added during a dispatch first hears the next dispatch.
/// - A listener removed (from any thread, or from inside a dispatch) is never called by a
///   dispatch after remove() returns. Before returning, remove() also waits for the calls of
///   that listener still running on other threads, so the caller may destroy it at once. It
///   never waits for a call on its own thread: a listener removing itself, or a list changed from
///   inside its own dispatch, goes on at once (the removed one simply is not called again).
/// - What a listener throws leaves the list consistent: fire and forEach pass it on and call no
///   further listener; forEachGuarded reports it (printException) and goes on with the rest.
///
/// Deadlocks: remove() waits only for calls of the listener being removed, never for whole
/// dispatches, and never holds the lock while a listener runs. Waits between remove() calls on
/// one list cannot close a cycle: a call whose thread is itself blocked in remove() on this list
/// waiting, however indirectly, for the remover is not waited for (listeners removing themselves
/// or each other on two threads both go on). What is left is a wait outside the list: the
/// listener being removed, running on another thread, waiting for the removing thread (through
/// another list's remove() too). So a listener that may be removed on the event thread must not
/// invokeAndWait when called on a worker (post with invokeLater), nor take a lock its remover
/// holds while removing it; and a remove() from a worker lasts as long as the listener's call on
/// the event thread (a modal dialog shown from it, say).
template <class L> class ListenerList {
public:
    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    /// Null and listeners already present are ignored (a listener that hears an event twice is
    /// never what a caller meant); returns whether it was added.
    bool add(L* listener) {
        if (!listener)
            return false;
        std::lock_guard lock(m_mutex);
        if (std::find(m_items.begin(), m_items.end(), listener) != m_items.end())
            return false;
        m_items.push_back(listener);
        m_size.store(m_size.load(std::memory_order_relaxed) + 1, std::memory_order_release);
        return true;
    }

    void remove(L* listener) {
        if (!listener)
            return;
        std::unique_lock lock(m_mutex);
        auto it = std::find(m_items.begin(), m_items.end(), listener);
        if (it != m_items.end()) {
            drop(it);
            m_size.store(m_size.load(std::memory_order_relaxed) - 1, std::memory_order_release);
        }
        // Waited for even when absent: another thread's remove may have taken it out first.
        awaitCalls(lock, listener);
    }

    /// Removes every listener, waiting as remove() does for each.
    void clear() {
        std::unique_lock lock(m_mutex);
        if (m_frames) {
            std::fill(m_items.begin(), m_items.end(), nullptr);
            m_holes = m_items.size();
        } else {
            m_items.clear();
        }
        m_size.store(0, std::memory_order_release);
        awaitCalls(lock, nullptr);
    }

    bool contains(const L* listener) const {
        std::lock_guard lock(m_mutex);
        return listener && std::find(m_items.begin(), m_items.end(), listener) != m_items.end();
    }
    bool empty() const { return size() == 0; }
    std::size_t size() const { return m_size.load(std::memory_order_acquire); }

    /// The listeners registered now, in order.
    std::vector<L*> get() const {
        std::lock_guard lock(m_mutex);
        std::vector<L*> out;
        out.reserve(m_size.load(std::memory_order_relaxed));
        for (L* l : m_items)
            if (l)
                out.push_back(l);
        return out;
    }
    std::vector<L*> snapshot() const { return get(); }

    /// Calls call(listener) with a pointer for each listener, as described above.
    template <class F> void fire(F&& call) { dispatch(call); }

    /// Calls fn(listener) with a reference for each listener, as described above.
    template <class Fn> void forEach(Fn&& fn) {
        auto call = [&fn](L* l) { fn(*l); };
        dispatch(call);
    }

    /// As forEach, but a listener that throws is reported and the rest are still called: one
    /// faulty listener must not silence the others.
    template <class Fn> void forEachGuarded(Fn&& fn) {
        auto call = [&fn](L* l) {
            try {
                fn(*l);
            } catch (const std::exception& e) {
                printException(e);
            } catch (...) {
                printException(RuntimeException("unknown exception in a listener"));
            }
        };
        dispatch(call);
    }

private:
    /// One per dispatch in progress, on its thread's stack: which listener it is calling now.
    struct Frame {
        std::thread::id thread;
        L* current = nullptr;
        Frame* prev = nullptr;
        Frame* next = nullptr;
    };

    template <class Call> void dispatch(Call& call) {
        if (empty())
            return; // the common case on hot paths: nobody listens
        Frame frame;
        frame.thread = std::this_thread::get_id();
        std::unique_lock lock(m_mutex);
        // Listeners added from now on sit past `end`; indices stay put until the last dispatch
        // ends, because removal meanwhile only nulls entries.
        const std::size_t end = m_items.size();
        enter(frame);
        struct Leave {
            ListenerList& list;
            Frame& frame;
            std::unique_lock<std::mutex>& lock;
            ~Leave() {
                if (!lock.owns_lock())
                    lock.lock(); // a listener threw
                list.leave(frame);
            }
        } leave{*this, frame, lock};
        for (std::size_t i = 0; i < end; ++i) {
            L* l = m_items[i];
            if (!l)
                continue;
            frame.current = l;
            lock.unlock();
            call(l);
            lock.lock();
            frame.current = nullptr;
            if (!m_waiting.empty())
                m_idle.notify_all();
        }
    }

    void enter(Frame& frame) {
        frame.next = m_frames;
        if (m_frames)
            m_frames->prev = &frame;
        m_frames = &frame;
    }

    void leave(Frame& frame) {
        if (frame.prev)
            frame.prev->next = frame.next;
        else
            m_frames = frame.next;
        if (frame.next)
            frame.next->prev = frame.prev;
        if (!m_frames && m_holes) {
            m_items.erase(std::remove(m_items.begin(), m_items.end(), nullptr), m_items.end());
            m_holes = 0;
        }
        if (!m_waiting.empty())
            m_idle.notify_all();
    }

    void drop(typename std::vector<L*>::iterator it) {
        if (m_frames) {
            *it = nullptr; // a dispatch is walking the indices; compacted when the last ends
            ++m_holes;
        } else {
            m_items.erase(it);
        }
    }

    /// A thread blocked in remove() or clear(): it waits for calls of `target` (null: of any).
    struct Waiter {
        std::thread::id thread;
        const L* target;
    };

    static bool matches(const L* target, const L* running) { return !target || target == running; }

    const Waiter* waiterOn(std::thread::id thread) const {
        for (const Waiter& w : m_waiting)
            if (w.thread == thread)
                return &w;
        return nullptr;
    }

    /// Whether `waiter` waits, directly or through other waiters, for a call on thread `on`.
    bool waitsFor(const Waiter& waiter, std::thread::id on,
                  std::vector<std::thread::id>& seen) const {
        seen.push_back(waiter.thread);
        for (Frame* f = m_frames; f; f = f->next) {
            if (!f->current || f->thread == waiter.thread || !matches(waiter.target, f->current))
                continue;
            if (f->thread == on)
                return true;
            const Waiter* next = waiterOn(f->thread);
            if (next && std::find(seen.begin(), seen.end(), next->thread) == seen.end() &&
                waitsFor(*next, on, seen))
                return true;
        }
        return false;
    }

    /// Waits until no other thread is inside a call of `target` (null: of any listener). A call
    /// whose thread is itself blocked here waiting, however indirectly, for this thread is not
    /// waited for: two listeners removing themselves or each other on two threads would never
    /// get out otherwise.
    void awaitCalls(std::unique_lock<std::mutex>& lock, const L* target) {
        const std::thread::id self = std::this_thread::get_id();
        auto idle = [&] {
            for (Frame* f = m_frames; f; f = f->next) {
                if (!f->current || f->thread == self || !matches(target, f->current))
                    continue;
                const Waiter* other = waiterOn(f->thread);
                std::vector<std::thread::id> seen;
                if (!other || !waitsFor(*other, self, seen))
                    return false;
            }
            return true;
        };
        if (idle())
            return;
        m_waiting.push_back(Waiter{self, target});
        m_idle.notify_all(); // a waiter held up by this thread's call may now see the cycle
        m_idle.wait(lock, idle);
        m_waiting.erase(std::find_if(m_waiting.begin(), m_waiting.end(),
                                     [&](const Waiter& w) { return w.thread == self; }));
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_idle;
    std::vector<L*> m_items; // null: removed while a dispatch was walking the list
    Frame* m_frames = nullptr;
    std::size_t m_holes = 0;
    std::vector<Waiter> m_waiting;
    std::atomic<std::size_t> m_size{0}; // listeners registered, for the lock-free empty()
};

} // namespace formwork::rt
