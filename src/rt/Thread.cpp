// SPDX-License-Identifier: MIT
// Thread: interruption through a stop source per thread, re-armed when the status is cleared.
#include "rt/Thread.h"

#include "rt/Exception.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <iostream>
#include <mutex>

namespace formwork::rt {

namespace detail {
// Runs work on native threads and lets other threads wait for it and wake it. start() gives the
// std::thread a lambda that holds the shared State, points t_current at the object, calls run()
// and at the end sets finished, which a timed join() waits for. interrupt() requests a stop on the
// State's stop source; sleep() waits on a token from that source, and clearInterrupt() swaps in a
// new one. A thread not started here gets its Thread on its first currentThread() call.
// ServiceThread starts its body on construction and interrupts and joins it in stop().
void keepInvokeQueueAlive(); // InvokeQueue.cpp
} // namespace detail

// Held by shared_ptr from both the Thread and its running lambda, so the final bookkeeping still
// has a mutex and flags to use when the Thread was destroyed from its own thread.
struct Thread::State {
    mutable std::mutex mutex;
    std::condition_variable finishedCond;
    std::stop_source interrupt;
    std::string name;
    int priority = Thread::NORM_PRIORITY;
    bool daemon = false;
    bool started = false;
    bool finished = false;
};

namespace {

// Unnamed and adopted threads draw from the same counter; the first default name is "Thread-0".
std::atomic<int> g_threadNumber{0};

// Taken while this file's statics are initialised, which happens on the program's first thread.
const std::thread::id g_mainThreadId = std::this_thread::get_id();

// Set only while a thread started by start() runs its body; other threads leave it null and use
// t_adopted, which dies with the native thread.
thread_local Thread* t_current = nullptr;
thread_local std::unique_ptr<Thread> t_adopted;

std::string defaultName() {
    return "Thread-" + std::to_string(g_threadNumber.fetch_add(1));
}

} // namespace

Thread::Thread(std::string name) : m_state(std::make_shared<State>()) {
    m_state->name = name.empty() ? defaultName() : std::move(name);
}

Thread::Thread(std::function<void()> body, std::string name) : Thread(std::move(name)) {
    m_body = std::move(body);
}

// Marked started so that start() refuses it: the native thread already runs and m_thread stays
// empty.
Thread::Thread(Adopt, std::string name) : m_state(std::make_shared<State>()) {
    m_state->name = std::move(name);
    m_state->started = true;
}

// Blocks until run() returns, unless nothing is joinable. A thread that destroys its own Thread
// detaches instead, because joining itself would fail.
Thread::~Thread() {
    if (!m_thread.joinable())
        return;
    if (m_thread.get_id() == std::this_thread::get_id()) {
        m_thread.detach();
        return;
    }
    interrupt();
    m_thread.join();
}

void Thread::run() {
    if (m_body)
        m_body();
}

void Thread::start() {
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->started)
            throw IllegalStateException("Thread already started");
        // Set under the lock before the native thread is made, so of two concurrent calls one
        // throws. It is never reset, so a finished thread cannot be started again either.
        m_state->started = true;
    }
    m_thread = std::thread([this, state = m_state] {
        t_current = this;
        try {
            run();
        } catch (const InterruptedException&) {
            // An interrupt that ends the body is how owners stop their threads.
        } catch (const std::exception& e) {
            std::cout << "Exception in thread \"" << state->name << "\" ";
            printException(e, std::cout);
        }
        t_current = nullptr;
        std::lock_guard lock(state->mutex);
        state->finished = true;
        state->finishedCond.notify_all();
    });
}

void Thread::join() {
    if (!m_thread.joinable())
        return;
    if (m_thread.get_id() == std::this_thread::get_id())
        throw IllegalStateException("Thread cannot join itself");
    m_thread.join();
}

bool Thread::join(std::int64_t millis) {
    if (millis < 0)
        throw IllegalArgumentException("timeout value is negative");
    if (millis == 0) {
        join();
        return true;
    }
    {
        // A thread that was never started counts as finished here. After the wait succeeds, join()
        // still has to run, since the flag is set just before the native thread ends and does not
        // reap it.
        std::unique_lock lock(m_state->mutex);
        if (!m_state->started)
            return true;
        if (!m_state->finishedCond.wait_for(lock, std::chrono::milliseconds(millis),
                                            [&] { return m_state->finished; }))
            return false;
    }
    join();
    return true;
}

