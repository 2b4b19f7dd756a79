// SPDX-License-Identifier: MIT
// LogonFrame: the logon handler of a failed connection: the connecting thread waits while the
// user answers the dialog, OK retries with what was typed, Cancel and closing give up, and the
// password shows up in no output.
#include "db/awt/LogonFrame.h"

#include "binding/ConnectionInfo.h"
#include "binding/MultiView.h"
#include "binding/QueryNavigator.h"
#include "binding/RelationView.h"
#include "binding/Request.h"
#include "db/awt/LogonDialog.h"
#include "host/Button.h"
#include "host/EventQueue.h"
#include "host/KeyEvent.h"
#include "host/Label.h"
#include "host/Robot.h"
#include "host/TextField.h"
#include "host/Toolkit.h"
#include "rt/Locale.h"
#include "sql/Connection.h"
#include "sql/SQLException.h"
#include "sql/Statement.h"
#include "support/GuiTest.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <thread>
#include <unistd.h>

using namespace formwork;

namespace {

using db::awt::LogonDialog;
using db::awt::LogonFrame;
using guitest::waitUntil;
namespace fs = std::filesystem;

// The call under test blocks, so most tests run it on a worker thread while the test thread plays
// the user. The worker reaches the frame directly through logonFailed or through a connect that
// fails. Meanwhile waitForDialog polls the shared frame until the dialog is usable, robot input
// answers it, and the result is checked after the worker has reported back or been joined. One
// test makes the call on the test thread itself and answers from a queued task.
class LogonFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The default locale belongs to the whole process, so the old one is kept for TearDown.
        // English fixes the texts that are compared, such as the dialog title.
        saved = rt::Locale::getDefault();
        rt::Locale::setDefault(rt::Locale::ENGLISH);
        dir = fs::temp_directory_path() /
              ("fw-logon-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder is removed but not created: the retry test needs its first connection to fail
        // because the folder is absent.
        fs::remove_all(dir);
    }
    void TearDown() override {
        rt::Locale::setDefault(saved);
        frame.dispose();
        fs::remove_all(dir);
    }

    // Waits until a dialog other than `previous` is on screen with every control the tests
    // press or type into (the controls get their windows one after another).
    LogonDialog* waitForDialog(LogonDialog* previous = nullptr) {
        // Lives outside the lambda so that the dialog seen by the last poll can be returned. It is
        // handed out only if the wait succeeded; otherwise the caller gets null and must stop.
        LogonDialog* shown = nullptr;
        auto ready = [](host::Component* c) { return c && c->isDisplayable() && c->isShowing(); };
        bool up = waitUntil([&] {
            shown = frame.getDialog();
            // The frame still returns its last dialog after an answer, so a second wait must pass
            // that one as previous or it could settle on the old dialog.
            return shown && shown != previous && shown->isShowing() && ready(shown->getOK()) &&
                   ready(shown->getCancel()) && ready(shown->getUserNameEdit()) &&
                   ready(shown->getUserPasswordEdit());
        });
        return up ? shown : nullptr;
    }

    // A connecting thread that is answered and joined even when a check fails half-way: the
    // dialog it waits on is closed first.
    class Connecting {
    public:
        Connecting(LogonFrame& frame, std::function<void()> body)
            : m_frame(frame), m_thread([this, body = std::move(body)] {
                  // An exception leaving a thread function ends the process, so a body that
                  // expects a failed connection has to catch it itself.
                  body();
                  m_finished = true;
              }) {}
        // Reached with a running thread when an ASSERT returned early. It loops because the dialog
        // may not be up yet, and closes what it finds until the body has returned.
        ~Connecting() {
            if (!m_thread.joinable())
                return;
            while (!m_finished.load()) {
                // While the Cancel button does not exist yet the dialog is hidden instead of
                // clicked.
                if (LogonDialog* d = m_frame.getDialog(); d && d->isVisible())
                    d->getCancel() ? d->getCancel()->doClick() : d->hide();
                guitest::pumpEvents();
                std::this_thread::yield();
            }
            m_thread.join();
        }
        // Neither pumps events nor closes a dialog, so the dialog must have been answered before
        // this is called.
        void join() { m_thread.join(); }

    private:
        LogonFrame& m_frame;
        std::atomic<bool> m_finished{false};
        // Must stay the last member: members are initialised in declaration order, and the thread
        // starts at once and uses m_finished.
        std::thread m_thread;
    };

    // The point is relative to the button, so one of 80 by 24 is hit at (40, 12).
    void click(host::Button& b) { robot.mouseClick(b, b.getWidth() / 2, b.getHeight() / 2); }
    void retype(host::TextField& f, const std::string& text) {
        // Without emptying the field first, typing "bob" would add to the "ann" already there. For
        // an empty text this step does the whole job.
        f.setText({});
        robot.mouseClick(f, 5, f.getHeight() / 2);
        robot.typeText(f, text);
    }

