// SPDX-License-Identifier: MIT
/// \class formwork::rt::Thread
/// Thread: the host's thread with a name, a stored priority and interruption that wakes sleep(),
/// Monitor::wait() and invokeAndWait(). ServiceThread runs the process-wide service loops.
#pragma once

#include "rt/Export.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>

namespace formwork::rt {

namespace detail {
/// The calling thread's interrupt token, for interruptible waits in this layer.
std::stop_token currentInterruptToken();
/// Clears the calling thread's interrupt status; returns whether it was set.
bool clearInterrupt();
} // namespace detail

class FORMWORK_RT_EXPORT Thread {
public:
    static constexpr int MIN_PRIORITY = 1;
    static constexpr int NORM_PRIORITY = 5;
    static constexpr int MAX_PRIORITY = 10;

    /// A thread that runs run(); subclasses override it (and join in their own destructor,
    /// since run() may use members that die before ~Thread).
    explicit Thread(std::string name = {});
    /// A thread that runs `body`.
    explicit Thread(std::function<void()> body, std::string name = {});
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;
    /// Interrupts and joins a thread that is still running.
    virtual ~Thread();

    virtual void run();

    /// Throws IllegalStateException ("Thread already started") on a second start. An exception
    /// escaping the body is printed as the host's uncaught-exception report and ends the thread.
    void start();
    void join();
    /// Waits at most millis ms (0: without limit); returns whether the thread has finished.
    bool join(std::int64_t millis);
    bool isAlive() const;

    void interrupt();
    bool isInterrupted() const;

    std::string getName() const;
    void setName(std::string name);
    /// The toolkit cannot set native priorities portably; the number is kept for callers that
    /// read it back. Out of range throws IllegalArgumentException.
    int getPriority() const;
    void setPriority(int priority);
    bool isDaemon() const;
    void setDaemon(bool on);

    /// The calling thread's Thread; threads not started here get one made on first use, named
    /// "main" for the program's first thread.
    static Thread& currentThread();
    /// Tests and clears the calling thread's interrupt status.
    static bool interrupted();
    /// Sleeps, waking early with InterruptedException ("sleep interrupted") when interrupted.
    static void sleep(std::int64_t millis);
    static void yield();

private:
    struct State; // shared between the Thread object and the running thread
    struct Adopt {};

public:
    /// Wraps a thread this class did not start; callers cannot name the tag.
    Thread(Adopt, std::string name);

private:
    friend class ServiceThread;
    friend std::stop_token detail::currentInterruptToken();
    friend bool detail::clearInterrupt();

    std::shared_ptr<State> m_state;
    std::function<void()> m_body;
    std::thread m_thread;
};

/// Process-wide service threads (timer, notifier): a ServiceThread is a member of the
/// service's own function-local static singleton, declared after the members its body uses,
/// so at process exit the singleton's destructor interrupts and joins the thread before those
/// members die. Rule: the body must return soon after its thread is interrupted (sleep() and
/// Monitor::wait() throw InterruptedException, which ends the body quietly; a polling loop
/// checks Thread::interrupted()). No service thread outlives main, and none is detached.
class FORMWORK_RT_EXPORT ServiceThread {
public:
    ServiceThread(std::string name, int priority, std::function<void()> body);
    ServiceThread(const ServiceThread&) = delete;
    ServiceThread& operator=(const ServiceThread&) = delete;
    ~ServiceThread(); // interrupt + join (when destroyed from the thread itself: detach)

    void stop(); // the same, earlier
    Thread& thread() { return *m_thread; }

private:
    std::unique_ptr<Thread> m_thread;
};

} // namespace formwork::rt
