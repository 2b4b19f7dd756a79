// SPDX-License-Identifier: MIT
// IndexSteps: a relation view's index steps, queued one behind the other on the event thread,
// waiting out the user's input.
#include "db/awt/detail/IndexSteps.h"

#include "binding/RelationView.h"
#include "db/awt/detail/EventThreadCalls.h"
#include "host/EventQueue.h"

#include <exception>

namespace formwork::db::awt::detail {

IndexSteps::IndexSteps(EventThreadCalls& calls)
    : m_calls(calls), m_alive(std::make_shared<Alive>()) {
    m_alive->owner = this;
}

IndexSteps::~IndexSteps() {
    std::lock_guard lock(m_alive->mutex);
    m_alive->owner = nullptr;
}

void IndexSteps::start(binding::RelationView& view) {
    if (m_running || !view.isKeyed())
        return;
    m_running = true;
    schedule(view, FIRST_DELAY_MS);
}

void IndexSteps::schedule(binding::RelationView& view, int delay) {
    if (delay <= 0) {
        m_calls.later([this, &view] { step(view); });
        return;
    }
    host::EventQueue::invokeAfter(delay, [alive = m_alive, &view] {
        std::lock_guard lock(alive->mutex);
        if (IndexSteps* self = alive->owner)
            self->m_calls.later([self, &view] { self->step(view); });
    });
}

void IndexSteps::step(binding::RelationView& view) {
    if (host::EventQueue::millisSinceInput() < QUIET_MS) {
        schedule(view, QUIET_MS); // the user is at work: later
        return;
    }
    bool more = false;
    try {
        more = view.buildIndexStep();
    } catch (const std::exception& e) {
        view.reportFailure(e); // the navigator over the view shows it; the steps end
    }
    m_running = more;
    if (more)
        schedule(view, 0);
}

} // namespace formwork::db::awt::detail
