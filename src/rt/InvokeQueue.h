// SPDX-License-Identifier: MIT
/// \file
/// InvokeQueue: hands calls to the event thread. The host toolkit installs a dispatcher backed by
/// its event loop; without one a plain in-process queue is used, drained by drainInvokeQueue().
#pragma once

#include "rt/Export.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace formwork::rt {

/// Where posted calls run. post() may be called from any thread and must run the call later on
/// the dispatch thread; it must not run it synchronously inside post().
class FORMWORK_RT_EXPORT Dispatcher {
public:
    virtual ~Dispatcher() = default;
    virtual void post(std::function<void()> call) = 0;
    virtual bool isDispatchThread() const = 0;
};

/// Installs the dispatcher used from now on (not owned; nullptr restores the default queue). The
/// installer uninstalls it before destroying it.
FORMWORK_RT_EXPORT void setDispatcher(Dispatcher* dispatcher);
FORMWORK_RT_EXPORT Dispatcher* getDispatcher(); // nullptr while the default queue is in use

/// Queues `call` for the dispatch thread. An exception escaping it is printed (printException)
/// and never reaches the dispatcher's loop.
FORMWORK_RT_EXPORT void invokeLater(std::function<void()> call);

/// Runs `call` on the dispatch thread and waits for it; what it throws is rethrown here. Called
/// on the dispatch thread it runs the call at once (waiting would dead-lock). Throws
/// InterruptedException if the waiting thread is interrupted, IllegalStateException if the
/// dispatcher drops the call without running it.
FORMWORK_RT_EXPORT void invokeAndWait(std::function<void()> call);

/// True on the dispatcher's thread; with the default queue, true inside drainInvokeQueue().
FORMWORK_RT_EXPORT bool isDispatchThread();

/// Default queue only: runs every queued call on the calling thread (calls queued meanwhile
/// included) and returns how many ran. If the queue is empty it first waits up to `waitMillis`
/// for a call to arrive. A test or a program without a toolkit calls this from its own loop.
FORMWORK_RT_EXPORT std::size_t drainInvokeQueue(std::int64_t waitMillis = 0);

} // namespace formwork::rt
