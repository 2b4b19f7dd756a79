// SPDX-License-Identifier: MIT
// IndexSteps: the background work of a relation view in server mode (its exact count and its
// index of places), one short step at a time on the event thread, so input and repaints come in
// between. The owner closes its calls before it lets this go.
#pragma once

#include "db/StoresExport.h"

namespace formwork::binding {
class RelationView;
}

namespace formwork::db::awt::detail {

class EventThreadCalls;

class FORMWORK_DB_STORES_EXPORT IndexSteps {
public:
    explicit IndexSteps(EventThreadCalls& calls) : m_calls(calls) {}
    IndexSteps(const IndexSteps&) = delete;
    IndexSteps& operator=(const IndexSteps&) = delete;

    // Starts the steps for `view`, unless they run already or the view is not in server mode.
    void start(binding::RelationView& view);

private:
    void step(binding::RelationView& view);

    EventThreadCalls& m_calls;
    bool m_running = false;
};

} // namespace formwork::db::awt::detail
