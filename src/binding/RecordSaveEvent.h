// SPDX-License-Identifier: MIT
/// \class formwork::binding::RecordSaveEvent
/// RecordSaveEvent and RecordSaveExceptionEvent: a navigator saved a record (or all of them), or a
/// save failed; the failure carries the server's message and SQLSTATE.
#pragma once

#include "binding/Export.h"
#include "rt/EventObject.h"

#include <string>

namespace formwork::binding {

class FORMWORK_BINDING_EXPORT RecordSaveEvent : public rt::EventObject {
public:
    /// Event types: one record saved, or every changed record of the multi-view.
    static constexpr int RECORD = 0;
    static constexpr int ALL = 1;
    /// Save types: what happened to the record.
    static constexpr int INSERT = 0;
    static constexpr int DELETE = 1;
    static constexpr int UPDATE = 2;
    /// Status.
    static constexpr int FAILED = 0;
    static constexpr int DONE = 1;

    RecordSaveEvent(rt::Object* source, int eventType, int saveType, int status)
        : rt::EventObject(source), m_eventType(eventType), m_saveType(saveType), m_status(status) {}

    int getEventType() const { return m_eventType; }
    int getSaveType() const { return m_saveType; }
    int getStatus() const { return m_status; }

private:
    int m_eventType;
    int m_saveType;
    int m_status;
};

/// Hears a navigator's saves, before and after each.
class FORMWORK_BINDING_EXPORT RecordSaveEventListener {
public:
    virtual ~RecordSaveEventListener() = default;
    virtual void onBeforeRecordSave(const RecordSaveEvent& /*event*/) {}
    virtual void onAfterRecordSave(const RecordSaveEvent& /*event*/) {}
};

/// A save failed: the server's message and SQLSTATE.
class FORMWORK_BINDING_EXPORT RecordSaveExceptionEvent : public rt::EventObject {
public:
    RecordSaveExceptionEvent(rt::Object* source, std::string message, std::string sqlState)
        : rt::EventObject(source), m_message(std::move(message)), m_sqlState(std::move(sqlState)) {}

    /// The server's own message.
    const std::string& getMessage() const { return m_message; }
    const std::string& getSQLState() const { return m_sqlState; }

private:
    std::string m_message;
    std::string m_sqlState;
};

/// Hears the failed saves of a navigator.
class FORMWORK_BINDING_EXPORT RecordSaveEventExceptionListener {
public:
    virtual ~RecordSaveEventExceptionListener() = default;
    virtual void onRecordSaveException(const RecordSaveExceptionEvent& event) = 0;
};

} // namespace formwork::binding
