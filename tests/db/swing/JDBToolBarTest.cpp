// SPDX-License-Identifier: MIT
// JDBToolBar: presses dispatched by identity (a button added twice acts once), failures passed on
// except for the moves, models applied in model order and refused while they serve another
// toolbar, released on removeNotify or when the model goes away, look handed on to the model,
// enabled states of a model's buttons following the navigator, and the icons on screen.
#include "db/swing/JDBToolBar.h"

#include "binding/RecordSaveEvent.h"
#include "db/awt/DBToolbarHelper.h"
#include "db/awt/ToolbarTestSupport.h"
#include "db/swing/SwingResourceLoader.h"
#include "db/swing/models/JDBToolBarDefaultModel.h"
#include "db/swing/models/LargeBlueButtonsModel.h"
#include "db/swing/models/SmallBlueButtonsModel.h"
#include "db/swing/models/ThreeDButtonsModel.h"
#include "host/Frame.h"
#include "host/light/JButton.h"
#include "host/light/JToolBar.h"
#include "rt/ResourceBundle.h"
#include "rt/StringUtil.h"
#include "sql/SQLException.h"
#include "support/GuiTest.h"

using namespace formwork;

namespace {

using db::swing::JDBToolBar;
using db::swing::models::JDBToolBarDefaultModel;
using host::light::JButton;
using toolbartest::enabledOf;

// Counts finished saves. The navigator keeps a plain pointer to it and outlives the test body, so
// a test must unregister it before it goes out of scope.
class SaveCounter : public binding::RecordSaveEventListener {
public:
    int saves = 0;
    void onAfterRecordSave(const binding::RecordSaveEvent&) override { ++saves; }
};

class JDBToolBarTest : public toolbartest::NavigatorFixture {
protected:
    // The toolbar is destroyed while the navigator it may be bound to is still there. Buttons and
    // models declared in a test body are gone even earlier.
    void TearDown() override {
        toolbar.reset();
        NavigatorFixture::TearDown();
    }
    // The functions of the toolbar's children, in container order.
    std::vector<std::string> shown() {
        // Separators are children like the buttons and appear as "<SEPARATOR>", so the result also
        // shows where the groups are divided.
        std::vector<std::string> out;
        for (host::Component* c : toolbar->getComponents())
            out.push_back(toolbar->getFunctionString(c));
        return out;
    }
    // Gives the enabled functions as one string parted by blanks, such as "NEXT LAST INSERT", so a
    // whole toolbar state is compared at once.
    std::string enabled() {
        return enabledOf([&](const std::string& f) { return toolbar->getComponent(f); });
    }

