// SPDX-License-Identifier: MIT
// DBToolbarHelper: the enabled state of each function after registration and after each event of
// a real navigator (moves, boundaries, edits, undo, saves, save failures, query by example, an
// empty result), master/detail toolbars, design time, the published function list and the
// registry of helpers per navigator.
#include "db/awt/DBToolbarHelper.h"

#include "binding/ColumnDataEvent.h"
#include "binding/RecordNavigateEvent.h"
#include "db/awt/ToolbarTestSupport.h"
#include "host/Button.h"
#include "rt/Exception.h"
#include "sql/SQLException.h"

#include <functional>

using namespace formwork;

namespace {

using db::awt::DBToolbarHelper;
using toolbartest::enabledOf;

// A helper with one button per function (plus GOTO and an UNKNOWN one), bound to the navigator.
class DBToolbarHelperTest : public toolbartest::NavigatorFixture {
protected:
    // The buttons are created here but not registered, so each test picks its own moment for it:
    // the first sets enabled states beforehand, another switches to design time first.
    void SetUp() override {
        NavigatorFixture::SetUp();
        for (const std::string& f : toolbartest::buttonFunctions())
            buttons[f] = std::make_unique<host::Button>(f);
        buttons["GOTO"] = std::make_unique<host::Button>("GOTO");
        buttons["UNKNOWN"] = std::make_unique<host::Button>("other");
    }
    // The helper keeps raw pointers to the buttons and listens to the navigator, so it goes before
    // the base class tears down its part and before the button map is destroyed with the fixture
    // object.
    void TearDown() override {
        helper.reset();
        NavigatorFixture::TearDown();
    }
    // The map key is the function name handed to the helper, so the button named "other" is
    // registered under UNKNOWN. Ownership stays with the map; the helper receives bare pointers.
    void addAll(DBToolbarHelper& h) {
        for (auto& [f, b] : buttons)
            h.add(b.get(), f);
    }
    // Registers first and binds second, so the buttons are in place before any navigator event
    // arrives. No query is run here: tests call `nav->restart()` themselves to reach the state of
    // the first record.
    void bind() {
        addAll(*helper);
        helper->setQueryNavigatorObject(nav.get());
    }
    // Lists the enabled functions, separated by spaces; UNKNOWN is not among those reported. Every
    // listed function must still be in the map, because `operator[]` would insert a null entry for
    // an erased one. A test that erases a button therefore looks at single buttons instead.
    std::string enabled() {
        return enabledOf([&](const std::string& f) { return buttons[f].get(); });
    }

