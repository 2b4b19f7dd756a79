// SPDX-License-Identifier: MIT
// The base widgets on screen: the three-state check box and its clicks, the combo box with its
// drop-down, search and vetoes, the modal dialog returning, and the key-press-managing panel.
#include "base/ComboBox.h"
#include "base/KeyPressManagerPanel.h"
#include "base/ModalDialog.h"
#include "base/PropertyVetoException.h"
#include "base/StateCheckBox.h"
#include "host/ActionEvent.h"
#include "host/ActionListener.h"
#include "host/Button.h"
#include "host/EventQueue.h"
#include "host/Frame.h"
#include "host/KeyEvent.h"
#include "host/Robot.h"
#include "host/TextField.h"
#include "rt/Exception.h"
#include "support/GuiTest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace formwork;

using host::Color;
using host::KeyEvent;

namespace {

// Keeps the commands in the order they arrive, so a test can check both how many actions fired and
// which. The tests declare it after the widget it listens to, so it is destroyed first and has to
// be removed from the widget before the test ends.
struct Actions : host::ActionListener {
    std::vector<std::string> commands;
    void actionPerformed(host::ActionEvent& e) override {
        commands.push_back(e.getActionCommand());
    }
};

// Gives each test its own frame without a layout manager, so clicks can be aimed at known
// positions, and a robot that sends the mouse and key input.
class OnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        frame.setLayout(static_cast<host::LayoutManager*>(nullptr));
        frame.setSize(360, 260);
        frame.setBackground(Color::lightGray);
    }
    void TearDown() override { frame.dispose(); }
    void show() { ASSERT_TRUE(guitest::showAndWait(frame)); }

    host::Frame frame{"base"};
    host::Robot robot;
};

} // namespace

// ---- StateCheckBox ----