    // Built together with the fixture object, before SetUp runs, so it starts without a navigator
    // or a model.
    std::unique_ptr<JDBToolBar> toolbar = std::make_unique<JDBToolBar>();
};

TEST_F(JDBToolBarTest, ConstructionAndPlainProperties) {
    EXPECT_FALSE(toolbar->isFloatable());
    EXPECT_EQ(toolbar->getPreferredSize(), host::Dimension(500, 60));
    EXPECT_EQ(toolbar->getDBFunction().size(), 12u);
    EXPECT_EQ(toolbar->getDBFunction().front(), "<SEPARATOR>");
    EXPECT_EQ(toolbar->getComponent("SAVE"), nullptr);
    EXPECT_EQ(toolbar->getStyle(), nullptr);
    JButton save("Save");
    toolbar->add(&save, "SAVE");
    EXPECT_EQ(toolbar->getComponent("SAVE"), &save);
    // A button added while no navigator is bound is switched off at once; enableAll turns it on
    // regardless of that.
    EXPECT_FALSE(save.isEnabled());
    toolbar->enableAll();
    EXPECT_TRUE(save.isEnabled());
    // Only the name is set, yet the navigator object can be asked for afterwards, so the name is
    // resolved on the way.
    toolbar->setQueryNavigator("TbItems");
    EXPECT_EQ(toolbar->getQueryNavigator(), "TbItems");
    EXPECT_EQ(toolbar->getQueryNavigatorObject(), nav.get()) << "the helper's navigator";
    // Must undo everything that add did: the child, its function entry and the listener on the
    // button. A listener left behind would let a press reach a toolbar that no longer shows the
    // button.
    toolbar->removeAll();
    EXPECT_EQ(toolbar->getComponentCount(), 0);
    EXPECT_EQ(toolbar->getComponent("SAVE"), nullptr);
    EXPECT_TRUE(save.getActionListeners().empty());
}

// The lightweight toolbar tells of an unknown function in its own bundle's words.
TEST_F(JDBToolBarTest, AnUnknownFunctionIsReportedFromTheSwingBundle) {
    toolbartest::HeardExceptions heard;
    nav->addExceptionListener(&heard);
    toolbar->setQueryNavigatorObject(nav.get());
    JButton typo("NXT");
    ::testing::internal::CaptureStdout();
    toolbar->add(&typo, "NXT");
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string text =
        rt::replace(rt::replace(db::swing::SwingResourceLoader::getInstance().getBundle().getString(
                                    "JDBToolBar_UnknownFunction"),
                                "{0}", "NXT"),
                    "{1}", toolbartest::kKnownFunctions);
    EXPECT_EQ(heard.messages, std::vector<std::string>{text});
    EXPECT_NE(out.find("Exception message [" + text + "]"), std::string::npos) << out;
    EXPECT_FALSE(typo.isEnabled());
    nav->restart();
    typo.doClick();
    EXPECT_EQ(nav->getCurrentRowNumber(), 1);
    nav->removeExceptionListener(&heard);
    toolbar->remove(&typo, "NXT");
}

TEST_F(JDBToolBarTest, AButtonAddedTwiceActsOncePerPress) {
    JButton save("Save");
    toolbar->add(&save, "SAVE");
    toolbar->add(&save, "SAVE");
    // A second listener would run the save twice for one press. The press below confirms it from
    // the other end, with exactly one save event.
    EXPECT_EQ(save.getActionListeners().size(), 1u);
    toolbar->setQueryNavigatorObject(nav.get());
    SaveCounter counter;
    nav->addRecordSaveListener(&counter);
    nav->restart();
    // Gives the save something to write; the set must no longer be dirty after the press.
    nav->setCellValue("saved", 0, 1);
    save.doClick();
    EXPECT_EQ(counter.saves, 1);
    EXPECT_FALSE(nav->isSetDirty());
    // The counter is a local, so it has to leave the navigator's list before the test ends.
    nav->removeRecordSaveListener(&counter);
}

// Walks the three rows with real presses. Row numbers start at 1, so NEXT after restart gives 2
// and LAST gives 3, while the GOTO press leaves the row at 2.
TEST_F(JDBToolBarTest, MoveFailuresAreIgnoredButLastAndSaveFailuresArePassedOn) {
    JButton next("Next"), last("Last"), save("Save"), gotoButton("Go");
    toolbar->add(&next, "NEXT");
    toolbar->add(&last, "LAST");
    toolbar->add(&save, "SAVE");
    toolbar->add(&gotoButton, "GOTO");
    next.doClick(); // not bound yet: nothing happens
    toolbar->setQueryNavigatorObject(nav.get());
    nav->restart();
    next.doClick();
    EXPECT_EQ(nav->getCurrentRowNumber(), 2);
    gotoButton.doClick();
    EXPECT_EQ(nav->getCurrentRowNumber(), 2);
    last.doClick();
    EXPECT_EQ(nav->getCurrentRowNumber(), 3);
    ::testing::internal::CaptureStdout();
    // There is no row after the third, so this move fails. The failure must neither throw nor
    // print anything, hence the captured output.
    next.doClick();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    nav->setCellValue("-2", 2, 2);
    // A refused save is different from a refused move: the exception travels through the listener
    // and doClick to the caller, and the button stays on.
    EXPECT_THROW(save.doClick(), sql::SQLException);
    EXPECT_TRUE(save.isEnabled()) << "the user may retry";
}

TEST_F(JDBToolBarTest, AModelIsLaidOutInModelOrderAndItsButtonsFollowTheNavigator) {
    db::swing::models::LargeBlueButtonsModel model;
    // Applying the model puts thirteen children on the toolbar, two of them separators.
    toolbar->setStyle(&model);
    EXPECT_EQ(toolbar->getStyle(), &model);
    EXPECT_EQ(model.getJDBToolBar(), toolbar.get());
    EXPECT_EQ(shown(), (std::vector<std::string>{"FIRST", "PREVIOUS", "NEXT", "LAST", "<SEPARATOR>",
                                                 "UNDO", "INSERT", "DELETE", "SAVE", "SAVEALL",
                                                 "<SEPARATOR>", "QBE", "RETRIEVE"}));
    toolbar->setQueryNavigatorObject(nav.get());
    nav->restart();
    // On the first row there is nothing to go back to, so FIRST and PREVIOUS are off, and without
    // a change UNDO, SAVE and SAVEALL are off too. After one step to row 2 the two backward moves
    // come on, while NEXT and LAST stay on because a third row follows.
    EXPECT_EQ(enabled(), "NEXT LAST INSERT DELETE QBE RETRIEVE");
    auto* next = dynamic_cast<JButton*>(toolbar->getComponent("NEXT"));
    ASSERT_NE(next, nullptr);
    next->doClick();
    EXPECT_EQ(nav->getCurrentRowNumber(), 2);
    EXPECT_EQ(enabled(), "FIRST PREVIOUS NEXT LAST INSERT DELETE QBE RETRIEVE");

    // A model's component lands at its model position whatever index it is added at.
    host::Component* first = toolbar->getComponent("FIRST");
    // The calls name the base class so that they pass by the toolbar's own overloads. FIRST is
    // then added at the end, index 12 with twelve children left, and must still come out at index
    // 0.
    toolbar->host::Container::remove(first);
    toolbar->host::Container::add(first, toolbar->getComponentCount());
    EXPECT_EQ(toolbar->getComponent(0), first);
}

TEST_F(JDBToolBarTest, VisibleFunctionsOfAnAttachedModelReshapeTheToolbar) {
    db::swing::models::SmallBlueButtonsModel model;
    toolbar->setStyle(&model);
    // Set while the model is attached, so the toolbar changes at once without another setStyle.
    // The list gives the order as well as the choice: NEXT comes before PREVIOUS here, the reverse
    // of the full layout.
    model.setDBVisibleFunction(std::vector<std::string>{"NEXT", "PREVIOUS"});
    EXPECT_EQ(model.getSize(), 2);
    EXPECT_EQ(model.getOrder(toolbar->getComponent("NEXT")), 0);
    EXPECT_EQ(model.getOrder(toolbar->getComponent("PREVIOUS")), 1);
    EXPECT_EQ(shown(), (std::vector<std::string>{"NEXT", "PREVIOUS"}));

    // This entry changes nothing; the two buttons stay as they were.
    model.setDBVisibleFunction(std::vector<std::string>{"[list]"});
    EXPECT_EQ(shown(), (std::vector<std::string>{"NEXT", "PREVIOUS"}));

    model.setDBVisibleFunction(std::vector<std::string>{"FIRST", "<SEPARATOR>", "SAVE"});
    EXPECT_EQ(shown(), (std::vector<std::string>{"FIRST", "<SEPARATOR>", "SAVE"}));
}

TEST_F(JDBToolBarTest, AModelWithAGapInItsOrdersFailsToApply) {
    db::swing::models::SmallBlueButtonsModel model;
    toolbar->setStyle(&model);
    ::testing::internal::CaptureStdout();
    // NOSUCH matches no button but still uses up the first place, so SAVE gets order 1 and nothing
    // has order 0. The model then counts one component, and laying it out by order fails. The
    // failure is printed and not thrown, which is why the output is captured.
    model.setDBVisibleFunction(std::vector<std::string>{"NOSUCH", "SAVE"});
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("Exception in setStyle", 0), 0u) << out;
    EXPECT_EQ(model.getSize(), 1);
}

