// SPDX-License-Identifier: MIT
// ChainTasks and ApplicationTask: the process-wide chains and the shares of tasks.
#include "binding/ChainTasks.h"

#include "rt/Exception.h"

#include <memory>

namespace formwork::binding {

// Keeps each task's shares in a mutex-guarded map keyed by the chain's address, and hands out
// process-wide chains that are created on first request and last until the process exits.
void ApplicationTask::setShare(const ChainTasks& chain, double share) {
    if (share < 0 || share > 1)
        throw rt::IllegalArgumentException("A task's share must be between 0 and 1");
    std::lock_guard lock(m_mutex);
    m_shares[&chain] = share;
}

double ApplicationTask::getShare(const ChainTasks& chain) const {
    std::lock_guard lock(m_mutex);
    auto it = m_shares.find(&chain);
    return it == m_shares.end() ? 0.0 : it->second;
}

ChainTasks& ChainTasks::applLoad() {
    static ChainTasks chain("ApplicationLoad");
    return chain;
}

ChainTasks& ChainTasks::forAction(const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<ChainTasks>> chains;
    std::lock_guard lock(mutex);
    // A new name first gets a null pointer here, filled below. Holding the chain through
    // unique_ptr keeps its address fixed as the map grows.
    auto& c = chains[name];
    if (!c)
        c = std::make_unique<ChainTasks>(name);
    return *c;
}

} // namespace formwork::binding
