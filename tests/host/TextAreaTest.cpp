// SPDX-License-Identifier: MIT
// TextArea: append, insert and replaceRange at code-point positions, with the caret kept in
// its place in the surrounding text; typing lines and Tab into the area.
#include "host/TextArea.h"

#include "host/Frame.h"
#include "host/KeyEvent.h"
#include "host/Robot.h"
#include "host/TextEvent.h"
#include "host/TextListener.h"
#include "rt/Exception.h"
#include "support/GuiTest.h"

#include <gtest/gtest.h>

using namespace formwork;

using host::TextArea;

TEST(TextAreaTest, EditsAtCodePointPositions) {
    TextArea area("αβγ", 3, 10);
    struct Counter : host::TextListener {
        int n = 0;
        void textValueChanged(host::TextEvent&) override { ++n; }
    } counter;
    area.addTextListener(&counter);
    area.setCaretPosition(1);
    area.insert("x", 0); // before the caret: the caret moves along
    EXPECT_EQ(area.getText(), "xαβγ");
    EXPECT_EQ(area.getCaretPosition(), 2);
    area.append("\nδ");
    EXPECT_EQ(area.getText(), "xαβγ\nδ");
    EXPECT_EQ(area.getCaretPosition(), 2) << "after the caret: it stays";
    area.replaceRange("BB", 1, 3); // the caret was inside: it lands after the new text
    EXPECT_EQ(area.getText(), "xBBγ\nδ");
    EXPECT_EQ(area.getCaretPosition(), 3);
    area.replaceRange("", 50, 60); // clamped to the end: nothing changes
    area.insert("!", 100);
    EXPECT_EQ(area.getText(), "xBBγ\nδ!");
    EXPECT_EQ(counter.n, 4);
    area.removeTextListener(&counter);
    EXPECT_THROW(TextArea("", -1, 2), rt::IllegalArgumentException);
    EXPECT_THROW(area.setColumns(-1), rt::IllegalArgumentException);
    EXPECT_EQ(TextArea("", 1, 1, 42).getScrollbarVisibility(), TextArea::SCROLLBARS_BOTH);
}

TEST(TextAreaTest, TypesLinesAndTabs) {
    host::Frame frame("area");
    frame.setLayout(static_cast<host::LayoutManager*>(nullptr));
    frame.setSize(300, 200);
    TextArea area("start", 5, 20, TextArea::SCROLLBARS_VERTICAL_ONLY);
    frame.add(&area);
    area.setBounds(10, 10, 250, 150);
    ASSERT_TRUE(guitest::showAndWait(frame));
    EXPECT_EQ(area.getCaretPosition(), 0) << "a new area starts with the caret in front";
    area.setCaretPosition(5);
    host::Robot robot;
    robot.typeText(area, "\nnext\tcol");
    EXPECT_EQ(area.getText(), "start\nnext\tcol");
    EXPECT_EQ(area.getCaretPosition(), 14);
    area.select(6, 10);
    EXPECT_EQ(area.getSelectedText(), "next");
    robot.typeText(area, "N");
    EXPECT_EQ(area.getText(), "start\nN\tcol");
    frame.remove(&area);
    frame.dispose();
}
