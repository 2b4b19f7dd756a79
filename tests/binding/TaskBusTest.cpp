// SPDX-License-Identifier: MIT
// TaskBus: members hear what is posted, in order and on the posting thread; members that do not
// listen and removed members hear nothing; tasks carry their share of a chain.
#include "binding/TaskBus.h"

#include "binding/ChainTasks.h"
#include "rt/Exception.h"

#include <gtest/gtest.h>

using namespace formwork;

namespace {

using binding::TaskBusEvent;

// Being a TaskBusMember is enough to join a bus, but events go to members that are also a
// TaskBusEventListener. The plain member in the test below lacks that second base.
class Member : public binding::TaskBusMember, public binding::TaskBusEventListener {
public:
    std::vector<int> states;
    std::vector<std::string> messages;
    void handleTaskBusEvent(const TaskBusEvent& e) override {
        states.push_back(e.getState());
        // Events for a started or finished task carry no message, so the pointer is tested before
        // it is read. A message is noted as parameter and text, such as "SQL:SELECT 1".
        if (e.getMessage())
            messages.push_back(*e.getParameter() + ":" + *e.getMessage());
    }
};

TEST(TaskBus, DeliversToListeningMembersUntilTheyLeave) {
    binding::TaskBus bus;
    Member a, b;
    binding::TaskBusMember silent;
    bus.addMember(&a);
    bus.addMember(&b);
    bus.addMember(&silent);
    binding::ApplicationTask task("Loading the form");
    auto& load = binding::ChainTasks::applLoad();
    task.setShare(load, 0.25);
    bus.post(TaskBusEvent(nullptr, &load, &task, TaskBusEvent::STARTED));
    bus.post(TaskBusEvent(nullptr, &load, &task, TaskBusEvent::FINISHED));
    bus.removeMember(&b);
    bus.post(TaskBusEvent::message(nullptr, "SELECT 1", std::string(TaskBusEvent::SQL)));
    // The message event arrives with state 2, the same as FINISHED. Member b had left by then, so
    // its list ends one entry earlier.
    EXPECT_EQ(a.states, (std::vector<int>{0, 2, 2}));
    EXPECT_EQ(b.states, (std::vector<int>{0, 2}));
    EXPECT_EQ(a.messages, std::vector<std::string>{"SQL:SELECT 1"});
    EXPECT_DOUBLE_EQ(task.getShare(load), 0.25);
    // An action for which no share was set reports 0 instead of failing.
    EXPECT_DOUBLE_EQ(task.getShare(binding::ChainTasks::forAction("SAVE")), 0.0);
    EXPECT_THROW(task.setShare(load, 1.5), rt::IllegalArgumentException);
    // Compares addresses: asking twice for one name must give the same object.
    EXPECT_EQ(&binding::ChainTasks::forAction("SAVE"), &binding::ChainTasks::forAction("SAVE"));

    binding::TaskBus::joinTaskBus(&a);
    EXPECT_TRUE(binding::TaskBus::getDefault().isMember(&a));
    // The default bus outlives this test while the member is a local, so it has to leave before it
    // goes out of scope.
    binding::TaskBus::getDefault().removeMember(&a);
}

} // namespace
