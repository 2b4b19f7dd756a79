// SPDX-License-Identifier: MIT
/// \class formwork::binding::BasicDataSource
/// BasicDataSource and DataAccess: what a named data source offers the mediators bound to it:
/// its rows, its current row, refresh triggers, and values by (row, column). Rows are numbered
/// from 1 (0: no current row); columns are 0-based positions in the source's published column
/// list, pseudo-columns included.
#pragma once

#include "binding/BeanValue.h"
#include "binding/Export.h"

namespace formwork::binding {

class TriggerUIListener;

class FORMWORK_BINDING_EXPORT BasicDataSource {
public:
    virtual ~BasicDataSource() = default;

    /// The rows a mediator may address (1..n).
    virtual int getTotalNumberOfRows() = 0;
    /// The 1-based current row, 0 when there is none.
    virtual int getCurrentRowNumber() = 0;
    /// A listener hears every change of data, row state, current row or record set; adding one
    /// triggers it once so it shows the current value. Listeners are referenced, not owned:
    /// remove them before they go.
    virtual void addTriggerUIListener(TriggerUIListener* listener) = 0;
    virtual void removeTriggerUIListener(TriggerUIListener* listener) = 0;
};

/// Values of a data source by 1-based row and 0-based column, read and written.
class FORMWORK_BINDING_EXPORT DataAccess {
public:
    virtual ~DataAccess() = default;
    virtual BeanValue getValue(int row, int column) = 0;
    virtual void setValue(const BeanValue& value, int row, int column) = 0;
};

} // namespace formwork::binding
