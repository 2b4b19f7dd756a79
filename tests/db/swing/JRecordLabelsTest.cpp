// SPDX-License-Identifier: MIT
// The lightweight record labels over a real SQLite navigator: the row number with its caption and
// its editable jump field driven through the robot, the record state, and the total count.
#include "../../support/GuiTest.h"
#include "../awt/ToolbarTestSupport.h"
#include "binding/BeanValue.h"
#include "db/resources/Bundles.h"
#include "db/swing/JRecordNumberLabel.h"
#include "db/swing/JRecordStateLabel.h"
#include "db/swing/JTotalNumberOfRecordsLabel.h"
#include "db/swing/SwingResourceLoader.h"
#include "host/BorderLayout.h"
#include "host/Frame.h"
#include "host/KeyEvent.h"
#include "host/Robot.h"
#include "host/TextField.h"
#include "host/light/JLabel.h"
#include "rt/ResourceBundle.h"

#include <gtest/gtest.h>

using namespace formwork;

namespace {

using db::swing::JRecordNumberLabel;
using db::swing::JRecordStateLabel;
using db::swing::JTotalNumberOfRecordsLabel;

// The shared registry has to be filled before the loader is asked, whichever test happens to run
// first. The calls repeat, so registering twice must do no harm.
std::string swingText(const char* key) {
    db::resources::Bundles::registerAll();
    return db::swing::SwingResourceLoader::getInstance().getBundle().getString(key);
}

using JRecordLabelsTest = toolbartest::NavigatorFixture;

TEST_F(JRecordLabelsTest, RecordNumberShowsTheValueBesideItsCaption) {
    JRecordNumberLabel number;
    EXPECT_EQ(number.getCaption().getText(), swingText("JRecordNumberLabel_Row"));
    EXPECT_EQ(number.getData(), swingText("JRecordNumberLabel_No"));
    // Row 0 stands for no current row and is shown as the NA text; other numbers appear as they
    // are.
    struct Case {
        std::string value, shown;
    } cases[] = {{"0", swingText("JRecordNumberLabel_NA")}, {"12", "12"}};
    for (const Case& c : cases) {
        number.setData(binding::BeanValue(c.value));
        EXPECT_EQ(number.getData(), c.shown);
    }

    number.setQueryNavigatorObject(nav.get());
    EXPECT_EQ(number.getDataSource(), nav->getName());
    // Binding shows the current row at once, before the navigator has moved. The step to the last
    // row then has to arrive without a further call on the label.
    EXPECT_EQ(number.getData(), "1");
    ASSERT_TRUE(nav->last());
    EXPECT_EQ(number.getData(), "3");

    JRecordNumberLabel byName;
    // The opposite direction: here only the name is given and the object has to be looked up.
    byName.setDataSource(nav->getName());
    EXPECT_EQ(byName.getQueryNavigatorObject(), nav.get()) << "found by name";
}

TEST_F(JRecordLabelsTest, EditableRecordNumberJumpsToTheTypedRow) {
    host::Frame frame("jump");
    frame.setLayout(std::make_unique<host::BorderLayout>());
    JRecordNumberLabel number;
    number.setQueryNavigatorObject(nav.get());
    number.setEditable(true);
    ASSERT_TRUE(number.isEditable());
    frame.add(&number, host::Constraints(host::BorderLayout::CENTER));
    frame.setSize(200, 60);
    ASSERT_TRUE(guitest::showAndWait(frame));
    // The value component is a text field while the label is editable and a JLabel otherwise. It
    // is replaced on each switch, so this pointer must not be used after setEditable(false).
    auto* field = dynamic_cast<host::TextField*>(number.getValueComponent());
    ASSERT_NE(field, nullptr);
    nav->next();
    EXPECT_EQ(field->getText(), "2") << "the mediator feeds the field";

    // "a3" loses its letter and jumps to row 3, and "2" goes to row 2. "x" leaves the field empty,
    // so Enter finds no number and the row stays at 2 from the case before.
    struct Case {
        std::string typed;
        int rowAfterEnter;
    } cases[] = {{"a3", 3}, {"2", 2}, {"x", 2}};
    host::Robot robot;
    for (const Case& c : cases) {
        // The field still shows the current row, and typed digits would otherwise be added to it.
        field->setText("");
        // The click gives the field the keyboard focus before anything is typed.
        robot.mouseClick(*field, 5, 5);
        robot.typeText(*field, c.typed);
        EXPECT_EQ(field->getText().find_first_of("ax"), std::string::npos)
            << "letters are refused: " << field->getText();
        robot.keyType(*field, host::KeyEvent::VK_ENTER);
        EXPECT_EQ(nav->getCurrentRowNumber(), c.rowAfterEnter) << c.typed;
    }
    // Enter on text that is no number does nothing.
    field->setText("x3");
    // setText does not pass through the key filter, so the x really is in the field when Enter
    // arrives.
    robot.keyType(*field, host::KeyEvent::VK_ENTER);
    EXPECT_EQ(nav->getCurrentRowNumber(), 2);

    number.setEditable(false);
    EXPECT_FALSE(number.isEditable());
    auto* label = dynamic_cast<host::light::JLabel*>(number.getValueComponent());
    ASSERT_NE(label, nullptr);
    // The new label starts with its placeholder text although the navigator is on row 2.
    EXPECT_EQ(label->getText(), swingText("JRecordNumberLabel_No"));
    frame.remove(&number);
    frame.setVisible(false);
}

TEST_F(JRecordLabelsTest, RecordStateAndTotalFollowTheNavigator) {
    JRecordStateLabel state;
    EXPECT_EQ(state.getText(), "<Record State Label>");
    EXPECT_EQ(state.getToolTipText(), swingText("JRecordStateLabel_Tip"));
    state.setQueryNavigatorObject(nav.get());
    // Only the beginning is compared, as the state itself follows the caption.
    EXPECT_EQ(state.getText().rfind(swingText("JRecordStateLabel_State"), 0), 0u);
    nav->startQBE();
    EXPECT_EQ(state.getText(), swingText("JRecordStateLabel_QBE"));
    nav->undoChanges();

    JTotalNumberOfRecordsLabel total;
    EXPECT_EQ(total.getText(), "Total#Recs");
    EXPECT_EQ(total.getToolTipText(), swingText("JTotalNoOfRec_Tip"));
    total.setQueryNavigatorObject(nav.get());
    const std::string of = swingText("JTotalNoOfRec_of");
    nav->first();
    // The total may still be unknown on the first row and is then shown as "?". Going to the last
    // row settles it at 3.
    EXPECT_TRUE(total.getText() == of + "?" || total.getText() == of + "3") << total.getText();
    nav->last();
    EXPECT_EQ(total.getText(), of + "3");
    // The rows are removed behind the navigator, so the total can drop to 0 only after the restart
    // reads them again.
    emptyTheItems();
    nav->restart();
    EXPECT_EQ(total.getText(), of + "0");
}

TEST_F(JRecordLabelsTest, DesignTimeResolvesNothing) {
    // The flag is global. Nothing between here and the line that resets it can leave the test
    // early through an assertion, and the checks come after the reset.
    host::Beans::setDesignTime(true);
    JRecordNumberLabel number;
    JTotalNumberOfRecordsLabel total;
    number.setQueryNavigatorObject(nav.get());
    total.setQueryNavigatorObject(nav.get());
    host::Beans::setDesignTime(false);
    EXPECT_EQ(number.getDataSource(), "");
    EXPECT_EQ(total.getToolTipText(), "");
    nav->last();
    // The total was never connected, so moving the navigator leaves the placeholder in place.
    EXPECT_EQ(total.getText(), "Total#Recs");
}

} // namespace
