// SPDX-License-Identifier: MIT
// Private: the toolkit's running state: start-up (application, dispatcher, exit rule), the
// hand-off of calls to the event thread, and pumping events for the test aids.
#pragma once

#include <functional>
#include <new>
#include <utility>

namespace formwork::host::detail {

// Starts the toolkit once: the QApplication (the calling thread becomes the event thread), the
// Qt-backed rt dispatcher (calls already queued on rt's default queue are moved over), and the
// exit rule that removes the toolkit's own peers before the process tears down. Idempotent,
// thread-safe. Every call checks the application (see checkApplication in Application.h).
void startToolkit();
// False once the exit rule ran: peers are gone and no Qt call may be made any more.
bool toolkitAlive();

// The QObject property that marks a Frame's peer widget (the last-frame rule counts those).
inline constexpr const char* kFramePeerProperty = "formworkFrame";
// A top-level peer was hidden or destroyed: while Toolkit::run() is in progress and quits on
// the last frame, a check follows (posted, so a frame shown in the same call still counts) that
// ends run() when no Frame is showing any more. Event thread only.
void topLevelPeerGone();

// Runs `call` on the event thread: at once when already there, else posted. Exceptions are
// printed, never thrown into the event loop.
void runOnGui(std::function<void()> call);
// Always posted, in order with every other posted call.
void postToGui(std::function<void()> call);
// Runs on the event thread and waits; what the call threw is rethrown here.
void callOnGuiAndWait(std::function<void()> call);

// Runs `call`, printing what it throws (the guard around listener, paint and posted code).
void guarded(const std::function<void()>& call) noexcept;

// Processes pending window-system events, posted calls, repaints and deferred deletions until
// nothing is left (or maxRounds passes). Event thread only.
void pumpUntilIdle(int maxRounds = 50);
// Posted calls not yet run (the event queue is idle at zero).
int pendingPostedCalls();
// Runs the posted calls waiting now, in order. Event thread only.
void sendPostedCalls();

// A process-wide object that is never destroyed: static destructors of components that run
// after main still find it (the tree lock, the peer registry, the dispatcher).
template <class T> class NoDestructor {
public:
    template <class... Args> explicit NoDestructor(Args&&... args) {
        ::new (static_cast<void*>(m_storage)) T(std::forward<Args>(args)...);
    }
    NoDestructor(const NoDestructor&) = delete;
    NoDestructor& operator=(const NoDestructor&) = delete;
    T& get() { return *std::launder(reinterpret_cast<T*>(m_storage)); }

private:
    alignas(T) unsigned char m_storage[sizeof(T)];
};

} // namespace formwork::host::detail
