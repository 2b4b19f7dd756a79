// SPDX-License-Identifier: MIT
/// \class formwork::binding::RecordNavigateEvent
/// RecordNavigateEvent: a navigator moved (or reached a boundary). Listeners get the "before" and
/// "after" of a move and the boundary events separately.
#pragma once

#include "binding/Export.h"
#include "rt/EventObject.h"

namespace formwork::binding {

class FORMWORK_BINDING_EXPORT RecordNavigateEvent : public rt::EventObject {
public:
    /// Moves (onBefore/onAfterRecordNavigate).
    static constexpr int FIRST = 0;
    static constexpr int LAST = 1;
    static constexpr int NEXT = 2;
    static constexpr int PREVIOUS = 3;
    static constexpr int ROWS_CHANGED = 4; // a record was inserted or the rows were re-read
    static constexpr int QBE = 5;          // query-by-example mode began
    static constexpr int GOTO = 6;         // a move to a given row (also moves made by others)
    static constexpr int INITIALIZED = 7;  // the query ran; the row count is unknown again
    /// Boundaries (onBoundaryRecord).
    static constexpr int FIRST_RECORD = 8;    // the current record is the first
    static constexpr int LAST_RECORD = 9;     // the current record is the last
    static constexpr int NO_RECORDS = 10;     // the result is empty
    static constexpr int LAST_ROW_KNOWN = 11; // every row is fetched: the row count is final

    /// `row`: the 1-based current row after the move (0: none).
    RecordNavigateEvent(rt::Object* source, int type, int row = 0, bool recordDirty = false,
                        bool setDirty = false)
        : rt::EventObject(source), m_type(type), m_row(row), m_recordDirty(recordDirty),
          m_setDirty(setDirty) {}

    int getType() const { return m_type; }
    /// The 1-based current row after the move (0: none).
    int getRow() const { return m_row; }
    /// For GOTO: whether the record reached has unsaved changes, and whether any record has.
    bool isRecordDirty() const { return m_recordDirty; }
    bool isSetDirty() const { return m_setDirty; }

private:
    int m_type;
    int m_row;
    bool m_recordDirty;
    bool m_setDirty;
};

/// Hears a navigator's moves, before and after each, and the boundaries it reaches.
class FORMWORK_BINDING_EXPORT RecordNavigateEventListener {
public:
    virtual ~RecordNavigateEventListener() = default;
    virtual void onBeforeRecordNavigate(const RecordNavigateEvent& /*event*/) {}
    virtual void onAfterRecordNavigate(const RecordNavigateEvent& /*event*/) {}
    virtual void onBoundaryRecord(const RecordNavigateEvent& /*event*/) {}
};

} // namespace formwork::binding
