// SPDX-License-Identifier: MIT
// The bound check box, three-state check box and radio group over a SQLite relation: how a
// column value maps to the state and back, the user's clicks reaching the relation, empty
// entries, and a refused write that keeps the user's choice and reports it.
#include "ChoiceFixture.h"
#include "db/awt/Checkbox.h"
#include "db/awt/RadioBox.h"
#include "db/awt/RadioButton.h"
#include "db/awt/StateCheckBox.h"
#include "host/Color.h"
#include "host/Panel.h"

#include <algorithm>
#include <vector>

using namespace formwork;

namespace {

using binding::BeanValue;
using binding::RelationView;
using choicetest::ChoiceFixture;

class ChoiceCheckboxTest : public ChoiceFixture {
protected:
    // Seven pixels from the left edge, at half height, hits the box itself and not the label. The
    // radio buttons are clicked at the same place.
    void click(host::Component& c) { robot.mouseClick(c, 7, c.getHeight() / 2); }
};

TEST_F(ChoiceCheckboxTest, CheckboxMapsValuesToItsStateAndBack) {
    struct Case {
        const char* trueValue;
        const char* falseValue;
        BeanValue value;
        bool checked;
        bool undefined;
        BeanValue data; // what getData() returns afterwards
    };
    // With "Y" and "N", a third value such as "X" is undefined: the box is unchecked, yet getData
    // hands "X" back unchanged, so showing an unknown value does not lose it. A boolean true
    // counts as the true value and is returned as "Y".
    const Case cases[] = {
        {"Y", "N", "Y", true, false, "Y"},    {"Y", "N", "N", false, false, "N"},
        {"Y", "N", "X", false, true, "X"},    {"Y", "N", BeanValue(), false, true, BeanValue()},
        {"Y", "", "Y", true, false, "Y"},     {"Y", "", "N", false, false, ""},
        {"", "", "X", true, false, true},     {"", "", "", true, false, true},
        {"", "", false, false, false, false}, {"Y", "N", true, true, false, "Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.trueValue) + "/" + c.falseValue + " <- " + c.value.toString());
        db::awt::Checkbox box("yes");
        box.setForeground(host::Color::blue);
        box.setTrueValue(c.trueValue);
        box.setFalseValue(c.falseValue);
        // For a "Y"/"N" box this first value is undefined and turns the label grey. A defined
        // value that follows must therefore bring back the blue set above.
        box.setData(BeanValue("X")); // something else first
        box.setData(c.value);
        EXPECT_EQ(box.getState(), c.checked);
        EXPECT_EQ(box.isUndefined(), c.undefined);
        EXPECT_EQ(box.getForeground(), c.undefined ? host::Color::gray : host::Color::blue);
        EXPECT_EQ(box.getData(), c.data);
    }
}

TEST_F(ChoiceCheckboxTest, CheckboxShowsTheColumnAndTheUsersClickReachesTheRelation) {
    db::awt::Checkbox box("yes");
    box.setTrueValue("Y");
    box.setFalseValue("N");
    box.setDataBinding("Answers@yn");
    show(box);
    // State and undefined flag for records 1 to 4. Records 3 and 4 are both undefined; the last
    // one holds a null.
    const std::vector<std::pair<bool, bool>> shown = {
        {true, false}, {false, false}, {false, true}, {false, true}};
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i + 1);
        // Record numbers start at 1, hence the added one.
        ASSERT_TRUE(rv->goTo(int(i) + 1));
        EXPECT_EQ(box.getState(), shown[i].first);
        EXPECT_EQ(box.isUndefined(), shown[i].second);
    }
    EXPECT_EQ(rv->getCurrentRecordState(), RelationView::EXISTING) << "showing writes nothing";

    // An undefined value is replaced by the user's choice; its grey goes.
    ASSERT_TRUE(rv->goTo(3));
    // An undefined value shows as unchecked, so one click checks the box and writes the true
    // value.
    click(box);
    EXPECT_TRUE(box.getState());
    // The argument is a column number, not a record: 2 is the yn column here, and 4 is the kind
    // column in the radio group test.
    EXPECT_EQ(current(2), "Y");
    EXPECT_EQ(box.getForeground(), host::Color::black);
    ASSERT_TRUE(rv->goTo(2));
    click(box);
    EXPECT_EQ(current(2), "Y");
    click(box);
    EXPECT_EQ(current(2), "N") << "each click is reported";
    ASSERT_TRUE(rv->goTo(1));
    click(box);
    // Records 1 and 3 were both changed, and the cursor has since left record 3. One save stores
    // both changes.
    rv->saveMultiView();
    EXPECT_EQ(stored(1, "yn"), "N");
    EXPECT_EQ(stored(3, "yn"), "Y");