TEST_F(JDBToolBarTest, AModelServesOneToolbarUntilThatToolbarIsRemoved) {
    db::swing::models::ThreeDButtonsModel model;
    // Declared after the model, so it is destroyed first, while the model it ends up with still
    // exists.
    JDBToolBar second;
    toolbar->setStyle(&model);
    ::testing::internal::CaptureStdout();
    second.setStyle(&model);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Exception in setStyle" + JDBToolBarDefaultModel::DOUBLE_TOOLBAR_EXCEPTION() + "\n");
    // The refused toolbar must be left untouched, with no model and no children, and the first
    // toolbar must keep its own.
    EXPECT_EQ(second.getStyle(), nullptr);
    EXPECT_EQ(second.getComponentCount(), 0);
    EXPECT_EQ(model.getJDBToolBar(), toolbar.get());

    // Sets the model free, so the same setStyle call that was refused above now succeeds.
    toolbar->removeNotify();
    EXPECT_EQ(model.getJDBToolBar(), nullptr);
    second.setStyle(&model);
    EXPECT_EQ(model.getJDBToolBar(), &second);
    EXPECT_EQ(second.getComponentCount(), 13);
    // A component has only one parent, so adding the buttons to the second toolbar takes them off
    // the first.
    EXPECT_EQ(toolbar->getComponentCount(), 0) << "the buttons moved over";
}