    std::map<std::string, std::unique_ptr<host::Button>> buttons;
    // Declared after the buttons so that it is destroyed before them, members being destroyed in
    // reverse order, even when `TearDown()` has not reset it.
    std::unique_ptr<DBToolbarHelper> helper = std::make_unique<DBToolbarHelper>();
};

// SAVE and UNKNOWN are both enabled before registration, which separates the two outcomes: adding
// a known function imposes its starting state, so SAVE goes off, while UNKNOWN is left as it was.
TEST_F(DBToolbarHelperTest, RegisteredButtonsStartDisabledButInsertQbeAndRetrieve) {
    buttons["UNKNOWN"]->setEnabled(true);
    buttons["SAVE"]->setEnabled(true);
    addAll(*helper);
    EXPECT_EQ(enabled(), "INSERT QBE RETRIEVE");
    EXPECT_FALSE(buttons["GOTO"]->isEnabled());
    EXPECT_TRUE(buttons["UNKNOWN"]->isEnabled())
        << "a component without a function keeps its state";
    EXPECT_EQ(helper->getFunctionString(buttons["SAVE"].get()), "SAVE");
    // The navigator was never added as a component, so the lookup falls back to "UNKNOWN" instead
    // of failing.
    EXPECT_EQ(helper->getFunctionString(nav.get()), "UNKNOWN");
    EXPECT_EQ(helper->getComponent("SAVE"), buttons["SAVE"].get());
}

// The design-time flag is static and would leak into later tests if left on. Only non-fatal EXPECT
// checks stand between setting and clearing it, so a failed check still reaches the reset.
TEST_F(DBToolbarHelperTest, AtDesignTimeNothingIsDisabledAndNothingIsResolved) {
    host::Beans::setDesignTime(true);
    addAll(*helper);
    EXPECT_EQ(enabled(), "FIRST PREVIOUS NEXT LAST UNDO INSERT DELETE SAVE SAVEALL QBE RETRIEVE");
    // The name is kept although no object is looked up. At run time the same name does resolve to
    // the navigator, as the test of binding by name shows.
    helper->setQueryNavigator("TbItems");
    EXPECT_EQ(helper->getQueryNavigator(), "TbItems");
    EXPECT_EQ(helper->getQueryNavigatorObject(), nullptr);
    helper->setQueryNavigatorObject(nav.get());
    EXPECT_EQ(DBToolbarHelper::getHelperFor(nav.get()), nullptr) << "nothing subscribed";
    host::Beans::setDesignTime(false);
    // With the flag off again, a helper that had subscribed would now show the first-record state,
    // "NEXT LAST INSERT DELETE QBE RETRIEVE". The unchanged full list proves that binding at
    // design time added no listener.
    nav->restart();
    EXPECT_EQ(enabled(), "FIRST PREVIOUS NEXT LAST UNDO INSERT DELETE SAVE SAVEALL QBE RETRIEVE");
}

// Each step runs on the navigator, then the enabled functions are compared; the steps build on
// each other like a user session.
TEST_F(DBToolbarHelperTest, EnabledStatesFollowTheNavigatorThroughASession) {
    bind();
    struct Step {
        const char* what;
        std::function<void()> run;
        const char* expected;
    };
    // The order of the rows matters, since each starts where the previous one left the navigator.
    // The set has three records, so the second `next()` lands on the last one and turns NEXT and
    // LAST off. Cell rows count from 0 and `goToRow()` from 1: the edit of row 2 is on the third
    // record, the current one at that point.
    const Step steps[] = {
        {"query ran: initialized, first, first record", [&] { nav->restart(); },
         "NEXT LAST INSERT DELETE QBE RETRIEVE"},
        {"next on a clean set", [&] { nav->next(); },
         "FIRST PREVIOUS NEXT LAST INSERT DELETE QBE RETRIEVE"},
        {"next to the last record", [&] { nav->next(); },
         "FIRST PREVIOUS INSERT DELETE QBE RETRIEVE"},
        {"next past the end changes nothing", [&] { nav->next(); },
         "FIRST PREVIOUS INSERT DELETE QBE RETRIEVE"},
        {"a column is edited", [&] { nav->setCellValue("renamed", 2, 1); },
         "FIRST PREVIOUS UNDO INSERT DELETE SAVE SAVEALL QBE RETRIEVE"},
        {"the edit is undone", [&] { nav->undoChanges(); },
         "FIRST PREVIOUS INSERT DELETE QBE RETRIEVE"},
        {"previous", [&] { nav->previous(); },
         "FIRST PREVIOUS NEXT LAST INSERT DELETE QBE RETRIEVE"},
        {"go to row 1 (reported as a move to the first)", [&] { nav->goToRow(1); },
         "NEXT LAST INSERT DELETE QBE RETRIEVE"},
        {"edit and save the first record",
         [&] {
             // The preceding step went to row 1, so cell row 0 is the current record. Editing it
             // turns UNDO, SAVE and SAVEALL on, and the save must turn them off again without
             // touching the move buttons.
             nav->setCellValue("saved", 0, 1);
             nav->save();
         },
         "NEXT LAST INSERT DELETE QBE RETRIEVE"},
        {"the record is marked deleted", [&] { nav->deleteRecord(); },
         "NEXT LAST UNDO INSERT SAVE SAVEALL QBE RETRIEVE"},
        {"undo the deletion", [&] { nav->undoChanges(); }, "NEXT LAST INSERT DELETE QBE RETRIEVE"},
        {"query by example", [&] { nav->startQBE(); }, "UNDO RETRIEVE"},
        {"leave it and run the query again",
         [&] {
             // Undoing ends the query by example, and the restart then brings the navigator back
             // to the first record, which the next step relies on.
             nav->undoChanges();
             nav->restart();
         },
         "NEXT LAST INSERT DELETE QBE RETRIEVE"},
        {"an empty result",
         [&] {
             // With no records left there is nothing to move to, delete or undo, so the result
             // equals the state straight after registration.
             emptyTheItems();
             nav->restart();
         },
         "INSERT QBE RETRIEVE"},
    };
    // A mismatch does not stop the loop, so one wrong step can make later ones fail as well. Start
    // with the first failure reported.
    for (const Step& s : steps) {
        s.run();
        EXPECT_EQ(enabled(), s.expected) << s.what;
    }
}

// Separates the buttons that follow the current record from the one that follows the whole set.
// Saving row 0 leaves row 1 modified, so SAVE and UNDO go off while SAVEALL stays on.
TEST_F(DBToolbarHelperTest, SavingOneRecordKeepsSaveAllWhileAnotherIsModified) {
    bind();
    nav->restart();
    nav->setCellValue("other", 1, 1); // the second record, not the current one
    nav->setCellValue("this", 0, 1);
    ASSERT_TRUE(nav->isSetDirty());
    nav->save();
    ASSERT_TRUE(nav->isSetDirty()) << "the second record is still modified";
    EXPECT_TRUE(buttons["SAVEALL"]->isEnabled());
    EXPECT_FALSE(buttons["SAVE"]->isEnabled());
    EXPECT_FALSE(buttons["UNDO"]->isEnabled());
    EXPECT_TRUE(buttons["DELETE"]->isEnabled());
}

// The value "-4" in column 2 makes the save throw. The edit is still pending afterwards, so the
// user must be able to correct it and save again, or undo it.
TEST_F(DBToolbarHelperTest, AFailedSaveEnablesSavingAndUndoAgain) {
    bind();
    nav->restart();
    nav->setCellValue("-4", 0, 2);
    EXPECT_THROW(nav->save(), sql::SQLException);
    EXPECT_TRUE(buttons["SAVE"]->isEnabled());
    EXPECT_TRUE(buttons["SAVEALL"]->isEnabled());
    EXPECT_TRUE(buttons["UNDO"]->isEnabled());
    EXPECT_TRUE(buttons["DELETE"]->isEnabled());
}

// These events are handed straight to the helper's handlers, which allows combinations chosen by
// the test, such as column -1, without moving or editing the navigator.
TEST_F(DBToolbarHelperTest, ColumnEventsWithoutAColumnAndOtherCodesChangeNothing) {
    bind();
    nav->restart();
    // Comparing with a snapshot catches a change in either direction. At this point some functions
    // are on and some off, so wrongly enabling or disabling one would show.
    const std::string before = enabled();
    struct Case {
        const char* what;
        std::function<void()> fire;
    } cases[] = {
        {"column change without a column",
         [&] { helper->onAfterColumnDataChange(binding::ColumnDataEvent(nav.get(), 0, -1, 1)); }},
        {"undo without a column",
         [&] { helper->onAfterColumnDataChange(binding::ColumnDataEvent(nav.get(), 1, -1, 1)); }},
        {"navigate code 1 (last) is not handled",
         [&] { helper->onAfterRecordNavigate(binding::RecordNavigateEvent(nav.get(), 1)); }},
        {"boundary 11 is not handled",
         [&] { helper->onBoundaryRecord(binding::RecordNavigateEvent(nav.get(), 11)); }},
    };
    for (const Case& c : cases) {
        c.fire();
        EXPECT_EQ(enabled(), before) << c.what;
    }
}

// The navigator itself stays on its clean first record. UNDO, SAVE and SAVEALL can therefore only
// come from the two flags of the event, and the second event, differing in nothing but those
// flags, turns them off again.
TEST_F(DBToolbarHelperTest, GoToTakesTheDirtyFlagsFromTheEvent) {
    bind();
    nav->restart();
    helper->onAfterRecordNavigate(binding::RecordNavigateEvent(nav.get(), 6, 2, true, true));
    EXPECT_EQ(enabled(), "FIRST PREVIOUS NEXT LAST UNDO INSERT DELETE SAVE SAVEALL QBE RETRIEVE");
    helper->onAfterRecordNavigate(binding::RecordNavigateEvent(nav.get(), 6, 2, false, false));
    EXPECT_EQ(enabled(), "FIRST PREVIOUS NEXT LAST INSERT DELETE QBE RETRIEVE");
}

// The edit comes before the block so that SAVE is already on. An event of type 4 that was still
// processed could change it, so SAVE staying on shows that the event was skipped.
TEST_F(DBToolbarHelperTest, AnEditBlockedNavigatorKeepsEditingOffOnRowChanges) {
    bind();
    nav->restart();
    nav->setCellValue("x", 0, 1);
    nav->setEditBlocked(true);
    helper->onAfterRecordNavigate(binding::RecordNavigateEvent(nav.get(), 4));
    EXPECT_TRUE(buttons["SAVE"]->isEnabled()) << "type 4 does nothing while edits are blocked";
    nav->setEditBlocked(false);
    nav->undoChanges();
    helper->onAfterRecordNavigate(binding::RecordNavigateEvent(nav.get(), 4));
    EXPECT_EQ(enabled(), "NEXT LAST INSERT DELETE QBE RETRIEVE");
}

// The detail exists before `bind()`, so the master's helper finds it when it is bound. SAVE is
// checked on both toolbars after each edit and save of the detail, because one event has to reach
// two helpers.
TEST_F(DBToolbarHelperTest, MasterToolbarHearsEditsAndSavesOfItsDetail) {
    auto detail = makeDetail();
    std::map<std::string, std::unique_ptr<host::Button>> detailButtons;
    // Declared after the detail and its button, so it is destroyed before both of them.
    DBToolbarHelper detailHelper;
    bind();
    detailButtons["SAVE"] = std::make_unique<host::Button>("SAVE");
    detailHelper.add(detailButtons["SAVE"].get(), "SAVE");
    detailHelper.setQueryNavigatorObject(detail.get());
    nav->restart();
    detail->restart();
    ASSERT_FALSE(buttons["SAVE"]->isEnabled());

    detail->setCellValue("washer", 0, 2);
    EXPECT_TRUE(buttons["SAVE"]->isEnabled()) << "the master's SAVE follows the detail's edit";
    EXPECT_FALSE(buttons["UNDO"]->isEnabled()) << "only SAVE reacts to a detail";
    EXPECT_TRUE(detailButtons["SAVE"]->isEnabled());
    detail->save();
    EXPECT_FALSE(buttons["SAVE"]->isEnabled());
    EXPECT_FALSE(detailButtons["SAVE"]->isEnabled());
    // Binding to null is how a helper lets go of its navigator: it stops listening and its
    // registry entry disappears.
    detailHelper.setQueryNavigatorObject(nullptr);
    EXPECT_EQ(db::awt::DBToolbarHelper::getHelperFor(detail.get()), nullptr);
    // This one edit tells the two helpers apart: the detail's own SAVE stays off because its
    // helper is unbound, while the master's SAVE comes on.
    detail->setCellValue("again", 0, 2);
    EXPECT_FALSE(detailButtons["SAVE"]->isEnabled()) << "an unbound helper hears nothing";
    EXPECT_TRUE(buttons["SAVE"]->isEnabled()) << "the master still follows its detail";
    // The detail is a local and would be destroyed before the fixture's helper, so the helper is
    // released here by hand.
    helper.reset(); // unregisters from both navigators before they go
}

TEST_F(DBToolbarHelperTest, RegistryAndRebindingKeepNoStaleHelper) {
    bind();
    EXPECT_EQ(DBToolbarHelper::getHelperFor(nav.get()), helper.get());
    EXPECT_EQ(helper->getQueryNavigator(), "TbItems");
    EXPECT_EQ(helper->getQueryNavigatorObject(), nav.get());
    auto other = makeDetail();
    helper->setQueryNavigatorObject(other.get());
    EXPECT_EQ(DBToolbarHelper::getHelperFor(nav.get()), nullptr);
    EXPECT_EQ(DBToolbarHelper::getHelperFor(other.get()), helper.get());
    // Bound after its query ran, the buttons show where the new navigator stands at once.
    const std::string shown = enabled();
    EXPECT_EQ(shown, "NEXT LAST INSERT DELETE QBE RETRIEVE");
    nav->restart();
    EXPECT_EQ(enabled(), shown) << "the former navigator is no longer heard";
    helper.reset();
    EXPECT_EQ(DBToolbarHelper::getHelperFor(other.get()), nullptr);
    other->restart(); // nobody listens any more: must not reach the destroyed helper
}

// Unlike binding an object, binding a name only makes the navigator available through the getter;
// the restart leaves the buttons in their starting state. An unknown name replaces the earlier
// result with null.
TEST_F(DBToolbarHelperTest, BindingByNameResolvesButDoesNotSubscribe) {
    addAll(*helper);
    helper->setQueryNavigator("TbItems");
    EXPECT_EQ(helper->getQueryNavigatorObject(), nav.get());
    nav->restart();
    EXPECT_EQ(enabled(), "INSERT QBE RETRIEVE");
    helper->setQueryNavigator("NoSuchNavigator");
    EXPECT_EQ(helper->getQueryNavigatorObject(), nullptr);
}

// The helper holds raw pointers, so a component has to be removed before its owner destroys it.
// The edit that follows would normally enable SAVE too; UNDO coming on shows that the event was
// still handled for the buttons that remain.
TEST_F(DBToolbarHelperTest, RemovedComponentsLeaveEveryTable) {
    bind();
    host::Button* save = buttons["SAVE"].get();
    EXPECT_EQ(helper->remove(save, "SAVE"), save);
    EXPECT_EQ(helper->getFunctionString(save), "UNKNOWN");
    EXPECT_EQ(helper->getComponent("SAVE"), nullptr);
    buttons.erase("SAVE"); // destroyed by its owner: later events must not reach it
    nav->restart();
    nav->setCellValue("x", 0, 1);
    EXPECT_TRUE(buttons["UNDO"]->isEnabled());
    // Same order for the rest: the helper forgets the components, then they are destroyed, and the
    // final undo fires events with no button left to update.
    helper->removeAll();
    EXPECT_EQ(helper->getComponent("UNDO"), nullptr);
    buttons.clear();
    nav->undoChanges();
}

// No navigator is bound, so the states come from `enableAll()` alone, which also overrides the
// starting state of INSERT, QBE and RETRIEVE.
TEST_F(DBToolbarHelperTest, EnableAllSetsEveryRegisteredComponent) {
    addAll(*helper);
    helper->enableAll(true);
    EXPECT_EQ(enabled(), "FIRST PREVIOUS NEXT LAST UNDO INSERT DELETE SAVE SAVEALL QBE RETRIEVE");
    helper->enableAll(false);
    EXPECT_EQ(enabled(), "");
}

TEST(DBToolbarHelperTables, FunctionListAndConstants) {
    // Twelve entries: the separator marker plus the eleven button functions counted by
    // `BUTTONS_NUMBER`. GOTO can be registered but is not published here.
    EXPECT_EQ(DBToolbarHelper::getDBFunction(),
              (std::vector<std::string>{"<SEPARATOR>", "FIRST", "PREVIOUS", "NEXT", "LAST", "UNDO",
                                        "INSERT", "DELETE", "SAVE", "SAVEALL", "QBE", "RETRIEVE"}));
    EXPECT_STREQ(DBToolbarHelper::CLEAR, "UNDO");
    EXPECT_EQ(DBToolbarHelper::BUTTONS_NUMBER, 11);
    DBToolbarHelper helper;
    host::Button b;
    EXPECT_EQ(helper.getComponentIndex(&b, 3), -1) << "no model";
    EXPECT_EQ(helper.getStyle(), nullptr);
    helper.setStyle(nullptr);
    EXPECT_EQ(helper.getStyle(), nullptr);
}

TEST(DBToolbarHelperTables, EnableCodesOutsideZeroToTwoAreRefused) {
    host::Button b;
    // The nearest values on either side of the accepted range 0 to 2. `ADD_FAILURE` is reached
    // only if the constructor lets one through.
    for (int code : {-1, 3}) {
        try {
            DBToolbarHelper::ComponentAndEnabledValue v(nullptr, &b, code, "SAVE");
            ADD_FAILURE() << code;
        } catch (const rt::RuntimeException& e) {
            EXPECT_EQ(e.getMessage(), "Invalid value for ComponentAndEnabledValue constructor");
        }
    }
    DBToolbarHelper::ComponentAndEnabledValue ok(nullptr, &b, 2, "SAVE");
    EXPECT_EQ(ok.m_EnabledValue, 2);
}

// In these rows SAVEALL and DELETE follow the third flag: 2 when it is set, 1 when it is not. SAVE
// and UNDO give 1 for the first flag alone, and NEXT gives 0 even with all three set.
TEST(DBToolbarHelperTables, SaveButtonRule) {
    struct Case {
        const char* function;
        bool r, s, d;
        int code;
    } cases[] = {
        {"SAVE", true, false, false, 1},    {"SAVE", false, true, true, 2},
        {"UNDO", true, false, false, 1},    {"UNDO", false, true, false, 2},
        {"DELETE", false, false, true, 2},  {"DELETE", true, true, false, 1},
        {"SAVEALL", false, true, false, 1}, {"SAVEALL", true, false, false, 1},
        {"SAVEALL", false, false, true, 2}, {"NEXT", true, true, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DBToolbarHelper::DBFunction(c.function).saveButtonCase(c.r, c.s, c.d), c.code)
            << c.function << c.r << c.s << c.d;
    EXPECT_EQ(DBToolbarHelper::DBFunction("SAVEALL").isAfectedByRecordSaved(false), 1);
    EXPECT_EQ(DBToolbarHelper::DBFunction("SAVEALL").isAfectedByRecordSaved(true), 2);
}

TEST(DBToolbarHelperTables, AToolbarThatIsNoToolbarBaseIsRefused) {
    host::Button notAToolbar;
    // The braces are needed: with parentheses the statement would parse as the declaration of a
    // reference named `notAToolbar`. The button is accepted by the compiler and refused only at
    // run time.
    EXPECT_THROW(DBToolbarHelper{&notAToolbar}, rt::ClassCastException);
}

} // namespace
