// SPDX-License-Identifier: MIT
// An application that creates its QApplication first: Formwork adopts it, posted calls reach the
// application's exec() and Toolkit::run() alike, and exit leaves the application's window alone
// (the probe program does the steps; its exit code says which failed).
#include "support/Command.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

TEST(EmbedAdoptionTest, AnApplicationsOwnQApplicationIsAdopted) {
    const std::string cmd =
        std::string("QT_QPA_PLATFORM=offscreen ") + FW_ADOPTED_APP_PROBE + " 2>&1";
    const auto run = fwtest::runCommand(cmd);
    ASSERT_TRUE(run.started);
    const std::string& out = run.output;
    ASSERT_TRUE(WIFEXITED(run.status)) << out;
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << out;
    EXPECT_NE(out.find("adopted"), std::string::npos) << out;
}
