// SPDX-License-Identifier: MIT
// DBStatusBar and its helper over a real SQLite navigator: the panel list, task-bus actions and
// plain messages, error texts and colours, master/detail error fan-out, the filtered message
// window, the progress animation, and the texts in a second locale.
#include "db/awt/DBStatusBar.h"

#include "../../support/GuiTest.h"
#include "ToolbarTestSupport.h"
#include "base/Label3D.h"
#include "base/ProgressBar.h"
#include "binding/ChainTasks.h"
#include "binding/ExceptionEvent.h"
#include "binding/TaskBus.h"
#include "db/awt/DBStatusBarHelper.h"
#include "db/awt/DbDataSource.h"
#include "db/awt/DbaDataStore.h"
#include "db/awt/RecordNumberLabel.h"
#include "db/awt/RecordStateLabel.h"
#include "db/awt/TableView.h"
#include "db/awt/TextField.h"
#include "db/awt/TotalNumberOfRecordsLabel.h"
#include "db/resources/Bundles.h"
#include "host/ActionEvent.h"
#include "host/BorderLayout.h"
#include "host/Button.h"
#include "host/Checkbox.h"
#include "host/Font.h"
#include "host/FontMetrics.h"
#include "host/Frame.h"
#include "host/ItemEvent.h"
#include "host/Robot.h"
#include "host/TextArea.h"
#include "host/TextField.h"
#include "host/WindowEvent.h"
#include "rt/Locale.h"
#include "rt/ResourceBundle.h"
#include "sql/SQLException.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace formwork;

namespace {

using db::awt::DBStatusBar;
using db::awt::DBStatusBarBase;
using db::awt::DBStatusBarHelper;
using Labels = std::vector<std::string>;

std::string res(const char* key) {
    // The bundles are registered before the lookup, so an expected text can be fetched whether or
    // not a bar has been built yet.
    db::resources::Bundles::registerAll();
    return rt::ResourceBundle::getBundle("varkin.brio.db.resources.ResBundle").getString(key);
}

std::string jobText(DBStatusBar& bar) {
    // The accessor returns a plain component; the cast relies on the job label being a Label3D and
    // is not checked at run time.
    return static_cast<base::Label3D*>(bar.getJobLabel())->getText();
}

host::Color jobColor(DBStatusBar& bar) {
    return static_cast<base::Label3D*>(bar.getJobLabel())->getTextColor();
}

// The names of the bar's children, in order, as panel names.
Labels shownPanels(DBStatusBar& bar) {
    const std::vector<std::pair<host::Component*, std::string>> names = {
        {bar.getJobLabel(), DBStatusBarBase::TASK_LABEL},
        {bar.getRecordNumberLabel(), DBStatusBarBase::RECORD_NO_LABEL},
        {bar.getTotalNumberRowsLabel(), DBStatusBarBase::TOTAL_ROWS},
        {bar.getRecordStateLabel(), DBStatusBarBase::RECORD_STATE_LABEL},
        {bar.getProgressBar(), DBStatusBarBase::PROGRESS_BAR},
        {bar.getDetailButton(), DBStatusBarBase::LOG},
        {bar.getStopButton(), DBStatusBarBase::STOP}};
    Labels out;
    for (host::Component* c : bar.getComponents()) {
        for (auto& [comp, name] : names) {
            if (comp == c && c->isVisible())
                out.push_back(name);
        }
    }
    return out;
}

// Gives each test a fresh English bar that has joined the task bus, on top of the navigator
// fixture. The bar is destroyed before the base fixture is torn down, so it lets go of the
// navigators while the fixture still has them.
class DBStatusBarTest : public toolbartest::NavigatorFixture {
protected:
    void SetUp() override {
        NavigatorFixture::SetUp();
        // A bar takes its first texts from the default locale, so the locale is set before the bar
        // is built. It is set back at the end because one test switches to German.
        rt::Locale::setDefault(rt::Locale::ENGLISH);
        bar = std::make_unique<DBStatusBar>();
        bar->getHelper().joinBus();
    }
    void TearDown() override {
        bar.reset();
        rt::Locale::setDefault(rt::Locale::ENGLISH);
        NavigatorFixture::TearDown();
    }

    DBStatusBarBase::SQLMessages& openLog() {
        // The button's handler is called directly with a made-up event, so the window can be
        // opened without showing the bar in a frame.
        host::ActionEvent e(bar->getDetailButton(), host::ActionEvent::ACTION_PERFORMED, "Log");
        bar->btnDetails_ActionPerformed(e);
        auto* w = bar->getHelper().getMessageWindow();
        EXPECT_NE(w, nullptr);
        return *w;
    }