TEST_F(JDBToolBarTest, ReplacingTheModelTakesTheOldButtonsOff) {
    db::swing::models::LargeBlueButtonsModel large;
    db::swing::models::SmallBlueButtonsModel small;
    toolbar->setStyle(&large);
    toolbar->setStyle(&small);
    // Thirteen and not twenty-six: the old model's components must leave before the new ones
    // arrive. The parent check below catches an old button that still believes it is on the
    // toolbar.
    EXPECT_EQ(toolbar->getComponentCount(), 13);
    for (host::Component* c : large.getComponents())
        EXPECT_EQ(c->getParent(), nullptr);
    // Counting from 0 with both separators included, SAVE is at index 8. The function must now
    // lead to the new model's button and not to the old one.
    EXPECT_EQ(toolbar->getComponent("SAVE"), small.getComponents()[8]);
}

TEST_F(JDBToolBarTest, AModelDestroyedWhileAttachedLeavesNothingBehind) {
    toolbar->setQueryNavigatorObject(nav.get());
    {
        // The inner scope ends the model's life while the toolbar still shows it. The model has to
        // detach itself then, or the toolbar would keep pointers to dead buttons.
        db::swing::models::LargeBlueButtonsModel model;
        toolbar->setStyle(&model);
        ASSERT_EQ(toolbar->getComponentCount(), 13);
    }
    EXPECT_EQ(toolbar->getComponentCount(), 0);
    EXPECT_EQ(toolbar->getStyle(), nullptr);
    EXPECT_EQ(toolbar->getComponent("NEXT"), nullptr);
    nav->restart(); // must reach none of the destroyed buttons
    nav->next();
}

TEST_F(JDBToolBarTest, ColoursAndFontGoOnToTheModelsButtons) {
    db::swing::models::LargeBlueButtonsModel model;
    // Set before the model is there, whereas the foreground and font follow afterwards. Both
    // orders must reach the buttons.
    toolbar->setBackground(host::Color::yellow);
    toolbar->setStyle(&model);
    EXPECT_EQ(toolbar->getComponent("FIRST")->getBackground(), host::Color::yellow)
        << "handed over by setStyle";
    toolbar->setForeground(host::Color::red);
    EXPECT_EQ(toolbar->getComponent("SAVE")->getForeground(), host::Color::red);
    EXPECT_EQ(model.getForeground(), host::Color::red);
    host::Font font("Dialog", host::Font::BOLD, 15);
    toolbar->setFont(font);
    EXPECT_EQ(toolbar->getComponent("QBE")->getFont(), font);
}

// On screen: the blue next arrow of the large model is drawn on its button, and a disabled
// button shows its greyed icon instead.
TEST_F(JDBToolBarTest, ModelIconsAreDrawnOnTheButtons) {
    db::swing::models::LargeBlueButtonsModel model;
    // Without labels, the text cannot add to the pixels counted below.
    model.setVisibleLabels(false);
    toolbar->setStyle(&model);
    host::Frame frame("toolbar");
    frame.add(toolbar.get());
    frame.setBounds(0, 0, 700, 90);
    ASSERT_TRUE(guitest::showAndWait(frame));
    auto* next = dynamic_cast<JButton*>(toolbar->getComponent("NEXT"));
    auto* save = dynamic_cast<JButton*>(toolbar->getComponent("SAVE"));
    ASSERT_TRUE(next && save);
    // No navigator is bound, so the two states are set by hand.
    next->setEnabled(true);
    save->setEnabled(false);
    // The button has no size until the frame has been laid out, and an empty area would count no
    // pixels.
    ASSERT_TRUE(guitest::waitUntil([&] { return next->getWidth() > 0; }));
    // Only the toolbar is grabbed, so the position of a child within it can be used directly as
    // image coordinates.
    auto image = guitest::grab(*toolbar);
    ASSERT_NE(image, nullptr);
    auto countBlue = [&](host::Component* c) {
        int blue = 0;
        for (int y = c->getY(); y < c->getY() + c->getHeight(); ++y) {
            for (int x = c->getX(); x < c->getX() + c->getWidth(); ++x) {
                host::Color p = guitest::colorAt(*image, x, y);
                // Needs strong blue with hardly any red or green. A pixel of 0, 0, 160 counts,
                // while a grey of 160, 160, 160 fails on its red part, which is how the greyed
                // icon comes to 0.
                if (p.getBlue() >= 140 && p.getRed() < 40 && p.getGreen() < 40)
                    ++blue;
            }
        }
        return blue;
    };
    EXPECT_GT(countBlue(next), 30) << "the arrow";
    EXPECT_EQ(countBlue(save), 0) << "a disabled icon is greyed";
    // The frame does not own the toolbar; the fixture does, so it is taken out before the frame is
    // destroyed.
    frame.remove(toolbar.get());
}

} // namespace
