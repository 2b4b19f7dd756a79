// SPDX-License-Identifier: MIT
// Button: a click, Space or Enter fires one ActionEvent with the command; the label and the
// command can change before and after the peer exists.
#include "host/Button.h"

#include "host/ActionEvent.h"
#include "host/ActionListener.h"
#include "host/Frame.h"
#include "host/KeyEvent.h"
#include "host/Robot.h"
#include "support/GuiTest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace formwork;

using host::Button;
using host::KeyEvent;

namespace {

// Keeps the commands in order of arrival, so a test sees both how many events fired and what each
// one carried.
struct Recorder : host::ActionListener {
    std::vector<std::string> commands;
    void actionPerformed(host::ActionEvent& e) override {
        commands.push_back(e.getActionCommand());
    }
};

} // namespace

TEST(ButtonTest, ClickSpaceAndEnterFireTheAction) {
    host::Frame frame("buttons");
    // With no layout manager the bounds set below stay as given. The cast gives the null pointer a
    // definite type.
    frame.setLayout(static_cast<host::LayoutManager*>(nullptr));
    frame.setSize(200, 100);
    Button button("OK");
    Recorder recorder;
    button.addActionListener(&recorder);
    frame.add(&button);
    button.setBounds(10, 10, 80, 30);
    ASSERT_TRUE(guitest::showAndWait(frame));

    host::Robot robot;
    // Coordinates are relative to the button: (40, 15) is the middle of its 80 by 30 area, and x =
    // 150 below lies beyond its right edge.
    robot.mouseClick(button, 40, 15);
    EXPECT_EQ(recorder.commands, (std::vector<std::string>{"OK"}));
    robot.mousePress(button, 40, 15);
    robot.mouseRelease(button, 150, 15); // released outside: no click
    EXPECT_EQ(recorder.commands.size(), 1u);

    // No command has been set yet, so the event carries the new label, "Save". Once "SAVE" is set,
    // it takes the label's place.
    button.setLabel("Save");
    robot.keyType(button, KeyEvent::VK_SPACE);
    button.setActionCommand("SAVE");
    robot.keyType(button, KeyEvent::VK_ENTER);
    EXPECT_EQ(recorder.commands, (std::vector<std::string>{"OK", "Save", "SAVE"}));
    EXPECT_EQ(button.getLabel(), "Save");

    // Also needed for cleanup: recorder is declared after button and so is destroyed before it.
    button.removeActionListener(&recorder);
    robot.mouseClick(button, 40, 15);
    EXPECT_EQ(recorder.commands.size(), 3u);
    frame.remove(&button);
    frame.dispose();
}
