// SPDX-License-Identifier: MIT
// The bound text field, text area and label: which event reports an edit under each triggering
// event and dynamic-update setting (and that focus loss always does), the label's own text,
// editability chosen by the application, and a write the column refuses.
#include "binding/ExceptionEvent.h"
#include "binding/MultiView.h"
#include "binding/QueryNavigator.h"
#include "binding/RelationView.h"
#include "binding/Request.h"
#include "binding/TaskBus.h"
#include "db/awt/FormattedTextField.h"
#include "db/awt/Label.h"
#include "db/awt/TextArea.h"
#include "db/awt/TextField.h"
#include "host/Beans.h"
#include "host/Frame.h"
#include "host/KeyEvent.h"
#include "host/Robot.h"
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/Statement.h"
#include "support/GuiTest.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace formwork;

namespace {

using binding::RelationView;

// Two records are enough here: record 1 with the text "first", to which the trigger test appends
// an X, and record 2 to see what a move delivers. The integer column n exists for the write that
// the column refuses.
class BoundTextControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::Beans::setDesignTime(false);
        auto c = sql::DriverManager::getConnection("sqlite::memory:");
        auto st = c->createStatement();
        st->executeUpdate("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT, n INTEGER)");
        st->executeUpdate("INSERT INTO notes VALUES (1, 'first', 1), (2, 'second', 2)");
        mv = binding::MultiView::create(std::move(c));
        rv = std::make_unique<RelationView>(
            binding::Request(mv, "SELECT id, body, n FROM notes ORDER BY id"));
        // The name is what "Notes@body" and "Notes@n" refer to, so it must be set before a control
        // is bound.
        rv->setName("Notes");
        frame.setLayout(static_cast<host::LayoutManager*>(nullptr));
        frame.setSize(320, 160);
        frame.add(&sink);
        sink.setBounds(10, 110, 120, 28);
    }
    void TearDown() override { frame.dispose(); }

    // The bounds are high enough for a text area and still end at y 70, above the sink at 110, so
    // one helper serves all the controls.
    void show(host::Component& c) {
        frame.add(&c);
        c.setBounds(10, 10, 240, 60);
        ASSERT_TRUE(guitest::showAndWait(frame));
    }
    void focus(host::Component& c) {
        c.requestFocus();
        // Waits until the focus has really moved. The loser of the focus reports its edit on the
        // way, which is why tests can read the record after focus(sink).
        ASSERT_TRUE(guitest::waitUntil([&] { return c.hasFocus(); }));
    }

    std::shared_ptr<binding::MultiView> mv;
    std::unique_ptr<RelationView> rv;
    host::Frame frame{"bound"};
    host::TextField sink;
    host::Robot robot;
};

// How the user's "X" arrives: typed keys, a commit of an input method (no key events), or
// typed keys followed by Enter.
enum class Input { Keys, InputMethod, KeysAndEnter };

// A case differs from the others in the control, its settings and the way the X arrives. What
// varies in the outcome is whether the record has the edit before the focus leaves; afterwards it
// must have it in every case.
struct TriggerCase {
    const char* name;
    std::function<std::unique_ptr<host::TextComponent>()> make;
    Input input;
    bool reportedAtOnce; // before the focus leaves
};

// setup is a plain function pointer, so the lambdas passed in must capture nothing. The class has
// to be named, as in make<TextArea>, because it cannot be deduced from a lambda.
template <class C> std::function<std::unique_ptr<host::TextComponent>()> make(void (*setup)(C&)) {
    return [setup] {
        auto c = std::make_unique<C>();
        // The settings are made before the binding, so the triggering event is already in force
        // when the first value arrives.
        setup(*c);
        c->setDataBinding("Notes@body");
        return c;
    };
}