    // Checks exactly the given boxes of the window, as the user would.
    void filter(DBStatusBarBase::SQLMessages& w, std::initializer_list<host::Component*> on) {
        // Each of the four boxes is set and then announced, changed or not. The state goes in
        // before the event because the helper filters when the event arrives. The window shows its
        // final text after the last box.
        for (host::Component* c :
             {w.getChkLastEvent(), w.getChkAction(), w.getChkSQL(), w.getChkError()}) {
            auto* box = static_cast<host::Checkbox*>(c);
            bool want = std::find(on.begin(), on.end(), c) != on.end();
            box->setState(want);
            host::ItemEvent e(box, host::ItemEvent::ITEM_STATE_CHANGED, rt::Value(box->getLabel()),
                              want ? host::ItemEvent::SELECTED : host::ItemEvent::DESELECTED);
            bar->getHelper().itemStateChanged(e);
        }
    }

    std::string shown(DBStatusBarBase::SQLMessages& w) {
        return static_cast<host::TextArea*>(w.getTextArea())->getText();
    }

    std::unique_ptr<DBStatusBar> bar;
};

TEST_F(DBStatusBarTest, PanelListSetsOrderAndVisibilityAndIgnoresPlaceholders) {
    EXPECT_EQ(shownPanels(*bar), DBStatusBarHelper::defaultLabels());
    EXPECT_TRUE(bar->getRegularMinusVisibleFonction().empty());

    // One placeholder entry rejects the whole list, even next to a good name such as Log, and the
    // panels stay at the default. A plain unknown name, as in the case further down, drops out
    // alone.
    for (const Labels& placeholder :
         {Labels{"[list]", "Log"}, Labels{"null"}, Labels{"[empty]"}, Labels{"Log", "Custom"}}) {
        bar->setVisibleLabels(placeholder);
        EXPECT_EQ(bar->getVisibleLabels(), DBStatusBarHelper::defaultLabels()) << placeholder[0];
    }
    bar->setVisibleLabels(std::nullopt);
    EXPECT_EQ(bar->getVisibleLabels(), DBStatusBarHelper::defaultLabels());

    bar->setVisibleLabels(Labels{"Log", "Nonsense", "Task Label"});
    EXPECT_EQ(shownPanels(*bar), (Labels{"Log", "Task Label"})) << "unknown names are skipped";
    EXPECT_FALSE(bar->getProgressBar()->isVisible());
    // The panels not shown come back in the default order, however the visible ones were arranged.
    EXPECT_EQ(bar->getRegularMinusVisibleFonction(),
              (Labels{"Record Number", "Total Number of Records", "Record State", "Progress Bar"}));

    bar->setVisibleLabels(Labels{"Log"});
    EXPECT_EQ(bar->getRegularMinusVisibleFonction(),
              (Labels{"Task Label", "Record Number", "Total Number of Records", "Record State",
                      "Progress Bar"}));
    // An empty list is a real choice and removes the panels, whereas nullopt above left the
    // default list in place.
    bar->setVisibleLabels(Labels{});
    EXPECT_TRUE(bar->getComponents().empty());
    EXPECT_FALSE(bar->getDetailButton()->isVisible());
}

TEST_F(DBStatusBarTest, NavigatorActionsNameTheTaskAndGoToTheLog) {
    bar->setQueryNavigatorObject(nav.get());
    ASSERT_TRUE(nav->next());
    EXPECT_EQ(jobText(*bar), "Action:NEXT");
    // The label takes the short form; the log line adds a tab and the navigator's text in double
    // brackets, which is how actions of several navigators are told apart.
    EXPECT_NE(bar->getHelper().getLog().find("\nAction:\tNEXT   [[" + nav->toString() + "]]"),
              std::string::npos)
        << bar->getHelper().getLog();
    // Going to row 3 is reported as the last-record action, so the label reads Action:Last record.
    // That text must still stand after the other navigator has moved.
    ASSERT_TRUE(nav->goToRow(3));
    EXPECT_EQ(jobText(*bar), res("StBarHelper_Action") + res("StBarHelper_LastRow"));

    // Another navigator's actions are logged but leave the task label alone.
    auto detail = makeDetail();
    detail->next();
    EXPECT_EQ(jobText(*bar), "Action:Last record");
    EXPECT_NE(bar->getHelper().getLastAction().find("[[" + detail->toString() + "]]"),
              std::string::npos);
}

TEST_F(DBStatusBarTest, PlainMessagesAreFiledByTheirParameter) {
    // A missing and an empty parameter both file the message as SQL. An unknown one becomes the
    // prefix itself, with no colon or tab: XYZ and m6 give XYZm6. It belongs to no single box and
    // shows when the three are checked together.
    struct Case {
        std::optional<std::string> parameter;
        std::string line;
        std::string category; // the one filter box (besides all three) that shows it
    } cases[] = {
        {std::nullopt, "SQL:\tm1", "SQL"}, {"", "SQL:\tm2", "SQL"},
        {"SQL", "SQL:\tm3", "SQL"},        {"ACTION", "Action:\tm4", "ACTION"},
        {"ERROR", "Error:\tm5", "ERROR"},  {"XYZ", "XYZm6", "UNKNOWN"},
    };
    auto& w = openLog();
    int n = 0;
    for (const Case& c : cases) {
        // The running number makes each message unique, so a line found in the window must come
        // from the current case.
        binding::TaskBus::getDefault().post(
            binding::TaskBusEvent::message(nav.get(), "m" + std::to_string(++n), c.parameter));
        EXPECT_EQ(bar->getHelper().getLastAction(), c.line);
        struct Box {
            std::string category;
            host::Component* box;
        };
        for (const Box& b : {Box{"SQL", w.getChkSQL()}, Box{"ACTION", w.getChkAction()},
                             Box{"ERROR", w.getChkError()}}) {
            filter(w, {b.box});
            // Compares two truth values, so it fails both when a line is missing under its own box
            // and when it turns up under another one.
            EXPECT_EQ(shown(w).find(c.line) != std::string::npos, b.category == c.category)
                << c.line << " under " << b.category;
        }
        filter(w, {w.getChkSQL(), w.getChkAction(), w.getChkError()});
        EXPECT_NE(shown(w).find(c.line), std::string::npos) << "all three show " << c.line;
    }
    // A null message logs nothing.
    binding::TaskBus::getDefault().post(binding::TaskBusEvent(nav.get(), nullptr, nullptr, 2));
    EXPECT_EQ(bar->getHelper().getLastAction(), "XYZm6");
}

TEST_F(DBStatusBarTest, MessageWindowFiltersClearsAndIsRebuiltAfterClosing) {
    bar->appendMessage("sql one", "SQL");
    bar->appendMessage("act one", "ACTION");
    bar->appendMessage("err one", "ERROR");
    auto& w = openLog();
    EXPECT_EQ(static_cast<host::Frame&>(dynamic_cast<host::Frame&>(w)).getTitle(),
              res("StBar_LogTitle"));
    EXPECT_EQ(shown(w), "") << "no box checked shows nothing";

    // Filtered lines keep the order in which they were logged, each with a line break before it.
    // Last only overrides the other boxes: with SQL also checked it still shows err one, the
    // newest message, and without the leading break.
    struct Case {
        std::vector<int> boxes; // 0 last only, 1 action, 2 SQL, 3 error
        std::string text;
    } cases[] = {
        {{2}, "\nsql one"},
        {{3}, "\nerr one"},
        {{1}, "\nact one"},
        {{2, 3}, "\nsql one\nerr one"},
        {{1, 2}, "\nsql one\nact one"},
        {{1, 3}, "\nact one\nerr one"},
        {{1, 2, 3}, "\nsql one\nact one\nerr one"},
        {{0, 2}, "err one"},
        {{0, 1, 2, 3}, "err one"},
    };
    // The order of this array gives the box numbers used in the cases: 0 last event, 1 action, 2
    // SQL, 3 error.
    host::Component* boxes[] = {w.getChkLastEvent(), w.getChkAction(), w.getChkSQL(),
                                w.getChkError()};
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i) {
            auto* box = static_cast<host::Checkbox*>(boxes[i]);
            bool on = std::find(c.boxes.begin(), c.boxes.end(), i) != c.boxes.end();
            box->setState(on);
            host::ItemEvent e(box, host::ItemEvent::ITEM_STATE_CHANGED, rt::Value(""),
                              on ? host::ItemEvent::SELECTED : host::ItemEvent::DESELECTED);
            bar->getHelper().itemStateChanged(e);
        }
        EXPECT_EQ(shown(w), c.text) << c.boxes.size();
    }
    // An open window follows new messages.
    filter(w, {w.getChkSQL()});
    bar->appendMessage("sql two", "SQL");
    EXPECT_EQ(shown(w), "\nsql one\nsql two");

    // Clear empties the log and the last action along with the window, so changing the filter
    // afterwards cannot bring old lines back.
    host::ActionEvent clear(w.getClearButton(), host::ActionEvent::ACTION_PERFORMED, "Clear");
    bar->getHelper().actionPerformed(clear);
    EXPECT_EQ(shown(w), "");
    EXPECT_EQ(bar->getHelper().getLog(), "");
    EXPECT_EQ(bar->getHelper().getLastAction(), "");

    bar->appendMessage("after clear", "SQL");
    auto& frame = dynamic_cast<host::Frame&>(w);
    // Closing drops the window but not the messages. The one added before closing must show up in
    // the new window once its SQL box is checked.
    host::WindowEvent closing(&frame, host::WindowEvent::WINDOW_CLOSING);
    bar->getHelper().windowClosing(closing);
    EXPECT_FALSE(frame.isVisible());
    EXPECT_EQ(bar->getHelper().getMessageWindow(), nullptr);

    auto& again = openLog();
    EXPECT_NE(&again, &w) << "a closed window is rebuilt";
    filter(again, {again.getChkSQL()});
    EXPECT_EQ(shown(again), "\nafter clear");
    EXPECT_TRUE(dynamic_cast<host::Frame&>(again).isVisible());
    // Hides the second window so that it does not stay on the screen when the test ends.
    dynamic_cast<host::Frame&>(again).setVisible(false);
}

