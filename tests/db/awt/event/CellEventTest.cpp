// SPDX-License-Identifier: MIT
// CellEvent: ids, what the wrapped toolkit event says (buttons, modifiers, key code), positions
// made cell-relative, and the target classification through the grid.
#include "db/awt/event/CellEvent.h"

#include "../TableViewStub.h"
#include "db/awt/DefaultDataSource.h"
#include "host/FocusEvent.h"
#include "host/InputEvent.h"
#include "host/KeyEvent.h"
#include "host/MouseEvent.h"

#include <gtest/gtest.h>

using namespace formwork;

using db::awt::TableCell;
using db::awt::event::CellEvent;
using db::awt::test::StubCell;
using db::awt::test::StubView;
using host::InputEvent;
using host::MouseEvent;

// The numbers are written out so that a changed constant fails here. CELL_EVENT and
// BUTTON_DOWN_EVENT share 50, so an id of 50 alone cannot tell them apart.
TEST(CellEvent, Ids) {
    struct Case {
        int id, value;
    } cases[] = {
        {CellEvent::CELL_EVENT, 50},
        {CellEvent::BUTTON_DOWN_EVENT, 50},
        {CellEvent::BUTTON_UP_EVENT, 51},
        {CellEvent::BUTTON_FLICKER_DOWN_EVENT, 52},
        {CellEvent::BUTTON_FLICKER_UP_EVENT, 53},
        {CellEvent::UNDO_CELL_EVENT, 54},
        {CellEvent::GOT_FOCUS, 55},
        {CellEvent::LOST_FOCUS, 56},
        {CellEvent::CELL_CONTENT_CHANGE, 57},
        {CellEvent::KEY_PRESSED, 58},
        {CellEvent::KEY_RELEASED, 59},
        {CellEvent::MOUSE_RELEASED, 60},
        {CellEvent::MOUSE_PRESSED, 61},
        {CellEvent::MOUSE_DRAGGED, 62},
        {CellEvent::MOUSE_DOUBLE, 63},
        {CellEvent::USER_CELL_EVENT, 64},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.id, c.value);
    // Checked at compile time: the ids must stay within the range the toolkit keeps for its own
    // events.
    static_assert(CellEvent::USER_CELL_EVENT <= host::AWTEvent::RESERVED_ID_MAX);

    StubView view;
    CellEvent e(&view, nullptr, nullptr, CellEvent::GOT_FOCUS);
    EXPECT_EQ(e.getID(), 55);
    EXPECT_EQ(e.getSource(), &view);
    // Ids above USER_CELL_EVENT are accepted as they are: 64 + 3 = 67.
    e.setID(CellEvent::USER_CELL_EVENT + 3);
    EXPECT_EQ(e.getID(), 67);
}

// The button is worked out from the modifier bits. Middle and right have bits of their own, and a
// mouse event with neither counts as left, even with no bits set at all. Shift and control are
// independent of the button.
TEST(CellEvent, MouseButtonsAndModifiersFromTheWrappedEvent) {
    struct Case {
        const char* name;
        int modifiers;
        bool left, middle, right, shift, control;
    } cases[] = {
        {"left", InputEvent::BUTTON1_MASK, true, false, false, false, false},
        {"no bits", 0, true, false, false, false, false},
        {"middle (bit 8)", InputEvent::BUTTON2_MASK, false, true, false, false, false},
        {"right (meta)", InputEvent::META_MASK, false, false, true, false, false},
        {"shift left", InputEvent::SHIFT_MASK | InputEvent::BUTTON1_MASK, true, false, false, true,
         false},
        {"control right", InputEvent::CTRL_MASK | InputEvent::META_MASK, false, false, true, false,
         true},
    };
    StubView view;
    db::awt::DefaultDataSource source(&view);
    StubCell cell(&source, 0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MouseEvent mouse(nullptr, MouseEvent::MOUSE_PRESSED, 0, c.modifiers, 0, 0, 1, false);
        CellEvent e(&view, &cell, &mouse, CellEvent::MOUSE_PRESSED);
        EXPECT_EQ(e.isLeftMouseButtonDown(), c.left);
        EXPECT_EQ(e.isMiddleMouseButtonDown(), c.middle);
        EXPECT_EQ(e.isRightMouseButtonDown(), c.right);
        EXPECT_EQ(e.isShiftDown(), c.shift);
        EXPECT_EQ(e.isControlDown(), c.control);
        EXPECT_EQ(e.getModifiers(), c.modifiers);
        EXPECT_EQ(e.getKeyCode(), 0);
        EXPECT_EQ(e.getAsMouseEvent(), &mouse);
        // Asking for the wrong kind of event throws, whereas an event that wraps nothing gives
        // null, as the focus test shows.
        EXPECT_THROW(e.getAsKeyEvent(), rt::ClassCastException);
    }
}

