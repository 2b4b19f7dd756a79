// SPDX-License-Identifier: MIT
// LogonDialog: controls at their places with the bundle's texts per locale, the connection
// description read into the fields and written back on OK only, and the password kept nowhere.
#include "db/awt/LogonDialog.h"

#include "base/KeyPressManagerPanel.h"
#include "binding/ConnectionInfo.h"
#include "host/Button.h"
#include "host/Frame.h"
#include "host/Label.h"
#include "host/TextField.h"
#include "rt/Locale.h"
#include "support/GuiTest.h"

#include <gtest/gtest.h>
#include <thread>

using namespace formwork;

namespace {

using db::awt::LogonDialog;

class LogonDialogTest : public ::testing::Test {
protected:
    void SetUp() override { saved = rt::Locale::getDefault(); }
    void TearDown() override {
        rt::Locale::setDefault(saved);
        owner.dispose();
    }

    rt::Locale saved;
    host::Frame owner{"owner"};
};

TEST_F(LogonDialogTest, BuildsItsControlsAtFixedPlacesWithTheBundleTexts) {
    struct Case {
        rt::Locale locale;
        const char* cancel;
        const char* userName;
        const char* password;
        const char* dataSource;
        const char* title;
    };
    const Case cases[] = {
        {rt::Locale::ENGLISH, "Cancel", "User Name:", "Password:", "DataSource Name:", "Untitled"},
        {rt::Locale::GERMAN, "Abbrechen",
         "Benutzername:", "Kennwort:", "Datenquellenname:", "Unbenannt"},
        {rt::Locale::JAPANESE, "ｷｬﾝｾﾙ", " ﾕｰｻﾞ名：", "ﾊﾟｽﾜｰﾄﾞ：", "ﾃﾞｰﾀｿｰｽ名：", "ﾕｰｻﾞ認証"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.toString());
        rt::Locale::setDefault(c.locale);
        binding::ConnectionInfo info("sqlite:/tmp/app.db", "ann", "pw");
        LogonDialog dialog(&owner, "given title", info);
        EXPECT_EQ(dialog.getOK(), nullptr) << "nothing is built before the peer";
        dialog.addNotify();

        EXPECT_EQ(dialog.getTitle(), c.title) << "the bundle's title replaces the given one";
        EXPECT_EQ(dialog.getSize(), host::Dimension(360, 152));
        EXPECT_EQ(dialog.getBackground(), host::Color(0xC0C0C0));
        EXPECT_EQ(dialog.getLayout(), nullptr);
        ASSERT_NE(dialog.getKeyPressManagerPanel(), nullptr);
        EXPECT_EQ(dialog.getKeyPressManagerPanel()->getBounds(), host::Rectangle(0, 0, 360, 152));

        struct Place {
            host::Component* comp;
            host::Rectangle bounds;
        };
        const Place places[] = {
            {dialog.getOK(), {68, 108, 85, 25}},
            {dialog.getCancel(), {164, 108, 85, 25}},
            {dialog.getUserNameEdit(), {164, 37, 166, 23}},
            {dialog.getUserPasswordEdit(), {164, 65, 166, 23}},
            {dialog.getUserNameLabel(), {56, 40, 90, 15}},
            {dialog.getPasswordLabel(), {64, 68, 90, 15}},
            {dialog.getDataSourceLabel(), {16, 5, 133, 15}},
            {dialog.getDataSourceNameLabel(), {164, 5, 200, 15}},
        };
        for (const Place& p : places) {
            ASSERT_NE(p.comp, nullptr);
            EXPECT_EQ(p.comp->getParent(), dialog.getKeyPressManagerPanel());
            EXPECT_EQ(p.comp->getBounds(), p.bounds);
        }

        EXPECT_EQ(dialog.getOK()->getLabel(), "OK");
        EXPECT_EQ(dialog.getCancel()->getLabel(), c.cancel);
        EXPECT_EQ(dialog.getUserNameLabel()->getText(), c.userName);
        EXPECT_EQ(dialog.getPasswordLabel()->getText(), c.password);
        EXPECT_EQ(dialog.getDataSourceLabel()->getText(), c.dataSource);
        EXPECT_EQ(dialog.getDataSourceNameLabel()->getText(), "sqlite:/tmp/app.db");
        EXPECT_EQ(dialog.getUserNameEdit()->getText(), "ann");
        EXPECT_EQ(dialog.getUserPasswordEdit()->getText(), "pw");
        EXPECT_EQ(dialog.getUserNameEdit()->getColumns(), 28);
        EXPECT_EQ(dialog.getUserPasswordEdit()->getColumns(), 28);
        EXPECT_EQ(dialog.getUserPasswordEdit()->getEchoChar(), U'*');
        EXPECT_FALSE(dialog.getUserNameEdit()->echoCharIsSet());

        // Tab goes from field to field, then to the buttons.
        std::vector<host::Component*> order = dialog.getKeyPressManagerPanel()->getFocusOrder();
        ASSERT_GE(order.size(), 4u);
        EXPECT_EQ(order[0], dialog.getUserNameEdit());
        EXPECT_EQ(order[1], dialog.getUserPasswordEdit());
        dialog.dispose();
    }
}

TEST_F(LogonDialogTest, ShowsTheDataSourceNameWithItsPasswordMasked) {
    binding::ConnectionInfo info("postgresql://ann:hunter2@db.example/app", "ann", "");
    LogonDialog dialog(&owner, "t", info);
    dialog.addNotify();
    const std::string shown = dialog.getDataSourceNameLabel()->getText();
    EXPECT_EQ(shown.find("hunter2"), std::string::npos) << shown;
    EXPECT_NE(shown.find("db.example/app"), std::string::npos) << shown;
    dialog.dispose();
}

TEST_F(LogonDialogTest, OkWritesBothFieldsAndCancelWritesNothing) {
    struct Case {
        bool ok;
        const char* typedUser;
        const char* typedPassword;
        bool action;
        const char* user;
        const char* password;
    };
    const Case cases[] = {
        {true, "bob", "s3cret", true, "bob", "s3cret"},
        {true, "", "", true, "", ""}, // empty fields are written as empty strings
        {false, "bob", "s3cret", false, "ann", "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ok ? "OK " : "Cancel ") + c.typedUser);
        binding::ConnectionInfo info("sqlite:/tmp/app.db", "ann", "old");
        LogonDialog dialog(&owner, "t", info);
        dialog.addNotify();
        dialog.getUserNameEdit()->setText(c.typedUser);
        dialog.getUserPasswordEdit()->setText(c.typedPassword);
        c.ok ? dialog.clickedOK() : dialog.clickedCancel();
        EXPECT_EQ(dialog.getAction(), c.action);
        EXPECT_EQ(info.getUserName(), c.user);
        EXPECT_EQ(info.getPassword(), c.password);
        EXPECT_EQ(info.getDataSourceName(), "sqlite:/tmp/app.db");
        EXPECT_EQ(dialog.getUserPasswordEdit()->getText(), "")
            << "the dialog keeps no copy of the password";
        dialog.dispose();
    }
}

TEST_F(LogonDialogTest, ASecondClickAfterTheAnswerChangesNothing) {
    binding::ConnectionInfo info("sqlite:/tmp/app.db", "ann", "old");
    LogonDialog dialog(&owner, "t", info);
    dialog.addNotify();
    dialog.getUserPasswordEdit()->setText("first");
    dialog.clickedOK();
    ASSERT_EQ(info.getPassword(), "first");
    // The caller is using the description again by now (connecting with it).
    info.setPassword("in use");
    dialog.clickedOK();
    dialog.clickedCancel();
    EXPECT_EQ(info.getPassword(), "in use");
    EXPECT_TRUE(dialog.getAction());
    dialog.dispose();
}

TEST_F(LogonDialogTest, TheDialogIsGreyAndThePasswordFieldShowsNoText) {
    binding::ConnectionInfo info("sqlite:/tmp/app.db", "ann", "WWWWWWWW");
    LogonDialog dialog(&owner, "t", info);
    dialog.addNotify();
    // Two plain fields to compare with, at the password field's place, shown one at a time.
    host::TextField stars("********");
    host::TextField plain("WWWWWWWW");
    for (host::TextField* f : {&stars, &plain}) {
        f->setVisible(false);
        dialog.getKeyPressManagerPanel()->add(f);
        f->setBounds(164, 65, 166, 23);
    }
    // Modal: shown from another thread, as the connecting thread does.
    std::thread shower([&] { dialog.show(); });
    ASSERT_TRUE(guitest::waitUntil([&] { return dialog.isShowing(); }));
    EXPECT_EQ(guitest::pixelAt(dialog, 8, 140), host::Color(0xC0C0C0));

    auto password = guitest::grab(*dialog.getUserPasswordEdit());
    dialog.getUserPasswordEdit()->setVisible(false);
    stars.setVisible(true);
    auto starsImage = guitest::grab(stars);
    stars.setVisible(false);
    plain.setVisible(true);
    auto plainImage = guitest::grab(plain);
    dialog.clickedCancel();
    shower.join();
    ASSERT_NE(password, nullptr);
    ASSERT_NE(starsImage, nullptr);
    ASSERT_NE(plainImage, nullptr);
    auto sameAs = [&](const host::Image& other) {
        for (int y = 4; y < 19; ++y)
            for (int x = 4; x < 120; ++x)
                if (password->getRGB(x, y) != other.getRGB(x, y))
                    return false;
        return true;
    };
    EXPECT_TRUE(sameAs(*starsImage)) << "eight echo characters, as typed";
    EXPECT_FALSE(sameAs(*plainImage)) << "the password itself is not drawn";
    dialog.getKeyPressManagerPanel()->remove(&stars);
    dialog.getKeyPressManagerPanel()->remove(&plain);
    dialog.dispose();
}

} // namespace
