// SPDX-License-Identifier: MIT
// BasicCell: key handling (a table of cases), focus and mouse handling against a real in-memory
// data source, and pixel checks of what the cell draws on an off-screen image.
#include "db/awt/BasicCell.h"

#include "db/awt/CellTestView.h"
#include "db/awt/DefaultDataSource.h"
#include "db/awt/ImageStringData.h"
#include "db/awt/TypeNotSupported.h"
#include "db/awt/event/CellEvent.h"
#include "host/Font.h"
#include "host/FontMetrics.h"
#include "host/KeyEvent.h"
#include "host/MouseEvent.h"
#include "rt/Exception.h"
#include "rt/Locale.h"
#include "rt/ResourceBundle.h"
#include "rt/Utf8.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace formwork;

using db::awt::BasicCell;
using db::awt::DefaultDataSource;
using db::awt::ImageStringData;
using db::awt::TableCell;
using db::awt::event::CellEvent;
using db::awt::test::CellTestView;
using host::InputEvent;
using host::KeyEvent;
using host::MouseEvent;

namespace {

constexpr int CCC = CellEvent::CELL_CONTENT_CHANGE;
constexpr int KP = CellEvent::KEY_PRESSED;
constexpr int UNDO = CellEvent::UNDO_CELL_EVENT;

// The defaults describe a key that types no character and has no modifier held, so an arrow key
// needs only its code.
struct Key {
    int code;
    char32_t ch = KeyEvent::CHAR_UNDEFINED;
    int mods = 0;
};

// A printable key as the toolkit delivers it: a virtual code and the character it types.
Key ch(char32_t c) {
    // Characters outside the ranges below, such as a space, '!' or '日', keep the undefined code
    // and reach the cell through their character alone. Letters count on from VK_A, so 'c' is VK_A
    // + 2.
    int code = KeyEvent::VK_UNDEFINED;
    if (c >= 'a' && c <= 'z')
        code = KeyEvent::VK_A + int(c - 'a');
    else if (c >= '0' && c <= '9')
        code = KeyEvent::VK_0 + int(c - '0');
    else if (c == '-')
        code = KeyEvent::VK_MINUS;
    else if (c == '.')
        code = KeyEvent::VK_PERIOD;
    return {code, c, 0};
}
const Key LEFT{KeyEvent::VK_LEFT};
const Key RIGHT{KeyEvent::VK_RIGHT};
const Key HOME{KeyEvent::VK_HOME};
const Key END{KeyEvent::VK_END};
const Key UP{KeyEvent::VK_UP};
const Key DOWN{KeyEvent::VK_DOWN};
const Key SHIFT_LEFT{KeyEvent::VK_LEFT, KeyEvent::CHAR_UNDEFINED, InputEvent::SHIFT_MASK};
const Key SHIFT_RIGHT{KeyEvent::VK_RIGHT, KeyEvent::CHAR_UNDEFINED, InputEvent::SHIFT_MASK};
const Key SHIFT_HOME{KeyEvent::VK_HOME, KeyEvent::CHAR_UNDEFINED, InputEvent::SHIFT_MASK};
// This key and the next three come with a control character, as a toolkit sends them. The cell
// must act on the code and not insert that character as text.
const Key BACKSPACE{KeyEvent::VK_BACK_SPACE, U'\b'};
const Key DEL{KeyEvent::VK_DELETE, U'\x7f'};
const Key ENTER{KeyEvent::VK_ENTER, U'\r'};
const Key ESCAPE{KeyEvent::VK_ESCAPE, U'\x1b'};
const Key SHIFT{KeyEvent::VK_SHIFT, KeyEvent::CHAR_UNDEFINED, InputEvent::SHIFT_MASK};
const Key CONTROL{KeyEvent::VK_CONTROL, KeyEvent::CHAR_UNDEFINED, InputEvent::CTRL_MASK};
// Has the code of the letter A but types the control character U+0001, so a cell that looked at
// the code alone would take it for an 'a'.
const Key CTRL_A{KeyEvent::VK_A, U'\x01', InputEvent::CTRL_MASK};

// Dark means that the three channels add up to less than 300. Black gives 0 and white 765. A pure
// red of 255 counts as ink too.
bool isInk(const host::Color& c) {
    return c.getRed() + c.getGreen() + c.getBlue() < 3 * 100;
}

class BasicCellTest : public ::testing::Test {
protected:
    // The view is wired by hand: it has to know the data source and the current cell before events
    // are sent. The bounds start at 10, 20, so mixing up cell-relative and canvas coordinates
    // would change the results.
    void SetUp() override {
        view.source = &source;
        view.current = &cell;
        view.bounds = {10, 20, 120, 19};
        setText("hello");
    }

    void setText(const std::string& text) {
        source.setData(0, 0, std::make_unique<ImageStringData>(&source, text));
    }
    std::string text() { return source.toString(0, 0); }
    std::string committed() {
        return dynamic_cast<ImageStringData&>(*source.getData(0, 0)).committedText();
    }

    // Sends a focus gain unless told otherwise. Tests pass LOST_FOCUS to leave the cell.
    void focus(int id = CellEvent::GOT_FOCUS) {
        CellEvent e(&view, &cell, nullptr, id);
        cell.focusEvent(e);
    }
    // Hands the key straight to the cell, with no event queue between, so its effects can be
    // checked as soon as this returns.
    void press(const Key& k) {
        KeyEvent key(nullptr, KeyEvent::KEY_PRESSED, 0, k.mods, k.code, k.ch);
        CellEvent e(&view, &cell, &key, CellEvent::KEY_PRESSED);
        cell.keyEvent(e);
    }
    void type(const std::u32string& chars) {
        for (char32_t c : chars)
            press(ch(c));
    }
    // x and y relative to the cell, as the grid's cell events carry them.
    void mouse(int id, int x, int mods = 0) {
        // The toolkit event inside is a press at a height of 5 whatever is being sent. What tells
        // a drag, a double click or a release apart is the id of the cell event around it.
        MouseEvent m(nullptr, MouseEvent::MOUSE_PRESSED, 0, mods, view.bounds.x + x,
                     view.bounds.y + 5, 1, false, MouseEvent::BUTTON1);
        CellEvent e(&view, &cell, &m, id);
        cell.mouseEvent(e);
    }
    // Focus in and click behind the text: editing has begun with the caret at the end.
    void beginEditing() {
        focus();
        // With the default width of 120 this clicks at x 118, right of a short text, which puts
        // the caret behind the last character. If the text is too long for the cell, the caret
        // lands at the end of the visible part.
        mouse(CellEvent::MOUSE_PRESSED, view.bounds.width - 2);
        // Drops the events of the focus gain and the click, so a test sees only what follows.
        view.routed.clear();
    }

