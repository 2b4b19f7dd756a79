// SPDX-License-Identifier: MIT
/// \class formwork::binding::TaskBus
/// TaskBus: where tasks report their progress and components log messages. Members join a bus
/// (the process's default one with joinTaskBus); an event posted is delivered to every member
/// that listens, synchronously, on the posting thread.
#pragma once

#include "binding/Export.h"
#include "rt/EventObject.h"
#include "rt/ListenerList.h"

#include <optional>
#include <string>

namespace formwork::binding {

class ApplicationTask;
class ChainTasks;

/// A task's progress or a plain message (SQL text, an action, an error) posted on a bus. The
/// message and the parameter are masked (rt::maskSecrets) when the event is made, so no member
/// (status bar, log) ever sees a password a statement or a failure quoted.
class FORMWORK_BINDING_EXPORT TaskBusEvent : public rt::EventObject {
public:
    /// States of a task.
    static constexpr int STARTED = 0;
    static constexpr int RUNNING = 1;
    static constexpr int FINISHED = 2;
    static constexpr int FAILED = 3;
    /// Parameters of plain messages (see getParameter).
    static constexpr const char* SQL = "SQL";
    static constexpr const char* ACTION = "ACTION";
    static constexpr const char* ERROR = "ERROR";

    /// A task's progress: its chain and/or task, a state and a parameter.
    TaskBusEvent(rt::Object* source, ChainTasks* chain, ApplicationTask* task, int state,
                 std::optional<std::string> parameter = std::nullopt);
    /// A plain message; the parameter names its kind (SQL, ACTION, ERROR; none: SQL).
    static TaskBusEvent message(rt::Object* source, std::string message,
                                std::optional<std::string> parameter = std::nullopt);

    int getState() const { return m_state; }
    const std::optional<std::string>& getParameter() const { return m_parameter; }
    ChainTasks* getChainTasks() const { return m_chain; }
    ApplicationTask* getApplicationTask() const { return m_task; }
    const std::optional<std::string>& getMessage() const { return m_message; }

private:
    ChainTasks* m_chain = nullptr;
    ApplicationTask* m_task = nullptr;
    int m_state = FINISHED;
    std::optional<std::string> m_parameter;
    std::optional<std::string> m_message;
};

/// A bus member that hears the events posted on its bus.
class FORMWORK_BINDING_EXPORT TaskBusEventListener {
public:
    virtual ~TaskBusEventListener() = default;
    virtual void handleTaskBusEvent(const TaskBusEvent& event) = 0;
};

/// A member of a bus; members that are also TaskBusEventListeners hear its events.
class FORMWORK_BINDING_EXPORT TaskBusMember {
public:
    virtual ~TaskBusMember() = default;
};

class FORMWORK_BINDING_EXPORT TaskBus {
public:
    TaskBus() = default;
    TaskBus(const TaskBus&) = delete;
    TaskBus& operator=(const TaskBus&) = delete;

    /// The process's bus.
    static TaskBus& getDefault();
    /// Joins a member to the process's bus.
    static void joinTaskBus(TaskBusMember* member);

    /// Members are referenced, not owned: remove them before they go.
    void addMember(TaskBusMember* member);
    void removeMember(TaskBusMember* member);
    bool isMember(TaskBusMember* member) const { return m_members.contains(member); }

    void post(const TaskBusEvent& event);

private:
    rt::ListenerList<TaskBusMember> m_members;
};

} // namespace formwork::binding
