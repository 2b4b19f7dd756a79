// SPDX-License-Identifier: MIT
// The logon callback against a real server: a wrong password is refused, the handler corrects
// it, and the retry connects. Nothing shows the password.
#include "binding/ConnectionInfo.h"
#include "binding/Logon.h"
#include "binding/MultiView.h"
#include "sql/Connection.h"
#include "sql/SQLException.h"
#include "support/PgServer.h"

#include <gtest/gtest.h>

using namespace formwork;

namespace {

class CorrectingLogon : public binding::Logon {
public:
    std::vector<int> codes;
    std::string seen; // the description's text form as the handler saw it
    bool logonFailed(binding::ConnectionInfo& c, int code) override {
        codes.push_back(code);
        seen = c.toString();
        c.setPassword(fwtest::PgServer::shared().password());
        return true;
    }
};

TEST(PgLogon, AWrongPasswordAsksTheHandlerAndTheRetrySucceeds) {
    auto& pg = fwtest::PgServer::shared();
    CorrectingLogon logon;
    binding::ConnectionInfo info(pg.url(), pg.user(), "wrong-secret");
    info.setLogon(&logon);
    auto mv = binding::MultiView::connect(info);
    EXPECT_EQ(logon.codes, (std::vector<int>{binding::Logon::INVALID_AUTHORIZATION}));
    EXPECT_EQ(logon.seen.find("wrong-secret"), std::string::npos);
    EXPECT_EQ(info.getPassword(), "");
    EXPECT_FALSE(mv->getConnection().isClosed());
}

TEST(PgLogon, TheRefusalMessageDoesNotCarryThePassword) {
    auto& pg = fwtest::PgServer::shared();
    binding::ConnectionInfo info(pg.url(), pg.user(), "wrong-secret");
    try {
        info.connect();
        FAIL();
    } catch (const sql::SQLException& e) {
        EXPECT_EQ(std::string(e.what()).find("wrong-secret"), std::string::npos) << e.what();
        EXPECT_EQ(e.getSQLState().substr(0, 2), "28") << e.getSQLState();
    }
}

} // namespace
