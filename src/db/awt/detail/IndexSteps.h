// SPDX-License-Identifier: MIT
// IndexSteps: the background work of a relation view in server mode (its exact count and its
// index of places), one short step at a time on the event thread, and only while the user is not
// typing, clicking or scrolling, so it never holds up what the user does. The owner closes its
// calls before it lets this go.
#pragma once

#include <memory>
#include <mutex>

namespace formwork::binding {
class RelationView;
}

namespace formwork::db::awt::detail {

class EventThreadCalls;

class IndexSteps {
public:
    /// The first step waits this long after the view is read; every step waits until the last
    /// input is this old.
    static constexpr int FIRST_DELAY_MS = 400;
    static constexpr int QUIET_MS = 250;

    explicit IndexSteps(EventThreadCalls& calls);
    ~IndexSteps();
    IndexSteps(const IndexSteps&) = delete;
    IndexSteps& operator=(const IndexSteps&) = delete;

    // Starts the steps for `view`, unless they run already or the view is not in server mode.
    void start(binding::RelationView& view);

private:
    struct Alive {
        std::mutex mutex;
        IndexSteps* owner = nullptr;
    };
    void schedule(binding::RelationView& view, int delay);
    void step(binding::RelationView& view);

    EventThreadCalls& m_calls;
    std::shared_ptr<Alive> m_alive;
    bool m_running = false;
};

} // namespace formwork::db::awt::detail
