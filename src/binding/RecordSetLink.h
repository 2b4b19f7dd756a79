// SPDX-License-Identifier: MIT
/// \class formwork::binding::RecordSetLink
/// RecordSetLink and RecordLink: what a relation view tells the objects bound to it: that its
/// record set changed (a new query result, rows removed by a save) and that its current record
/// changed (null when there is none). Links are referenced, not owned: unbind before destroying.
#pragma once

namespace formwork::binding {

class Record;
class RelationView;

class RecordSetLink {
public:
    virtual ~RecordSetLink() = default;
    /// Called once when bound.
    virtual void init() {}
    virtual void notifyRecordSetChange(RelationView& view) = 0;
};

/// Hears a relation view's current record change.
class RecordLink {
public:
    virtual ~RecordLink() = default;
    /// Called once when bound.
    virtual void init() {}
    virtual void notifyRecordChange(const Record* current) = 0;
};

} // namespace formwork::binding