TEST_F(DBStatusBarTest, ErrorsTurnTheTaskLabelRedButNoRowsOnlyWarns) {
    bar->setQueryNavigatorObject(nav.get());
    // Taken before anything has gone wrong, as the colour that warnings must keep and that a later
    // action must bring back.
    const host::Color normal = jobColor(*bar);
    emptyTheItems();
    nav->restart(); // warns of the empty result, then reports the action
    EXPECT_NE(bar->getHelper().getLog().find("\nWarning:\tNO ROWS   [[" + nav->toString() + "]]"),
              std::string::npos);
    binding::ExceptionEvent noRows(nav.get(), binding::ExceptionEvent::NO_ROWS);
    bar->handleExceptionEvent(noRows);
    EXPECT_EQ(jobText(*bar), "Warning:NO ROWS");
    EXPECT_EQ(jobColor(*bar), normal);

    // A real save failure: the CHECK constraint refuses a negative quantity.
    mv->getConnection().createStatement()->executeUpdate(
        "INSERT INTO items VALUES (1, 'item 1', 1)");
    nav->restart();
    nav->getRelationView().setValueFromString(3, "-5");
    EXPECT_ANY_THROW(nav->save());
    EXPECT_EQ(jobColor(*bar), host::Color(255, 0, 0));
    // rfind with start position 0 matches at the beginning alone, so this tests for a prefix.
    EXPECT_EQ(jobText(*bar).rfind("Error:", 0), 0u) << jobText(*bar);
    EXPECT_NE(bar->getHelper().getLog().find("\nError:\t"), std::string::npos);

    // An error of a navigator the bar is not bound to leaves the label alone.
    bar->getHelper().setTaskBus(nullptr);
    binding::ExceptionEvent other(nullptr, "elsewhere");
    bar->handleExceptionEvent(other);
    EXPECT_EQ(jobText(*bar).rfind("Error:", 0), 0u);
    EXPECT_EQ(bar->getHelper().getLastAction(), "Error:\telsewhere   [[null]]");

    // The next action of its own navigator restores the colour.
    nav->undoChanges();
    nav->first();
    EXPECT_EQ(jobColor(*bar), normal);
}

