// SPDX-License-Identifier: MIT
// TextField (and the TextComponent part it shares with TextArea): typing reaches listeners and
// the text, consumed keys stay out of the editor, Enter fires the action, caret and selection
// count code points, and state set before or after the peer exists shows in the editor.
#include "host/TextField.h"

#include "host/ActionEvent.h"
#include "host/ActionListener.h"
#include "host/Frame.h"
#include "host/KeyAdapter.h"
#include "host/KeyEvent.h"
#include "host/Robot.h"
#include "host/TextEvent.h"
#include "host/TextListener.h"
#include "rt/Exception.h"
#include "support/GuiTest.h"

#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using namespace formwork;

using host::KeyEvent;
using host::TextField;

namespace {

// The text is read back inside the callback, so the recorded strings also prove that the field is
// already updated when its listeners run. The field pointer must be set before the first event.
struct TextRecorder : host::TextListener {
    std::vector<std::string> texts; // the field's text at each event
    TextField* field = nullptr;
    void textValueChanged(host::TextEvent& e) override {
        EXPECT_EQ(e.getSource(), field);
        texts.push_back(field->getText());
    }
};

struct ActionRecorder : host::ActionListener {
    std::vector<std::string> commands;
    void actionPerformed(host::ActionEvent& e) override {
        commands.push_back(e.getActionCommand());
    }
};

// The window is built but not shown in SetUp, so a test can set state before the peer exists and
// call show() when it needs the editor. Members are destroyed in reverse order, the recorders
// before the field, which is why TearDown unregisters them first.
class TextFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With no layout manager the bounds given by hand below stay as they are.
        frame.setLayout(static_cast<host::LayoutManager*>(nullptr));
        frame.setSize(300, 100);
        frame.add(&field);
        field.setBounds(10, 10, 200, 28);
        texts.field = &field;
        field.addTextListener(&texts);
        field.addActionListener(&actions);
    }
    void TearDown() override {
        field.removeTextListener(&texts);
        field.removeActionListener(&actions);
        frame.dispose();
    }
    void show() { ASSERT_TRUE(guitest::showAndWait(frame)); }

    host::Frame frame{"text"};
    TextField field;
    TextRecorder texts;
    ActionRecorder actions;
    host::Robot robot;
};

} // namespace

// Each typed character gives its own text event. Enter reports the field's current text as the
// command, here "a" after the Backspace, because no action command was set.
TEST_F(TextFieldTest, TypingFiresTextEventsAndEnterFiresTheAction) {
    show();
    robot.typeText(field, "ab");
    EXPECT_EQ(field.getText(), "ab");
    EXPECT_EQ(texts.texts, (std::vector<std::string>{"a", "ab"}));
    EXPECT_EQ(field.getCaretPosition(), 2);
    robot.keyType(field, KeyEvent::VK_BACK_SPACE);
    EXPECT_EQ(field.getText(), "a");
    robot.keyType(field, KeyEvent::VK_ENTER);
    EXPECT_EQ(actions.commands, (std::vector<std::string>{"a"}));
}

TEST_F(TextFieldTest, ConsumedKeysDoNotReachTheEditor) {
    // Letters are taken over: consumed on KEY_TYPED (the pressed event passes).
    struct NoLetters : host::KeyAdapter {
        void keyTyped(KeyEvent& e) override {
            const char32_t c = e.getKeyChar();
            if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) {
                e.consume();
            }
        }
    } noLetters;
    // Backspace is taken over on KEY_PRESSED.
    struct NoBackspace : host::KeyAdapter {
        void keyPressed(KeyEvent& e) override {
            if (e.getKeyCode() == KeyEvent::VK_BACK_SPACE) {
                e.consume();
            }
        }
    } noBackspace;
    field.addKeyListener(&noLetters);
    field.addKeyListener(&noBackspace);
    show();
    // The letters are dropped and the digits pass, and a consumed key causes no text event either,
    // so only "1" and "12" are recorded below.
    robot.typeText(field, "a1b2");
    EXPECT_EQ(field.getText(), "12");
    robot.keyType(field, KeyEvent::VK_BACK_SPACE);
    EXPECT_EQ(field.getText(), "12");
    EXPECT_EQ(texts.texts, (std::vector<std::string>{"1", "12"}));
    // Both listeners are locals of this test while the field lives on in the fixture, so they have
    // to be removed before the test returns.
    field.removeKeyListener(&noLetters);
    field.removeKeyListener(&noBackspace);
}