bool Thread::isAlive() const {
    std::lock_guard lock(m_state->mutex);
    return m_thread.joinable() && m_state->started && !m_state->finished;
}

// Stop callbacks run inside request_stop() while this mutex is held, so a callback registered on
// the token must not call a method that locks the same State.
void Thread::interrupt() {
    std::lock_guard lock(m_state->mutex);
    m_state->interrupt.request_stop();
}

// Leaves the status set, unlike interrupted(), which clears it.
bool Thread::isInterrupted() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->interrupt.stop_requested();
}

std::string Thread::getName() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->name;
}

void Thread::setName(std::string name) {
    std::lock_guard lock(m_state->mutex);
    m_state->name = std::move(name);
}

int Thread::getPriority() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->priority;
}

void Thread::setPriority(int priority) {
    if (priority < MIN_PRIORITY || priority > MAX_PRIORITY)
        throw IllegalArgumentException();
    std::lock_guard lock(m_state->mutex);
    m_state->priority = priority;
}

bool Thread::isDaemon() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->daemon;
}

void Thread::setDaemon(bool on) {
    std::lock_guard lock(m_state->mutex);
    m_state->daemon = on;
}

Thread& Thread::currentThread() {
    if (t_current)
        return *t_current;
    if (!t_adopted) {
        bool isMain = std::this_thread::get_id() == g_mainThreadId;
        // defaultName() is evaluated only for threads other than the first, so "main" uses up no
        // number.
        t_adopted = std::make_unique<Thread>(Adopt{}, isMain ? "main" : defaultName());
    }
    return *t_adopted;
}

bool Thread::interrupted() {
    return detail::clearInterrupt();
}

void Thread::sleep(std::int64_t millis) {
    if (millis < 0)
        throw IllegalArgumentException("timeout value is negative");
    std::stop_token token = detail::currentInterruptToken();
    std::mutex mutex;
    // The _any variant is needed because std::condition_variable has no wait that takes a stop
    // token. Nobody notifies it: the wait ends by deadline or by interrupt, and the false
    // predicate sends spurious wake-ups back to waiting.
    std::condition_variable_any cond;
    std::unique_lock lock(mutex);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    cond.wait_until(lock, token, deadline, [] { return false; });
    // Also true when the interrupt came before the call, so even sleep(0) throws then. The status
    // is cleared first, so a caller that catches the exception can sleep again.
    if (token.stop_requested()) {
        detail::clearInterrupt();
        throw InterruptedException("sleep interrupted");
    }
}

void Thread::yield() {
    std::this_thread::yield();
}

namespace detail {

// The token belongs to the source current at this moment; fetch a new one for each wait, since
// clearInterrupt() replaces the source.
std::stop_token currentInterruptToken() {
    Thread::State& state = *Thread::currentThread().m_state;
    std::lock_guard lock(state.mutex);
    return state.interrupt.get_token();
}

bool clearInterrupt() {
    Thread::State& state = *Thread::currentThread().m_state;
    std::lock_guard lock(state.mutex);
    if (!state.interrupt.stop_requested())
        return false;
    // A stop source cannot be un-stopped, so clearing means replacing it. Tokens handed out
    // earlier stay stopped.
    state.interrupt = std::stop_source();
    return true;
}

} // namespace detail

ServiceThread::ServiceThread(std::string name, int priority, std::function<void()> body)
    : m_thread(std::make_unique<Thread>(std::move(body), std::move(name))) {
    // Statics a service loop may use are made first, so they are destroyed after it stops.
    detail::keepInvokeQueueAlive();
    // Done before start(), so an out-of-range priority throws while no thread is running yet.
    m_thread->setPriority(priority);
    m_thread->setDaemon(true);
    m_thread->start();
}

ServiceThread::~ServiceThread() {
    stop();
}

// Can be repeated: after the join or detach the thread is no longer joinable, so the destructor's
// call returns at once.
void ServiceThread::stop() {
    if (!m_thread->m_thread.joinable())
        return;
    if (m_thread->m_thread.get_id() == std::this_thread::get_id()) {
        m_thread->m_thread.detach();
        return;
    }
    m_thread->interrupt();
    m_thread->m_thread.join();
}

} // namespace formwork::rt