// A grid over the navigator's relation whose column setup fails half-way: nobody asked for the
// setup, so its store reports the failure to the relation, and the bar shows it as an error.
TEST_F(DBStatusBarTest, AGridsFailedColumnSetupShowsAsAnError) {
    bar->setQueryNavigatorObject(nav.get());
    struct FailingGrid : db::awt::TableView {
        using TableView::setHeading;
        void setHeading(const std::string& text, int col, int chars) override {
            if (col == 2)
                throw sql::SQLException("disk I/O error", "58030");
            TableView::setHeading(text, col, chars);
        }
    };
    auto grid = std::make_unique<FailingGrid>();
    db::awt::DbaDataStore store(nav->getRelationView());
    db::awt::DbDataSource source(grid.get(), &store, &store, &store);
    grid->setDataSource(&source);
    EXPECT_TRUE(guitest::waitUntil([&] { return jobText(*bar).rfind("Error:", 0) == 0; }))
        << jobText(*bar);
    EXPECT_NE(jobText(*bar).find("disk I/O error"), std::string::npos) << jobText(*bar);
    EXPECT_EQ(jobColor(*bar), host::Color(255, 0, 0));
    EXPECT_TRUE(grid->getAutoRedraw());
    grid.reset(); // before the source it references
}

TEST_F(DBStatusBarTest, RedTaskTextShowsOnScreen) {
    host::Frame frame("status");
    frame.setLayout(std::make_unique<host::BorderLayout>());
    frame.add(bar.get(), host::Constraints(host::BorderLayout::SOUTH));
    frame.setSize(600, 120);
    ASSERT_TRUE(guitest::showAndWait(frame));
    bar->setQueryNavigatorObject(nav.get());
    // Counts pixels that are clearly red: 255, 0, 0 counts, while black fails on its red part and
    // white on the other two. If no picture could be taken the count is 0.
    auto countRed = [&] {
        auto img = guitest::grab(*bar->getJobLabel());
        int red = 0;
        if (!img)
            return red;
        for (int y = 0; y < img->getHeight(); ++y)
            for (int x = 0; x < img->getWidth(); ++x) {
                host::Color c = guitest::colorAt(*img, x, y);
                red += c.getRed() > 180 && c.getGreen() < 80 && c.getBlue() < 80;
            }
        return red;
    };
    EXPECT_EQ(countRed(), 0);
    binding::ExceptionEvent e(nav.get(), "broken");
    bar->handleExceptionEvent(e);
    // Drawing follows the event later, so the count is polled. More than 5 pixels are asked for,
    // so a stray one does not pass as text.
    EXPECT_TRUE(guitest::waitUntil([&] { return countRed() > 5; }));

    // Pressing Log opens the message window.
    host::Robot robot;
    host::Component& log = *bar->getDetailButton();
    robot.mouseClick(log, log.getWidth() / 2, log.getHeight() / 2);
    auto* window = bar->getHelper().getMessageWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(dynamic_cast<host::Frame*>(window)->isVisible());
    window->setVisibleFrame(false);

    // The panel list is the order on screen.
    std::vector<int> xs;
    for (host::Component* c :
         {bar->getJobLabel(), bar->getRecordNumberLabel(), bar->getTotalNumberRowsLabel(),
          bar->getRecordStateLabel(), bar->getProgressBar(), bar->getDetailButton()})
        xs.push_back(c->getX());
    // Equal positions also count as sorted, so a bar that was never laid out, with each x at 0,
    // would pass the first half; the strict comparison of the ends rules that out.
    EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end()) && xs.front() < xs.back());
    bar->setVisibleLabels(Labels{"Log", "Task Label"});
    frame.validate();
    EXPECT_TRUE(guitest::waitUntil([&] { return log.getX() < bar->getJobLabel()->getX(); }));
    EXPECT_GT(bar->getJobLabel()->getWidth(), log.getWidth()) << "weights 1.5 against 0.05";
    // The frame is a local and goes before the bar, which belongs to the fixture, so the bar is
    // taken out first.
    frame.remove(bar.get());
    frame.setVisible(false);
}

