// SPDX-License-Identifier: MIT
// List: items and selection kept by the program, and what the user does: a click or an arrow
// key selects (one ItemEvent for the item that became selected in single mode, one per change
// in multiple mode), a double click or Enter fires the action with the item.
#include "host/List.h"

#include "host/ActionEvent.h"
#include "host/ActionListener.h"
#include "host/Font.h"
#include "host/Frame.h"
#include "host/ItemEvent.h"
#include "host/ItemListener.h"
#include "host/KeyEvent.h"
#include "host/Robot.h"
#include "rt/Exception.h"
#include "support/GuiTest.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using namespace formwork;

using host::ItemEvent;
using host::KeyEvent;
using host::List;

namespace {

struct Recorder : host::ItemListener, host::ActionListener {
    std::vector<std::string> events; // "+2" index 2 selected, "-2" deselected, "!item" action
    void itemStateChanged(ItemEvent& e) override {
        events.push_back((e.getStateChange() == ItemEvent::SELECTED ? "+" : "-") +
                         std::to_string(e.getItem().asInt32()));
    }
    void actionPerformed(host::ActionEvent& e) override {
        events.push_back("!" + e.getActionCommand());
    }
};

class ListTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame.setLayout(static_cast<host::LayoutManager*>(nullptr));
        frame.setSize(300, 300);
        for (const char* s : {"alpha", "beta", "gamma", "delta"}) {
            list.add(s);
        }
        frame.add(&list);
        list.setBounds(10, 10, 150, 150);
        list.addItemListener(&recorder);
        list.addActionListener(&recorder);
    }
    void TearDown() override {
        list.removeItemListener(&recorder);
        list.removeActionListener(&recorder);
        frame.dispose();
    }

    host::Frame frame{"list"};
    List list;
    Recorder recorder;
    host::Robot robot;
};

} // namespace

TEST_F(ListTest, ProgramSelectionAndItems) {
    list.select(1);
    list.select(2); // single mode: replaces
    EXPECT_EQ(list.getSelectedIndexes(), (std::vector<int>{2}));
    EXPECT_EQ(list.getSelectedItem(), "gamma");
    list.remove(0); // the selection moves with its item
    EXPECT_EQ(list.getSelectedIndex(), 1);
    list.add("first", 0);
    EXPECT_EQ(list.getItems(), (std::vector<std::string>{"first", "beta", "gamma", "delta"}));
    EXPECT_TRUE(list.isIndexSelected(2));
    list.setMultipleMode(true);
    list.select(0);
    EXPECT_EQ(list.getSelectedIndex(), -1) << "two selected";
    EXPECT_FALSE(list.getSelectedItem().has_value());
    list.setMultipleMode(false); // keeps the first selected
    EXPECT_EQ(list.getSelectedIndexes(), (std::vector<int>{0}));
    list.deselect(0);
    list.select(99); // ignored
    EXPECT_TRUE(list.getSelectedIndexes().empty());
    EXPECT_THROW(list.getItem(7), rt::IndexOutOfBoundsException);
    EXPECT_THROW(list.remove("nope"), rt::IllegalArgumentException);
    EXPECT_TRUE(recorder.events.empty()) << "the program's changes fire nothing";
}

TEST_F(ListTest, UserSelectionInSingleMode) {
    ASSERT_TRUE(guitest::showAndWait(frame));
    robot.mouseClick(list, 20, 6); // first row
    EXPECT_EQ(list.getSelectedIndex(), 0);
    robot.keyType(list, KeyEvent::VK_DOWN);
    robot.keyType(list, KeyEvent::VK_DOWN);
    EXPECT_EQ(list.getSelectedIndex(), 2);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"+0", "+1", "+2"}));
    robot.keyType(list, KeyEvent::VK_ENTER);
    EXPECT_EQ(recorder.events.back(), "!gamma");
}

TEST_F(ListTest, UserSelectionInMultipleModeReportsEachChange) {
    list.setMultipleMode(true);
    list.select(3); // set by the program before the user starts
    ASSERT_TRUE(guitest::showAndWait(frame));
    robot.mouseClick(list, 20, 6);
    EXPECT_EQ(list.getSelectedIndexes(), (std::vector<int>{0, 3}));
    robot.advanceClock(1000); // not a double click
    robot.mouseClick(list, 20, 6);
    EXPECT_EQ(list.getSelectedIndexes(), (std::vector<int>{3}));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"+0", "-0"}));
}

TEST_F(ListTest, DoubleClickFiresTheAction) {
    ASSERT_TRUE(guitest::showAndWait(frame));
    robot.mouseClick(list, 20, 6);
    robot.mouseClick(list, 20, 6);
    ASSERT_FALSE(recorder.events.empty());
    EXPECT_EQ(recorder.events.back(), "!alpha");
}

TEST_F(ListTest, ItemsAddedFromAnotherThreadShow) {
    ASSERT_TRUE(guitest::showAndWait(frame));
    std::thread worker([&] {
        list.removeAll();
        for (int i = 0; i < 200; ++i) {
            list.add("row " + std::to_string(i));
        }
        list.select(0);
    });
    worker.join();
    EXPECT_EQ(list.getItemCount(), 200);
    guitest::pumpEvents();
    robot.keyType(list, KeyEvent::VK_DOWN);
    EXPECT_EQ(list.getSelectedItem(), "row 1") << "the widget holds the worker's rows";
}

// Clicks placed by the preferred size's per-row share land on the row aimed at, down to the
// last one, whatever the font.
TEST_F(ListTest, RowsAreWhereThePreferredSizePutsThem) {
    list.removeAll();
    for (int i = 0; i < 12; ++i)
        list.add("row " + std::to_string(i));
    ASSERT_TRUE(guitest::showAndWait(frame));
    for (const host::Font& font : {host::Font(), host::Font("Dialog", host::Font::PLAIN, 21),
                                   host::Font("Monospaced", host::Font::BOLD, 9)}) {
        SCOPED_TRACE(font.getSize());
        list.setFont(font);
        const int rowHeight = list.getPreferredSize(2).height - list.getPreferredSize(1).height;
        const int frameTop = (list.getPreferredSize(1).height - rowHeight) / 2;
        list.setBounds(10, 10, 150, list.getPreferredSize(12).height);
        guitest::pumpEvents();
        for (int row : {0, 5, 11}) {
            SCOPED_TRACE(row);
            robot.advanceClock(1000); // each click a single one
            robot.mouseClick(list, 20, frameTop + row * rowHeight + rowHeight / 2);
            EXPECT_EQ(list.getSelectedIndex(), row);
        }
    }
}