    // New true and false values show the current column value again.
    box.setTrueValue("N");
    box.setFalseValue("Y");
    // Record 1 now holds "N", which has just become the true value. The box turns checked without
    // a click or a move to another record.
    EXPECT_TRUE(box.getState());
}

TEST_F(ChoiceCheckboxTest, AnUndefinedValueDrawsTheLabelGrey) {
    db::awt::Checkbox box("MMMMMMMM");
    box.setTrueValue("Y");
    box.setFalseValue("N");
    show(box);
    // The darkest grey level of the label's pixels (right of the box).
    auto darkest = [&] {
        auto image = guitest::grab(box);
        int level = 255;
        // Starting at x = 24 leaves out the box, so that its own dark pixels do not decide the
        // minimum.
        for (int x = 24; x < image->getWidth(); ++x) {
            for (int y = 0; y < image->getHeight(); ++y) {
                host::Color c = image->getColor(x, y);
                level = std::min(level, (c.getRed() + c.getGreen() + c.getBlue()) / 3);
            }
        }
        return level;
    };
    const struct {
        BeanValue value;
        bool grey;
    } cases[] = {{"Y", false}, {"X", true}, {"N", false}, {BeanValue(), true}};
    // The cases alternate between normal and grey, so the colour must change on every step. A
    // level from 40 to 60 satisfies neither check, which keeps the two outcomes clearly apart.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString());
        box.setData(c.value);
        int level = darkest();
        if (c.grey)
            EXPECT_GT(level, 60) << "drawn grey";
        else
            EXPECT_LT(level, 40) << "drawn in the foreground colour";
    }
}

TEST_F(ChoiceCheckboxTest, WithoutDynamicUpdateTheClickIsReportedWhenTheFocusLeaves) {
    db::awt::Checkbox box("yes");
    box.setTrueValue("Y");
    box.setFalseValue("N");
    // Turning dynamic update off selects Focus_Event as the triggering event.
    box.setDynamicUpdate(false);
    EXPECT_EQ(box.getTriggeringEvent(), db::awt::Checkbox::Focus_Event);
    box.setDataBinding("Answers@yn");
    show(box);
    click(box);
    // The box changes at once while the relation keeps "Y" until the focus leaves.
    EXPECT_FALSE(box.getState());
    EXPECT_EQ(current(2), "Y");
    leave();
    EXPECT_EQ(current(2), "N");
    // An unknown event number is ignored and the previous setting stays.
    box.setTriggeringEvent(42);
    EXPECT_EQ(box.getTriggeringEvent(), db::awt::Checkbox::Focus_Event);

    // Under Key_Event a mouse click is still reported when the focus leaves.
    box.setTriggeringEvent(db::awt::Checkbox::Key_Event);
    // The relation holds "N" from the first round. This click checks the box again, and "Y"
    // arrives only after leave.
    click(box);
    EXPECT_EQ(current(2), "N");
    leave();
    EXPECT_EQ(current(2), "Y");
}

TEST_F(ChoiceCheckboxTest, AnEmptyFalseValueIsStoredAsTheTreatmentSays) {
    db::awt::Checkbox box("yes");
    box.setTrueValue("Y");
    box.setDataBinding("Answers@yn");
    show(box);
    const struct {
        const char* mode;
        std::optional<std::string> stored;
    } cases[] = {{"Default", ""}, {"Blank", ""}, {"Null", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        box.setTreatBlankAs(c.mode);
        ASSERT_TRUE(rv->goTo(1));
        ASSERT_TRUE(box.getState());
        click(box);
        EXPECT_EQ(current(2), c.stored);
        // Undoing the change puts "Y" back, so the next mode again starts from a checked box, as
        // the ASSERT above requires.
        rv->undoRecord();
    }
}

TEST_F(ChoiceCheckboxTest, ARefusedWriteKeepsTheClickAndIsReported) {
    db::awt::Checkbox box("yes");
    box.setTrueValue("Y");
    box.setFalseValue("N");
    box.setDataBinding("Frozen@yn");
    show(box);
    ASSERT_TRUE(box.getState());
    ::testing::internal::CaptureStdout();
    // Only the click runs while output is captured, so the text examined below comes from the
    // refused write.
    click(box);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("read-only"), std::string::npos) << out;
    EXPECT_FALSE(box.getState()) << "the user's choice stays shown";
    // Box and relation now disagree: the box shows the click, while the column keeps its value and
    // the record does not count as modified.
    EXPECT_EQ(frozen->getStringValue(2), "Y");
    EXPECT_EQ(frozen->getCurrentRecordState(), RelationView::EXISTING);
}