TEST_F(TextFieldTest, CaretAndSelectionCountCodePoints) {
    field.setText("日本語abc");
    // The three Japanese characters take three bytes each in UTF-8, so the string has 12 bytes but
    // 6 code points. Any position counted in bytes would fail the checks that follow.
    EXPECT_EQ(field.getTextLength(), 6);
    EXPECT_EQ(field.getCaretPosition(), 6) << "setText leaves the caret at the end";
    field.select(1, 4);
    EXPECT_EQ(field.getSelectedText(), "本語a");
    EXPECT_EQ(field.getCaretPosition(), 4);
    struct Case {
        int start, end, expStart, expEnd;
    };
    // The start is clamped to 0 through the length, then the end to the start through the length.
    // So (4, 2) becomes the empty selection at 4 instead of being swapped, and (9, 9) becomes 6,
    // 6.
    for (const Case c :
         {Case{-3, 2, 0, 2}, Case{4, 2, 4, 4}, Case{2, 99, 2, 6}, Case{9, 9, 6, 6}}) {
        field.select(c.start, c.end);
        EXPECT_EQ(field.getSelectionStart(), c.expStart) << c.start << "," << c.end;
        EXPECT_EQ(field.getSelectionEnd(), c.expEnd) << c.start << "," << c.end;
    }
    // Unlike select(), which clamps a negative start to 0, the caret setter throws on a negative
    // position. A position past the end is clamped in both.
    EXPECT_THROW(field.setCaretPosition(-1), rt::IllegalArgumentException);
    field.setCaretPosition(100);
    EXPECT_EQ(field.getCaretPosition(), 6);

    // The same positions hold in the editor: typing at caret 2 inserts after the second
    // character, and Shift+Left selects one code point back.
    field.setCaretPosition(2);
    show();
    robot.typeText(field, "X");
    EXPECT_EQ(field.getText(), "日本X語abc");
    EXPECT_EQ(field.getCaretPosition(), 3);
    // The caret moves from 3 to 2 while the other end of the selection stays at 3. It therefore
    // sits at the start of the selection, whereas select() leaves it at the end.
    robot.keyType(field, KeyEvent::VK_LEFT, host::InputEvent::SHIFT_MASK);
    EXPECT_EQ(field.getSelectionStart(), 2);
    EXPECT_EQ(field.getSelectionEnd(), 3);
    EXPECT_EQ(field.getCaretPosition(), 2);
    EXPECT_EQ(field.getSelectedText(), "X");
    // A selection made here replaces what is typed over it in the editor.
    field.select(0, 2);
    robot.typeText(field, "Z");
    EXPECT_EQ(field.getText(), "ZX語abc");
}

// Each setter is followed by typing, since only the editor's reaction shows that the new state
// arrived. The caret stands at 2 after the "-", and it stays there through the refused key and
// both setters, so the last "q" lands between "-" and "e".
TEST_F(TextFieldTest, StateSetAfterThePeerExistsReachesTheEditor) {
    show();
    field.setText("hello");
    field.setCaretPosition(1);
    robot.typeText(field, "-");
    EXPECT_EQ(field.getText(), "h-ello");
    field.setEditable(false);
    robot.typeText(field, "q");
    EXPECT_EQ(field.getText(), "h-ello") << "not editable";
    field.setEditable(true);
    field.setEchoChar(U'*');
    robot.typeText(field, "q");
    EXPECT_EQ(field.getText(), "h-qello") << "echo hides what is shown, not the text";
    EXPECT_TRUE(field.echoCharIsSet());
}

TEST_F(TextFieldTest, SetTextFromAnotherThreadIsReportedOnTheEventThread) {
    show();
    std::atomic<bool> onEventThread{true};
    struct ThreadCheck : host::TextListener {
        std::atomic<bool>* ok;
        std::atomic<int> count{0};
        void textValueChanged(host::TextEvent&) override {
            if (!host::EventQueue::isDispatchThread()) {
                *ok = false;
            }
            // The count goes up after the flag is written, so once the waiting test sees 1, the
            // thread check for that event is complete.
            ++count;
        }
    } check;
    check.ok = &onEventThread;
    field.addTextListener(&check);
    // setText changes the text on the calling thread, but the event is delivered on the event
    // thread. Joining the worker is enough for reading the text; the listener's count has to be
    // waited for.
    std::thread worker([&] { field.setText("from worker"); });
    worker.join();
    EXPECT_EQ(field.getText(), "from worker") << "the text changes at once";
    EXPECT_TRUE(guitest::waitUntil([&] { return check.count.load() == 1; }));
    EXPECT_TRUE(onEventThread);
    // The "!" is appended because setText leaves the caret at the end. It also raises another
    // event, so the count must be checked before this line.
    robot.typeText(field, "!");
    EXPECT_EQ(field.getText(), "from worker!") << "the editor got the text too";
    field.removeTextListener(&check);
}

// Neither field is ever shown, so the width must come from the column count alone. The constructor
// and the setter both refuse negative columns.
TEST_F(TextFieldTest, ColumnsDecideThePreferredWidth) {
    TextField narrow(5);
    TextField wide("", 20);
    EXPECT_LT(narrow.getPreferredSize().width, wide.getPreferredSize().width);
    EXPECT_THROW(TextField("", -1), rt::IllegalArgumentException);
    EXPECT_THROW(narrow.setColumns(-2), rt::IllegalArgumentException);
}
