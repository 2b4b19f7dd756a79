// SPDX-License-Identifier: MIT
// DBToolbar: presses run the navigator operation of the button's function (and only once bound
// to a navigator object), failures of moves are ignored and others passed on, GOTO and
// separators run nothing, and the bevelled panel it is drawn as.
#include "db/awt/DBToolbar.h"

#include "base/Bevel.h"
#include "binding/PersistentObject.h"
#include "db/awt/DBToolbarHelper.h"
#include "db/awt/ToolbarTestSupport.h"
#include "host/Button.h"
#include "host/FlowLayout.h"
#include "host/Frame.h"
#include "host/Label.h"
#include "rt/Locale.h"
#include "sql/SQLException.h"
#include "support/GuiTest.h"

#include <functional>
#include <thread>

using namespace formwork;

namespace {

using db::awt::DBToolbar;
using toolbartest::enabledOf;

class DBToolbarTest : public toolbartest::NavigatorFixture {
protected:
    // Buttons are added through the toolbar rather than its helper, so presses are wired as well
    // as enabled states. The toolbar is left unbound; each test chooses how to bind it.
    void SetUp() override {
        NavigatorFixture::SetUp();
        toolbar = std::make_unique<DBToolbar>();
        for (const std::string& f : toolbartest::buttonFunctions()) {
            buttons[f] = std::make_unique<host::Button>(f);
            toolbar->add(buttons[f].get(), f);
        }
        buttons["GOTO"] = std::make_unique<host::Button>("GOTO");
        toolbar->add(buttons["GOTO"].get(), "GOTO");
    }
    // The toolbar goes while the navigator and the buttons still exist, so its destructor can
    // detach from both.
    void TearDown() override {
        toolbar.reset();
        NavigatorFixture::TearDown();
    }
    std::string enabled() {
        return enabledOf([&](const std::string& f) { return buttons[f].get(); });
    }
    // The click runs the operation before returning, on the calling thread, so tests can check the
    // navigator at once and an exception from a save reaches the caller. The button must still be
    // in the map.
    void press(const std::string& f) { buttons[f]->doClick(); }

