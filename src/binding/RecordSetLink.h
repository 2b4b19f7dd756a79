// SPDX-License-Identifier: MIT
/// \class formwork::binding::RecordSetLink
/// RecordSetLink and RecordLink: what a relation view tells the objects bound to it: that its
/// record set changed (a new query result, rows removed by a save), that values of a record changed
/// and that its current record changed (null when there is none). Links are referenced, not owned:
/// unbind before destroying.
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
    /// Values of `record` (1-based) changed: those of `column` (1-based), or any of them for 0 (a
    /// change of the record's state, a save that read back what the database filled in). Heard
    /// whoever made the change, also while the view's binding notifications are off.
    virtual void notifyDataChange(RelationView& /*view*/, int /*record*/, int /*column*/) {}
    /// The record's edits were undone: what a control still holds of them is stale.
    virtual void notifyRecordUndone(RelationView& /*view*/, int /*record*/) {}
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
