// SPDX-License-Identifier: MIT
/// \class formwork::binding::RecordSetLink
/// RecordSetLink and RecordLink: what a relation view tells the objects bound to it: that its
/// record set changed (a new query result, rows removed by a save) and that its current record
/// changed (null when there is none). Links are referenced, not owned: unbind before destroying.
#pragma once

#include "binding/Export.h"

namespace formwork::binding {

class Record;
class RelationView;

class FORMWORK_BINDING_EXPORT RecordSetLink {
public:
    virtual ~RecordSetLink() = default;
    /// Called once when bound.
    virtual void init() {}
    virtual void notifyRecordSetChange(RelationView& view) = 0;
};

/// Hears a relation view's current record change.
class FORMWORK_BINDING_EXPORT RecordLink {
public:
    virtual ~RecordLink() = default;
    /// Called once when bound.
    virtual void init() {}
    virtual void notifyRecordChange(const Record* current) = 0;
};

} // namespace formwork::binding
