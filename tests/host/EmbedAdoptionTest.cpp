// SPDX-License-Identifier: MIT
// An application that creates its QApplication first: Formwork adopts it, posted calls reach the
// application's exec() and Toolkit::run() alike, and exit leaves the application's window alone
// (the probe program does the steps; its exit code says which failed).
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

TEST(EmbedAdoptionTest, AnApplicationsOwnQApplicationIsAdopted) {
    const std::string cmd =
        std::string("QT_QPA_PLATFORM=offscreen ") + FW_ADOPTED_APP_PROBE + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[256];
    while (size_t n = std::fread(buf, 1, sizeof buf, p))
        out.append(buf, n);
    int status = ::pclose(p);
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    EXPECT_NE(out.find("adopted"), std::string::npos) << out;
}