    std::map<std::string, std::unique_ptr<host::Button>> buttons;
    std::unique_ptr<DBToolbar> toolbar;
};

TEST_F(DBToolbarTest, PressesRunTheNavigatorOperations) {
    toolbar->setQueryNavigatorObject(nav.get());
    EXPECT_EQ(toolbar->getQueryNavigatorObject(), nav.get());
    EXPECT_EQ(toolbar->getQueryNavigator(), "TbItems");
    nav->restart();
    struct Step {
        const char* function;
        std::function<void()> before;
        // A value of 0 skips the row check, for steps where only the `check` function matters.
        int row; // the 1-based current row afterwards
        std::function<bool()> check;
    };
    // The steps share one navigator and depend on their order. Starting at row 1 of 3, the moves
    // give 2, 3, 2 and 1. RETRIEVE runs the query again, dropping the deletion mark left by
    // DELETE. INSERT then gives row 4, after the three existing ones, and that new record is
    // undone before QBE is pressed.
    const Step steps[] = {
        {"NEXT", {}, 2, {}},
        {"LAST", {}, 3, {}},
        {"PREVIOUS", {}, 2, {}},
        {"FIRST", {}, 1, {}},
        {"UNDO", [&] { nav->setCellValue("x", 0, 1); }, 1,
         [&] { return !nav->getCurrentRecord()->isDirty(); }},
        {"SAVE", [&] { nav->setCellValue("saved", 0, 1); }, 1,
         [&] { return !nav->isSetDirty() && nav->getCellValue(0, 1) == rt::Value("saved"); }},
        {"SAVEALL", [&] { nav->setCellValue("all", 1, 1); }, 0, [&] { return !nav->isSetDirty(); }},
        {"DELETE", {}, 0, [&] { return nav->getCurrentRecord()->isDeleted(); }},
        {"RETRIEVE", {}, 1, [&] { return !nav->isSetDirty(); }},
        {"INSERT", {}, 4, [&] { return nav->getCurrentRecord()->isNew(); }},
        {"QBE", [&] { nav->undoChanges(); }, 0, [&] { return nav->isQBE(); }},
    };
    for (const Step& s : steps) {
        // Steps written with `{}` hold an empty function, and calling one would throw, hence the
        // test here and before `check`.
        if (s.before)
            s.before();
        press(s.function);
        if (s.row > 0) {
            EXPECT_EQ(nav->getCurrentRowNumber(), s.row) << s.function;
        }
        if (s.check) {
            EXPECT_TRUE(s.check()) << s.function;
        }
    }
}

TEST_F(DBToolbarTest, NothingRunsUntilBoundToANavigatorObject) {
    toolbar->setQueryNavigator("TbItems");
    // The helper does resolve a navigator by name, but the toolbar's getter reports only an object
    // that was set explicitly, and presses depend on that object.
    EXPECT_EQ(toolbar->getQueryNavigatorObject(), nullptr) << "the toolbar's own field";
    nav->restart();
    press("NEXT");
    press("INSERT");
    // Either press would have shown here if it had run: NEXT leads to row 2 and INSERT to row 4.
    EXPECT_EQ(nav->getCurrentRowNumber(), 1);
    EXPECT_EQ(enabled(), "INSERT QBE RETRIEVE") << "binding by name subscribes to nothing";
}

// A misspelt function is accepted as a button that does nothing, and reported once: printed
// when added, heard by the navigator's exception listeners once the toolbar is bound (or at once
// when it is), in the default locale's words.
TEST_F(DBToolbarTest, AnUnknownFunctionIsAnInertButtonReportedOnce) {
    struct Case {
        rt::Locale locale;
        bool boundFirst;
        std::string text;
    };
    const std::string known = toolbartest::kKnownFunctions;
    const Case cases[] = {
        {rt::Locale::US, false,
         "Unknown toolbar function \"NXT\": its button does nothing. The known functions are " +
             known},
        {rt::Locale::FRANCE, true,
         "Fonction de barre d'outils inconnue « NXT » : son bouton ne fait rien. Les fonctions "
         "connues sont " +
             known},
        {rt::Locale::GERMANY, false,
         "Unbekannte Funktion der Symbolleiste „NXT“: ihre Schaltfläche bewirkt nichts. Die "
         "bekannten Funktionen sind " +
             known},
        {rt::Locale::JAPAN, true,
         "不明なﾂｰﾙﾊﾞｰ機能「NXT」: このﾎﾞﾀﾝは何もしません。既知の機能: " + known},
    };
    const rt::Locale before = rt::Locale::getDefault();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.toString());
        rt::Locale::setDefault(c.locale);
        DBToolbar bar;
        toolbartest::HeardExceptions heard;
        nav->addExceptionListener(&heard);
        if (c.boundFirst)
            bar.setQueryNavigatorObject(nav.get());
        host::Button typo("NXT"), again("NXT too");
        ::testing::internal::CaptureStdout();
        bar.add(&typo, "NXT");
        bar.add(&again, "NXT");
        std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, "Exception class [IllegalArgumentException]\nException message [" + c.text +
                           "]\n" +
                           (c.boundFirst ? "" : "IllegalArgumentException: " + c.text + "\n"))
            << "printed once; the trace line only while no navigator shows it";
        if (!c.boundFirst)
            bar.setQueryNavigatorObject(nav.get());
        EXPECT_EQ(heard.messages, std::vector<std::string>{c.text});
        EXPECT_FALSE(typo.isEnabled());
        nav->restart();
        typo.doClick();
        EXPECT_EQ(nav->getCurrentRowNumber(), 1) << "the button does nothing";
        EXPECT_EQ(heard.messages.size(), 1u);
        nav->removeExceptionListener(&heard);
        bar.remove(&typo, "NXT");
        bar.remove(&again, "NXT");
    }
    rt::Locale::setDefault(before);
}