TEST_F(BoundTextControlsTest, EachTriggeringEventReportsItsEditsAndFocusLossAlways) {
    using db::awt::FormattedTextField;
    using db::awt::TextArea;
    using db::awt::TextField;
    // Text events see both typing and an input method's commit. Key release sees typing alone,
    // because a commit sends no keys. Turning dynamic update off, an unknown code, or the action
    // event on an area leaves focus loss as the one trigger.
    const TriggerCase cases[] = {
        {"new field: text events", make<TextField>([](TextField&) {}), Input::Keys, true},
        {"new field: an input method too", make<TextField>([](TextField&) {}), Input::InputMethod,
         true},
        {"field, no dynamic update",
         make<TextField>([](TextField& f) { f.setDynamicUpdate(false); }), Input::Keys, false},
        {"field, action",
         make<TextField>([](TextField& f) { f.setTriggeringEvent(TextField::Action_Event); }),
         Input::KeysAndEnter, true},
        {"field, action without Enter",
         make<TextField>([](TextField& f) { f.setTriggeringEvent(TextField::Action_Event); }),
         Input::Keys, false},
        {"field, key release",
         make<TextField>([](TextField& f) { f.setTriggeringEvent(TextField::Key_Event); }),
         Input::Keys, true},
        {"field, key release misses an input method",
         make<TextField>([](TextField& f) { f.setTriggeringEvent(TextField::Key_Event); }),
         Input::InputMethod, false},
        {"field, unknown code means focus",
         make<TextField>([](TextField& f) { f.setTriggeringEvent(9); }), Input::Keys, false},
        {"area: text events", make<TextArea>([](TextArea&) {}), Input::Keys, true},
        {"area, dynamic update: key release",
         make<TextArea>([](TextArea& a) { a.setDynamicUpdate(true); }), Input::Keys, true},
        {"area, dynamic update: not text events",
         make<TextArea>([](TextArea& a) { a.setDynamicUpdate(true); }), Input::InputMethod, false},
        {"area, action means focus",
         make<TextArea>([](TextArea& a) { a.setTriggeringEvent(TextArea::Action_Event); }),
         Input::Keys, false},
        {"formatted: focus", make<FormattedTextField>([](FormattedTextField&) {}), Input::Keys,
         false},
        {"formatted, dynamic update: key release",
         make<FormattedTextField>([](FormattedTextField& f) { f.setDynamicUpdate(true); }),
         Input::Keys, true},
        {"formatted, text events", make<FormattedTextField>([](FormattedTextField& f) {
             f.setTriggeringEvent(FormattedTextField::Text_Event);
         }),
         Input::InputMethod, true},
    };
    for (const TriggerCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(rv->first());
        std::unique_ptr<host::TextComponent> field = c.make();
        show(*field);
        focus(*field);
        // The X has to go behind the existing text, since the checks expect "firstX".
        field->setCaretPosition(field->getTextLength());
        if (c.input == Input::InputMethod)
            robot.commitText(*field, "X");
        else
            robot.typeText(*field, "X");
        // Enter is what fires a text field's action event. The case that types without it shows
        // that the keys alone report nothing.
        if (c.input == Input::KeysAndEnter)
            robot.keyType(*field, host::KeyEvent::VK_ENTER);
        // Checks that the input reached the control before the record is looked at. Without this,
        // lost input would pass for an edit rightly not reported yet.
        ASSERT_EQ(field->getText(), "firstX");
        EXPECT_EQ(rv->getStringValue(2), c.reportedAtOnce ? "firstX" : "first");
        focus(sink);
        EXPECT_EQ(rv->getStringValue(2), "firstX") << "focus loss reports what is left";
        // The reported edit is dropped, so that the next case finds "first" again.
        rv->undoRecord();
        frame.remove(field.get());
    }
}

// Dynamic update is a switch laid over the triggering event. Turned on, it selects text events for
// the text field but key release for the area and the formatted field; turned off, it selects
// focus loss.
TEST_F(BoundTextControlsTest, DynamicUpdateAndTriggeringEventProperties) {
    db::awt::TextField field;
    EXPECT_EQ(field.getTriggeringEvent(), db::awt::TextField::Text_Event);
    EXPECT_FALSE(field.getDynamicUpdate()) << "reports text changes, yet says false";
    field.setDynamicUpdate(true);
    EXPECT_TRUE(field.getDynamicUpdate());
    EXPECT_EQ(field.getTriggeringEvent(), db::awt::TextField::Text_Event);
    field.setDynamicUpdate(false);
    EXPECT_EQ(field.getTriggeringEvent(), db::awt::TextField::Focus_Event);

    db::awt::TextArea area;
    area.setDynamicUpdate(true);
    EXPECT_EQ(area.getTriggeringEvent(), db::awt::TextArea::Key_Event);
    EXPECT_FALSE(area.getTabControl());
    area.setTabControl(true);
    EXPECT_TRUE(area.getTabControl());

    db::awt::FormattedTextField formatted;
    EXPECT_EQ(formatted.getTriggeringEvent(), db::awt::FormattedTextField::Focus_Event);
    // The width of a formatted field that has no mask.
    EXPECT_EQ(formatted.getColumns(), 256);
    formatted.setDynamicUpdate(true);
    EXPECT_EQ(formatted.getTriggeringEvent(), db::awt::FormattedTextField::Key_Event);

    // The list's type is spelled out because pointers to three different classes do not deduce to
    // a common one. Through the base pointer the test asks each control by way of its bound
    // interface.
    for (db::awt::ProjectionBean* b :
         std::initializer_list<db::awt::ProjectionBean*>{&field, &area, &formatted}) {
        EXPECT_TRUE(b->isTextBased());
    }
}

