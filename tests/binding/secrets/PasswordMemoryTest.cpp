// SPDX-License-Identifier: MIT
// Passwords in memory: while connected, after the connection closed, and after a failure (also
// one whose text quotes the connection string), no block of ours holds the password, and every
// buffer of ours that held it was overwritten before it was released. libpq's own copy lives in
// memory it mallocs, which this binary's replaced operator new does not see.
#include "binding/ConnectionInfo.h"
#include "rt/Secrets.h"
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/ResultSet.h"
#include "sql/SQLException.h"
#include "sql/Statement.h"
#include "support/LiveAllocations.h"
#include "support/PgServer.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unistd.h>

using namespace formwork;

namespace {

using fwtest::PgServer;
namespace allocations = fwtest::allocations;

PgServer& pg() {
    return PgServer::shared();
}

// Text kept in static storage, never on the heap: the heap copies the tests look for are the
// library's alone.
struct Fixed {
    char text[256] = {};
    std::string_view view() const { return text; }
    template <class... A> static Fixed format(const char* pattern, A... args) {
        Fixed f;
        int n = std::snprintf(f.text, sizeof f.text, pattern, args...);
        if (n < 0 || static_cast<std::size_t>(n) >= sizeof f.text)
            throw std::length_error(pattern);
        return f;
    }
};

// Two roles: a short password fits in a std::string's own buffer (it would show inside whatever
// heap object holds that string), a long one takes a heap block of its own. Both distinctive
// for this process, and safe in a URL as they are.
struct Role {
    const char* name;
    Fixed password;
};

Role& shortRole() {
    static Role r{"fw_probe_s", Fixed::format("Qz%ux9", static_cast<unsigned>(::getpid()))};
    return r;
}
Role& longRole() {
    static Role r{"fw_probe_l", Fixed::format("Fw-probe-%u-7c1e5b2d8046-aa31",
                                              static_cast<unsigned>(::getpid()))};
    return r;
}

class PasswordMemory : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (Role* r : {&shortRole(), &longRole()})
            pg().execute(std::string("DROP ROLE IF EXISTS ") + r->name + "; CREATE ROLE " +
                         r->name + " LOGIN PASSWORD '" + std::string(r->password.view()) + "'");
    }

    // Blocks of ours holding the password now, as a failure text (empty: none).
    static std::string heldBy(std::string_view password) {
        return describe(allocations::liveHolding(password));
    }
    static std::string describe(const allocations::Found& f) {
        if (f.count == 0)
            return {};
        std::string text = std::to_string(f.count) + " block(s), sized";
        for (std::size_t i = 0; i < std::min(f.count, f.sizes.size()); ++i)
            text += " " + std::to_string(f.sizes[i]);
        return text;
    }
};

// A way to connect with a role's password: through ConnectionInfo (the library's own path), or
// with the password written into the URL.
struct Connect {
    const char* how;
    std::function<std::unique_ptr<sql::Connection>(const Role&)> open;
};

std::vector<Connect> connectWays() {
    return {
        {"ConnectionInfo with the password",
         [](const Role& r) {
             binding::ConnectionInfo info(pg().url(), r.name, std::string(r.password.view()));
             return info.connect();
         }},
        {"URL user info",
         [](const Role& r) {
             Fixed url = Fixed::format("postgresql://%s:%s@127.0.0.1:%d/%s", r.name,
                                       r.password.text, pg().port(), pg().database().c_str());
             return sql::DriverManager::getConnection(url.view());
         }},
        {"URL query",
         [](const Role& r) {
             Fixed url =
                 Fixed::format("postgresql://127.0.0.1:%d/%s?user=%s&password=%s", pg().port(),
                               pg().database().c_str(), r.name, r.password.text);
             return sql::DriverManager::getConnection(url.view());
         }},
    };
}

