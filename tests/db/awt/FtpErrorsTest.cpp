// SPDX-License-Identifier: MIT
// FtpErrors: the eleven 5xx texts, and null for every other code.
#include "db/awt/FtpErrors.h"

#include <gtest/gtest.h>

using namespace formwork;

using db::awt::FtpErrors;

TEST(FtpErrorsTest, KnowsTheTableAndNothingElse) {
    const std::pair<int, const char*> table[] = {
        {500, "Syntax error, command unrecognized"},
        {501, "Syntax error in parameters or arguments"},
        {502, "Command not implemented"},
        {503, "Bad sequence of commands"},
        {504, "Command not implemented for that parameter"},
        {530, "Not logged in"},
        {532, "Need account for storing files"},
        {550, "Requested action not taken"},
        {551, "Requested action aborted: page type unknown"},
        {552, "Requested file action aborted"},
        {553, "Requested action not taken"},
    };
    FtpErrors errors;
    // One FtpErrors object answers both loops; the code is streamed so a failure names its row.
    for (const auto& [code, text] : table)
        EXPECT_EQ(errors.getError(code), text) << code;
    // The picks probe the edges as well as the far values: 505 and 554 lie one past a run of known
    // codes, 531 sits in the gap between 530 and 532, and 220 and 426 are FTP replies outside the
    // 5xx range.
    for (int code : {-1, 0, 200, 220, 421, 426, 505, 531, 554, 999})
        EXPECT_EQ(errors.getError(code), std::nullopt) << code;
}
