// SPDX-License-Identifier: MIT
// TaskBus: members and synchronous delivery.
#include "binding/TaskBus.h"

#include "rt/Exception.h"
#include "rt/Secrets.h"

namespace formwork::binding {

TaskBusEvent::TaskBusEvent(rt::Object* source, ChainTasks* chain, ApplicationTask* task, int state,
                           std::optional<std::string> parameter)
    : rt::EventObject(source), m_chain(chain), m_task(task), m_state(state) {
    if (parameter)
        m_parameter = rt::maskSecrets(*parameter);
}

TaskBusEvent TaskBusEvent::message(rt::Object* source, std::string message,
                                   std::optional<std::string> parameter) {
    TaskBusEvent e(source, nullptr, nullptr, FINISHED, std::move(parameter));
    e.m_message = rt::maskSecrets(message);
    return e;
}

TaskBus& TaskBus::getDefault() {
    // Created on the first call; the language makes that initialization happen once even with
    // several threads.
    static TaskBus bus;
    return bus;
}

void TaskBus::joinTaskBus(TaskBusMember* member) {
    getDefault().addMember(member);
}

void TaskBus::addMember(TaskBusMember* member) {
    if (!member)
        throw rt::NullPointerException("TaskBus::addMember: no member");
    m_members.add(member);
}

void TaskBus::removeMember(TaskBusMember* member) {
    m_members.remove(member);
}

void TaskBus::post(const TaskBusEvent& event) {
    m_members.fire([&](TaskBusMember* m) {
        if (auto* l = dynamic_cast<TaskBusEventListener*>(m)) {
            try {
                l->handleTaskBusEvent(event);
            } catch (const std::exception& e) {
                // One member's failure does not keep the others from hearing the event.
                rt::printException(e);
            }
        }
    });
}

} // namespace formwork::binding
