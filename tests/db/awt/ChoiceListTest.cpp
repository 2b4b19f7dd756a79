// SPDX-License-Identifier: MIT
// The bound list, lookup list and combo box over a SQLite relation: the item equal to the
// column value is selected, the user's pick reaches the relation, items come from the
// application, from a lookup query joined on the current record (its values bound as
// parameters) and row by row from a second binding; a refused write keeps the pick.
#include "ChoiceFixture.h"
#include "db/awt/ComboBox.h"
#include "db/awt/List.h"
#include "db/awt/ListPlus.h"
#include "host/Button.h"
#include "host/KeyEvent.h"
#include "rt/Exception.h"

#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

using namespace formwork;

namespace {

using binding::BeanValue;
using binding::RelationView;
using choicetest::ChoiceFixture;
using Items = std::vector<std::string>;

class ChoiceListTest : public ChoiceFixture {
protected:
    // The user opens the combo's drop-down and clicks its row `index`.
    void pick(db::awt::ComboBox& combo, int index) {
        host::Button& button = combo.getButton();
        robot.mouseClick(button, button.getWidth() / 2, button.getHeight() / 2);
        // The list pointer can be null until the drop-down opens, so it is fetched after this
        // wait. The list must then be showing as well, or the click on a row would have nothing to
        // land on.
        ASSERT_TRUE(guitest::waitUntil([&] { return combo.getPopupList() != nullptr; }));
        host::List* list = combo.getPopupList();
        ASSERT_TRUE(guitest::waitUntil([&] { return list->isShowing(); }));
        // Rows are a font height tall below a 3-pixel frame; the preferred size leaves 2 pixels
        // more per row.
        const int n = list->getItemCount();
        // Takes the frame and the extra pixels back out of the preferred height. With 3 rows and a
        // height of 66, (66 - 6) / 3 - 2 gives 18, and row 1 is clicked at 3 + 18 + 9 = 30. The
        // list must have rows, since n divides.
        const int rowHeight = (list->getPreferredSize(n).height - 6) / n - 2;
        robot.mouseClick(*list, 20, 3 + index * rowHeight + rowHeight / 2);
        ASSERT_TRUE(guitest::waitUntil([&] { return !combo.isPopupVisible(); }));
    }
    static std::optional<std::string> selected(host::List& l) { return l.getSelectedItem(); }
};

TEST_F(ChoiceListTest, ListSelectsOnlyTheItemEqualToTheValue) {
    db::awt::List list;
    for (const char* item : {"a", "b", "c"})
        list.addItem(item);
    // Two items are selected before the first value arrives, so setData has to clear a multiple
    // selection and not merely add to it.
    list.setMultipleMode(true);
    list.select(0);
    list.select(1);
    // The unlisted z and the null come after values that were found: both must remove the earlier
    // selection, and getData then answers null, not the value that was set.
    const struct {
        BeanValue value;
        std::optional<std::string> selected;
    } cases[] = {{"c", "c"}, {"b", "b"}, {"z", std::nullopt}, {BeanValue(), std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString());
        list.setData(c.value);
        EXPECT_EQ(list.getSelectedIndexes().size(), c.selected ? 1u : 0u);
        EXPECT_EQ(selected(list), c.selected);
        EXPECT_EQ(list.getData(), c.selected ? BeanValue(*c.selected) : BeanValue());
    }
    try {
        list.bindList();
        ADD_FAILURE() << "a list without a lookup view has nothing to run its query on";
    } catch (const rt::IllegalStateException& e) {
        EXPECT_STREQ(e.what(), "List has no lookup relation view");
    }
}

TEST_F(ChoiceListTest, ListFilledFromAJoinedLookupFollowsTheRecordAndWritesThePick) {
    db::awt::List list(rv.get(), binding::ConnectionInfo());
    list.join("kind");
    EXPECT_EQ(list.getJoinColumns(), Items{"kind"});
    list.setSQL("SELECT name FROM colours WHERE kind = ? ORDER BY name");
    // Items added by the application are kept apart from the query's rows: each refill replaces
    // the rows and leaves this one behind them.
    list.addItem("other");
    list.setDataBinding("Answers@colour");
    list.bindList();
    show(list, 120);
    // NULL names are left out; the application's item stays at the end. A kind that reads like
    // SQL is only a value: it finds nothing.
    const struct {
        int record;
        Items items;
        std::optional<std::string> selected;
    } cases[] = {
        {1, {"red", "yellow", "other"}, "red"},
        {2, {"blue", "green", "other"}, "blue"},
        {3, {"red", "yellow", "other"}, std::nullopt},
        {4, {"other"}, std::nullopt},
        {5, {"other"}, std::nullopt},
        {2, {"blue", "green", "other"}, "blue"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        ASSERT_TRUE(rv->goTo(c.record));
        guitest::pumpEvents();
        EXPECT_EQ(list.getItems(), c.items);
        EXPECT_EQ(selected(list), c.selected);
    }
    // Refilling and selecting must not count as a user's pick; had one been written back, the
    // record would no longer be in its existing state.
    EXPECT_EQ(rv->getCurrentRecordState(), RelationView::EXISTING);

    // A move made by another thread refills the list on the event thread.
    std::thread worker([&] { rv->goTo(1); });
    // join only ends the move itself. The refill is queued for the event thread, so the result has
    // to be waited for.
    worker.join();
    EXPECT_TRUE(guitest::waitUntil([&] {
        return list.getItems() == Items{"red", "yellow", "other"} && selected(list) == "red";
    }));
    ASSERT_TRUE(rv->goTo(2));

    // A click 6 pixels down falls in the first row, blue, and the Down key moves on to green. The
    // relation still holds blue at that point, because this list has no dynamic update and writes
    // when the focus leaves.
    robot.mouseClick(list, 20, 6);
    robot.keyType(list, host::KeyEvent::VK_DOWN);
    EXPECT_EQ(selected(list), "green");
    EXPECT_EQ(current(3), "blue") << "reported when the focus leaves";
    leave();
    EXPECT_EQ(current(3), "green");
    rv->saveMultiView();
    EXPECT_EQ(stored(2, "colour"), "green");
}

TEST_F(ChoiceListTest, ListWithDynamicUpdateWritesEachPick) {
    db::awt::List list;
    for (const char* item : {"red", "green", "blue"})
        list.addItem(item);
    // With dynamic update the relation changes after each key, with no call to leave() in between.
    // The click lands on red, which is already the value, so the two Down keys give green and then
    // blue.
    list.setDynamicUpdate(true);
    list.setDataBinding("Answers@colour");
    show(list, 120);
    EXPECT_EQ(selected(list), "red");
    robot.mouseClick(list, 20, 6);
    robot.keyType(list, host::KeyEvent::VK_DOWN);
    EXPECT_EQ(current(3), "green");
    robot.keyType(list, host::KeyEvent::VK_DOWN);
    EXPECT_EQ(current(3), "blue");
}

TEST_F(ChoiceListTest, ComboBoxSelectsExpandsOrKeepsTheValueAsSet) {
    struct Case {
        const char* name;
        bool autoExpand;
        bool unique;
        BeanValue value;
        Items items;
        int selected;
        std::string text;
    };
    // Expansion appends: new joins a and b at index 2 and is selected there. With unique elements
    // or without expansion the text is kept while the index is -1. Empty text and null never
    // become items.
    const Case cases[] = {
        {"listed", true, false, "b", {"a", "b"}, 1, "b"},
        {"expands", true, false, "new", {"a", "b", "new"}, 2, "new"},
        {"unique: kept, not listed", true, true, "new", {"a", "b"}, -1, "new"},
        {"no expansion", false, false, "new", {"a", "b"}, -1, "new"},
        {"empty text not added", true, false, "", {"a", "b"}, -1, ""},
        {"null shows nothing", true, false, BeanValue(), {"a", "b"}, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db::awt::ComboBox combo;
        combo.setListItems({"a", "b"});
        combo.setAutoExpand(c.autoExpand);
        combo.setUniqueElements(c.unique);
        // A listed value goes in first, so index 0 would still be seen if the next value failed to
        // clear the old selection.
        combo.setData(BeanValue("a"));
        combo.setData(c.value);
        EXPECT_EQ(combo.getListItems(), c.items);
        EXPECT_EQ(combo.getSelectedIndex(), c.selected);
        EXPECT_EQ(combo.getText(), c.text);
        // The combo's data is its text, so a null that was set reads back as an empty string and
        // not as null.
        EXPECT_EQ(combo.getData(), BeanValue(c.text));
        // Setting the same value twice must find the item added the first time. Where expansion is
        // off or elements are unique the count stays 0, hence at most 1.
        combo.setData(BeanValue("new"));
        combo.setData(BeanValue("new"));
        Items items = combo.getListItems();
        EXPECT_LE(std::count(items.begin(), items.end(), "new"), 1) << "never listed twice";
    }
}

TEST_F(ChoiceListTest, ComboBoxFromALookupQueryFollowsTheRecordAndWritesThePick) {
    db::awt::ComboBox combo(rv.get(), binding::ConnectionInfo());
    combo.join("kind");
    combo.setSQL("SELECT name FROM colours WHERE kind = ? AND name IS NOT NULL ORDER BY name");
    combo.addItem("other");
    // With expansion on, record 4 would add its green to the items, because its kind finds no
    // lookup rows; turned off, the list stays at other and the index is -1.
    combo.setAutoExpand(false);
    combo.bindList();
    combo.setDataBinding("Answers@colour");
    show(combo);
    const struct {
        int record;
        Items items;
        int selected;
    } cases[] = {{1, {"red", "yellow", "other"}, 0},
                 {2, {"blue", "green", "other"}, 0},
                 {4, {"other"}, -1},
                 {5, {"other"}, -1},
                 {1, {"red", "yellow", "other"}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        ASSERT_TRUE(rv->goTo(c.record));
        guitest::pumpEvents();
        EXPECT_EQ(combo.getListItems(), c.items);
        EXPECT_EQ(combo.getSelectedIndex(), c.selected);
    }
    // The loop ended on record 1, so row 1 is yellow. A pick from the drop-down reaches the
    // relation without the focus leaving first.
    pick(combo, 1);
    EXPECT_EQ(combo.getText(), "yellow");
    EXPECT_EQ(current(3), "yellow");
    rv->saveMultiView();
    EXPECT_EQ(stored(1, "colour"), "yellow");
}

TEST_F(ChoiceListTest, ComboBoxStoresAnEmptiedFieldAsTheTreatmentSays) {
    db::awt::ComboBox combo;
    combo.setListItems({"red", "blue"});
    combo.setDataBinding("Answers@colour");
    show(combo);
    // Default and Blank both store an empty string for colour; Null stores a null.
    const struct {
        int mode;
        std::optional<std::string> stored;
    } cases[] = {{db::awt::ComboBox::Default, ""},
                 {db::awt::ComboBox::Blank, ""},
                 {db::awt::ComboBox::Null, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(rv->goTo(1));
        combo.setTreatBlankAs(c.mode);
        host::TextField& field = combo.getTextField();
        focus(field);
        // Selecting the whole text lets a single Backspace empty the field, whatever value the
        // record holds.
        field.selectAll();
        robot.keyType(field, host::KeyEvent::VK_BACK_SPACE);
        leave();
        EXPECT_EQ(current(3), c.stored);
        // Brings the record's red back, so the next treatment starts from a filled field again.
        rv->undoRecord();
    }
    // Typed text that is not an item is written as typed.
    host::TextField& field = combo.getTextField();
    focus(field);
    field.selectAll();
    robot.typeText(field, "teal");
    leave();
    EXPECT_EQ(current(3), "teal");
}

TEST_F(ChoiceListTest, ComboBoxTypedTextIsReportedOnItsTriggeringEvent) {
    using db::awt::ComboBox;
    // reportedAtOnce tells whether the relation has the text before the focus leaves. The action
    // event needs the Enter key; dynamic update needs no more than the key release. In each case
    // the focus loss still delivers the text.
    const struct {
        const char* name;
        std::function<void(ComboBox&)> setup;
        bool enter;
        bool reportedAtOnce;
    } cases[] = {
        {"focus (new combo)", [](ComboBox&) {}, false, false},
        {"dynamic update: key release", [](ComboBox& c) { c.setDynamicUpdate(true); }, false, true},
        {"action without Enter", [](ComboBox& c) { c.setTriggeringEvent(ComboBox::Action_Event); },
         false, false},
        {"action", [](ComboBox& c) { c.setTriggeringEvent(ComboBox::Action_Event); }, true, true},
        {"unknown code means focus", [](ComboBox& c) { c.setTriggeringEvent(7); }, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(rv->goTo(1));
        ComboBox combo;
        combo.setListItems({"red", "blue"});
        c.setup(combo);
        combo.setDataBinding("Answers@colour");
        show(combo);
        host::TextField& field = combo.getTextField();
        focus(field);
        // The caret goes to the end so that typing X gives redX.
        field.setCaretPosition(field.getTextLength());
        robot.typeText(field, "X");
        if (c.enter)
            robot.keyType(field, host::KeyEvent::VK_ENTER);
        EXPECT_EQ(current(3), c.reportedAtOnce ? "redX" : "red");
        leave();
        EXPECT_EQ(current(3), "redX") << "focus loss reports what is left";
        rv->undoRecord();
        // The frame holds a plain pointer to this combo, which is destroyed at the end of the
        // pass, so it has to be taken out first.
        frame.remove(&combo);
    }
}

TEST_F(ChoiceListTest, ComboBoxKeepsARefusedPickAndReportsIt) {
    db::awt::ComboBox combo;
    combo.setListItems({"red", "blue"});
    combo.setDataBinding("Frozen@colour");
    show(combo);
    EXPECT_EQ(combo.getText(), "red");
    ::testing::internal::CaptureStdout();
    // The binding is to the read-only view, so the write is refused. The refusal is printed to
    // standard output, which is why the pick runs between the two capture calls.
    pick(combo, 1);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("read-only"), std::string::npos) << out;
    EXPECT_EQ(combo.getText(), "blue") << "the user's pick stays shown";
    EXPECT_EQ(frozen->getStringValue(3), "red");
    EXPECT_EQ(frozen->getCurrentRecordState(), RelationView::EXISTING);
}

// Adds a second view whose name column serves as the lookup. It needs mv, so the base SetUp runs
// first; on the way out the base disposes the frame before this view goes.
class ChoiceLookupTest : public ChoiceListTest {
protected:
    void SetUp() override {
        ChoiceListTest::SetUp();
        colours = std::make_unique<RelationView>(
            binding::Request(mv, "SELECT name FROM colours WHERE name IS NOT NULL ORDER BY name"));
        colours->setName("Colours");
    }
    void TearDown() override {
        ChoiceListTest::TearDown();
        colours.reset();
    }
    std::unique_ptr<RelationView> colours;
};

TEST_F(ChoiceLookupTest, ListPlusFillsRowByRowAndSelectsTheValueWhenItsRowArrives) {
    db::awt::ListPlus list;
    list.setData(BeanValue("x"));
    // Row 5 of an empty list is reached by filling rows 0 to 4 with a single blank. The value x
    // was set while no item matched; it is remembered and selected once its row arrives.
    list.setDataAt(5, BeanValue("x"));
    EXPECT_EQ(list.getItems(), (Items{" ", " ", " ", " ", " ", "x"}));
    EXPECT_EQ(list.getSelectedIndex(), 5);
    EXPECT_EQ(list.getIndexFromOne(), 6);
    EXPECT_EQ(list.getDataAt(5), BeanValue("x"));
    EXPECT_TRUE(list.getDataAt(6).isNull());
    // The one-based index 2 is row 1, one of the blank filler rows, so the data becomes a single
    // space.
    list.setIndexFromOne(2);
    EXPECT_EQ(list.getData(), BeanValue(" "));

    db::awt::ListPlus bound;
    bound.setDataBinding("Answers@colour");
    bound.setLookupName("Colours@name");
    // A lookup name given without a row part is completed with [*], which stands for the whole
    // column.
    EXPECT_EQ(bound.getLookupName(), "Colours@name[*]");
    show(bound, 120);
    EXPECT_EQ(bound.getItems(), (Items{"blue", "green", "red", "yellow"}));
    EXPECT_EQ(selected(bound), "red");
    ASSERT_TRUE(rv->goTo(4));
    EXPECT_EQ(selected(bound), "green");
    ASSERT_TRUE(rv->goTo(3));
    EXPECT_EQ(selected(bound), std::nullopt) << "null leaves nothing selected";

    // The first row is blue. Unlike List, ListPlus writes the pick at once: the relation is read
    // with no dynamic update set and no focus loss.
    robot.mouseClick(bound, 20, 6);
    EXPECT_EQ(current(3), "blue");

    // Fewer lookup rows drop the first items down to the new count.
    rv->undoRecord();
    mv->getConnection().createStatement()->executeUpdate(
        "DELETE FROM colours WHERE name IN ('green', 'yellow')");
    // The rows were deleted behind the view's back, so it has to run its query again before the
    // list hears of the smaller count.
    colours->restart();
    guitest::pumpEvents();
    EXPECT_EQ(bound.getItems(), (Items{"blue", "red"}));
}

TEST_F(ChoiceLookupTest, ComboBoxFillsFromALookupColumnAndAddsUniqueValuesOnce) {
    db::awt::ComboBox combo;
    combo.setDataBinding("Answers@colour");
    combo.setLookupName("Colours@name");
    // Expansion is on by default and must be on again after the lookup binding has filled the
    // items.
    EXPECT_TRUE(combo.getAutoExpand()) << "restored after the lookup binding";
    show(combo);
    EXPECT_EQ(combo.getListItems(), (Items{"blue", "green", "red", "yellow"}));
    EXPECT_EQ(combo.getText(), "red");
    EXPECT_EQ(combo.getSelectedIndex(), 2);
    // The lookup rows arrive sorted as blue, green, red, yellow, so record 2 (blue) selects index
    // 0 and picking row 3 writes yellow.
    ASSERT_TRUE(rv->goTo(2));
    EXPECT_EQ(combo.getSelectedIndex(), 0);
    pick(combo, 3);
    EXPECT_EQ(combo.getSelectedIndex(), 3);
    EXPECT_EQ(current(3), "yellow");

    db::awt::ComboBox unique;
    unique.setUniqueElements(true);
    // red is already there when the lookup delivers its rows, so it is passed over and the other
    // three follow in query order.
    unique.setListItems({"red"});
    unique.setLookupName("Colours@name");
    EXPECT_EQ(unique.getListItems(), (Items{"red", "blue", "green", "yellow"}));
    // An empty text and a text already listed are both ignored, so the count stays at 4.
    unique.setDataAtIf(0, BeanValue(""));
    unique.setDataAtIf(0, BeanValue("green"));
    EXPECT_EQ(unique.getListItems().size(), 4u);
}

} // namespace
