// SPDX-License-Identifier: MIT
/// \class formwork::binding::ColumnDataEvent
/// ColumnDataEvent: the data of the navigator's current record changed: a column was written, the
/// record's changes were undone, or the record was marked for deletion.
#pragma once

#include "binding/Export.h"
#include "rt/EventObject.h"

namespace formwork::binding {

class FORMWORK_BINDING_EXPORT ColumnDataEvent : public rt::EventObject {
public:
    static constexpr int CHANGED = 0;
    static constexpr int UNDONE = 1;  // column: 0, the whole record
    static constexpr int DELETED = 2; // column: 0, the whole record

    /// `column`: 0-based member of the navigator, -1 for none.
    ColumnDataEvent(rt::Object* source, int type, int column, int row)
        : rt::EventObject(source), m_type(type), m_column(column), m_row(row) {}

    int getType() const { return m_type; }
    int getColumnIndex() const { return m_column; }
    /// 1-based row of the record.
    int getRow() const { return m_row; }

private:
    int m_type;
    int m_column;
    int m_row;
};

/// Hears the changes of the current record's data, before and after each.
class FORMWORK_BINDING_EXPORT ColumnDataEventListener {
public:
    virtual ~ColumnDataEventListener() = default;
    virtual void onBeforeColumnDataChange(const ColumnDataEvent& /*event*/) {}
    virtual void onAfterColumnDataChange(const ColumnDataEvent& /*event*/) {}
};

} // namespace formwork::binding
