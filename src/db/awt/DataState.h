// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::DataState
/// DataState: one row's edit state as three bits (exists in the store, modified, marked deleted).
/// Marking passes on along the link, so a chain of states follows one row's edits.
#pragma once

#include "db/ModelExport.h"

#include <iosfwd>

namespace formwork::db::awt {

class FORMWORK_DB_MODEL_EXPORT DataState {
public:
    static constexpr int NEW = 0;
    static constexpr int CLEAN = 1;
    static constexpr int MODIFIED = 2;
    static constexpr int NEW_MODIFIED = 2;
    static constexpr int CLEAN_MODIFIED = 3;
    static constexpr int DELETED = 4;
    static constexpr int NEW_DELETED = 4;
    static constexpr int CLEAN_DELETED = 5;
    static constexpr int NEW_MOD_DELETED = 6;
    static constexpr int CLEAN_MOD_DELETED = 7;
    static constexpr int MASK = 2147483647;

    DataState() = default;
    /// Any non-zero initial state means the row exists in the store.
    explicit DataState(int initial) : m_state(initial != 0 ? CLEAN : NEW) {}
    virtual ~DataState() = default;

    virtual int state() const { return m_state; }
    virtual bool deleted() const { return deleteState(m_state); }
    virtual bool isDeleted() const { return deleted(); }
    virtual bool modified() const { return (m_state & MODIFIED) != 0; }
    virtual bool isModified() const { return modified(); }
    virtual bool isNew() const { return (m_state & CLEAN) == 0; }
    virtual bool isClean() const { return m_state == CLEAN; }
    virtual bool changedState() const { return deleted() || modified(); }
    static bool deleteState(int value) { return (value & DELETED) != 0; }

    /// The state that follows every marking of this one; null unlinks. Referenced, not owned.
    virtual void link(DataState* other) { m_link = other; }
    DataState* getLink() const { return m_link; }

    virtual void markNew();
    virtual void markDeleted();
    virtual void markUndelete();
    virtual void markModified();
    virtual void markClean();
    /// After a successful save: the row is stored and unchanged. Not passed on.
    virtual void updated() { m_state = CLEAN; }

    /// "state=NEW" ... "state=CLEAN_MOD_DELETED", or "in illegal state - <value>".
    virtual void printState() const;
    virtual void printState(std::ostream& out) const;

private:
    /// Applies `op` to this state, then passes the same marking on; a linked chain that loops
    /// back is walked once instead of forever.
    template <class Op, class Next> void mark(Op op, Next next);

    int m_state = NEW;
    DataState* m_link = nullptr;
    bool m_marking = false;
};

} // namespace formwork::db::awt