TEST_F(DBStatusBarTest, ApplicationLoadShowsRecordPanelsOnlyWhenDoneAndAnimatesProgress) {
    auto& chain = binding::ChainTasks::applLoad();
    // Record State and the total are not in the list. They are hidden while the load runs and must
    // stay hidden when it ends, whereas Record Number comes back.
    bar->setVisibleLabels(Labels{"Task Label", "Record Number", "Progress Bar", "Log"});
    binding::TaskBus::getDefault().post(binding::TaskBusEvent(nullptr, &chain, nullptr, 1));
    EXPECT_FALSE(bar->getRecordNumberLabel()->isVisible());
    EXPECT_FALSE(bar->getRecordStateLabel()->isVisible());
    EXPECT_FALSE(bar->getTotalNumberRowsLabel()->isVisible());
    EXPECT_TRUE(bar->getProgressBar()->isVisible());

    binding::ApplicationTask a("load forms"), b("load data");
    // A share is a fraction of 100 progress units: 0.25 adds 25 and 0.5 adds 50, which makes 75
    // together.
    a.setShare(chain, 0.25);
    b.setShare(chain, 0.5);
    auto* progress = static_cast<base::ProgressBar*>(bar->getProgressBar());
    // The total is static and carries over from bar to bar, so the maximum is raised to leave room
    // and the expectations count from start.
    progress->setMaximum(1000000);
    const int start = DBStatusBarHelper::getAmountProgressBar();
    binding::TaskBus::getDefault().post(binding::TaskBusEvent(nullptr, &chain, &a, 1));
    EXPECT_EQ(jobText(*bar), "load forms");
    EXPECT_EQ(DBStatusBarHelper::getAmountProgressBar(), start + 25);
    binding::TaskBus::getDefault().post(binding::TaskBusEvent(nullptr, &chain, &b, 1));
    EXPECT_EQ(jobText(*bar), "load data");
    EXPECT_EQ(DBStatusBarHelper::getAmountProgressBar(), start + 75);
    // The second animation starts where the first was cut off and counts up to the total.
    EXPECT_GE(progress->getValue(), start + 25);
    // The animation stops one short of the total: 75 units after start, the last value shown is
    // start + 74.
    EXPECT_TRUE(guitest::waitUntil([&] { return progress->getValue() == start + 74; }, 10000))
        << progress->getValue();

    binding::TaskBus::getDefault().post(binding::TaskBusEvent(nullptr, &chain, nullptr, 2));
    EXPECT_TRUE(bar->getRecordNumberLabel()->isVisible());
    EXPECT_FALSE(bar->getRecordStateLabel()->isVisible()) << "not listed";
    EXPECT_FALSE(bar->getTotalNumberRowsLabel()->isVisible()) << "not listed";
    // The progress bar is in the list yet disappears when the load is done, since it shows during
    // the load.
    EXPECT_FALSE(bar->getProgressBar()->isVisible());
}

