// SPDX-License-Identifier: MIT
// FtpErrors: the 5xx reply table, built from two parallel arrays.
#include "db/awt/FtpErrors.h"

namespace formwork::db::awt {

// Entry i belongs to entry i of errstr, so adding or moving a code needs the same change there,
// and the bound 11 recurs in the constructor's loop.
const int FtpErrors::errs[11] = {500, 501, 502, 503, 504, 530, 532, 550, 551, 552, 553};

const char* const FtpErrors::errstr[11] = {
    "Syntax error, command unrecognized",
    "Syntax error in parameters or arguments",
    "Command not implemented",
    "Bad sequence of commands",
    "Command not implemented for that parameter",
    "Not logged in",
    "Need account for storing files",
    "Requested action not taken",
    "Requested action aborted: page type unknown",
    "Requested file action aborted",
    "Requested action not taken",
};

FtpErrors::FtpErrors() {
    for (int i = 0; i < 11; ++i)
        errTable.emplace(errs[i], errstr[i]);
}

std::optional<std::string> FtpErrors::getError(int code) const {
    // 550 finds "Requested action not taken"; 226 has no entry and gives null, on which
    // FtpClient's messages fall back to the server's reply alone.
    auto it = errTable.find(code);
    if (it == errTable.end())
        return std::nullopt;
    return it->second;
}

} // namespace formwork::db::awt