TEST_F(DBToolbarTest, GotoIsRegisteredAndDisabledButPressesDoNothing) {
    toolbar->setQueryNavigatorObject(nav.get());
    nav->restart();
    EXPECT_EQ(toolbar->getFunctionString(buttons["GOTO"].get()), "GOTO");
    EXPECT_FALSE(buttons["GOTO"]->isEnabled());
    // Row 2 is neither the first nor the last, so a move in either direction would be noticed.
    nav->next();
    press("GOTO");
    EXPECT_EQ(nav->getCurrentRowNumber(), 2);
}

TEST_F(DBToolbarTest, NextAtTheLastRecordChangesNothingAndReportsNothing) {
    toolbar->setQueryNavigatorObject(nav.get());
    nav->restart();
    nav->last();
    // The snapshot is taken after `last()`, and the capture starts later still, so only what the
    // press itself changes or prints is measured.
    const std::string before = enabled();
    ::testing::internal::CaptureStdout();
    press("NEXT");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(enabled(), before);
    EXPECT_EQ(nav->getCurrentRowNumber(), 3);
}

// The negative value makes the save throw, and the toolbar lets that exception through, unlike a
// failed move, so that the application can report it. The edit stays pending, which is why SAVE
// and UNDO are on.
TEST_F(DBToolbarTest, AFailedSaveIsPassedOnAndLeavesSaveEnabled) {
    toolbar->setQueryNavigatorObject(nav.get());
    nav->restart();
    nav->setCellValue("-1", 0, 2);
    EXPECT_THROW(press("SAVE"), sql::SQLException);
    EXPECT_TRUE(buttons["SAVE"]->isEnabled());
    EXPECT_TRUE(buttons["UNDO"]->isEnabled());
}

TEST_F(DBToolbarTest, RemovedButtonsNoLongerActOrFollowTheNavigator) {
    toolbar->setQueryNavigatorObject(nav.get());
    nav->restart();
    // The map still owns the button after its removal from the toolbar, so it can be pressed once
    // more to show that its listener is gone. Only then is it destroyed.
    host::Button* next = buttons["NEXT"].get();
    EXPECT_EQ(toolbar->remove(next, "NEXT"), next);
    EXPECT_EQ(next->getParent(), nullptr);
    press("NEXT");
    EXPECT_EQ(nav->getCurrentRowNumber(), 1);
    buttons.erase("NEXT");
    // LAST going off proves that the toolbar still handles this event for its remaining buttons.
    nav->last(); // must not reach the destroyed button
    EXPECT_FALSE(buttons["LAST"]->isEnabled());
}

// The buttons belong to the fixture and survive the toolbar, so its destructor must take back the
// listeners it added; a later press would otherwise call into a destroyed object.
TEST_F(DBToolbarTest, ButtonsOutlivingTheToolbarKeepNoListener) {
    toolbar.reset();
    for (auto& [f, b] : buttons)
        EXPECT_TRUE(b->getActionListeners().empty()) << f;
}

// The navigator fires on whichever thread moves it; the buttons on screen follow on the event
// thread.
TEST_F(DBToolbarTest, EventsFromAnotherThreadReachTheButtonsOnScreen) {
    host::Frame frame("toolbar");
    frame.add(toolbar.get());
    frame.setBounds(0, 0, 900, 80);
    ASSERT_TRUE(guitest::showAndWait(frame));
    toolbar->setQueryNavigatorObject(nav.get());
    std::thread worker([&] {
        nav->restart();
        nav->next();
        nav->setCellValue("from a worker", 1, 1);
    });
    // Joining first means that the worker's calls have all returned. The enabled states are then
    // compared without waiting, while the check on the visible button polls, because the screen is
    // updated by the event thread.
    worker.join();
    EXPECT_EQ(enabled(), "FIRST PREVIOUS NEXT LAST UNDO INSERT DELETE SAVE SAVEALL QBE RETRIEVE");
    host::Component* save = buttons["SAVE"].get();
    EXPECT_TRUE(guitest::waitUntil([&] { return save->isEnabled() && save->isShowing(); }));
    // The frame is a local and the toolbar belongs to the fixture, so they are separated before
    // the frame is destroyed.
    frame.remove(toolbar.get());
}

