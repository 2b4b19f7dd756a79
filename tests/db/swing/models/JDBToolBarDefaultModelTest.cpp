// SPDX-License-Identifier: MIT
// JDBToolBarDefaultModel and the ready-made models: structures and orders, visible-function
// lists with their placeholders and separators, attributes applied to the buttons at once,
// labels and icons switched off and on, and the default texts of the models bundle in English
// and French.
#include "db/swing/models/JDBToolBarDefaultModel.h"

#include "db/swing/models/LargeBlueButtonsModel.h"
#include "db/swing/models/SmallBlueButtonsModel.h"
#include "db/swing/models/ThreeDButtonsModel.h"
#include "host/light/EmptyBorder.h"
#include "host/light/JButton.h"
#include "host/light/JToolBar.h"
#include "rt/Locale.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

using namespace formwork;

namespace {

using namespace db::swing::models;
using host::light::JButton;

// Gives the first component registered under the function. The result is null if there is none,
// and also if the component is not a JButton, as with "<SEPARATOR>". Most callers use the pointer
// unchecked, so they should ask only for functions the model holds.
JButton* button(JDBToolBarDefaultModel& m, const std::string& function) {
    for (host::Component* c : m.getComponents()) {
        if (m.getFunction(c) == function)
            return dynamic_cast<JButton*>(c);
    }
    return nullptr;
}

// Eleven buttons and two separators, 13 entries in all. The index is the expected order, with
// separators counted: QBE stands at 11, after ten entries up to SAVEALL and the second separator.
const std::vector<std::string> kStandard = {
    "FIRST",  "PREVIOUS", "NEXT",    "LAST",        "<SEPARATOR>", "UNDO",    "INSERT",
    "DELETE", "SAVE",     "SAVEALL", "<SEPARATOR>", "QBE",         "RETRIEVE"};

TEST(ReadyMadeModels, HoldTheStandardButtonsWithNamesIconsAndMnemonics) {
    // The model is described by a factory and not by an instance, so that it is built inside the
    // loop, while stdout is being captured.
    struct Case {
        const char* what;
        std::function<std::unique_ptr<JDBToolBarDefaultModel>()> make;
        const char* name;
        // Which extra icon NEXT should have: the blue sets have one for rollover and none for
        // pressed, the classic set the reverse.
        bool rolloverNext, pressedNext;
    } cases[] = {
        {"large blue", [] { return std::make_unique<LargeBlueButtonsModel>(); }, "BlueBig", true,
         false},
        {"small blue", [] { return std::make_unique<SmallBlueButtonsModel>(); }, "BlueBig", true,
         false},
        {"classic", [] { return std::make_unique<ThreeDButtonsModel>(); }, "Classic", false, true},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStdout();
        // Construction has to happen between the start and the end of the capture, because an icon
        // that cannot be read shows up only as a line on stdout.
        auto m = c.make();
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << c.what << ": every icon read";
        EXPECT_EQ(m->getName(), c.name);
        EXPECT_EQ(m->getDBFunction(), kStandard) << c.what;
        EXPECT_EQ(m->getSize(), 13);
        std::string mnemonics;
        for (const char* f : {"FIRST", "PREVIOUS", "NEXT", "LAST", "UNDO", "INSERT", "DELETE",
                              "SAVE", "SAVEALL", "QBE", "RETRIEVE"}) {
            // Found again by function on each pass; the assertion below ends the test on null,
            // since the following lines dereference the pointer.
            JButton* b = button(*m, f);
            ASSERT_NE(b, nullptr) << f;
            ASSERT_NE(b->getIcon(), nullptr);
            EXPECT_GT(b->getIcon()->getIconWidth(), 0) << c.what << " " << f;
            // Collected in the order of the list above, so one string comparison covers eleven
            // buttons. UNDO gives C, and L appears twice, for LAST and for SAVEALL.
            mnemonics += static_cast<char>(b->getMnemonic());
            EXPECT_NE(std::dynamic_pointer_cast<host::light::EmptyBorder>(b->getBorder()), nullptr);
        }
        EXPECT_EQ(mnemonics, "FPNLCIDSLQR");
        JButton* next = button(*m, "NEXT");
        EXPECT_EQ(next->getRolloverIcon() != nullptr, c.rolloverNext) << c.what;
        EXPECT_EQ(next->getPressedIcon() != nullptr, c.pressedNext) << c.what;
        EXPECT_EQ(m->getOrder(button(*m, "QBE")), 11);
    }
}

// The default texts are loaded once per process, so these expectations hold only if that load
// happened under a locale served by the English table.
TEST(ReadyMadeModels, EnglishTextsAndTips) {
    LargeBlueButtonsModel m;
    EXPECT_EQ(m.getFirstLabel(), "First");
    EXPECT_EQ(m.getFirstTooltip(), "First Record");
    EXPECT_EQ(m.getClearLabel(), "Undo");
    EXPECT_EQ(m.getRetrieveTooltip(), "Refresh the Record Set");
    EXPECT_EQ(button(m, "SAVEALL")->getText(), "SaveAll");
    EXPECT_EQ(button(m, "DELETE")->getToolTipText(), "Delete Record");
    EXPECT_EQ(m.getSaveAllMnemonic(), u'L');
}

// The texts are read once per process, so the French ones are checked in a fresh process.
TEST(ReadyMadeModelsDeathTest, FrenchTextsUnderAFrenchDefaultLocale) {
    // In this style the child runs the test binary anew and starts with no texts loaded. A plain
    // fork would inherit the English ones if an earlier test had already read them.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Expectations that fail in the child do not reach the parent, so the checks are folded into
    // one flag and reported as the exit code, 0 for success.
    EXPECT_EXIT(
        {
            rt::Locale::setDefault(rt::Locale::FRANCE);
            ThreeDButtonsModel m;
            bool ok = m.getFirstLabel() == "Prm" && button(m, "PREVIOUS")->getText() == "Préc" &&
                      m.getNextTooltip() == "Enregistrement suivant" &&
                      JDBToolBarDefaultModel::DEFAULT_TEXT_CLEAR() == "Effac";
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Reads each change back from the button as well as the model, so a setter that only stored its
// value would fail.
TEST(DefaultModel, AttributesGoToTheButtonAtOnce) {
    SmallBlueButtonsModel m;
    m.setFirstLabel("X");
    EXPECT_EQ(button(m, "FIRST")->getText(), "X");
    EXPECT_EQ(m.getFirstLabel(), "X");
    m.setSaveTooltip("Store it");
    EXPECT_EQ(button(m, "SAVE")->getToolTipText(), "Store it");
    // Goes in as a UTF-16 character and is read from the button as a number, 'B' being 66.
    m.setQBEMnemonic(u'B');
    EXPECT_EQ(button(m, "QBE")->getMnemonic(), 'B');
    EXPECT_EQ(m.getQBEMnemonic(), u'B');
}

TEST(DefaultModel, LabelsAndIconsComeOffAndBack) {
    LargeBlueButtonsModel m;
    // The same pointer is used through all the switches, which shows that the button is altered in
    // place and not replaced.
    JButton* last = button(m, "LAST");
    // Kept to compare by identity at the end: switching icons back on must restore this very
    // object, not load an equal one.
    auto icon = last->getIcon();
    m.setVisibleLabels(false);
    EXPECT_EQ(last->getText(), "");
    EXPECT_FALSE(m.getVisibleLabels());
    // The button's text is empty by now, so "Last" has to come from what the model remembers.
    m.setVisibleLabels(true);
    EXPECT_EQ(last->getText(), "Last");
    m.setVisibleIcons(false);
    EXPECT_EQ(last->getIcon(), nullptr);
    EXPECT_EQ(last->getRolloverIcon(), nullptr);
    m.setVisibleIcons(true);
    EXPECT_EQ(last->getIcon(), icon);
    EXPECT_NE(last->getRolloverIcon(), nullptr);
}

// The rows share one model and build on each other. The first sets NEXT and PREVIOUS, the next
// five are refused and leave that list standing, and the last replaces it. Reordering the rows
// changes what they prove.
TEST(DefaultModel, VisibleFunctionListsAndTheirPlaceholders) {
    struct Case {
        // Held as std::any so that a row can pass the wrong type, as the bare string "SAVE" does.
        std::any value;
        std::vector<std::string> visible; // getDBVisibleFunction afterwards
    } cases[] = {
        {std::vector<std::string>{"NEXT", "PREVIOUS"}, {"NEXT", "PREVIOUS"}},
        {std::vector<std::string>{"[list]"}, {"NEXT", "PREVIOUS"}},
        {std::vector<std::string>{"[empty]"}, {"NEXT", "PREVIOUS"}},
        {std::vector<std::string>{"null", "SAVE"}, {"NEXT", "PREVIOUS"}},
        {std::vector<std::string>{"SAVE", "Custom"}, {"NEXT", "PREVIOUS"}},
        {std::string("SAVE"), {"NEXT", "PREVIOUS"}},
        {std::vector<std::string>{"SAVE", "<SEPARATOR>", "QBE"}, {"SAVE", "<SEPARATOR>", "QBE"}},
    };
    LargeBlueButtonsModel m;
    for (const Case& c : cases) {
        m.setDBVisibleFunction(c.value);
        // any_cast throws if the model returns anything but a vector of strings, so the type is
        // checked along with the content.
        EXPECT_EQ(std::any_cast<std::vector<std::string>>(m.getDBVisibleFunction()), c.visible);
        EXPECT_EQ(m.getSize(), static_cast<int>(c.visible.size()));
    }
    // State after the last row: SAVE and QBE are visible, which leaves 11 - 2 = 9 buttons hidden.
    // One separator follows them at the end, giving 10 entries.
    auto rest = m.getRegularMinusVisibleFonction();
    EXPECT_EQ(rest.back(), "<SEPARATOR>");
    EXPECT_EQ(std::count(rest.begin(), rest.end(), "<SEPARATOR>"), 1);
    EXPECT_EQ(rest.size(), 10u) << "nine buttons are hidden, plus the separator";
    EXPECT_EQ(m.getVisibleComponents().size(), 3u);
    // Hidden components stay in the model. The 13 standard ones are all there, and the separator
    // made for the last row is the 14th.
    EXPECT_EQ(m.getComponents().size(), 14u) << "a new separator was made, none dropped";
}

// Starts from a model with no components, so everything read back must come from the two added
// here.
TEST(DefaultModel, ComponentsOfAnEmptyModel) {
    JDBToolBarDefaultModel m;
    JButton b("Go");
    b.setToolTipText("tip");
    b.setMnemonic('G');
    host::light::JToolBar::Separator sep;
    EXPECT_EQ(m.addComponent(&b, "NEXT", 1), &b);
    // Added second but at position 0; the button must still report the 1 it was given.
    m.addComponent(&sep, "<SEPARATOR>", 0);
    EXPECT_EQ(m.getOrder(&b), 1);
    EXPECT_EQ(m.getFunction(&sep), "<SEPARATOR>");
    // No label, tooltip or mnemonic was set through the model, so these getters have to read them
    // from the button registered as NEXT.
    EXPECT_EQ(m.getNextLabel(), "Go");
    EXPECT_EQ(m.getNextTooltip(), "tip");
    EXPECT_EQ(m.getNextMnemonic(), u'G');
    EXPECT_EQ(m.getFont(), b.getFont());
    JButton stranger;
    // A component the model does not hold gets -1 and "UNKNOWN" instead of an exception.
    EXPECT_EQ(m.getOrder(&stranger), -1);
    EXPECT_EQ(m.getFunction(&stranger), "UNKNOWN");
    EXPECT_FALSE(m.contains(&stranger));
    // Position 0 was already given to the separator, so an order that is in use must be accepted.
    m.setOrder(&b, 0);
    EXPECT_EQ(m.getOrder(&b), 0);
    m.removeComponent(&b, "NEXT");
    EXPECT_FALSE(m.contains(&b));
    EXPECT_EQ(m.getSize(), 1);
    EXPECT_EQ(m.getRegularMinusVisibleFonction(), std::vector<std::string>{"<SEPARATOR>"});
}

TEST(DefaultModel, AMissingIconIsReportedAndReadsAsNothing) {
    JDBToolBarDefaultModel m;
    ::testing::internal::CaptureStdout();
    // A failed read yields an empty result and one line on stdout; it does not throw.
    EXPECT_TRUE(m.getImageResource("blue/none.gif").empty());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Couldnt read button's icon\n");
    EXPECT_FALSE(m.getImageResource("blue/firstBig.gif").empty());
}

} // namespace