TEST_F(DBStatusBarTest, ADestroyedBarStopsItsAnimationAndLeavesTheBus) {
    auto& chain = binding::ChainTasks::applLoad();
    binding::ApplicationTask t("long");
    t.setShare(chain, 1.0);
    // Starts an animation for the whole chain, so its thread can still be running when the bar is
    // destroyed two lines further down.
    binding::TaskBus::getDefault().post(binding::TaskBusEvent(nullptr, &chain, &t, 1));
    DBStatusBar* raw = bar.get();
    bar.reset(); // joins the animation thread (ASan would catch a late write)
    // raw serves as an address to look up and is not dereferenced; the bar behind it is gone. The
    // post that follows must not reach it either.
    EXPECT_FALSE(binding::TaskBus::getDefault().isMember(raw));
    binding::TaskBus::getDefault().post(binding::TaskBusEvent::message(nav.get(), "late"));
}

TEST_F(DBStatusBarTest, ComponentOperationsIgnoreComponentsOfTheWrongKind) {
    bar->setText(bar->getProgressBar(), "text");
    bar->setProgressBarValue(bar->getJobLabel(), 40);
    bar->setTextColor(bar->getProgressBar(), host::Color(255, 0, 0));
    EXPECT_EQ(static_cast<base::ProgressBar*>(bar->getProgressBar())->getValue(), 0);
    EXPECT_EQ(jobText(*bar), "Working...");
    EXPECT_FALSE(bar->getState(bar->getDetailButton()));
    bar->setProgressBarValue(bar->getProgressBar(), 40);
    EXPECT_EQ(static_cast<base::ProgressBar*>(bar->getProgressBar())->getValue(), 40);
}

TEST_F(DBStatusBarTest, DetailErrorsReachTheBarOfTheMaster) {
    auto detail = makeDetail();
    bar->setQueryNavigatorObject(nav.get());
    auto detailBar = std::make_unique<DBStatusBar>();
    detailBar->setQueryNavigatorObject(detail.get());

    // A save failure of the detail shows in both logs.
    detail->getRelationView().setValueFromString(1, "2"); // the id of the other part
    // Column 1 is the id, and taking one that is in use makes the save fail. Both logs get the
    // error, but only the detail's own bar turns its label red.
    EXPECT_ANY_THROW(detail->save());
    EXPECT_NE(detailBar->getHelper().getLog().find("Error:\t"), std::string::npos);
    EXPECT_NE(bar->getHelper().getLog().find("Error:\t"), std::string::npos)
        << "the master's bar hears its detail";
    EXPECT_EQ(jobColor(*detailBar), host::Color(255, 0, 0));
    EXPECT_NE(jobColor(*bar), host::Color(255, 0, 0)) << "not its own navigator";

    // And a master error reaches the detail's bar.
    detailBar->getHelper().clearBuffers();
    nav->getRelationView().setValueFromString(3, "-1");
    EXPECT_ANY_THROW(nav->save());
    EXPECT_NE(detailBar->getHelper().getLog().find("Error:\t"), std::string::npos);

    // The master fails once more after this bar is gone, which would touch a destroyed listener
    // had it stayed registered.
    detailBar.reset(); // leaves every navigator it listened to
    nav->undoChanges();
    nav->getRelationView().setValueFromString(3, "-2");
    EXPECT_ANY_THROW(nav->save());
}

TEST_F(DBStatusBarTest, TextsFollowTheDefaultLocale) {
    rt::Locale::setDefault(rt::Locale::GERMAN);
    // This bar is built after the switch and starts out in German, while the fixture's bar was
    // built in English. The action name NEXT is not translated, just the word before it.
    DBStatusBar german;
    german.getHelper().joinBus();
    EXPECT_EQ(static_cast<base::Label3D*>(german.getJobLabel())->getText(), "Bearbeiten ...");
    EXPECT_EQ(static_cast<host::Button*>(german.getDetailButton())->getLabel(), "Protokoll");
    german.setQueryNavigatorObject(nav.get());
    ASSERT_TRUE(nav->next());
    EXPECT_EQ(static_cast<base::Label3D*>(german.getJobLabel())->getText(), "Aktion:NEXT");
    EXPECT_EQ(german.getRecordNumberDisplay().getText(), "Zeile:2");
}

