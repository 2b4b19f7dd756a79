// SPDX-License-Identifier: MIT
/// \class formwork::binding::Synchronizable
/// Synchronizable and QuerySynchronizer: navigators form master/detail trees (a navigator over a
/// detail view has the navigator of its master view as parent). Toolbars and status bars walk the
/// path from the root to a navigator to hear the edits, saves and errors of details.
#pragma once

#include "binding/Export.h"

#include <vector>

namespace formwork::binding {

class FORMWORK_BINDING_EXPORT Synchronizable {
public:
    virtual ~Synchronizable() = default;
    /// The master's node, or null for a root.
    virtual Synchronizable* getParentSynchronizable() const = 0;
};

/// Walks a master/detail tree of navigators.
class FORMWORK_BINDING_EXPORT QuerySynchronizer {
public:
    /// The nodes from the root of `node`'s tree down to `node` itself (first the root).
    static std::vector<Synchronizable*> pathFromRootEnumeration(Synchronizable* node);
};

} // namespace formwork::binding