    rt::Locale saved;
    fs::path dir;
    LogonFrame frame;
    host::Robot robot;
};

TEST_F(LogonFrameTest, StaysHiddenAndShowsItsDialogTitledByTheDialogsOwnKey) {
    EXPECT_FALSE(frame.isVisible());
    EXPECT_EQ(frame.getDialog(), nullptr);
    binding::ConnectionInfo info("sqlite:/tmp/x.db", "ann", "pw");
    std::atomic<bool> answered{false};
    // Declared after the variables its body refers to, so it is destroyed first and the thread has
    // ended before they go.
    Connecting connecting(frame, [&] {
        frame.logonFailed(info, binding::Logon::CONNECTION_FAILED);
        answered = true;
    });
    LogonDialog* dialog = waitForDialog();
    ASSERT_NE(dialog, nullptr);
    // Gives a call that did not wait the chance to return before the next check.
    guitest::pumpEvents();
    EXPECT_FALSE(answered.load()) << "the connecting thread waits for the answer";
    EXPECT_FALSE(frame.isVisible());
    EXPECT_EQ(dialog->getOwner(), &frame);
    EXPECT_TRUE(dialog->isModal());
    // Made with "LogonFrame_Title", then retitled from "Title" when its controls are built.
    EXPECT_EQ(dialog->getTitle(), "Untitled");
    const host::Dimension screen = host::Toolkit::getDefaultToolkit().getScreenSize();
    // On a 1024 by 768 screen this is (332, 308).
    EXPECT_EQ(dialog->getLocation(),
              host::Point((screen.width - 360) / 2, (screen.height - 152) / 2))
        << "centred with the size its controls give it";
    click(*dialog->getCancel());
    connecting.join();
    EXPECT_TRUE(answered.load());
    EXPECT_EQ(frame.getDialog(), dialog) << "the frame keeps the last dialog";
}

TEST_F(LogonFrameTest, OnTheEventThreadTheCallWaitsInANestedLoop) {
    binding::ConnectionInfo info("sqlite:/tmp/x.db", "ann", "old");
    bool ranWhileUp = false;
    // Queued before the blocking call below. This thread then sits inside logonFailed, so the task
    // can run in time only if that call dispatches events itself.
    host::EventQueue::invokeLater([&] {
        LogonDialog* dialog = frame.getDialog();
        ranWhileUp = dialog && dialog->isVisible();
        if (!dialog || !dialog->getOK())
            return;
        dialog->getUserPasswordEdit()->setText("new");
        dialog->getOK()->doClick();
    });
    EXPECT_TRUE(frame.logonFailed(info, binding::Logon::CONNECTION_FAILED));
    EXPECT_TRUE(ranWhileUp);
    EXPECT_EQ(info.getPassword(), "new");
}

TEST_F(LogonFrameTest, AnswersWhatTheUserDidInTheDialog) {
    enum class How { OkButton, CancelButton, EnterOnOk, CloseWindow };
    struct Case {
        const char* name;
        How how;
        const char* typedUser;
        const char* typedPassword;
        bool retry;
        const char* user;
        const char* password;
    };
    // What is typed differs from "ann" and "old" in each row, so a wrong copy shows up: OK must
    // bring the typed pair into the info, giving up must leave the old pair. Empty fields with OK
    // still count as an answer and ask for a retry.
    const Case cases[] = {
        {"ok", How::OkButton, "bob", "s3cret", true, "bob", "s3cret"},
        {"ok with empty fields", How::OkButton, "", "", true, "", ""},
        {"enter on ok", How::EnterOnOk, "eve", "pa ss", true, "eve", "pa ss"},
        {"cancel", How::CancelButton, "bob", "s3cret", false, "ann", "old"},
        {"closed by the window manager", How::CloseWindow, "bob", "x", false, "ann", "old"},
    };
    LogonDialog* previous = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        binding::ConnectionInfo info("sqlite:/tmp/x.db", "ann", "old");
        // Set by the connecting thread, read by this one: -1 until the answer comes.
        std::atomic<int> retry{-1};
        Connecting connecting(frame, [&] {
            retry = frame.logonFailed(info, binding::Logon::INVALID_AUTHORIZATION) ? 1 : 0;
        });
        LogonDialog* dialog = waitForDialog(previous);
        ASSERT_NE(dialog, nullptr);
        previous = dialog;
        EXPECT_EQ(dialog->getUserNameEdit()->getText(), "ann");
        EXPECT_EQ(dialog->getUserPasswordEdit()->getText(), "old");
        retype(*dialog->getUserNameEdit(), c.typedUser);
        retype(*dialog->getUserPasswordEdit(), c.typedPassword);
        // Typed keys arrive as events, so the answer waits for them. The password is typed last,
        // which makes it the field to watch.
        ASSERT_TRUE(
            waitUntil([&] { return dialog->getUserPasswordEdit()->getText() == c.typedPassword; }));
        switch (c.how) {
        case How::OkButton:
            click(*dialog->getOK());
            break;
        case How::CancelButton:
            click(*dialog->getCancel());
            break;
        case How::EnterOnOk:
            // Tab from the password field reaches OK; Enter there presses it.
            robot.keyType(*dialog->getUserPasswordEdit(), host::KeyEvent::VK_TAB);
            // Enter is sent only after the focus has moved, or it would not be the OK button's
            // key.
            ASSERT_TRUE(waitUntil([&] { return dialog->getOK()->hasFocus(); }));
            robot.keyType(*dialog->getOK(), host::KeyEvent::VK_ENTER);
            break;
        case How::CloseWindow:
            robot.closeWindow(*dialog);
            break;
        }
        // Waits with events being handled, since the join that follows handles none.
        ASSERT_TRUE(waitUntil([&] { return retry.load() >= 0; }));
        connecting.join();
        EXPECT_EQ(retry.load() == 1, c.retry);
        EXPECT_EQ(info.getUserName(), c.user);
        EXPECT_EQ(info.getPassword(), c.password);
        // The field is emptied whichever way the dialog was answered; it can still be read because
        // the frame keeps the dialog.
        EXPECT_EQ(dialog->getUserPasswordEdit()->getText(), "");
    }
}

