// SPDX-License-Identifier: MIT
// Choice: the first item is selected at once, removals move the selection as the host's do,
// bad positions fail with the host's messages, and a pick by the user fires an ItemEvent.
#include "host/Choice.h"

#include "host/Frame.h"
#include "host/ItemEvent.h"
#include "host/ItemListener.h"
#include "host/KeyEvent.h"
#include "host/Robot.h"
#include "rt/Exception.h"
#include "support/GuiTest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace formwork;

using host::Choice;

TEST(ChoiceTest, SelectionFollowsAdditionsAndRemovals) {
    Choice choice;
    EXPECT_EQ(choice.getSelectedIndex(), -1);
    choice.add("a");
    EXPECT_EQ(choice.getSelectedItem(), "a");
    choice.add("b");
    choice.add("c");
    choice.select("c");
    choice.insert("first", 0);
    EXPECT_EQ(choice.getSelectedIndex(), 3) << "still on c";
    choice.remove("c"); // the selected item goes: the first one is selected
    EXPECT_EQ(choice.getSelectedItem(), "first");
    choice.select(2);
    choice.remove(0);
    EXPECT_EQ(choice.getSelectedItem(), "b");
    choice.removeAll();
    EXPECT_EQ(choice.getSelectedIndex(), -1);
    EXPECT_FALSE(choice.getSelectedItem().has_value());

    try {
        choice.select(4);
        FAIL();
    } catch (const rt::IllegalArgumentException& e) {
        EXPECT_EQ(e.getMessage(), "illegal Choice item position: 4");
    }
    EXPECT_THROW(choice.insert("x", -1), rt::IllegalArgumentException);
    EXPECT_THROW(choice.remove("zz"), rt::IllegalArgumentException);
}

TEST(ChoiceTest, UserPickFiresItemEvent) {
    struct Recorder : host::ItemListener {
        std::vector<std::string> items;
        void itemStateChanged(host::ItemEvent& e) override {
            items.push_back(e.getItem().asString());
        }
    } recorder;
    host::Frame frame("choice");
    frame.setLayout(static_cast<host::LayoutManager*>(nullptr));
    frame.setSize(200, 100);
    Choice choice;
    for (const char* s : {"red", "green", "blue"}) {
        choice.add(s);
    }
    choice.addItemListener(&recorder);
    frame.add(&choice);
    choice.setBounds(10, 10, 120, 28);
    ASSERT_TRUE(guitest::showAndWait(frame));
    host::Robot robot;
    robot.keyType(choice, host::KeyEvent::VK_DOWN);
    EXPECT_EQ(choice.getSelectedItem(), "green");
    choice.select(0); // the program: no event
    robot.keyType(choice, host::KeyEvent::VK_DOWN);
    EXPECT_EQ(recorder.items, (std::vector<std::string>{"green", "green"}));
    choice.removeItemListener(&recorder);
    frame.remove(&choice);
    frame.dispose();
}