// The record is live (this binary's operator new is the one every library uses), and rt::wipe
// leaves nothing behind, also of a text that shrank after holding the secret.
TEST_F(PasswordMemory, TheRecordSeesEveryBlockAndWipingClearsIt) {
    constexpr std::string_view marker = "marker-0f5e3a19c2d7-in-a-block";
    for (bool wiped : {false, true}) {
        auto text = std::make_unique<std::string>("prefix " + std::string(marker));
        EXPECT_EQ(allocations::liveHolding(marker).count, 1u);
        allocations::watchReleases(marker);
        text->resize(3); // the marker's bytes stay past the end
        if (wiped)
            rt::wipe(*text);
        text.reset();
        EXPECT_EQ(allocations::stopWatching().count, wiped ? 0u : 1u) << "wiped " << wiped;
        EXPECT_EQ(allocations::liveHolding(marker).count, 0u);
    }
}

TEST_F(PasswordMemory, NoCopyOfOursWhileConnectedNorAfter) {
    for (const Role* role : {&shortRole(), &longRole()}) {
        for (const Connect& way : connectWays()) {
            SCOPED_TRACE(std::string(role->name) + " by " + way.how);
            std::string_view password = role->password.view();
            allocations::watchReleases(password);
            std::unique_ptr<sql::Connection> conn;
            try {
                conn = way.open(*role);
            } catch (const sql::SQLException& e) {
                allocations::stopWatching();
                FAIL() << e.getMessage();
            }
            EXPECT_EQ(describe(allocations::stopWatching()), "") << "released unwiped";
            EXPECT_EQ(heldBy(password), "") << "just connected";

            // A real session of that role, which needed the password.
            auto rs = conn->createStatement()->executeQuery("SELECT current_user");
            ASSERT_TRUE(rs->next());
            EXPECT_EQ(rs->getString(1), role->name);
            rs.reset();
            EXPECT_EQ(heldBy(password), "") << "after a statement";
            conn.reset();
            EXPECT_EQ(heldBy(password), "") << "closed";
        }
    }
}

TEST_F(PasswordMemory, NoCopyOfOursAfterAFailureThatQuotesTheConnectionString) {
    const Role& role = longRole();
    const char* pw = role.password.text;
    // libpq quotes the whole URI it cannot parse ("[::1]x" is no host), or the token it cannot
    // decode; a wrong password quotes nothing.
    struct Case {
        Fixed url;
        const char* password;
        std::string shown; // in the failure's text
    } cases[] = {
        {Fixed::format("postgresql://%s:%s@[::1]x/db", role.name, pw), "",
         std::string(role.name) + ":****@[::1]x/db"},
        {Fixed::format("postgresql://[::1]x/db?user=%s&password=%s", role.name, pw), "",
         "password=****"},
        {Fixed::format("postgresql://%s:%s%%zz@127.0.0.1:%d/db", role.name, pw, pg().port()), "",
         "invalid percent-encoded token: \"****\""},
        {Fixed::format("postgresql://%s@127.0.0.1:%d/%s", shortRole().name, pg().port(),
                       pg().database().c_str()),
         pw, "password authentication failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        allocations::watchReleases(pw);
        std::optional<sql::SQLException> failure;
        try {
            if (*c.password) {
                // Through ConnectionInfo, which gives up (no logon handler) and wipes its copy.
                binding::ConnectionInfo info(std::string(c.url.view()), "", c.password);
                info.connect();
            } else {
                sql::DriverManager::getConnection(c.url.view());
            }
        } catch (const sql::SQLException& e) {
            failure = e;
        }
        EXPECT_EQ(describe(allocations::stopWatching()), "") << "released unwiped";
        ASSERT_TRUE(failure);
        EXPECT_EQ(heldBy(pw), "") << "while the failure is held";
        EXPECT_NE(failure->getMessage().find(c.shown), std::string::npos) << failure->getMessage();
        EXPECT_EQ(failure->getMessage().find(pw), std::string::npos) << failure->getMessage();
    }
}

} // namespace
