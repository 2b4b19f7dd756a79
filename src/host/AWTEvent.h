// SPDX-License-Identifier: MIT
/// \class formwork::host::AWTEvent
/// AWTEvent: the root of the toolkit's events. Ids up to RESERVED_ID_MAX belong to the toolkit;
/// library events (the grid's cell and table events) pick ids of their own.
#pragma once

#include "host/Export.h"
#include "rt/EventObject.h"

#include <cstdint>
#include <string>

namespace formwork::host {

class FORMWORK_HOST_EXPORT AWTEvent : public rt::EventObject {
public:
    static constexpr std::int64_t COMPONENT_EVENT_MASK = 0x01;
    static constexpr std::int64_t CONTAINER_EVENT_MASK = 0x02;
    static constexpr std::int64_t FOCUS_EVENT_MASK = 0x04;
    static constexpr std::int64_t KEY_EVENT_MASK = 0x08;
    static constexpr std::int64_t MOUSE_EVENT_MASK = 0x10;
    static constexpr std::int64_t MOUSE_MOTION_EVENT_MASK = 0x20;
    static constexpr std::int64_t WINDOW_EVENT_MASK = 0x40;
    static constexpr std::int64_t ACTION_EVENT_MASK = 0x80;
    static constexpr std::int64_t ADJUSTMENT_EVENT_MASK = 0x100;
    static constexpr std::int64_t ITEM_EVENT_MASK = 0x200;
    static constexpr std::int64_t TEXT_EVENT_MASK = 0x400;
    static constexpr std::int64_t INPUT_METHOD_EVENT_MASK = 0x800;
    static constexpr std::int64_t PAINT_EVENT_MASK = 0x2000;
    static constexpr std::int64_t INVOCATION_EVENT_MASK = 0x4000;
    static constexpr std::int64_t HIERARCHY_EVENT_MASK = 0x8000;
    static constexpr std::int64_t HIERARCHY_BOUNDS_EVENT_MASK = 0x10000;
    static constexpr std::int64_t MOUSE_WHEEL_EVENT_MASK = 0x20000;
    static constexpr std::int64_t WINDOW_STATE_EVENT_MASK = 0x40000;
    static constexpr std::int64_t WINDOW_FOCUS_EVENT_MASK = 0x80000;

    static constexpr int RESERVED_ID_MAX = 1999;

    AWTEvent(rt::Object* source, int id) : rt::EventObject(source), m_id(id) {}

    virtual int getID() const { return m_id; }
    virtual void consume() { m_consumed = true; }
    virtual bool isConsumed() const { return m_consumed; }

    /// What the event says about itself between the brackets of toString().
    virtual std::string paramString() const;
    /// "MouseEvent[MOUSE_PRESSED,(3,4),...] on <source>"
    std::string toString() const override;

protected:
    /// The id slot itself, for events that renumber themselves (the grid's cell events).
    void setIdField(int id) { m_id = id; }

    int m_id;
    bool m_consumed = false;
};

} // namespace formwork::host
