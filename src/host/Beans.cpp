// SPDX-License-Identifier: MIT
// Beans: the design-time flag.
#include "host/Beans.h"

#include <atomic>
#include <cstdlib>

namespace formwork::host {

namespace {
// Keeps one process-wide flag, atomic so that threads can read and set it without a lock, and
// looks for a window system through environment variables alone.
std::atomic<bool> g_designTime{false};
}

bool Beans::isDesignTime() {
    return g_designTime.load();
}

void Beans::setDesignTime(bool designTime) {
    g_designTime = designTime;
}

bool Beans::isGuiAvailable() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        // A variable that is set but empty counts as absent.
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

} // namespace formwork::host
