// SPDX-License-Identifier: MIT
// AdjustmentEvent: typed source and diagnostic text.
#include "host/AdjustmentEvent.h"

#include "host/Adjustable.h"
#include "rt/Object.h"

namespace formwork::host {

// Keeps the source twice: as an rt::Object for the base event, found by a cross-cast, and as the
// Adjustable for getAdjustable(). The cast gives null when the source is not an rt::Object, and
// toString() then ends in "null" while getAdjustable() still returns the pointer.
AdjustmentEvent::AdjustmentEvent(Adjustable* source, int id, int type, int value)
    : AWTEvent(dynamic_cast<rt::Object*>(source), id), m_adjustable(source), m_type(type),
      m_value(value) {}

// A drag to 40 gives "ADJUSTMENT_VALUE_CHANGED,adjType=TRACK,value=40".
std::string AdjustmentEvent::paramString() const {
    std::string kind =
        getID() == ADJUSTMENT_VALUE_CHANGED ? "ADJUSTMENT_VALUE_CHANGED" : "unknown type";
    std::string type;
    switch (m_type) {
    case UNIT_INCREMENT:
        type = "UNIT_INCREMENT";
        break;
    case UNIT_DECREMENT:
        type = "UNIT_DECREMENT";
        break;
    case BLOCK_INCREMENT:
        type = "BLOCK_INCREMENT";
        break;
    case BLOCK_DECREMENT:
        type = "BLOCK_DECREMENT";
        break;
    case TRACK:
        type = "TRACK";
        break;
    default:
        type = "unknown type";
    }
    return kind + ",adjType=" + type + ",value=" + std::to_string(m_value);
}

} // namespace formwork::host