// The rule that no button bits mean left applies to mouse events only; a key event must report no
// button even though its modifiers carry none either.
TEST(CellEvent, KeyEventGivesKeyCodeAndModifiersButNoButtons) {
    StubView view;
    host::KeyEvent key(nullptr, host::KeyEvent::KEY_PRESSED, 0, InputEvent::SHIFT_MASK,
                       host::KeyEvent::VK_ESCAPE);
    CellEvent e(&view, nullptr, &key, CellEvent::KEY_PRESSED);
    EXPECT_EQ(e.getKeyCode(), host::KeyEvent::VK_ESCAPE);
    EXPECT_TRUE(e.isShiftDown());
    EXPECT_FALSE(e.isLeftMouseButtonDown());
    EXPECT_FALSE(e.isRightMouseButtonDown());
    EXPECT_EQ(e.getAsKeyEvent(), &key);
    EXPECT_THROW(e.getAsMouseEvent(), rt::ClassCastException);
    EXPECT_EQ(e.getAsAWTEvent(), &key);
}

// With no wrapped event the queries must still answer: zero for numbers, false for flags and null
// for both typed getters.
TEST(CellEvent, FocusChangeWrapsNothing) {
    StubView view;
    CellEvent e(&view, nullptr, nullptr, CellEvent::LOST_FOCUS);
    EXPECT_EQ(e.getX(), 0);
    EXPECT_EQ(e.getY(), 0);
    EXPECT_EQ(e.getKeyCode(), 0);
    EXPECT_EQ(e.getModifiers(), 0);
    EXPECT_FALSE(e.isLeftMouseButtonDown());
    EXPECT_FALSE(e.isShiftDown());
    EXPECT_EQ(e.getAsKeyEvent(), nullptr);
    EXPECT_EQ(e.getAsMouseEvent(), nullptr);
}

TEST(CellEvent, MousePositionIsMadeCellRelative) {
    StubView view; // cells are at (10, 20)
    db::awt::DefaultDataSource source(&view);
    StubCell cell(&source, 1, 1);
    MouseEvent mouse(nullptr, MouseEvent::MOUSE_PRESSED, 0, 0, 15, 27, 1, false);
    CellEvent e(&view, &cell, &mouse, CellEvent::MOUSE_PRESSED);
    // Cell-relative means the cell's origin is subtracted on construction: 15 - 10 = 5 and 27 - 20
    // = 7.
    EXPECT_EQ(e.getX(), 5);
    EXPECT_EQ(e.getY(), 7);
    // With false the position is stored untouched, and translateToCell then subtracts the origin:
    // 40 - 10 and 50 - 20 both give 30. With true, setXandY does both in one call.
    e.setXandY(40, 50, false);
    EXPECT_EQ(e.getX(), 40);
    e.translateToCell();
    EXPECT_EQ(e.getX(), 30);
    EXPECT_EQ(e.getY(), 30);
    e.setXandY(mouse, true);
    EXPECT_EQ(e.getX(), 5);

    // Without a grid there is nothing to be relative to.
    CellEvent loose(nullptr, &cell, &mouse, CellEvent::MOUSE_PRESSED);
    EXPECT_EQ(loose.getX(), 15);
    EXPECT_EQ(loose.getSource(), nullptr);
}

TEST(CellEvent, TargetClassificationAsksTheGrid) {
    StubView view;
    db::awt::DefaultDataSource source(&view);
    // The four cells share row 0 and column 0, so the position cannot decide the answer; only the
    // kind of cell and the view's own corner can.
    StubCell data(&source, 0, 0);
    StubCell heading(&source, 0, 0, TableCell::COL_HEADING);
    StubCell label(&source, 0, 0, TableCell::ROW_HEADING);
    StubCell corner(&source, 0, 0, TableCell::CORNER_CELL);
    // The stub view has to know its corner cell before the classification is asked for.
    view.corner = &corner;
    struct Case {
        StubCell* cell;
        bool col, row, corner;
    } cases[] = {
        {&data, false, false, false},
        {&heading, true, false, false},
        {&label, false, true, false},
        {&corner, false, false, true},
    };
    for (const auto& c : cases) {
        CellEvent e(&view, c.cell, nullptr, CellEvent::GOT_FOCUS);
        EXPECT_EQ(e.isTargetColumnHeading(), c.col);
        EXPECT_EQ(e.isTargetRowHeading(), c.row);
        EXPECT_EQ(e.isTargetCornerCell(), c.corner);
        EXPECT_EQ(e.getCell(), c.cell);
    }
    // A heading cell, yet the answer is false: the grid decides, and there is none.
    CellEvent noGrid(nullptr, &heading, nullptr, CellEvent::GOT_FOCUS);
    EXPECT_FALSE(noGrid.isTargetColumnHeading());
}

TEST(CellEvent, GenerateHandsTheEventToTheCell) {
    StubView view;
    db::awt::DefaultDataSource source(&view);
    StubCell cell(&source, 0, 0);
    MouseEvent mouse(nullptr, MouseEvent::MOUSE_PRESSED, 0, 0, 1, 1, 1, false);
    host::KeyEvent key(nullptr, host::KeyEvent::KEY_PRESSED, 0, 0, 'A', U'A');
    CellEvent::generateMouseEvent(&view, &cell, mouse, CellEvent::MOUSE_PRESSED);
    CellEvent::generateKeyEvent(&view, &cell, key, CellEvent::KEY_PRESSED);
    // The same key event is handed over again under another id. The cell event's id is the
    // caller's choice and need not match the wrapped event's own; both calls count as key events.
    CellEvent::generateKeyEvent(&view, &cell, key, CellEvent::KEY_RELEASED);
    EXPECT_EQ(cell.mouseEvents, 1);
    EXPECT_EQ(cell.keyEvents, 2);
}