TEST_F(DBToolbarTest, IsARaisedLightGreyPanelWithALeftFlowLayout) {
    EXPECT_EQ(toolbar->getBevelStyle(), base::Bevel::RAISED);
    EXPECT_EQ(toolbar->getInnerPaddings(), host::Insets(0, 2, 2, 2));
    EXPECT_EQ(toolbar->getOuterPaddings(), host::Insets(1, 1, 1, 1));
    EXPECT_EQ(toolbar->getBackground(), host::Color::lightGray);
    auto* flow = dynamic_cast<host::FlowLayout*>(toolbar->getLayout());
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->getAlignment(), host::FlowLayout::LEFT);
    EXPECT_EQ(flow->getHgap(), 0);
    toolbar->setAutomaticLayout(true);
    EXPECT_TRUE(toolbar->getAutomaticLayout());

    host::Label plain("no function");
    // Adding without a function leaves the component in the panel but ties it to no operation.
    toolbar->add(&plain);
    EXPECT_EQ(toolbar->getFunctionString(&plain), "UNKNOWN");

    host::Frame frame("toolbar");
    frame.add(toolbar.get());
    frame.setBounds(0, 0, 600, 80);
    ASSERT_TRUE(guitest::showAndWait(frame));
    // The first button sits right after the outer padding, the bevel and the inner padding.
    host::Component* first = buttons["FIRST"].get();
    // Outer padding 1, then the bevel's thickness, then inner padding 2. The layout's horizontal
    // gap is 0 and adds nothing.
    int inset = 1 + base::Bevel::thickness(base::Bevel::RAISED) + 2;
    EXPECT_EQ(first->getX(), inset);
    // Between the panel edge and the bevel, the light grey background shows.
    EXPECT_EQ(guitest::pixelAt(*toolbar, 0, 0), host::Color::lightGray);
    frame.remove(toolbar.get());
    // The label is a local that would be destroyed before the toolbar, so it is taken out first.
    toolbar->remove(&plain);
}

} // namespace

// The application may destroy a navigator before the toolbars bound to it (and a detail before
// its master's toolbar): the toolbars are then unbound, presses run nothing, and destroying them
// touches nothing freed.
TEST_F(DBToolbarTest, NavigatorsDestroyedFirstLeaveTheirToolbarsUnbound) {
    // Two toolbars cover both cases: the fixture's is bound to the master, and `detailBar`
    // directly to the detail.
    auto detail = makeDetail();
    toolbar->setQueryNavigatorObject(nav.get());
    DBToolbar detailBar;
    detailBar.setQueryNavigatorObject(detail.get());
    ASSERT_EQ(db::awt::DBToolbarHelper::getHelperFor(nav.get()), &toolbar->getHelper());
    // The detail goes first, while the master's toolbar is still bound, and the master follows.
    detail.reset();
    nav.reset();
    EXPECT_EQ(toolbar->getQueryNavigatorObject(), nullptr);
    EXPECT_EQ(detailBar.getQueryNavigatorObject(), nullptr);
    // Runs through all the button functions, since each press starts a different operation and
    // none may use the destroyed navigator.
    for (const std::string& f : toolbartest::buttonFunctions())
        press(f);
    // Destroyed explicitly, after its navigator; `detailBar` follows in the same situation at the
    // end of the scope.
    toolbar.reset();
}