TEST_F(DBStatusBarTest, BindingByNameFeedsTheDisplaysAndDesignTimeBindsNothing) {
    // Binding by name feeds the displays, but getNavigator stays null: that one answers for a
    // navigator given as an object.
    bar->setQueryNavigator(nav->getName());
    EXPECT_EQ(bar->getRecordNumberDisplay().getText(), "Row:1");
    EXPECT_EQ(bar->getQueryNavigator(), nav->getName());
    EXPECT_EQ(bar->getNavigator(), nullptr);

    // Set before the second bar is built. At design time neither way of binding takes effect, and
    // the display keeps its placeholder text.
    host::Beans::setDesignTime(true);
    DBStatusBar designed;
    designed.setQueryNavigatorObject(nav.get());
    designed.setQueryNavigator(nav->getName());
    EXPECT_EQ(designed.getNavigator(), nullptr);
    EXPECT_EQ(designed.getRecordNumberDisplay().getText(), "<Record Number Label>");
    host::Beans::setDesignTime(false);
}

} // namespace

namespace {

// The navigator reports from a worker thread while the event thread keeps drawing.
TEST_F(DBStatusBarTest, EventsFromAnotherThreadReachTheBar) {
    bar->setQueryNavigatorObject(nav.get());
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < 20; ++i) {
            // Twenty pairs of moves bring the navigator back to where it began. The error is sent
            // last, so its text is the one that must remain on the label.
            nav->next();
            nav->previous();
        }
        binding::ExceptionEvent e(nav.get(), "from the worker");
        bar->handleExceptionEvent(e);
        done = true;
    });
    // Waiting on the flag before joining lets waitUntil poll while the worker runs; a join
    // straight away would block this thread, and a worker needing it would never finish.
    EXPECT_TRUE(guitest::waitUntil([&] { return done.load(); }));
    worker.join();
    // Handles what the worker left in the queue, so the label has its final text before it is
    // read.
    guitest::pumpEvents();
    EXPECT_EQ(jobText(*bar), "Error:from the worker");
    EXPECT_NE(bar->getHelper().getLog().find("\tPREVIOUS"), std::string::npos);
}

} // namespace

TEST_F(DBStatusBarTest, ANavigatorDestroyedFirstLeavesTheBarUnbound) {
    bar->setQueryNavigatorObject(nav.get());
    // The navigator goes while the bar is still bound to it, so the bar must forget its pointer.
    // Destroying the bar afterwards would otherwise try to leave a navigator that no longer
    // exists.
    nav.reset();
    EXPECT_EQ(bar->getQueryNavigatorObject(), nullptr);
    bar.reset();
}

