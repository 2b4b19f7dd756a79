// SPDX-License-Identifier: MIT
// JButton: which icon shows in each state (checked on screen), the action on a click and on
// Space, the mnemonic's underline and Alt+key, and the look flags.
#include "host/light/JButton.h"

#include "host/ActionEvent.h"
#include "host/ActionListener.h"
#include "host/Frame.h"
#include "host/Image.h"
#include "host/KeyEvent.h"
#include "host/MouseEvent.h"
#include "host/Robot.h"
#include "host/TextField.h"
#include "host/light/ImageIcon.h"
#include "support/GuiTest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace formwork;

using host::Color;
using host::Image;
using host::MouseEvent;
using host::light::ImageIcon;
using host::light::JButton;

namespace {

// An icon of a single colour lets one pixel tell which icon is showing.
std::shared_ptr<ImageIcon> solid(const Color& c) {
    return std::make_shared<ImageIcon>(Image::create(16, 16, c));
}

struct Recorder : host::ActionListener {
    std::vector<std::string> commands;
    void actionPerformed(host::ActionEvent& e) override {
        commands.push_back(e.getActionCommand());
    }
};

// The button is placed in the window but nothing is shown in SetUp, so tests that only need events
// can run without a visible window. The recorder is destroyed before the button, hence its removal
// in TearDown.
class JButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame.setLayout(static_cast<host::LayoutManager*>(nullptr));
        frame.setSize(200, 120);
        frame.add(&button);
        button.setBounds(10, 10, 60, 40);
        button.addActionListener(&recorder);
    }
    void TearDown() override {
        button.removeActionListener(&recorder);
        frame.dispose();
    }

    // The event goes straight to the button, without the real pointer or the window taking part.
    // It always carries the point (30, 20), the centre of the 60 by 40 button, even for enter and
    // exit, so the button has to act on the event's id. Only a release has a click count of 1.
    void mouse(int id, int button_ = MouseEvent::NOBUTTON) {
        MouseEvent e(&button, id, 0,
                     button_ == MouseEvent::BUTTON1 ? host::InputEvent::BUTTON1_MASK : 0, 30, 20,
                     id == MouseEvent::MOUSE_RELEASED ? 1 : 0, false, button_);
        button.dispatchEvent(e);
    }
    // The colour in the middle of the button, where its icon sits.
    Color face() { return guitest::pixelAt(button, 30, 20); }

    host::Frame frame{"buttons"};
    JButton button;
    Recorder recorder;
};

} // namespace

