// SPDX-License-Identifier: MIT
// EventThreadCalls: the ordering rule and the closing handshake.
#include "db/awt/detail/EventThreadCalls.h"

#include "host/EventQueue.h"

namespace formwork::db::awt::detail {

void EventThreadCalls::run(std::function<void()> call) {
    // A call asked for here must not overtake one another thread queued before.
    if (runsAtOnce()) {
        std::lock_guard lock(m_state->mutex);
        if (m_state->open)
            call();
        return;
    }
    later(std::move(call));
}

void EventThreadCalls::later(std::function<void()> call) {
    std::shared_ptr<State> state = m_state;
    ++state->queued;
    host::EventQueue::invokeLater([state, call = std::move(call)] {
        struct Dequeue {
            State& s;
            ~Dequeue() { --s.queued; }
        } dequeue{*state};
        std::lock_guard lock(state->mutex);
        if (state->open)
            call();
    });
}

bool EventThreadCalls::runsAtOnce() const {
    return host::EventQueue::isDispatchThread() && m_state->queued.load() == 0;
}

void EventThreadCalls::close() {
    std::lock_guard lock(m_state->mutex);
    m_state->open = false;
}

bool EventThreadCalls::isOpen() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->open;
}

} // namespace formwork::db::awt::detail
