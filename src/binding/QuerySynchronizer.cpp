// SPDX-License-Identifier: MIT
// QuerySynchronizer: the path from a navigator tree's root to a node.
#include "binding/Synchronizable.h"

#include <algorithm>

namespace formwork::binding {

std::vector<Synchronizable*> QuerySynchronizer::pathFromRootEnumeration(Synchronizable* node) {
    std::vector<Synchronizable*> path;
    for (Synchronizable* n = node; n; n = n->getParentSynchronizable()) {
        if (std::find(path.begin(), path.end(), n) != path.end())
            break; // a cycle would be a wiring fault; stop rather than loop
        path.push_back(n);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

} // namespace formwork::binding