// Every state gets its own colour, so a wrong choice of icon shows up as a wrong pixel. The steps
// build on each other: the pointer, press and selection states carry over from one check to the
// next.
TEST_F(JButtonTest, ShowsTheIconOfEachState) {
    button.setIcon(solid(Color::red));
    button.setPressedIcon(solid(Color::green));
    button.setRolloverIcon(solid(Color::blue));
    button.setSelectedIcon(solid(Color::yellow));
    button.setRolloverSelectedIcon(solid(Color::magenta));
    button.setDisabledIcon(solid(Color::darkGray));
    button.setDisabledSelectedIcon(solid(Color::cyan));
    // The rollover checks below depend on this, and the test never switches rollover on itself.
    ASSERT_TRUE(button.isRolloverEnabled());
    ASSERT_TRUE(guitest::showAndWait(frame));

    EXPECT_EQ(face(), Color::red) << "normal";
    mouse(MouseEvent::MOUSE_ENTERED);
    EXPECT_EQ(face(), Color::blue) << "rollover";
    mouse(MouseEvent::MOUSE_PRESSED, MouseEvent::BUTTON1);
    EXPECT_EQ(face(), Color::green) << "pressed";
    // Leaving while the button is held disarms it without ending the press, so coming back arms it
    // again with no second MOUSE_PRESSED.
    mouse(MouseEvent::MOUSE_EXITED);
    EXPECT_EQ(face(), Color::red) << "pressed but the pointer left: not armed";
    mouse(MouseEvent::MOUSE_ENTERED);
    EXPECT_EQ(face(), Color::green) << "armed again";
    // The release fires because the button is armed at that moment. The pointer is still over it,
    // so the rollover icon returns, not the normal one.
    mouse(MouseEvent::MOUSE_RELEASED, MouseEvent::BUTTON1);
    EXPECT_EQ(recorder.commands.size(), 1u);
    EXPECT_EQ(face(), Color::blue) << "released under the pointer";
    mouse(MouseEvent::MOUSE_EXITED);

    // Selecting from code changes the icon but fires no action; the command count is still 1 at
    // the end of the test.
    button.setSelected(true);
    EXPECT_EQ(face(), Color::yellow) << "selected";
    mouse(MouseEvent::MOUSE_ENTERED);
    EXPECT_EQ(face(), Color::magenta) << "rollover selected";
    mouse(MouseEvent::MOUSE_EXITED);

    button.setEnabled(false);
    EXPECT_EQ(face(), Color::cyan) << "disabled selected";
    button.setSelected(false);
    EXPECT_EQ(face(), Color::darkGray) << "disabled";
    // This is a complete click sequence, which on an enabled button would show two other icons and
    // add a command.
    mouse(MouseEvent::MOUSE_ENTERED);
    mouse(MouseEvent::MOUSE_PRESSED, MouseEvent::BUTTON1);
    mouse(MouseEvent::MOUSE_RELEASED, MouseEvent::BUTTON1);
    EXPECT_EQ(face(), Color::darkGray) << "a disabled button ignores the mouse";
    EXPECT_EQ(recorder.commands.size(), 1u);
}

TEST_F(JButtonTest, DisabledButtonWithoutDisabledIconShowsAGreyedCopy) {
    button.setIcon(solid(Color::red));
    button.setEnabled(false);
    ASSERT_TRUE(guitest::showAndWait(frame));
    const Color c = face();
    EXPECT_EQ(c.getRed(), c.getGreen()) << "grey";
    EXPECT_EQ(c.getGreen(), c.getBlue()) << "grey";
    // Red's luminance is about 0.299 * 255 = 76, so a plain grey conversion would not pass; the
    // copy must also be lightened.
    EXPECT_GT(c.getRed(), 76) << "lighter than red's own luminance";
    // Without selected icons, disabled-selected falls back to the disabled look too.
    button.setSelected(true);
    EXPECT_EQ(face(), c);
}

TEST_F(JButtonTest, PressOutsideThenReleaseDoesNotFire) {
    mouse(MouseEvent::MOUSE_ENTERED);
    mouse(MouseEvent::MOUSE_PRESSED, MouseEvent::BUTTON1);
    EXPECT_TRUE(button.isArmed());
    // The press was inside; this drag to (500, 500) is what disarms the button. The release that
    // follows carries (30, 20) again, a point inside, so the test shows that the armed state
    // decides and not where the release is reported.
    MouseEvent drag(&button, MouseEvent::MOUSE_DRAGGED, 0, host::InputEvent::BUTTON1_MASK, 500, 500,
                    0, false);
    button.dispatchEvent(drag);
    EXPECT_FALSE(button.isArmed());
    mouse(MouseEvent::MOUSE_RELEASED, MouseEvent::BUTTON1);
    EXPECT_TRUE(recorder.commands.empty());
}

TEST_F(JButtonTest, SpaceClicksAndCommandDefaultsToText) {
    button.setText("Save");
    // The result tells whether the button consumed the key. It must do so for both the press and
    // the release of Space, and the pair makes one click.
    auto key = [&](int id) {
        host::KeyEvent e(&button, id, 0, 0, host::KeyEvent::VK_SPACE, U' ');
        button.dispatchEvent(e);
        return e.isConsumed();
    };
    EXPECT_TRUE(key(host::KeyEvent::KEY_PRESSED));
    EXPECT_TRUE(button.isPressed());
    EXPECT_TRUE(key(host::KeyEvent::KEY_RELEASED));
    // The Space click came before this line and so reported the text "Save"; from here on the
    // explicit command replaces it.
    button.setActionCommand("SAVE");
    button.doClick();
    EXPECT_EQ(recorder.commands, (std::vector<std::string>{"Save", "SAVE"}));
}

