// SPDX-License-Identifier: MIT
/// \class formwork::binding::TriggerUIEvent
/// TriggerUIEvent: a data source tells the controls showing it to refresh. The type says what
/// changed; the row's numbering depends on the type, as the grid's result-set store relies on.
#pragma once

#include "binding/Export.h"
#include "rt/EventObject.h"

namespace formwork::binding {

class FORMWORK_BINDING_EXPORT TriggerUIEvent : public rt::EventObject {
public:
    /// The type codes, and what the row means for each.
    static constexpr int GENERAL = 0;        // something changed; row unused
    static constexpr int ROWS_RETRIEVED = 1; // the rows were (re)loaded; row unused
    static constexpr int CURRENT_ROW = 2;    // another row became current; row: its 0-based index
    static constexpr int ROW_CHANGED = 3;    // a row's values changed; row: its 1-based number
    static constexpr int ROW_INSERTED = 4;   // a new row became current; row: its 0-based index
    static constexpr int ROWS_CHANGED = 5;   // rows were removed or saved; row unused
    static constexpr int ROW_STATE = 6;      // a row's state changed; row: its 1-based number

    explicit TriggerUIEvent(rt::Object* source, int type = GENERAL, int row = 0)
        : rt::EventObject(source), m_type(type), m_row(row) {}

    int getType() const { return m_type; }
    int getRow() const { return m_row; }

private:
    int m_type;
    int m_row;
};

/// A control that refreshes when its data source triggers it.
class FORMWORK_BINDING_EXPORT TriggerUIListener {
public:
    virtual ~TriggerUIListener() = default;
    virtual void commitUI(const TriggerUIEvent& event) = 0;
};

} // namespace formwork::binding