TEST_F(OnScreen, StateCheckBoxCyclesOnClicksAndDrawsEachState) {
    // The default cycle has three states. Clicks and Space go through it and fire an action each
    // time, while setState changes the state silently.
    base::StateCheckBox box("Paid");
    Actions actions;
    box.addActionListener(&actions);
    box.setBounds(10, 10, 120, 24);
    frame.add(&box);
    show();
    // The square is drawn two pixels in from the left and centred in the height of 24, so this
    // point is its middle.
    const int cx = 2 + base::StateCheckBox::BOX_SIZE / 2;
    const int cy = 12;
    EXPECT_EQ(guitest::pixelAt(box, cx, cy), Color::white);

    std::vector<int> states;
    for (int i = 0; i < 4; ++i) {
        robot.advanceClock(1000); // single clicks, not double
        robot.mouseClick(box, cx, cy);
        states.push_back(box.getState());
        if (box.getState() == base::StateCheckBox::UNDETERMINED) {
            EXPECT_EQ(guitest::pixelAt(box, cx, cy), Color::gray);
        }
    }
    // The box starts at 0, so the third click returns it there and the fourth begins the cycle
    // again.
    EXPECT_EQ(states, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(actions.commands.size(), 4u);
    EXPECT_EQ(actions.commands.front(), "Paid");

    // The tick crosses the middle of the box in the foreground colour.
    box.setState(base::StateCheckBox::CHECKED);
    EXPECT_EQ(guitest::pixelAt(box, 2 + 5, 12), Color::black);
    box.setStyle(base::StateCheckBox::STYLE_CROSS);
    EXPECT_EQ(guitest::pixelAt(box, 2 + 6, 12), Color::black);

    // setState fires nothing; a press released outside is no click; Space is.
    box.setState(base::StateCheckBox::UNCHECKED);
    robot.advanceClock(1000);
    robot.mousePress(box, cx, cy);
    // The point lies outside the 120 by 24 box, so the press is dropped: no new state and no
    // action.
    robot.mouseRelease(box, 300, 200);
    EXPECT_EQ(box.getState(), 0);
    // With the third state left out, two presses of Space go from 0 to 1 and back to 0.
    box.setCycleThroughUndetermined(false);
    box.requestFocus();
    // Focus arrives through events, so the test waits for it before sending keys.
    ASSERT_TRUE(guitest::waitUntil([&] { return box.hasFocus(); }));
    robot.keyType(box, KeyEvent::VK_SPACE);
    robot.keyType(box, KeyEvent::VK_SPACE);
    EXPECT_EQ(box.getState(), 0);
    // Four clicks and two presses of Space make six. The setState calls and the dropped press
    // added nothing.
    EXPECT_EQ(actions.commands.size(), 6u);

    EXPECT_THROW(box.setState(3), rt::IllegalArgumentException);
    EXPECT_THROW(box.setStyle(2), rt::IllegalArgumentException);
    box.removeActionListener(&actions);
}

// ---- ComboBox ----

namespace {

// Vetoes a single text by throwing, and lets other properties and other texts pass.
struct Refuse : base::VetoableChangeListener {
    std::string refused; // a new text value to refuse
    void vetoableChange(const rt::PropertyChangeEvent& e) override {
        if (e.getPropertyName() == "text" && e.getNewValue().toString() == refused) {
            throw base::PropertyVetoException("no " + refused, e);
        }
    }
};

} // namespace

// The selected index must stay in step with the list and the text: a text that is no item clears
// it, and removing an earlier item shifts it.
TEST_F(OnScreen, ComboBoxItemsSelectionAndText) {
    base::ComboBox combo;
    for (const char* item : {"Apple", "Banana", "Cherry"}) {
        combo.addItem(item);
    }
    EXPECT_EQ(combo.countItems(), 3);
    EXPECT_EQ(combo.getSelectedIndex(), -1); // adding selects nothing
    combo.select(1);
    EXPECT_EQ(combo.getText(), "Banana");
    EXPECT_EQ(combo.getSelectedItem(), "Banana");
    EXPECT_TRUE(combo.select("cherry")); // case does not matter unless asked
    EXPECT_EQ(combo.getSelectedIndex(), 2);
    combo.setText("Durian");
    EXPECT_EQ(combo.getSelectedIndex(), -1);
    combo.insertItem("Avocado", 1);
    // The new item takes index 1 and moves Banana and Cherry up by one.
    EXPECT_EQ(combo.getListItems(),
              (std::vector<std::string>{"Apple", "Avocado", "Banana", "Cherry"}));
    combo.select(3);
    combo.removeItem(0);
    // Cherry was at 3; removing index 0 moves it to 2, and it stays selected.
    EXPECT_EQ(combo.getSelectedIndex(), 2);
    EXPECT_EQ(combo.getSelectedItem(), "Cherry");
    // Selecting a bad index and reading one throw different exceptions.
    EXPECT_THROW(combo.select(7), rt::IllegalArgumentException);
    EXPECT_THROW(combo.getItem(7), rt::IndexOutOfBoundsException);

    Refuse refuse;
    refuse.refused = "Banana";
    combo.addVetoableChangeListener(&refuse);
    // After the removal the list is Avocado, Banana, Cherry, so index 1 is the refused text. The
    // veto reaches the caller as an exception.
    EXPECT_THROW(combo.select(1), base::PropertyVetoException);
    EXPECT_EQ(combo.getText(), "Cherry"); // the refused change left everything as it was
    EXPECT_EQ(combo.getSelectedIndex(), 2);
    combo.removeVetoableChangeListener(&refuse);
    combo.clear();
    EXPECT_EQ(combo.countItems(), 0);
    EXPECT_EQ(combo.getSelectedIndex(), -1);
}

TEST_F(OnScreen, ComboBoxDropDownPickFiresTheAction) {
    base::ComboBox combo;
    Actions actions;
    combo.addActionListener(&actions);
    for (const char* item : {"Red", "Green", "Blue"}) {
        combo.addItem(item);
    }
    combo.setBounds(10, 10, 160, 26);
    frame.add(&combo);
    show();
    // Lays out the combo's parts now, because the click below is aimed by the button's width and
    // height.
    combo.validate();
    host::Button& button = combo.getButton();
    robot.mouseClick(button, button.getWidth() / 2, button.getHeight() / 2);
    // The list exists only once the drop-down opens, and it must also be showing before its place
    // on the screen can be read.
    ASSERT_TRUE(guitest::waitUntil([&] { return combo.getPopupList() != nullptr; }));
    host::List* list = combo.getPopupList();
    EXPECT_EQ(list->getItemCount(), 3);
    ASSERT_TRUE(guitest::waitUntil([&] { return list->isShowing(); }));
    // Below the combo, as wide as it is.
    EXPECT_EQ(list->getLocationOnScreen().y, combo.getLocationOnScreen().y + combo.getHeight());
    // The height of a row depends on the font, so it is taken from the size the list wants for
    // three rows. One and a half rows down is the middle of the second, Green.
    const int rowHeight = list->getPreferredSize(3).height / 3;
    robot.mouseClick(*list, 20, rowHeight + rowHeight / 2); // the second row
    ASSERT_TRUE(guitest::waitUntil([&] { return !combo.isPopupVisible(); }));
    EXPECT_EQ(combo.getText(), "Green");
    EXPECT_EQ(combo.getSelectedIndex(), 1);
    // Picking a row fires exactly one action, with the item as its command; opening the list fired
    // none.
    EXPECT_EQ(actions.commands, (std::vector<std::string>{"Green"}));

    // Enter in the field acts too.
    combo.getTextField().requestFocus();
    robot.keyType(combo.getTextField(), KeyEvent::VK_ENTER);
    EXPECT_EQ(actions.commands.size(), 2u);

    // A disabled combo opens nothing.
    combo.setEnabled(false);
    combo.showPopup();
    EXPECT_FALSE(combo.isPopupVisible());
    combo.removeActionListener(&actions);
}

TEST_F(OnScreen, SearchableComboSelectsWhatTypingStarts) {
    // The first flag turns on the search while typing, the second makes matching case-sensitive.
    base::ComboBox combo(true, false);
    for (const char* item : {"Oslo", "Ottawa", "Paris"}) {
        combo.addItem(item);
    }
    combo.setBounds(10, 10, 160, 26);
    frame.add(&combo);
    show();
    EXPECT_TRUE(combo.isSearchable());
    combo.getTextField().requestFocus();
    // Oslo and Ottawa both start with o; the t leaves only Ottawa, matched without regard to case.
    robot.typeText(combo.getTextField(), "ot");
    EXPECT_EQ(combo.getText(), "ot"); // the typed text stays what was typed
    EXPECT_EQ(combo.getSelectedItem(), "Ottawa");
    robot.typeText(combo.getTextField(), "x");
    // No item starts with "otx", so the selection is cleared.
    EXPECT_EQ(combo.getSelectedIndex(), -1);

    base::ComboBox exact(true, true);
    exact.addItem("Oslo");
    EXPECT_EQ(exact.indexOf("oslo"), -1);
    EXPECT_EQ(exact.indexOf("Oslo"), 0);
}

// ---- ModalDialog ----

TEST_F(OnScreen, ModalDialogReturnsWhenHiddenOrClosedAndCentresOverItsOwner) {
    // The owner must be on screen first, since the dialog's position is measured against it.
    show();
    base::ModalDialog dialog(&frame, "Ask");
    dialog.setSize(120, 80);
    dialog.setModal(false); // ignored: it stays modal
    EXPECT_TRUE(dialog.isModal());
    host::Point at;
    // Posted before the dialog is shown, because setVisible(true) blocks until it is hidden. The
    // call runs while the dialog is up, the only time its place on the screen can be read.
    host::EventQueue::invokeLater([&] {
        at = dialog.getLocationOnScreen();
        dialog.setVisible(false);
    });
    dialog.setVisible(true); // returns once the posted call hid it
    EXPECT_FALSE(dialog.isVisible());
    // Hiding it from code does not count as closing by the user; the close request further down
    // does.
    EXPECT_FALSE(dialog.wasClosedByUser());
    const host::Point owner = frame.getLocationOnScreen();
    // For a frame of 360 by 260 the dialog of 120 by 80 belongs 120 to the right and 90 down. Two
    // pixels of tolerance are allowed.
    EXPECT_NEAR(at.x, owner.x + (frame.getWidth() - 120) / 2, 2);
    EXPECT_NEAR(at.y, owner.y + (frame.getHeight() - 80) / 2, 2);

    host::Robot closer;
    // This robot works from inside a posted call, so it must not wait for the event queue to
    // become idle: the queue is busy with that very call.
    closer.setAutoWaitForIdle(false);
    host::EventQueue::invokeLater([&] { closer.closeWindow(dialog); });
    dialog.setVisible(true); // the window manager's close request ends it
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.wasClosedByUser());
    dialog.dispose();
}

