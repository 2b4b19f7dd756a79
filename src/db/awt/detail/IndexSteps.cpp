// SPDX-License-Identifier: MIT
// IndexSteps: a relation view's index steps, queued one behind the other on the event thread.
#include "db/awt/detail/IndexSteps.h"

#include "binding/RelationView.h"
#include "db/awt/detail/EventThreadCalls.h"

#include <exception>

namespace formwork::db::awt::detail {

void IndexSteps::start(binding::RelationView& view) {
    if (m_running || !view.isKeyed())
        return;
    m_running = true;
    m_calls.later([this, &view] { step(view); });
}

void IndexSteps::step(binding::RelationView& view) {
    bool more = false;
    try {
        more = view.buildIndexStep();
    } catch (const std::exception& e) {
        view.reportFailure(e); // the navigator over the view shows it; the steps end
    }
    m_running = more;
    if (more)
        m_calls.later([this, &view] { step(view); });
}

} // namespace formwork::db::awt::detail