TEST_F(JButtonTest, MnemonicIsUnderlinedAndNormalised) {
    button.setText("Next");
    // The mnemonic is stored in upper case, but the search in the text ignores case: in "Next" the
    // x is at index 2. A letter that the text lacks gives -1, so nothing is underlined.
    button.setMnemonic('x');
    EXPECT_EQ(button.getMnemonic(), 'X');
    EXPECT_EQ(button.getDisplayedMnemonicIndex(), 2);
    button.setMnemonic('Q');
    EXPECT_EQ(button.getDisplayedMnemonicIndex(), -1);
}

TEST_F(JButtonTest, BorderPaintedFlagAndContentFill) {
    button.setBackground(Color(200, 200, 200));
    ASSERT_TRUE(guitest::showAndWait(frame));
    // The point (0, 20) is on the outermost ring of the left side. Once the border is switched
    // off, the same pixel shows the button's own background.
    const Color edge = guitest::pixelAt(button, 0, 20);
    EXPECT_EQ(edge, Color(200, 200, 200).brighter().brighter()) << "raised bevel";
    button.setBorderPainted(false);
    EXPECT_EQ(guitest::pixelAt(button, 0, 20), Color(200, 200, 200));
    button.setContentAreaFilled(false);
    EXPECT_EQ(guitest::pixelAt(button, 5, 20), frame.getBackground())
        << "an unfilled button shows what is behind it";
}

TEST_F(JButtonTest, AltAndTheMnemonicClicksFromAnywhereInTheWindow) {
    button.setText("Next");
    button.setMnemonic('N');
    host::TextField elsewhere;
    frame.add(&elsewhere);
    elsewhere.setBounds(80, 10, 100, 28);
    ASSERT_TRUE(guitest::showAndWait(frame));
    host::Robot robot;
    // The key events below go to the text field, so the button can only learn of them through the
    // window's shortcut handling.
    robot.mouseClick(elsewhere, 5, 5); // the focus is in the text field
    robot.keyType(elsewhere, host::KeyEvent::VK_N, host::InputEvent::ALT_MASK);
    EXPECT_EQ(recorder.commands, (std::vector<std::string>{"Next"}));
    EXPECT_EQ(elsewhere.getText(), "") << "the shortcut took the key";
    // A mnemonic of 0 removes the shortcut. It is set again before the button is disabled, so the
    // last check fails for no other reason than the disabled state.
    button.setMnemonic(0);
    robot.keyType(elsewhere, host::KeyEvent::VK_N, host::InputEvent::ALT_MASK);
    EXPECT_EQ(recorder.commands.size(), 1u);
    button.setMnemonic('N');
    button.setEnabled(false);
    robot.keyType(elsewhere, host::KeyEvent::VK_N, host::InputEvent::ALT_MASK);
    EXPECT_EQ(recorder.commands.size(), 1u) << "disabled";
    // The text field is local to this test and the frame outlives it, so it must be taken out
    // before it is destroyed.
    frame.remove(&elsewhere);
}

TEST_F(JButtonTest, RobotClickFiresOnce) {
    button.setText("Go");
    ASSERT_TRUE(guitest::showAndWait(frame));
    host::Robot robot;
    // Moving over the button turns on rollover without firing; the single command comes from the
    // click alone.
    robot.mouseMove(button, 30, 20);
    EXPECT_TRUE(button.isRollover());
    robot.mouseClick(button, 30, 20);
    EXPECT_EQ(recorder.commands, (std::vector<std::string>{"Go"}));
    EXPECT_TRUE(button.hasFocus()) << "a click takes the focus";
    robot.mouseExit(button);
    EXPECT_FALSE(button.isRollover());
}
