// SPDX-License-Identifier: MIT
// EventThreadCalls: one object's calls handed to the event thread in the order they were asked
// for, none of them reaching the object once it has closed them (its destructor does first).
#pragma once

#include "db/ModelExport.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace formwork::db::awt::detail {

class FORMWORK_DB_MODEL_EXPORT EventThreadCalls {
public:
    EventThreadCalls() = default;
    ~EventThreadCalls() { close(); }
    EventThreadCalls(const EventThreadCalls&) = delete;
    EventThreadCalls& operator=(const EventThreadCalls&) = delete;

    // Runs `call` at once when asked on the event thread with nothing queued, else behind what
    // is queued. A call runs holding the object's lock, so close() waits for one in progress;
    // what it throws is printed by the event queue.
    void run(std::function<void()> call);
    // Always queues `call`, also on the event thread: what is asked for in one go then runs
    // together once the asker is done.
    void later(std::function<void()> call);
    // True when run() would run a call at once: on the event thread with nothing queued.
    bool runsAtOnce() const;
    // From now on no call runs. Waits for a call in progress on another thread; a call may close
    // its own object (the lock is re-entrant).
    void close();
    // False once closed. Waits for a call in progress on another thread.
    bool isOpen() const;

private:
    struct State {
        std::recursive_mutex mutex; // held while a call runs
        bool open = true;
        std::atomic<int> queued{0};
    };
    const std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace formwork::db::awt::detail
