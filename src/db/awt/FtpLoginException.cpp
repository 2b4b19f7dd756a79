// SPDX-License-Identifier: MIT
// FtpLoginException: carries the server's refusal or the I/O failure behind it.
#include "db/awt/FtpLoginException.h"

namespace formwork::db::awt {

FtpLoginException::FtpLoginException(std::string message)
    : rt::Exception("FtpLoginException", std::move(message)) {}

} // namespace formwork::db::awt
