// SPDX-License-Identifier: MIT
// ConnectionInfo and Logon: a failed connection asks the logon handler and retries while it says
// so; the password is not part of any text and is gone once a connection was made.
#include "binding/ConnectionInfo.h"

#include "binding/Logon.h"
#include "binding/MultiView.h"
#include "sql/Connection.h"
#include "sql/SQLException.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace formwork;

namespace {

using binding::ConnectionInfo;

// Answers with a fixed plan: each call may correct the description and says whether to retry.
class ScriptedLogon : public binding::Logon {
public:
    std::function<bool(ConnectionInfo&, int)> answer;
    std::vector<int> codes;
    bool logonFailed(ConnectionInfo& c, int code) override {
        codes.push_back(code);
        return answer(c, code);
    }
};

std::string tempDb() {
    return (std::filesystem::temp_directory_path() /
            ("fw-logon-" + std::to_string(::getpid()) + ".db"))
        .string();
}

TEST(ConnectionInfo, RetriesWithTheCorrectedDescriptionWhileTheHandlerSaysSo) {
    ScriptedLogon logon;
    std::string good = "sqlite:" + tempDb();
    logon.answer = [&](ConnectionInfo& c, int) {
        if (logon.codes.size() == 2)
            c.setDataSourceName(good);
        return true;
    };
    ConnectionInfo info("sqlite:/no/such/folder/x.db", "ann", "s3cret");
    info.setLogon(&logon);
    auto mv = binding::MultiView::connect(info);
    EXPECT_EQ(logon.codes, (std::vector<int>{binding::Logon::CONNECTION_FAILED,
                                             binding::Logon::CONNECTION_FAILED}));
    EXPECT_FALSE(mv->getConnection().isClosed());
    EXPECT_EQ(info.getPassword(), "") << "the password is not kept once connected";
    EXPECT_EQ(info.getUserName(), "ann");
    mv.reset();
    std::filesystem::remove(tempDb());
}

TEST(ConnectionInfo, GivingUpThrowsTheFailureAndWipesThePassword) {
    ScriptedLogon logon;
    logon.answer = [](ConnectionInfo&, int) { return false; };
    ConnectionInfo info("sqlite:/no/such/folder/x.db", "ann", "s3cret");
    info.setLogon(&logon);
    EXPECT_THROW(info.connect(), sql::SQLException);
    EXPECT_EQ(logon.codes.size(), 1u);
    EXPECT_EQ(info.getPassword(), "");

    // Without any handler the failure comes straight back.
    ConnectionInfo alone("nosuchdriver:x", "u", "p");
    EXPECT_THROW(alone.connect(), sql::SQLException);
}

TEST(ConnectionInfo, TheTextFormNeverShowsThePassword) {
    ConnectionInfo info("postgresql://ann:hunter2@db.example/app", "ann", "hunter2");
    std::string text = info.toString();
    EXPECT_EQ(text.find("hunter2"), std::string::npos) << text;
    EXPECT_NE(text.find("ann"), std::string::npos);
    ConnectionInfo copy = info;
    EXPECT_EQ(copy.getPassword(), "hunter2");
    copy.clearPassword();
    EXPECT_EQ(copy.getPassword(), "");
    EXPECT_EQ(info.getPassword(), "hunter2");
}

} // namespace