// ---- KeyPressManagerPanel ----

TEST_F(OnScreen, KeyPressManagerPanelCyclesFocusAndPressesButtons) {
    // The four controls in the panel form a closed focus cycle; the field outside it is there to
    // show that Tab does not leave the panel.
    base::KeyPressManagerPanel panel;
    panel.setBounds(0, 0, 360, 200);
    host::TextField name(20);
    host::TextField password(20);
    host::Button ok("OK");
    host::Button cancel("Cancel");
    name.setBounds(10, 10, 150, 24);
    password.setBounds(10, 40, 150, 24);
    ok.setBounds(10, 80, 80, 25);
    cancel.setBounds(100, 80, 80, 25);
    host::TextField outside(5); // in the frame, not in the panel
    outside.setBounds(200, 220, 50, 24);
    panel.add(&name);
    panel.add(&password);
    panel.add(&ok);
    panel.add(&cancel);
    frame.add(&panel);
    frame.add(&outside);
    Actions pressed;
    ok.addActionListener(&pressed);
    cancel.addActionListener(&pressed);
    show();
    // The focus order is the order in which the controls were added.
    EXPECT_EQ(panel.getFocusOrder(),
              (std::vector<host::Component*>{&name, &password, &ok, &cancel}));

    name.requestFocus();
    ASSERT_TRUE(guitest::waitUntil([&] { return name.hasFocus(); }));
    robot.keyType(name, KeyEvent::VK_TAB);
    ASSERT_TRUE(guitest::waitUntil([&] { return password.hasFocus(); }));
    robot.keyType(password, KeyEvent::VK_TAB, host::InputEvent::SHIFT_MASK);
    ASSERT_TRUE(guitest::waitUntil([&] { return name.hasFocus(); }));
    // Going back from the first control leads to Cancel, the last one in the panel, and not to the
    // field outside.
    robot.keyType(name, KeyEvent::VK_TAB, host::InputEvent::SHIFT_MASK); // wraps inside the panel
    ASSERT_TRUE(guitest::waitUntil([&] { return cancel.hasFocus(); }));
    EXPECT_FALSE(outside.hasFocus());

    // Without a default button Enter moves on from a field; with one it presses it.
    name.requestFocus();
    ASSERT_TRUE(guitest::waitUntil([&] { return name.hasFocus(); }));
    // No default button is set yet, so Enter acts like Tab and moves to the password field.
    robot.keyType(name, KeyEvent::VK_ENTER);
    ASSERT_TRUE(guitest::waitUntil([&] { return password.hasFocus(); }));
    panel.setDefaultButton(&ok);
    panel.setCancelButton(&cancel);
    // Both keys go to the password field, yet the panel passes them on as presses of OK and
    // Cancel.
    robot.keyType(password, KeyEvent::VK_ENTER);
    robot.keyType(password, KeyEvent::VK_ESCAPE);
    EXPECT_EQ(pressed.commands, (std::vector<std::string>{"OK", "Cancel"}));

    // A removed control is no longer managed.
    panel.remove(&password);
    EXPECT_EQ(panel.getFocusOrder().size(), 3u);
    // The listener is destroyed before the buttons, so both have to let go of it here.
    ok.removeActionListener(&pressed);
    cancel.removeActionListener(&pressed);
}
