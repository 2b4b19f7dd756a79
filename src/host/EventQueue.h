// SPDX-License-Identifier: MIT
/// \class formwork::host::EventQueue
/// EventQueue: the event thread's queue. Calls and events posted from any thread run later on
/// the event thread (Qt's GUI thread), in the order they were posted. What a posted call or a
/// posted event's handling throws is printed and never stops the queue.
#pragma once

#include "host/Export.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace formwork::host {

class AWTEvent;

class FORMWORK_HOST_EXPORT EventQueue {
public:
    /// Starts the toolkit if needed (the calling thread becomes the event thread when it is the
    /// first to do so), then queues the call.
    static void invokeLater(std::function<void()> call);
    /// Runs `call` on the event thread once `millis` have passed (from any thread).
    static void invokeAfter(int millis, std::function<void()> call);
    /// Milliseconds (steady clock) since the last key, mouse or wheel event was made, or a very
    /// large number when none was: background work on the event thread waits while the user is
    /// at work.
    static std::int64_t millisSinceInput();
    /// Called by every input event as it is made.
    static void noteInput();
    /// Runs the call on the event thread and waits for it; what it throws is rethrown here. On
    /// the event thread itself the call runs at once.
    static void invokeAndWait(std::function<void()> call);
    static bool isDispatchThread();
    /// Queues the event for its source: it is dispatched later on the event thread with the
    /// source's dispatchEvent. Events whose source is no component, or whose source has been
    /// destroyed by then, are dropped.
    static void postEvent(std::unique_ptr<AWTEvent> event);
    /// Event thread only: runs everything pending (window-system events, posted calls and
    /// events, repaints, deferred deletions) until the queue is idle.
    static void dispatchPending();
};

} // namespace formwork::host