TEST_F(ChoiceCheckboxTest, StateCheckBoxHasAStateForTrueFalseAndEverythingElse) {
    db::awt::StateCheckBox box;
    EXPECT_EQ(box.getStyle(), base::StateCheckBox::STYLE_CROSS);
    // Matching is exact, so "TRUE" is not "true" and falls into the third state. In that state
    // getData returns the configured other value, not the value that was set: neither "maybe" nor
    // a null comes back.
    const struct {
        BeanValue value;
        int state;
        const char* data;
    } cases[] = {{"true", 1, "true"},
                 {"false", 0, "false"},
                 {"maybe", 2, ""},
                 {BeanValue(), 2, ""},
                 {"TRUE", 2, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString());
        box.setData(c.value);
        EXPECT_EQ(box.getState(), c.state);
        EXPECT_EQ(box.getData(), BeanValue(c.data));
    }
    // The box is still in the third state from the last case, so the new other value shows in
    // getData immediately.
    box.setOtherValue("?");
    EXPECT_EQ(box.getData(), BeanValue("?"));
    box.setTrueValue("1");
    box.setFalseValue("0");
    // An integer is matched by its text: 1 meets the true value "1", and getData returns that
    // text.
    box.setData(BeanValue(std::int32_t(1)));
    EXPECT_EQ(box.getState(), 1);
    EXPECT_EQ(box.getData(), BeanValue("1"));
    EXPECT_TRUE(box.isTextBased());
    EXPECT_EQ(box.getScale(), 0);
}

TEST_F(ChoiceCheckboxTest, StateCheckBoxClicksReachTheRelationWithEmptyOtherValue) {
    db::awt::StateCheckBox box;
    box.setTrueValue("Y");
    box.setFalseValue("N");
    box.setTreatBlankAs(db::awt::StateCheckBox::Null);
    box.setDataBinding("Answers@yn");
    show(box);
    ASSERT_TRUE(rv->goTo(2));
    EXPECT_EQ(box.getState(), 0);
    // Clicks cycle through the states 0, 1, 2 and back to 0, so three clicks on this record end at
    // "N" again.
    click(box);
    EXPECT_EQ(box.getState(), 1);
    EXPECT_EQ(current(2), "Y");
    click(box);
    EXPECT_EQ(box.getState(), 2);
    EXPECT_EQ(current(2), std::nullopt) << "the empty other value, stored as null";
    click(box);
    EXPECT_EQ(current(2), "N");
    rv->saveMultiView();
    EXPECT_EQ(stored(2, "yn"), "N");
    // The box was left in state 0 on record 2, so a 2 here must come from the null in record 4.
    ASSERT_TRUE(rv->goTo(4));
    EXPECT_EQ(box.getState(), 2) << "a null shows the third state, not the last record's";
}

TEST_F(ChoiceCheckboxTest, RadioBoxChecksTheButtonWithTheValueAndWritesThePick) {
    db::awt::RadioBox group;
    host::Panel panel;
    // Without a layout manager the buttons keep the bounds set by hand, which the clicks rely on.
    panel.setLayout(static_cast<host::LayoutManager*>(nullptr));
    // A button joins its group through the constructor, and its label serves as the value that the
    // group matches and writes.
    db::awt::RadioButton fruit("fruit", &group, false);
    db::awt::RadioButton veg("veg", &group, false);
    panel.add(&fruit);
    panel.add(&veg);
    fruit.setBounds(0, 0, 100, 24);
    veg.setBounds(0, 30, 100, 24);

    group.setData(BeanValue("veg"));
    EXPECT_TRUE(veg.getState());
    EXPECT_EQ(group.getData(), BeanValue("veg"));
    // No button carries this value, so the previous pick is cleared and the group reports null,
    // not "meat".
    group.setData(BeanValue("meat"));
    EXPECT_FALSE(fruit.getState());
    EXPECT_FALSE(veg.getState());
    EXPECT_TRUE(group.getData().isNull());

    group.setDataBinding("Answers@kind");
    show(panel, 60);
    EXPECT_TRUE(fruit.getState());
    ASSERT_TRUE(rv->goTo(4));
    EXPECT_EQ(group.getSelectedCheckbox(), nullptr) << "null checks no button";
    ASSERT_TRUE(rv->goTo(2));
    EXPECT_TRUE(veg.getState());
    click(fruit);
    EXPECT_TRUE(fruit.getState());
    EXPECT_EQ(current(4), "fruit");

    // A button added later shows the current value at once.
    db::awt::RadioButton nuts("veg", &group, false);
    // The current value is "fruit" after the click, so the late button, labelled "veg", must stay
    // unchecked and must not disturb the existing pick.
    EXPECT_TRUE(fruit.getState());
    EXPECT_FALSE(nuts.getState());
    EXPECT_EQ(db::awt::RadioButton().getLabel(), "<Tabulon RadioButton>");
}

} // namespace