TEST_F(BoundTextControlsTest, TheLabelKeepsItsOwnTextUntilAValueArrives) {
    db::awt::Label plain;
    EXPECT_EQ(plain.getText(), "<Tabulon Label>");
    EXPECT_TRUE(plain.getData().isNull());
    db::awt::Label total("Total");
    // The text passed to the constructor is held as the label's data and is not shown by getText
    // until a value has arrived.
    EXPECT_EQ(total.getText(), "");
    EXPECT_EQ(total.getData().toString(), "Total");

    total.setDataBinding("Notes@body");
    EXPECT_EQ(total.getText(), "first");
    EXPECT_EQ(total.getData().toString(), "first");
    // An empty value clears the label. It does not bring back "Total", and the data is now an
    // empty string rather than null.
    total.setData(binding::BeanValue());
    EXPECT_EQ(total.getText(), "");
    EXPECT_EQ(total.getData().toString(), "");

    total.setDynamicUpdate(false);
    EXPECT_FALSE(total.getDynamicUpdate());
    total.setReadOnly(true); // does nothing, and the label reports nothing
    // The move delivers a value although dynamic update is off and read-only was set, since those
    // settings do not stop values from reaching the label.
    ASSERT_TRUE(rv->next());
    EXPECT_EQ(total.getText(), "second");
    EXPECT_EQ(rv->getCurrentRecordState(), RelationView::EXISTING);
}

TEST_F(BoundTextControlsTest, EditabilitySetByTheApplicationIsKeptFromTheBinder) {
    db::awt::TextArea area;
    area.setDataBinding("Notes@body");
    EXPECT_TRUE(area.isEditable());
    area.setEditable(false);
    EXPECT_FALSE(area.isEditable());
    // A move delivers a new value and gives the binder an occasion to set editability again; the
    // application's false has to survive it.
    ASSERT_TRUE(rv->next());
    EXPECT_FALSE(area.isEditable()) << "a move does not undo the application's choice";
    area.setEditable(true);
    EXPECT_TRUE(area.isEditable());
    // Read-only takes effect even though the application has just made the area editable.
    area.setReadOnly(true);
    EXPECT_FALSE(area.isEditable());
}

// What a navigator over the view tells its listeners and its bus.
struct NavigatorEars : binding::ExceptionEventListener,
                       binding::TaskBusMember,
                       binding::TaskBusEventListener {
    std::vector<std::string> exceptions, bus;
    void handleExceptionEvent(const binding::ExceptionEvent& e) override {
        exceptions.push_back(e.getMessage());
    }
    void handleTaskBusEvent(const binding::TaskBusEvent& e) override {
        bus.push_back(e.getMessage().value_or(""));
    }
};

TEST_F(BoundTextControlsTest, ARefusedWriteKeepsTheTypedTextAndIsReported) {
    db::awt::TextField field;
    field.setDynamicUpdate(false);
    field.setDataBinding("Notes@n");
    show(field);
    focus(field);
    field.setCaretPosition(field.getTextLength());
    robot.typeText(field, "a");
    ::testing::internal::CaptureStdout();
    focus(sink);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Exception message [Bad value for type INTEGER : 1a]\n"
                       "SQLException: Bad value for type INTEGER : 1a"),
              std::string::npos)
        << "nobody listens: printed whole\n"
        << out;
    EXPECT_EQ(field.getText(), "1a") << "what the user typed stays";
    EXPECT_EQ(rv->getStringValue(3), "1");
    EXPECT_EQ(rv->getCurrentRecordState(), RelationView::EXISTING);

    // With a navigator over the view, the refusal on focus loss reaches its exception
    // listeners and its bus (where a status bar hears it), not the diagnostic output alone.
    binding::QueryNavigator nav("NotesNav", *rv);
    binding::TaskBus bus;
    NavigatorEars ears;
    nav.addExceptionListener(&ears);
    nav.setTaskBus(&bus);
    bus.addMember(&ears);
    focus(field);
    field.setCaretPosition(field.getTextLength());
    robot.typeText(field, "b");
    ::testing::internal::CaptureStdout();
    focus(sink);
    out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(ears.exceptions, std::vector<std::string>{"Bad value for type INTEGER : 1ab"});
    EXPECT_EQ(ears.bus, std::vector<std::string>{"Bad value for type INTEGER : 1ab"});
    EXPECT_EQ(out.find("SQLException: Bad value"), std::string::npos)
        << "shown, so only the diagnostic lines are printed\n"
        << out;
    EXPECT_EQ(rv->getStringValue(3), "1");
    bus.removeMember(&ears);
    nav.removeExceptionListener(&ears);
    focus(field);
    field.setCaretPosition(field.getTextLength());
    robot.keyType(field, host::KeyEvent::VK_BACK_SPACE);

    // Leaving the field again tries again; a correction is written.
    focus(field);
    field.setCaretPosition(field.getTextLength());
    robot.keyType(field, host::KeyEvent::VK_BACK_SPACE);
    robot.typeText(field, "7");
    focus(sink);
    EXPECT_EQ(rv->getStringValue(3), "17");
}

// A field bound by a name the view has since given up: destroying the field still takes its
// link out of the view, so the view's next move reaches no destroyed field.
TEST_F(BoundTextControlsTest, AFieldBoundBeforeARenameLeavesTheViewWhenDestroyed) {
    {
        db::awt::TextField field(20);
        field.setDataBinding("Notes@body");
        ASSERT_EQ(field.getText(), "first");
        rv->setName("Renamed");
    }
    EXPECT_TRUE(rv->next());
    EXPECT_EQ(rv->getStringValue(2), "second");
}

} // namespace