namespace {

// A bar given a navigator hears its bus without a joinBus by hand, and leaves it once when the
// navigator goes; a bus the application joined stays joined.
TEST_F(DBStatusBarTest, ABarJoinsItsNavigatorsBusByItselfAndLeavesItOnce) {
    binding::TaskBus& shared = binding::TaskBus::getDefault();
    binding::TaskBus own;
    auto detail = makeDetail();
    detail->setTaskBus(&own);
    auto plain = std::make_unique<DBStatusBar>();
    EXPECT_FALSE(shared.isMember(plain.get()));
    plain->setQueryNavigatorObject(nav.get());
    EXPECT_TRUE(shared.isMember(plain.get()));
    ASSERT_TRUE(nav->next());
    EXPECT_EQ(jobText(*plain), "Action:NEXT") << "the navigator's actions reach it";

    plain->setQueryNavigatorObject(detail.get());
    EXPECT_FALSE(shared.isMember(plain.get())) << "left with the navigator it joined for";
    EXPECT_TRUE(own.isMember(plain.get())) << "the new navigator posts elsewhere";
    nav->restart();
    EXPECT_EQ(jobText(*plain), "Action:NEXT") << "the first navigator's bus is not heard";
    const DBStatusBar* gone = plain.get();
    plain.reset();
    EXPECT_FALSE(own.isMember(const_cast<DBStatusBar*>(gone)))
        << "a destroyed bar leaves the bus it joined";

    // Joined by the application, the shared bus stays joined whatever the navigator does.
    DBStatusBar joined;
    joined.setQueryNavigatorObject(nav.get());
    joined.getHelper().joinBus();
    joined.setQueryNavigatorObject(detail.get());
    EXPECT_TRUE(shared.isMember(&joined));
    EXPECT_TRUE(own.isMember(&joined));

    // Bound by name, it hears the named navigator's bus.
    DBStatusBar named;
    named.setQueryNavigator(nav->getName());
    EXPECT_TRUE(shared.isMember(&named));
    EXPECT_ANY_THROW(named.setQueryNavigator("NoSuchNavigator")) << "its labels find nothing";
    EXPECT_FALSE(shared.isMember(&named));
}

// A field's entry the view refuses when the field loses focus reaches the bar of the view's
// navigator, which did not join any bus by hand; bound by the view's name or the navigator's.
TEST_F(DBStatusBarTest, AnEntryABoundFieldCannotWriteShowsInTheNavigatorsBar) {
    nav->getRelationView().setName("TbItemsView");
    for (const char* binding : {"TbItemsView@qty", "TbItems@qty"}) {
        SCOPED_TRACE(binding);
        DBStatusBar shown;
        shown.setQueryNavigatorObject(nav.get());
        host::Frame frame("refused");
        frame.setLayout(static_cast<host::LayoutManager*>(nullptr));
        frame.setSize(300, 120);
        db::awt::TextField qty;
        host::TextField sink;
        frame.add(&qty);
        frame.add(&sink);
        qty.setBounds(10, 10, 120, 28);
        sink.setBounds(10, 50, 120, 28);
        ASSERT_TRUE(guitest::showAndWait(frame));
        qty.setDataBinding(binding);
        ASSERT_EQ(qty.getText(), "1");
        qty.requestFocus();
        ASSERT_TRUE(guitest::waitUntil([&] { return qty.hasFocus(); }));
        qty.setCaretPosition(qty.getTextLength());
        host::Robot robot;
        robot.typeText(qty, "x");
        ::testing::internal::CaptureStdout();
        sink.requestFocus();
        ASSERT_TRUE(guitest::waitUntil([&] { return sink.hasFocus(); }));
        guitest::pumpEvents();
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(jobText(shown), "Error:Bad value for type INTEGER : 1x");
        EXPECT_EQ(jobColor(shown), host::Color(255, 0, 0));
        EXPECT_NE(shown.getHelper().getLog().find("Error:\tBad value for type INTEGER : 1x"),
                  std::string::npos)
            << shown.getHelper().getLog();
        EXPECT_EQ(out.find("SQLException:"), std::string::npos) << "shown, not only printed";
        EXPECT_EQ(nav->getRelationView().getStringValue(3), "1");
        qty.setDataBinding("");
        frame.dispose();
    }
}

// The bar is as tall as its record panels need: their caption and their value, in its font.
TEST_F(DBStatusBarTest, ItsPreferredHeightFitsThePanelsTextInItsFont) {
    for (int size : {12, 22}) {
        SCOPED_TRACE(size);
        const host::Font font("Dialog", host::Font::PLAIN, size);
        DBStatusBar shown;
        shown.setFont(font);
        shown.setQueryNavigatorObject(nav.get());
        host::Frame frame("tall");
        frame.setLayout(std::make_unique<host::BorderLayout>());
        frame.add(&shown, host::Constraints(host::BorderLayout::SOUTH));
        frame.setSize(800, 240);
        ASSERT_TRUE(guitest::showAndWait(frame));
        guitest::pumpEvents();
        const int line = shown.getFontMetrics(font).getHeight();
        EXPECT_EQ(shown.getHeight(), shown.getPreferredSize().height);
        EXPECT_GE(shown.getHeight(), 2 * line) << "a caption and a value";
        const std::vector<host::Component*> values = {&shown.getRecordNumberDisplay(),
                                                      &shown.getTotalDisplay(),
                                                      &shown.getRecordStateDisplay()};
        for (host::Component* value : values) {
            SCOPED_TRACE(value->toString());
            EXPECT_GE(value->getHeight(), line) << "the value is not clipped";
            EXPECT_GE(value->getHeight(), value->getPreferredSize().height);
        }
        frame.dispose();
    }
}

// The STOP panel is opt-in: the default bar has none, a visible list that names it shows its
// button, and pressing it stops the save or fetch another thread runs on the navigator's
// multi-view, which keeps every edit.
TEST_F(DBStatusBarTest, TheOptInStopPanelStopsWhatAnotherThreadRuns) {
    bar->setQueryNavigatorObject(nav.get());
    const Labels byDefault = shownPanels(*bar);
    EXPECT_EQ(std::count(byDefault.begin(), byDefault.end(), DBStatusBarBase::STOP), 0);
    bar->setVisibleLabels(Labels{DBStatusBarBase::TASK_LABEL, DBStatusBarBase::STOP});
    EXPECT_EQ(shownPanels(*bar), (Labels{DBStatusBarBase::TASK_LABEL, DBStatusBarBase::STOP}));
    EXPECT_EQ(static_cast<host::Button*>(bar->getStopButton())->getLabel(), "Stop");

    std::atomic<bool> started{false};
    std::string state;
    std::thread worker([&] {
        started = true;
        try {
            // Seconds of work for SQLite, in one statement.
            binding::RelationView slow(
                binding::Request(nav->getRelationView().getMultiView().shared_from_this(),
                                 "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                                 "WHERE x < 2000000000) SELECT count(*) FROM c"));
            state = "finished";
        } catch (const sql::SQLException& e) {
            state = e.getSQLState();
        }
    });
    while (!started)
        std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto pressed = std::chrono::steady_clock::now();
    static_cast<host::Button*>(bar->getStopButton())->doClick();
    worker.join();
    EXPECT_EQ(state, "57014");
    EXPECT_LT(std::chrono::steady_clock::now() - pressed, std::chrono::seconds(2));
}

} // namespace