// The whole road: a relation's connection fails, the user is asked, fixes it, and the retried
// connection feeds a navigator; giving up throws the failure. Nothing printed holds the password.
TEST_F(LogonFrameTest, RetriedConnectionFeedsANavigatorAndGivingUpThrows) {
    const std::string url = "sqlite:" + (dir / "app.db").string();
    // SQLite can create a missing database file but not its folder, so this first attempt fails
    // and brings up the dialog.
    binding::ConnectionInfo info(url, "ann", "first try");
    info.setLogon(&frame);
    ::testing::internal::CaptureStdout();

    std::shared_ptr<binding::MultiView> mv;
    std::string failure;
    std::atomic<bool> done{false};
    Connecting connecting(frame, [&] {
        try {
            mv = binding::MultiView::connect(info);
        } catch (const sql::SQLException& e) {
            failure = e.what();
        }
        // Set last, after mv or failure has been written, so a reader that sees it true also sees
        // the result.
        done = true;
    });
    LogonDialog* dialog = waitForDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getDataSourceNameLabel()->getText(), url);
    // The folder the database lives in appears while the user types.
    fs::create_directories(dir);
    retype(*dialog->getUserNameEdit(), "bob");
    retype(*dialog->getUserPasswordEdit(), "Zq7-secret");
    click(*dialog->getOK());
    ASSERT_TRUE(waitUntil([&] { return done.load(); }));
    connecting.join();
    ASSERT_NE(mv, nullptr) << failure;
    EXPECT_EQ(info.getUserName(), "bob");
    EXPECT_EQ(info.getPassword(), "") << "wiped once the connection is made";

    auto st = mv->getConnection().createStatement();
    st->executeUpdate("CREATE TABLE people (id INTEGER PRIMARY KEY, name TEXT)");
    st->executeUpdate("INSERT INTO people VALUES (1, 'Ada'), (2, 'Grace')");
    // Using the retried connection for a table and a navigator shows that it really works: first
    // stands on record 1, next on record 2, whose second column is "Grace".
    binding::QueryNavigator nav("People", std::make_unique<binding::RelationView>(binding::Request(
                                              mv, "SELECT id, name FROM people ORDER BY id")));
    ASSERT_TRUE(nav.first());
    ASSERT_TRUE(nav.next());
    EXPECT_EQ(nav.getRelationView().getCurrentRecordNumber(), 2);
    EXPECT_EQ(nav.getRelationView().getStringValue(2), "Grace");

    // Giving up: a database in a folder that never appears, cancelled.
    binding::ConnectionInfo lost("sqlite:" + (dir / "no" / "such" / "x.db").string(), "bob",
                                 "Zq7-secret");
    lost.setLogon(&frame);
    // The flag is reused, so it must be cleared before the second thread starts; otherwise the
    // wait below would end at once.
    done = false;
    bool threw = false;
    Connecting giving(frame, [&] {
        try {
            lost.connect();
        } catch (const sql::SQLException&) {
            threw = true;
        }
        done = true;
    });
    // The first dialog is still what the frame returns until the new one is made, hence it is
    // passed as the one to skip.
    dialog = waitForDialog(dialog);
    ASSERT_NE(dialog, nullptr);
    click(*dialog->getCancel());
    ASSERT_TRUE(waitUntil([&] { return done.load(); }));
    giving.join();
    EXPECT_TRUE(threw);
    EXPECT_EQ(lost.getPassword(), "");

    // The capture spans both connections, so the output is searched for the password that failed
    // first as well as the one typed later.
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("Zq7-secret"), std::string::npos) << out;
    EXPECT_EQ(out.find("first try"), std::string::npos) << out;
}

} // namespace