    // The order of these three matters: the source is built with the view's address, and the cell
    // with the addresses of both. They are destroyed in reverse, so the cell goes first.
    CellTestView view;
    DefaultDataSource source{&view};
    BasicCell cell{&view, &source};
};

// ---------------------------------------------------------------------------------------------
// Keys

struct KeyCase {
    const char* name;
    std::string text;
    // Decides what a printable key does: in a cell that only has the focus it replaces the text,
    // and after a click it inserts at the caret.
    bool editing; // clicked into (caret at the end) before the keys, else only focused
    std::vector<Key> keys;
    std::string expectText;
    int expectCaret;
    bool expectSelection;
    std::vector<int> lastRouted; // what the last key routed, in order
};

// Runs all cases through one cell, which is reset in between. In LetterReplacesSelection the caret
// goes from 5 to 3 with two LEFT keys, SHIFT_LEFT selects the character between 2 and 3, and 'x'
// takes its place: "hexlo" with the caret at 3.
TEST_F(BasicCellTest, KeyTable) {
    // A key that changes the text routes the content change first and then the key press. A key
    // that leaves it alone, such as Backspace at the start, routes the key press only. Enter and
    // Escape end editing, so the caret is expected at 0 after them.
    const KeyCase cases[] = {
        // Before editing: the first printable key replaces the whole text.
        {"FirstLetterReplaces", "abc", false, {ch('x')}, "x", 1, false, {CCC, KP}},
        {"SecondLetterAppends", "abc", false, {ch('x'), ch('y')}, "xy", 2, false, {CCC, KP}},
        {"FirstMinusIsKept", "42", false, {ch('-'), ch('5')}, "-5", 2, false, {CCC, KP}},
        {"FirstPeriodIsKept", "42", false, {ch('.'), ch('5')}, ".5", 2, false, {CCC, KP}},
        {"FirstJapanese", "abc", false, {ch(U'日'), ch(U'本')}, "日本", 2, false, {CCC, KP}},
        {"FirstSpace", "abc", false, {ch(' ')}, " ", 1, false, {CCC, KP}},
        {"FirstBackspaceClears", "abc", false, {BACKSPACE}, "", 0, false, {CCC, KP}},
        {"FirstDeleteClears", "abc", false, {DEL}, "", 0, false, {CCC, KP}},
        {"FirstEnterRoutedOnly", "abc", false, {ENTER}, "abc", 0, false, {KP}},
        {"FirstEscapeRoutedOnly", "abc", false, {ESCAPE}, "abc", 0, false, {KP}},
        {"FirstShiftRoutedOnly", "abc", false, {SHIFT}, "abc", 0, false, {KP}},
        {"FirstCtrlARoutedOnly", "abc", false, {CTRL_A}, "abc", 0, false, {KP}},
        // Caret movement while editing ("hello", caret at 5).
        {"Home", "hello", true, {HOME}, "hello", 0, false, {KP}},
        {"End", "hello", true, {HOME, END}, "hello", 5, false, {KP}},
        {"Up", "hello", true, {UP}, "hello", 0, false, {KP}},
        {"Down", "hello", true, {HOME, DOWN}, "hello", 5, false, {KP}},
        {"LeftStopsAtStart", "hello", true, {HOME, LEFT}, "hello", 0, false, {KP}},
        {"RightStopsAtEnd", "hello", true, {RIGHT}, "hello", 5, false, {KP}},
        {"LeftRight", "hello", true, {LEFT, LEFT, RIGHT}, "hello", 4, false, {KP}},
        {"ShiftLeftSelects", "hello", true, {LEFT, LEFT, SHIFT_LEFT}, "hello", 2, true, {KP}},
        {"ArrowWithoutShiftDropsSelection",
         "hello",
         true,
         {SHIFT_LEFT, LEFT},
         "hello",
         3,
         false,
         {KP}},
        // Edits at both ends and in the middle.
        {"InsertInMiddle", "hello", true, {LEFT, LEFT, ch('x')}, "helxlo", 4, false, {CCC, KP}},
        {"AppendAtEnd", "hello", true, {ch('!')}, "hello!", 6, false, {CCC, KP}},
        {"BackspaceAtEnd", "hello", true, {BACKSPACE}, "hell", 4, false, {CCC, KP}},
        {"BackspaceAtStartKeepsCaret", "hello", true, {HOME, BACKSPACE}, "hello", 0, false, {KP}},
        {"BackspaceTwiceAtStart",
         "hello",
         true,
         {HOME, BACKSPACE, BACKSPACE, ch('x')},
         "xhello",
         1,
         false,
         {CCC, KP}},
        {"DeleteAtStart", "hello", true, {HOME, DEL}, "ello", 0, false, {CCC, KP}},
        {"DeleteAtEndChangesNothing", "hello", true, {DEL}, "hello", 5, false, {KP}},
        // A selection is replaced only by keys that change the text.
        {"LetterReplacesSelection",
         "hello",
         true,
         {LEFT, LEFT, SHIFT_LEFT, ch('x')},
         "hexlo",
         3,
         false,
         {CCC, KP}},
        {"BackspaceDeletesSelection",
         "hello",
         true,
         {SHIFT_LEFT, SHIFT_LEFT, BACKSPACE},
         "hel",
         3,
         false,
         {CCC, KP}},
        {"DeleteDeletesSelection",
         "hello",
         true,
         {HOME, SHIFT_RIGHT, SHIFT_RIGHT, DEL},
         "llo",
         0,
         false,
         {CCC, KP}},
        {"ShiftHomeThenLetter", "hello", true, {SHIFT_HOME, ch('x')}, "x", 1, false, {CCC, KP}},
        {"EnterKeepsSelectedText",
         "hello",
         true,
         {LEFT, SHIFT_LEFT, SHIFT_LEFT, ENTER},
         "hello",
         0,
         false,
         {KP}},
        {"EscapeKeepsSelectedText",
         "hello",
         true,
         {SHIFT_HOME, ESCAPE},
         "hello",
         0,
         false,
         {UNDO, KP}},
        {"ShiftKeepsSelection",
         "hello",
         true,
         {SHIFT_LEFT, SHIFT_LEFT, SHIFT},
         "hello",
         3,
         true,
         {KP}},
        {"ControlKeepsSelection", "hello", true, {SHIFT_LEFT, CONTROL}, "hello", 4, true, {KP}},
        {"CtrlAKeepsSelection", "hello", true, {SHIFT_LEFT, CTRL_A}, "hello", 4, true, {KP}},
        // Characters that are not printable are routed only.
        {"ZeroWidthSpaceRoutedOnly", "hello", true, {ch(U'\u200B')}, "hello", 5, false, {KP}},
        {"CombiningMarkRoutedOnly", "hello", true, {ch(U'\u0301')}, "hello", 5, false, {KP}},
        {"PrivateUseRoutedOnly", "hello", true, {ch(U'\uE000')}, "hello", 5, false, {KP}},
        {"UnassignedRoutedOnly", "hello", true, {ch(U'\u0378')}, "hello", 5, false, {KP}},
        // Multibyte text: positions count characters.
        {"InsertBetweenJapanese", "日本", true, {LEFT, ch(U'é')}, "日é本", 2, false, {CCC, KP}},
        {"BackspaceJapanese", "日本語", true, {LEFT, BACKSPACE}, "日語", 1, false, {CCC, KP}},
        {"DeleteJapanese", "日本語", true, {HOME, DEL}, "本語", 0, false, {CCC, KP}},
        {"AstralCharacter", "ab", true, {LEFT, ch(U'😀')}, "a😀b", 2, false, {CCC, KP}},
        {"SelectionOverJapanese",
         "日本語",
         true,
         {SHIFT_LEFT, SHIFT_LEFT, ch('x')},
         "日x",
         2,
         false,
         {CCC, KP}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears caret, selection and editing state from the case before. Without it, a case that
        // only focuses the cell would start in the middle of an edit, and its first key would
        // insert instead of replace.
        cell.reset();
        setText(c.text);
        if (c.editing)
            beginEditing();
        else
            focus();
        for (const Key& k : c.keys) {
            // Cleared before every key, so that after the loop the list holds what the last key
            // routed and nothing older.
            view.routed.clear();
            press(k);
        }
        EXPECT_EQ(text(), c.expectText);
        EXPECT_EQ(cell.getCursorPos(), c.expectCaret);
        EXPECT_EQ(cell.isSelectionMade(), c.expectSelection);
        EXPECT_EQ(view.routed, c.lastRouted);
        // No key in the table may end in an error report to the view, including those that change
        // nothing.
        EXPECT_TRUE(view.exceptions.empty());
    }
}

TEST_F(BasicCellTest, ShiftLeftSelectsFromCaretBackwards) {
    beginEditing();
    press(LEFT);
    press(LEFT);
    press(SHIFT_LEFT);
    // The first index is where the selection began and the last is its moving end, so first can be
    // the larger one. Here the caret went from 5 to 3 and then, with Shift, to 2.
    EXPECT_EQ(cell.getHlFirst(), 3);
    EXPECT_EQ(cell.getHlLast(), 2);
}

// At Enter the caret is at 3 and the two characters "o!" are selected. Enter must commit all of
// "hello!", neither dropping the selection nor storing only that part.
TEST_F(BasicCellTest, EnterCommitsTheWholeTextAndEndsEditing) {
    beginEditing();
    press(ch('!'));
    press(LEFT);
    press(SHIFT_LEFT);
    press(SHIFT_LEFT);
    press(ENTER);
    EXPECT_EQ(committed(), "hello!");
    EXPECT_FALSE(cell.isKeyPressedYet());
    EXPECT_TRUE(cell.loseFocusOnArrow());
    // A later Escape cannot take back what Enter committed.
    press(ch('x'));
    // Enter ended the edit, so the 'x' before this line replaced the whole text. Escape then
    // returns to the last commit, "hello!", and not to the "hello" of the setup.
    press(ESCAPE);
    EXPECT_EQ(text(), "hello!");
}

TEST_F(BasicCellTest, EscapeRollsTheValueBackThroughTheDataSource) {
    focus();
    press(ch('x'));
    EXPECT_EQ(text(), "x");
    // Leaves out the events of the focus gain and of the 'x', so the next check sees Escape alone.
    view.routed.clear();
    press(ESCAPE);
    // The undo event comes before the key press.
    EXPECT_EQ(view.routed, (std::vector<int>{UNDO, KP}));
    EXPECT_EQ(text(), "hello");
    EXPECT_EQ(cell.getCursorPos(), 0);
    EXPECT_FALSE(cell.isKeyPressedYet());
}

TEST_F(BasicCellTest, FirstKeyStartsEditingAndTakesTheCapture) {
    focus();
    // Before editing, an arrow key may take the focus to another cell. Once a key has started the
    // edit, arrows move the caret, so the answer turns to false.
    EXPECT_TRUE(cell.loseFocusOnArrow());
    press(ch('a'));
    EXPECT_TRUE(cell.isKeyPressedYet());
    EXPECT_FALSE(cell.loseFocusOnArrow());
    // The cell that is being edited has to be the one that holds the view's capture.
    EXPECT_EQ(view.captured, &cell);
}

// A source whose edits work as usual and whose commits fail, because only the commit is
// overridden. That allows the cell to be typed into first and then refused.
class FailingCommitSource : public DefaultDataSource {
public:
    using DefaultDataSource::DefaultDataSource;
    void commitData() override { throw db::awt::TypeNotSupported("commit refused"); }
};

// Builds its own view, source and cell, since the fixture's source would accept the commit. The
// 'x' turns "abc" into an open edit, which then has to survive each failed attempt to commit it.
TEST(BasicCellFailures, CommitFailuresGoToTheGridAndKeepTheEdit) {
    CellTestView view;
    FailingCommitSource source(&view);
    view.source = &source;
    source.setData(0, 0, std::make_unique<ImageStringData>(&source, "abc"));
    BasicCell cell(&view, &source);
    view.current = &cell;
    CellEvent got(&view, &cell, nullptr, CellEvent::GOT_FOCUS);
    cell.focusEvent(got);
    KeyEvent x(nullptr, KeyEvent::KEY_PRESSED, 0, 0, KeyEvent::VK_X, U'x');
    CellEvent typed(&view, &cell, &x, CellEvent::KEY_PRESSED);
    cell.keyEvent(typed);

    KeyEvent enter(nullptr, KeyEvent::KEY_PRESSED, 0, 0, KeyEvent::VK_ENTER, U'\r');
    CellEvent e(&view, &cell, &enter, CellEvent::KEY_PRESSED);
    // Forgets the focus and typing events, so that an empty list below really means that Enter
    // routed nothing.
    view.routed.clear();
    cell.keyEvent(e);
    // With the commit refused, the key press is not passed on either. The cell stays in editing
    // with the caret behind the 'x', so the user can correct the value.
    EXPECT_TRUE(view.routed.empty());
    EXPECT_TRUE(cell.isKeyPressedYet());
    EXPECT_EQ(cell.getCursorPos(), 1);
    // The answer is no because the edit cannot be committed.
    EXPECT_FALSE(cell.canLoseFocus());
    // By now both Enter and canLoseFocus() have run, so the count covers the two together. It is
    // asserted because the next line reads the first entry.
    ASSERT_EQ(view.exceptions.size(), 2u);
    EXPECT_EQ(view.exceptions[0], "0,0: commit refused");

    // Unlike canLoseFocus(), this event says that the focus is already gone. It brings a third
    // report, and the redraw around the cell takes place in spite of the failure.
    CellEvent lost(&view, &cell, nullptr, CellEvent::LOST_FOCUS);
    cell.focusEvent(lost);
    EXPECT_EQ(view.exceptions.size(), 3u);
    EXPECT_EQ(view.aroundRedraws, 1);
}

TEST(BasicCellFailures, MissingValueIsReportedAndNothingRouted) {
    CellTestView view;
    DefaultDataSource source(&view); // no defaults: an empty cell has no value
    view.source = &source;
    BasicCell cell(&view, &source);
    // The row and column given here come back as the prefix "3,1: " of the report, which shows
    // where the error happened.
    cell.setCoordinates({3, 1});
    KeyEvent a(nullptr, KeyEvent::KEY_PRESSED, 0, 0, KeyEvent::VK_A, U'a');
    CellEvent e(&view, &cell, &a, CellEvent::KEY_PRESSED);
    // The failure must go to the view as a report and not leave this call as an exception.
    cell.keyEvent(e);
    EXPECT_TRUE(view.routed.empty());
    ASSERT_EQ(view.exceptions.size(), 1u);
    EXPECT_EQ(view.exceptions[0].substr(0, 5), "3,1: ");
    // The text forms answer with a fixed message instead of throwing, so they can be used on a
    // cell without a value.
    EXPECT_EQ(cell.toString(), "ERROR getting data");
    EXPECT_EQ(cell.stats(), "BasicCell: row=3 col=1 could not retrieve data");
    // Drawing shows an empty cell instead of failing.
    view.bounds = {0, 0, 40, 19};
    view.draw(cell);
    // This is the middle of the 40 by 19 cell, where only the background should show.
    EXPECT_EQ(view.pixel(20, 9), host::Color::white);
}

TEST_F(BasicCellTest, NotEditableCellOnlyRoutesKeys) {
    view.col.setEditable(false);
    focus();
    // A cell that is not editable does not show itself as selected, even when it gains the focus.
    EXPECT_FALSE(cell.isSelected());
    view.routed.clear();
    press(ch('x'));
    press(BACKSPACE);
    EXPECT_EQ(text(), "hello");
    // Two key presses and no content change: the keys still reach the listeners, but neither one
    // touches the text.
    EXPECT_EQ(view.routed, (std::vector<int>{KP, KP}));
}

TEST_F(BasicCellTest, KeyReleasedIsRoutedOnly) {
    beginEditing();
    // The release carries the character 'a', so a cell that treated it like a press would insert
    // it a second time.
    KeyEvent key(nullptr, KeyEvent::KEY_RELEASED, 0, 0, KeyEvent::VK_A, U'a');
    CellEvent e(&view, &cell, &key, CellEvent::KEY_RELEASED);
    cell.keyEvent(e);
    EXPECT_EQ(text(), "hello");
    EXPECT_EQ(view.routed, (std::vector<int>{CellEvent::KEY_RELEASED}));
}

// ---------------------------------------------------------------------------------------------
// Focus

TEST_F(BasicCellTest, FocusLossCommitsClearsEditingAndRedrawsAround) {
    focus();
    EXPECT_TRUE(cell.isSelected());
    EXPECT_EQ(view.routed, (std::vector<int>{CellEvent::GOT_FOCUS}));
    EXPECT_EQ(view.redraws, 1);
    // Builds up everything that a focus loss has to clear. The 'x' replaces "hello", LEFT moves
    // the caret from 1 to 0, and SHIFT_RIGHT selects the one character.
    press(ch('x'));
    press(LEFT);
    press(SHIFT_RIGHT);
    view.routed.clear();
    // Leaving the cell commits the open edit without Enter, then drops selection, caret and scroll
    // offset. The neighbourhood is redrawn as well as the cell.
    focus(CellEvent::LOST_FOCUS);
    EXPECT_EQ(view.routed, (std::vector<int>{CellEvent::LOST_FOCUS}));
    EXPECT_EQ(committed(), "x");
    EXPECT_FALSE(cell.isSelected());
    EXPECT_FALSE(cell.isKeyPressedYet());
    EXPECT_FALSE(cell.isSelectionMade());
    EXPECT_EQ(cell.getCursorPos(), 0);
    EXPECT_EQ(cell.getOffset(), 0);
    EXPECT_EQ(view.aroundRedraws, 1);
}

TEST_F(BasicCellTest, CursorActivationFollowsEditability) {
    cell.activateCursor();
    EXPECT_TRUE(cell.isSelected());
    cell.deactivateCursor();
    EXPECT_FALSE(cell.isSelected());
    view.col.setEditable(false);
    cell.activateCursor();
    EXPECT_FALSE(cell.isSelected());
    // The three calls add up to three redraws, counting the last one, which leaves the cell
    // unselected.
    EXPECT_EQ(view.redraws, 3);
}

// ---------------------------------------------------------------------------------------------
// Mouse

TEST_F(BasicCellTest, PressPutsTheCaretUnderThePointerForEveryAlignment) {
    const std::string word = "Wide words";
    const std::u32string chars = rt::Utf8::toUtf32(word);
    setText(word);
    host::FontMetrics fm(view.col.font());
    const int w = view.bounds.width;
    const int tw = fm.stringWidth(word);
    // Where the text begins for left, centred and right alignment, measured from the cell's left
    // edge. With a width of 120 and a text of 60 that is 5, 30 and 52, the last one leaving 8 free
    // on the right.
    const struct {
        int align;
        int textLeft;
    } alignments[] = {{0, 5}, {1, (w - tw) / 2}, {2, w - tw - 8}};
    for (const auto& a : alignments) {
        SCOPED_TRACE(a.align);
        view.col.setAlignment(a.align);
        focus();
        int left = a.textLeft;
        for (int i = 0; i < int(chars.size()); ++i) {
            int cw = fm.charWidth(chars[std::size_t(i)]);
            // Clicks just inside the left half, which puts the caret before the character. For a
            // width of 8 that is 3 pixels in. The maximum with 0 keeps a very narrow character
            // from giving a point to its left.
            mouse(CellEvent::MOUSE_PRESSED, left + std::max(0, cw / 2 - 1));
            EXPECT_EQ(cell.getCursorPos(), i) << "left half of character " << i;
            // The last pixel of the character belongs to the right half, so the caret goes behind
            // it.
            mouse(CellEvent::MOUSE_PRESSED, left + cw - 1);
            EXPECT_EQ(cell.getCursorPos(), i + 1) << "right half of character " << i;
            left += cw;
        }
        // Pointer positions outside the cell are held to the nearest end of the text: 3 pixels
        // left of the cell gives 0, and 30 beyond its right edge gives the character count.
        mouse(CellEvent::MOUSE_PRESSED, -3);
        EXPECT_EQ(cell.getCursorPos(), 0);
        mouse(CellEvent::MOUSE_PRESSED, w + 30);
        EXPECT_EQ(cell.getCursorPos(), int(chars.size()));
    }
}

TEST_F(BasicCellTest, PressDragAndShiftPressMakeSelections) {
    host::FontMetrics fm(view.col.font());
    // The x of the gap after n characters in left-aligned text, which starts 5 pixels in. It reads
    // the text at each call, so it still fits after an edit.
    auto xAfter = [&](int n) { return 5 + fm.stringWidth(rt::Utf8::substr(text(), 0, n)); };
    focus();
    // The first press starts editing and takes the capture, as a first key does, but leaves the
    // text as it is. It also fixes the point from which the drag selects.
    mouse(CellEvent::MOUSE_PRESSED, xAfter(1));
    EXPECT_TRUE(cell.isKeyPressedYet());
    EXPECT_EQ(view.captured, &cell);
    EXPECT_EQ(cell.getCursorPos(), 1);
    EXPECT_FALSE(cell.isSelectionMade());

    mouse(CellEvent::MOUSE_DRAGGED, xAfter(4));
    EXPECT_TRUE(cell.isSelectionMade());
    EXPECT_EQ(cell.getHlFirst(), 1);
    EXPECT_EQ(cell.getHlLast(), 4);
    EXPECT_EQ(cell.getCursorPos(), 4);
    press(ch('a'));
    // The drag selected "ell", from 1 to 4, and the typed 'a' took its place.
    EXPECT_EQ(text(), "hao");

    mouse(CellEvent::MOUSE_PRESSED, xAfter(0));
    // With Shift held, the press keeps the caret position of the plain press before it as the
    // start and moves only the other end, giving 0 to 2.
    mouse(CellEvent::MOUSE_PRESSED, xAfter(2), InputEvent::SHIFT_MASK);
    EXPECT_TRUE(cell.isSelectionMade());
    EXPECT_EQ(cell.getHlFirst(), 0);
    EXPECT_EQ(cell.getHlLast(), 2);
    // Shift+arrows go on from the shift-clicked end.
    press(SHIFT_RIGHT);
    // The selection now reaches 3, the end of "hao".
    EXPECT_EQ(cell.getHlLast(), 3);
    EXPECT_EQ(view.routed.back(), KP);
}

TEST_F(BasicCellTest, DoubleClickEndsEditing) {
    beginEditing();
    mouse(CellEvent::MOUSE_DOUBLE, 20);
    EXPECT_FALSE(cell.isKeyPressedYet());
    EXPECT_EQ(cell.getOffset(), 0);
    // The double click asks for a redraw later, which the view counts apart from the immediate
    // ones.
    EXPECT_EQ(view.asyncRedraws, 1);
    mouse(CellEvent::MOUSE_RELEASED, 20);
    // Both mouse events are passed on after the cell has dealt with them, in the order they came.
    EXPECT_EQ(view.routed, (std::vector<int>{CellEvent::MOUSE_DOUBLE, CellEvent::MOUSE_RELEASED}));
}

// ---------------------------------------------------------------------------------------------
// Simple operations

TEST_F(BasicCellTest, TypeAcceptsTheFourKinds) {
    for (int kind : {TableCell::CELL, TableCell::COL_HEADING, TableCell::ROW_HEADING,
                     TableCell::CORNER_CELL}) {
        // With an argument the method sets the kind and returns it; without one it only reads it.
        EXPECT_EQ(cell.type(kind), kind);
        EXPECT_EQ(cell.type(), kind);
    }
    // Two values that are none of the kinds above. The exception is caught by hand because its
    // text is checked too.
    for (int kind : {-1, 4}) {
        try {
            cell.type(kind);
            // Reached only if the call did not throw, so accepting a wrong kind fails the test.
            ADD_FAILURE() << kind;
        } catch (const rt::IllegalArgumentException& e) {
            EXPECT_STREQ(e.what(), "Invalid cell type");
        }
    }
}

TEST_F(BasicCellTest, CloneKeepsEditingStateAndResetDropsIt) {
    cell.setCoordinates({0, 0});
    cell.type(TableCell::ROW_HEADING);
    beginEditing();
    // Gives the copy something to carry over: the selection starts at 5 and the caret is at 4.
    press(SHIFT_LEFT);
    std::unique_ptr<TableCell> copy = cell.cloneCell();
    // cloneCell returns the base type, but the editing state is read through BasicCell. The
    // reference stays valid as long as the owning pointer above it lives.
    auto& c = dynamic_cast<BasicCell&>(*copy);
    EXPECT_EQ(c.getCoordinates(), cell.getCoordinates());
    EXPECT_EQ(c.type(), TableCell::ROW_HEADING);
    EXPECT_TRUE(c.isSelected());
    EXPECT_TRUE(c.isKeyPressedYet());
    EXPECT_TRUE(c.isSelectionMade());
    EXPECT_EQ(c.getCursorPos(), 4);
    EXPECT_EQ(c.getHlFirst(), 5);
    // The copy has its own editing state but works on the same view and data source, so both cells
    // show and change the same value.
    EXPECT_EQ(c.getView(), &view);
    EXPECT_EQ(c.getDataSource(), &source);
    EXPECT_FALSE(c.isDefaultCell());

    // Resets the copy alone. If the two shared any editing state, the check of the original at the
    // end would fail.
    c.reset();
    EXPECT_FALSE(c.isSelected());
    EXPECT_FALSE(c.isKeyPressedYet());
    EXPECT_FALSE(c.isSelectionMade());
    EXPECT_EQ(c.getCursorPos(), 0);
    EXPECT_EQ(c.getOffset(), 0);
    EXPECT_TRUE(cell.isSelected()); // the original is untouched
}

TEST_F(BasicCellTest, TextsAndFixedAnswers) {
    EXPECT_EQ(cell.toString(), "hello");
    EXPECT_EQ(cell.stats(), "BasicCell: row=0 col=0 text=hello");
    EXPECT_TRUE(cell.isCellTypeEditable());
    EXPECT_EQ(cell.auxControl(), nullptr);
    EXPECT_TRUE(cell.canLoseFocus());
    // The flag is off in a new cell and has to be set on purpose.
    cell.setDefaultFlag();
    EXPECT_TRUE(cell.isDefaultCell());
    // Image progress: redraw once complete, and stop listening when complete or failed.
    EXPECT_TRUE(cell.imageUpdate(nullptr, host::ImageObserver::SOMEBITS, 0, 0, 1, 1));
    EXPECT_EQ(view.asyncRedraws, 0);
    EXPECT_FALSE(cell.imageUpdate(nullptr, host::ImageObserver::ALLBITS, 0, 0, 1, 1));
    EXPECT_EQ(view.asyncRedraws, 1);
    EXPECT_FALSE(cell.imageUpdate(nullptr, host::ImageObserver::ERROR, 0, 0, 1, 1));
}

// ---------------------------------------------------------------------------------------------
// Drawing

// Ink of the cell's inside (its boundary lines left out), as x and y extents.
struct Extent {
    // The extents start inside out, so the first dark pixel sets all four. With no ink at all they
    // stay that way and mean nothing, which is why the count should be looked at first.
    int minX = 1 << 20;
    int maxX = -1;
    int minY = 1 << 20;
    int maxY = -1;
    int count = 0;
};

Extent inkInside(const CellTestView& view) {
    Extent e;
    const host::Rectangle& r = view.bounds;
    // Leaves out one pixel on each side. For the bounds 10, 20, 120, 19 it visits x from 11 to 128
    // and y from 21 to 37.
    for (int y = r.y + 1; y < r.y + r.height - 1; ++y) {
        for (int x = r.x + 1; x < r.x + r.width - 1; ++x) {
            if (!isInk(view.pixel(x, y)))
                continue;
            e.minX = std::min(e.minX, x);
            e.maxX = std::max(e.maxX, x);
            e.minY = std::min(e.minY, y);
            e.maxY = std::max(e.maxY, y);
            ++e.count;
        }
    }
    return e;
}

TEST_F(BasicCellTest, AlignmentPutsTheTextAtItsX) {
    const std::string word = "Hello";
    setText(word);
    host::FontMetrics fm(view.col.font());
    const host::Rectangle& r = view.bounds;
    const int tw = fm.stringWidth(word);
    // The same offsets as in the click test, now in canvas coordinates. With the cell at 10, a
    // width of 120 and a text of 30, the starts are 15, 55 and 92.
    const struct {
        int align;
        int startX;
    } cases[] = {{0, r.x + 5}, {1, r.x + (r.width - tw) / 2}, {2, r.x + r.width - tw - 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.align);
        view.col.setAlignment(c.align);
        // A new canvas for each alignment, or ink of the previous one would widen the extent.
        view.makeCanvas();
        view.draw(cell);
        EXPECT_EQ(cell.getStartX(), c.startX);
        Extent ink = inkInside(view);
        // Stops here when nothing was drawn, since the extents below would then be meaningless.
        ASSERT_GT(ink.count, 0);
        EXPECT_GE(ink.minX, c.startX);
        EXPECT_LE(ink.minX, c.startX + 2); // the 'H' stem
        EXPECT_LE(ink.maxX, c.startX + tw);
        // Baseline at the top plus the ascent plus 2: 'H' stands on it.
        EXPECT_EQ(ink.maxY, r.y + fm.getAscent() + 2 - 1);
    }
}

TEST_F(BasicCellTest, BackgroundAndBoundaryComeFromTheStyle) {
    view.col.setBg(host::Color::yellow);
    view.makeCanvas();
    view.draw(cell);
    const host::Rectangle& r = view.bounds;
    // Ten pixels from the right edge there is no text, as "hello" stands at the left, so the plain
    // background shows.
    EXPECT_EQ(view.pixel(r.x + r.width - 10, r.y + 8), host::Color::yellow);
    EXPECT_EQ(view.pixel(r.x, r.y + 8), host::Color::gray);                 // left edge
    EXPECT_EQ(view.pixel(r.x + r.width - 1, r.y + 8), host::Color::gray);   // right edge
    EXPECT_EQ(view.pixel(r.x + 30, r.y + r.height - 1), host::Color::gray); // bottom edge
    EXPECT_EQ(view.pixel(r.x + r.width, r.y + 8), host::Color::white);      // outside
}

TEST_F(BasicCellTest, LongTextIsChoppedBeforeTheMarginAndClippedToTheCell) {
    const std::string longText = "The quick brown fox jumps over the lazy dog";
    setText(longText);
    view.bounds = {10, 20, 60, 10}; // lower than the font: descenders would fall outside
    host::FontMetrics fm(view.col.font());
    view.makeCanvas();
    view.draw(cell);

    // Longest prefix narrower than the column width minus 10.
    int count = 0;
    int width = 0;
    for (char c : longText) {
        // Stops at the first character that would reach the limit of 50. With characters 8 wide,
        // six make 48 and a seventh would make 56, so the count is 6.
        if (width + fm.charWidth(char32_t(c)) >= 60 - 10)
            break;
        width += fm.charWidth(char32_t(c));
        ++count;
    }
    // The index is the number of characters drawn, the same count as in the loop above.
    EXPECT_EQ(cell.getChopIndex(), count);
    const auto& canvas = *view.canvas;
    int inkRight = -1;
    for (int y = 0; y < canvas.getHeight(); ++y) {
        for (int x = 0; x < canvas.getWidth(); ++x) {
            // The cell covers x 10 to 69 and y 20 to 29. Any other pixel must still be white,
            // which shows that descenders were clipped.
            bool inside = x >= 10 && x < 70 && y >= 20 && y < 30;
            host::Color c = view.pixel(x, y);
            if (!inside)
                ASSERT_EQ(c, host::Color::white) << x << "," << y;
            else if (isInk(c))
                inkRight = std::max(inkRight, x);
        }
    }
    // The ink has to go beyond the start of the text but end within the width of the chopped
    // prefix.
    EXPECT_GT(inkRight, 10 + 5);
    EXPECT_LT(inkRight, 10 + 5 + width);
}

TEST_F(BasicCellTest, FocusedCellBeforeEditingShowsTheTextInverted) {
    host::FontMetrics fm(view.col.font());
    const host::Rectangle& r = view.bounds;
    const int sw = fm.stringWidth("hello");
    const int x0 = r.x + 5;
    // Focus without a click or a key: the cell is selected but not yet being edited, the state in
    // which the next letter replaces everything.
    focus();
    view.makeCanvas();
    view.draw(cell);
    // The dark block runs from one pixel left of the text to two past its width, and from 3 below
    // the top for one row less than the font height. A text 30 wide that starts at 15 gives x 14
    // to 47.
    EXPECT_EQ(view.pixel(x0 - 1, r.y + 3), host::Color::black);
    EXPECT_EQ(view.pixel(x0 + sw + 2, r.y + 3), host::Color::black);
    EXPECT_EQ(view.pixel(x0 + sw + 3, r.y + 3), host::Color::white);
    EXPECT_EQ(view.pixel(x0 + sw, r.y + 3 + fm.getHeight() - 2), host::Color::black);
    EXPECT_EQ(view.pixel(x0 + sw, r.y + 3 + fm.getHeight() - 1), host::Color::white);
    EXPECT_EQ(view.pixel(x0 - 1, r.y + 2), host::Color::white);
    int light = 0; // the text itself in the background colour
    // Looks along one row through the letters. Some pixels must be white inside the black block,
    // or the text would not be readable.
    for (int x = x0; x < x0 + sw; ++x)
        light += view.pixel(x, r.y + 9) == host::Color::white ? 1 : 0;
    EXPECT_GT(light, 0);

    // Printing draws plainly.
    view.printing = true;
    view.makeCanvas();
    view.draw(cell);
    // The same focused cell has no dark block when printing, though its text is still there.
    EXPECT_EQ(view.pixel(x0 - 1, r.y + 3), host::Color::white);
    EXPECT_GT(inkInside(view).count, 0);
}

TEST_F(BasicCellTest, SelectionAndCaretAreDrawnWhereTheyAre) {
    host::FontMetrics fm(view.col.font());
    const host::Rectangle& r = view.bounds;
    const int x0 = r.x + 5;
    const int he = fm.stringWidth("he");
    const int hell = fm.stringWidth("hell");
    // Made before the editing starts, because each key redraws into the canvas that is there at
    // the time.
    view.makeCanvas();
    beginEditing(); // caret at 5
    press(LEFT);
    press(SHIFT_LEFT);
    press(SHIFT_LEFT); // "ll" selected, redrawn into the canvas
    const int top = r.y + 3;
    // The selection from 2 to 4 is drawn from the width of "he" up to, but not including, the
    // width of "hell". The four pixels test both sides of each edge.
    EXPECT_EQ(view.pixel(x0 + he - 1, top), host::Color::white);
    EXPECT_EQ(view.pixel(x0 + he, top), host::Color::black);
    EXPECT_EQ(view.pixel(x0 + hell - 1, top), host::Color::black);
    EXPECT_EQ(view.pixel(x0 + hell, top), host::Color::white);

    // Caret at 2 without a selection: a line at the width of "he", from 2 below the top down
    // to one font height below it.
    press(LEFT);
    EXPECT_FALSE(cell.isSelectionMade());
    EXPECT_EQ(cell.getCursorPos(), 1);
    // LEFT had dropped the selection and moved the caret from 2 to 1. This brings it back to 2,
    // now with nothing selected.
    press(RIGHT);
    const int cx = x0 + he;
    // The next checks test the caret line just outside and just inside each end, and one pixel to
    // either side, so it must be exactly one pixel wide.
    EXPECT_EQ(view.pixel(cx, r.y + 1), host::Color::white);
    EXPECT_EQ(view.pixel(cx, r.y + 2), host::Color::black);
    EXPECT_EQ(view.pixel(cx, r.y + fm.getHeight()), host::Color::black);
    EXPECT_EQ(view.pixel(cx, r.y + fm.getHeight() + 1), host::Color::white);
    EXPECT_EQ(view.pixel(cx - 1, r.y + 2), host::Color::white);
    EXPECT_EQ(view.pixel(cx + 1, r.y + 2), host::Color::white);
    EXPECT_EQ(view.pixel(x0 + hell, top), host::Color::white); // no selection block left
}

TEST_F(BasicCellTest, LongTextScrollsToKeepTheCaretVisibleAndReturnsOnFocusLoss) {
    const std::string longText = "abcdefghijklmnopqrstuvwxyz0123456789";
    setText(longText);
    view.bounds = {10, 20, 80, 19};
    const host::Rectangle& r = view.bounds;
    host::FontMetrics fm(view.col.font());
    view.makeCanvas();
    beginEditing(); // the click put the caret at the end of the visible part
    // Takes the caret from the end of the visible part to the end of all 36 characters, which
    // makes the cell scroll.
    press(END);
    EXPECT_GT(cell.getOffset(), 0);
    EXPECT_GT(cell.getToLeftOfCell(), 0);
    const std::u32string all = rt::Utf8::toUtf32(longText);
    // The index of the first character still shown. Positions on screen are measured from it, so
    // the caret's x is the start of the text plus the width of the characters from there to the
    // end.
    const int k = cell.getToLeftOfCell();
    const int caretX = cell.getStartX() + fm.charsWidth(all, k, int(all.size()) - k);
    // The caret has to stay left of the cell's right boundary line, or it would not be seen.
    EXPECT_LT(caretX, r.x + r.width - 1);
    EXPECT_EQ(view.pixel(caretX, r.y + 2), host::Color::black);
    // The last character is on screen: the text is shown from toLeftOfCell on.
    EXPECT_EQ(k + cell.getChopIndex(), int(all.size()));

    // A click now lands on the character under the pointer of the scrolled text.
    const int sevenLeft = cell.getStartX() + fm.charsWidth(all, k, 33 - k); // left edge of '7'
    // The 26 letters come first, so '7' has index 33. Taking off the cell's x gives the relative
    // value that mouse() expects, and one pixel more lands in the left half of the character, so
    // the caret goes before it.
    mouse(CellEvent::MOUSE_PRESSED, sevenLeft - r.x + 1);
    EXPECT_EQ(cell.getCursorPos(), 33);

    // Leaving the cell takes the scrolling back, so the text must again be drawn from its first
    // character.
    focus(CellEvent::LOST_FOCUS);
    view.draw(cell);
    EXPECT_EQ(cell.getOffset(), 0);
    EXPECT_EQ(cell.getToLeftOfCell(), 0);
    Extent ink = inkInside(view);
    EXPECT_LE(ink.minX, r.x + 5 + 1); // 'a' at the start again
}

TEST_F(BasicCellTest, ImageGoesLeftOfTheText) {
    auto image = host::Image::create(8, 8, host::Color::red);
    source.setData(0, 0, std::make_unique<ImageStringData>(&source, "ab", image));
    const host::Rectangle& r = view.bounds;
    view.makeCanvas();
    view.draw(cell);
    // Checks two opposite corners of the 8 by 8 image. It starts 5 from the left and 1 from the
    // top, so its last pixel is at 12 and 8.
    EXPECT_EQ(view.pixel(r.x + 5, r.y + 1), host::Color::red);
    EXPECT_EQ(view.pixel(r.x + 12, r.y + 8), host::Color::red);
    // The text gives way to the image: 8 for its width, 2 as a gap and the usual margin of 5.
    EXPECT_EQ(cell.getStartX(), r.x + 8 + 2 + 5);
    // Right-aligned, the image stands before the text.
    view.col.setAlignment(2);
    view.makeCanvas();
    view.draw(cell);
    host::FontMetrics fm(view.col.font());
    const int tw = fm.stringWidth("ab");
    // The image begins 10 left of the text, its width of 8 and the gap of 2. With a text 16 wide,
    // the text starts at 106 and the image at 96.
    EXPECT_EQ(view.pixel(r.x + r.width - tw - 8 - 10, r.y + 1), host::Color::red);
    EXPECT_EQ(cell.getStartX(), r.x + r.width - tw - 8);
}

// Dark pixels of `text` drawn by the cell in `font`, as a bitmap of the text area.
std::vector<bool> glyphInk(const std::string& text, const host::Font& font, int* width) {
    // Each call has its own view, source and cell, so nothing drawn for one character can show in
    // the bitmap of another.
    CellTestView view;
    DefaultDataSource source(&view);
    source.setData(0, 0, std::make_unique<ImageStringData>(&source, text));
    view.col.setFont(font);
    view.bounds = {0, 0, 200, 30};
    BasicCell cell(&view, &source);
    view.draw(cell);
    *width = host::FontMetrics(font).stringWidth(text);
    std::vector<bool> ink;
    // Rows 1 to 28 and columns 5 to 44 give 1120 entries whatever the text is, so two results can
    // be compared directly. The area starts at the text margin and leaves out the cell's boundary
    // lines.
    for (int y = 1; y < 29; ++y)
        for (int x = 5; x < 5 + 40; ++x)
            ink.push_back(isInk(view.pixel(x, y)));
    return ink;
}

TEST(BasicCellJapanese, GlyphsOfTheCjkFontAreRealGlyphs) {
    const std::string japanese =
        rt::ResourceBundle::getBundle("varkin.brio.db.resources.ResBundle", rt::Locale::JAPAN)
            .getString("Undelete");
    // Stops if the bundle gives another text, since the loop below relies on these characters
    // being in the font.
    ASSERT_EQ(japanese, "削除取り消し");
    const host::Font cjk("IPAGothic", host::Font::PLAIN, 16);
    int missingWidth = 0;
    // A picture of what is drawn for a character that the font cannot have. A real glyph must
    // differ from it.
    const std::vector<bool> missing = glyphInk("\u0378", cjk, &missingWidth); // unassigned
    std::vector<std::vector<bool>> seen;
    for (char32_t c : rt::Utf8::toUtf32(japanese)) {
        std::string one = rt::Utf8::encode(c);
        SCOPED_TRACE(one);
        int width = 0;
        std::vector<bool> ink = glyphInk(one, cjk, &width);
        EXPECT_GT(width, 0);
        // More than 10 dark pixels rules out a blank picture, and the next check rules out the one
        // for missing characters.
        EXPECT_GT(std::count(ink.begin(), ink.end(), true), 10);
        EXPECT_NE(ink, missing);
        seen.push_back(ink);
    }
    // Distinct characters, distinct pictures.
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_NE(seen[i], seen[0]);
}

} // namespace
