// SPDX-License-Identifier: MIT
// JDBStatusBar over a real SQLite navigator: its lightweight texts, the message dialog and its
// filters, navigator actions and error colours, master/detail errors, and teardown while the
// progress animation runs.
#include "db/swing/JDBStatusBar.h"

#include "../../support/GuiTest.h"
#include "../awt/ToolbarTestSupport.h"
#include "binding/ChainTasks.h"
#include "binding/ExceptionEvent.h"
#include "binding/TaskBus.h"
#include "db/awt/DBStatusBarHelper.h"
#include "db/resources/Bundles.h"
#include "db/swing/JRecordNumberLabel.h"
#include "db/swing/SwingResourceLoader.h"
#include "host/ActionEvent.h"
#include "host/Checkbox.h"
#include "host/ItemEvent.h"
#include "host/TextArea.h"
#include "host/WindowEvent.h"
#include "host/light/JButton.h"
#include "host/light/JDialog.h"
#include "host/light/JLabel.h"
#include "host/light/JProgressBar.h"
#include "rt/ResourceBundle.h"

#include <gtest/gtest.h>

using namespace formwork;

namespace {

using db::awt::DBStatusBarBase;
using db::swing::JDBStatusBar;

// Expected texts are read from the bundle instead of being written out, so they follow the
// language it resolves to. Registration comes first because a test may run alone, and it is
// repeated on each call.
std::string swingText(const char* key) {
    db::resources::Bundles::registerAll();
    return db::swing::SwingResourceLoader::getInstance().getBundle().getString(key);
}

// The cast is unchecked and relies on the bar using a JLabel for its task text. The reference is
// good only as long as the bar lives.
host::light::JLabel& job(JDBStatusBar& bar) {
    return static_cast<host::light::JLabel&>(*bar.getJobLabel());
}

class JDBStatusBarTest : public toolbartest::NavigatorFixture {
protected:
    void SetUp() override {
        NavigatorFixture::SetUp();
        bar = std::make_unique<JDBStatusBar>();
        // Lets the bar hear tasks posted on the bus, which the animation test needs. Navigator
        // errors take another way: detailBar below never joins and still shows them.
        bar->getHelper().joinBus();
    }
    // The bar goes first because it may still point at the navigator that the base class looks
    // after. After the animation test it is already null, and the reset does nothing.
    void TearDown() override {
        bar.reset();
        NavigatorFixture::TearDown();
    }

    // Calls the button's handler directly, so nothing has to be clicked on screen. The window is
    // fetched after the handler has run, and the result must be taken anew after a close, since
    // the next call builds another window.
    DBStatusBarBase::SQLMessages& openLog() {
        host::ActionEvent e(bar->getDetailButton(), host::ActionEvent::ACTION_PERFORMED, "Log");
        bar->btnDetails_ActionPerformed(e);
        return *bar->getHelper().getMessageWindow();
    }

    // Plays a user's click in two steps: the box changes first, then the helper is told, so a
    // handler that reads the box finds the new state. The component must really be a Checkbox, as
    // the cast does not check.
    void check(host::Component* c, bool on) {
        auto* box = static_cast<host::Checkbox*>(c);
        box->setState(on);
        host::ItemEvent e(box, host::ItemEvent::ITEM_STATE_CHANGED, rt::Value(""),
                          on ? host::ItemEvent::SELECTED : host::ItemEvent::DESELECTED);
        bar->getHelper().itemStateChanged(e);
    }

    // Held by pointer so that a test can destroy the bar halfway through.
    std::unique_ptr<JDBStatusBar> bar;
};

TEST_F(JDBStatusBarTest, UsesTheLightweightTexts) {
    EXPECT_EQ(job(*bar).getText(), swingText("JDBStatusBar_Working"));
    EXPECT_EQ(static_cast<host::light::JButton*>(bar->getDetailButton())->getText(),
              swingText("JDBStatusBar_LogButton"));
    EXPECT_EQ(bar->getRecordNumberDisplay().getCaption().getText(),
              swingText("JRecordNumberLabel_Row"));

    auto& w = openLog();
    // Casting to a reference throws when the window is no JDialog, which ends the test here.
    auto& dialog = dynamic_cast<host::light::JDialog&>(w);
    EXPECT_EQ(dialog.getTitle(), swingText("JDBStatusBar_Log"));
    struct Case {
        host::Component* box;
        const char* key;
    } cases[] = {{w.getChkLastEvent(), "JDBStatusBar_LastEventOnly"},
                 {w.getChkAction(), "JDBStatusBar_UserAction"},
                 {w.getChkSQL(), "JDBStatusBar_SQL"},
                 {w.getChkError(), "JDBStatusBar_Exceptions"}};
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<host::Checkbox*>(c.box)->getLabel(), swingText(c.key));
    EXPECT_EQ(static_cast<host::light::JButton*>(w.getClearButton())->getText(),
              swingText("JDBStatusBar_ClearALL"));
    EXPECT_EQ(bar->getPreferredSize().height, bar->getDetailButton()->getPreferredSize().height);
    // Hidden by hand so that no dialog stays open for the following tests.
    dialog.setVisible(false);
}

