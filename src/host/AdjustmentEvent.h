// SPDX-License-Identifier: MIT
/// \class formwork::host::AdjustmentEvent
/// AdjustmentEvent: the value of an adjustable (a scrollbar) changed, and how.
#pragma once

#include "host/AWTEvent.h"
#include "host/Export.h"

namespace formwork::host {

class Adjustable;

class FORMWORK_HOST_EXPORT AdjustmentEvent : public AWTEvent {
public:
    static constexpr int ADJUSTMENT_FIRST = 601;
    static constexpr int ADJUSTMENT_LAST = 601;
    static constexpr int ADJUSTMENT_VALUE_CHANGED = 601;

    static constexpr int UNIT_INCREMENT = 1;
    static constexpr int UNIT_DECREMENT = 2;
    static constexpr int BLOCK_DECREMENT = 3;
    static constexpr int BLOCK_INCREMENT = 4;
    static constexpr int TRACK = 5;

    /// The source must also be an rt::Object (scrollbars are components).
    AdjustmentEvent(Adjustable* source, int id, int type, int value);

    Adjustable* getAdjustable() const { return m_adjustable; }
    int getAdjustmentType() const { return m_type; }
    int getValue() const { return m_value; }

    std::string paramString() const override;

private:
    Adjustable* m_adjustable;
    int m_type;
    int m_value;
};

} // namespace formwork::host
