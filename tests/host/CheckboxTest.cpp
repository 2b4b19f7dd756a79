// SPDX-License-Identifier: MIT
// Checkbox and CheckboxGroup: a click toggles and fires an ItemEvent; in a group at most one box
// is on, by click or by setState, and the selected radio button stays on when clicked again;
// the group and its boxes can be destroyed in either order.
#include "host/Checkbox.h"

#include "host/CheckboxGroup.h"
#include "host/Frame.h"
#include "host/ItemEvent.h"
#include "host/ItemListener.h"
#include "host/Robot.h"
#include "support/GuiTest.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace formwork;

using host::Checkbox;
using host::CheckboxGroup;
using host::ItemEvent;

namespace {

struct Recorder : host::ItemListener {
    std::vector<std::string> events; // "label:+" selected, "label:-" deselected
    void itemStateChanged(ItemEvent& e) override {
        events.push_back(e.getItem().asString() +
                         (e.getStateChange() == ItemEvent::SELECTED ? ":+" : ":-"));
    }
};

class CheckboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame.setLayout(static_cast<host::LayoutManager*>(nullptr));
        frame.setSize(300, 200);
    }
    void TearDown() override { frame.dispose(); }
    void place(Checkbox& box, int y) {
        frame.add(&box);
        box.setBounds(10, y, 120, 24);
        box.addItemListener(&recorder);
    }

    host::Frame frame{"boxes"};
    Recorder recorder;
    host::Robot robot;
};

} // namespace

TEST_F(CheckboxTest, ClickTogglesAndReportsTheLabel) {
    Checkbox box("Print", true);
    place(box, 10);
    ASSERT_TRUE(guitest::showAndWait(frame));
    robot.mouseClick(box, 10, 12);
    EXPECT_FALSE(box.getState());
    robot.mouseClick(box, 10, 12);
    EXPECT_TRUE(box.getState());
    box.setState(false); // from the program: no event
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"Print:-", "Print:+"}));
    EXPECT_TRUE(box.getSelectedObjects().empty());
    box.removeItemListener(&recorder);
}

TEST_F(CheckboxTest, GroupKeepsOneBoxOn) {
    CheckboxGroup group;
    Checkbox a("A", true, &group);
    Checkbox b("B", true, &group); // joins on: the group already has A, so B goes off
    Checkbox c("C", &group, false);
    EXPECT_TRUE(a.getState());
    EXPECT_FALSE(b.getState());
    EXPECT_EQ(group.getSelectedCheckbox(), &a);
    place(a, 10);
    place(b, 40);
    place(c, 70);
    ASSERT_TRUE(guitest::showAndWait(frame));

    robot.mouseClick(b, 10, 12);
    EXPECT_EQ(group.getSelectedCheckbox(), &b);
    EXPECT_FALSE(a.getState());
    EXPECT_TRUE(b.getState());
    robot.mouseClick(b, 10, 12); // the selected radio button stays on
    EXPECT_TRUE(b.getState());
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"B:+"}));

    c.setState(true);
    EXPECT_FALSE(b.getState());
    c.setState(false); // the group's selected box cannot be turned off directly
    EXPECT_TRUE(c.getState());
    group.setSelectedCheckbox(nullptr);
    EXPECT_FALSE(c.getState());
    EXPECT_EQ(group.getSelectedCheckbox(), nullptr);

    CheckboxGroup other;
    Checkbox stranger("S", false, &other);
    group.setSelectedCheckbox(&stranger); // not a member: ignored
    EXPECT_EQ(group.getSelectedCheckbox(), nullptr);
    EXPECT_FALSE(stranger.getState());

    // Leaving the group makes the box a plain check box again.
    b.setCheckboxGroup(nullptr);
    robot.mouseClick(b, 10, 12);
    robot.mouseClick(b, 10, 12);
    EXPECT_FALSE(b.getState());
    for (Checkbox* box : {&a, &b, &c}) {
        box->removeItemListener(&recorder);
    }
}

TEST_F(CheckboxTest, GroupAndBoxesDieInEitherOrder) {
    auto group = std::make_unique<CheckboxGroup>();
    auto first = std::make_unique<Checkbox>("1", true, group.get());
    Checkbox second("2", false, group.get());
    first.reset(); // the selected box goes first
    EXPECT_EQ(group->getSelectedCheckbox(), nullptr);
    EXPECT_EQ(group->getCheckboxes(), (std::vector<Checkbox*>{&second}));
    group.reset(); // then the group
    EXPECT_EQ(second.getCheckboxGroup(), nullptr);
    second.setState(true);
    EXPECT_TRUE(second.getState());
}