// The log holds two entries in this order, the NEXT action and then "select 1", both made before
// the window is opened. The boxes then choose which of them the text area shows.
TEST_F(JDBStatusBarTest, DialogFiltersTheLogAndIsRebuiltAfterClosing) {
    bar->setQueryNavigatorObject(nav.get());
    ASSERT_TRUE(nav->next());
    bar->appendMessage("select 1", "SQL");
    auto& w = openLog();
    auto* area = static_cast<host::TextArea*>(w.getTextArea());
    check(w.getChkAction(), true);
    EXPECT_NE(area->getText().find("\tNEXT"), std::string::npos) << area->getText();
    EXPECT_EQ(area->getText().find("select 1"), std::string::npos);
    check(w.getChkSQL(), true);
    check(w.getChkError(), true);
    EXPECT_NE(area->getText().find("select 1"), std::string::npos);
    // Last event only cuts the view down to the newest entry. "select 1" came after NEXT, so it
    // stands alone and without a prefix.
    check(w.getChkLastEvent(), true);
    EXPECT_EQ(area->getText(), "select 1");

    auto& dialog = dynamic_cast<host::light::JDialog&>(w);
    host::WindowEvent closing(&dialog, host::WindowEvent::WINDOW_CLOSING);
    // The dialog is still read on the next line, so the helper must not destroy it while it
    // handles the event.
    bar->getHelper().windowClosing(closing);
    EXPECT_FALSE(dialog.isVisible());
    auto& again = openLog();
    EXPECT_NE(&again, &w);
    dynamic_cast<host::light::JDialog&>(again).setVisible(false);
}

TEST_F(JDBStatusBarTest, ErrorsColourTheTaskLabelAndReachTheMastersBar) {
    auto detail = makeDetail();
    bar->setQueryNavigatorObject(nav.get());
    // Declared after the detail navigator, so it is destroyed before the navigator it points at.
    JDBStatusBar detailBar;
    detailBar.setQueryNavigatorObject(detail.get());
    // Taken before any error, so the later checks do not depend on a particular default colour.
    const host::Color normal = job(*bar).getForeground();

    detail->getRelationView().setValueFromString(1, "2");
    EXPECT_ANY_THROW(detail->save());
    EXPECT_EQ(job(detailBar).getForeground(), host::Color(255, 0, 0));
    EXPECT_EQ(job(detailBar).getText().rfind("Error:", 0), 0u) << job(detailBar).getText();
    // The detail's error reaches the master's bar as a log entry only; its task label keeps the
    // normal colour.
    EXPECT_NE(bar->getHelper().getLog().find("Error:\t"), std::string::npos);
    EXPECT_EQ(job(*bar).getForeground(), normal);

    // NO_ROWS is reported as a warning, which changes the text but does not turn the label red as
    // an error does.
    binding::ExceptionEvent noRows(nav.get(), binding::ExceptionEvent::NO_ROWS);
    bar->handleExceptionEvent(noRows);
    EXPECT_EQ(job(*bar).getText(), "Warning:NO ROWS");
    EXPECT_EQ(job(*bar).getForeground(), normal);
}

TEST_F(JDBStatusBarTest, DestroyedWhileAnimatingStopsCleanly) {
    auto& chain = binding::ChainTasks::applLoad();
    binding::ApplicationTask t("loading");
    t.setShare(chain, 1.0);
    auto* progress = static_cast<host::light::JProgressBar*>(bar->getProgressBar());
    progress->setMaximum(1 << 30); // the shared amount only grows over the process
    const int start = db::awt::DBStatusBarHelper::getAmountProgressBar();
    // The label is checked straight after this call without waiting, so the bus must have
    // delivered the event by the time post returns.
    binding::TaskBus::getDefault().post(binding::TaskBusEvent(nullptr, &chain, &t, 1));
    EXPECT_EQ(job(*bar).getText(), "loading");
    // Waiting for a value above the starting one makes sure the animation is really running when
    // the bar is destroyed. The progress pointer is dead after that.
    EXPECT_TRUE(guitest::waitUntil([&] { return progress->getValue() > start; }))
        << "the animation counts up";
    bar.reset();
}

} // namespace
