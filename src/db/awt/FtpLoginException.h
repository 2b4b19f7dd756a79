// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::FtpLoginException
/// FtpLoginException: a login to an FTP server was refused or could not be completed.
#pragma once

#include "db/FtpExport.h"
#include "rt/Exception.h"

namespace formwork::db::awt {

class FORMWORK_DB_FTP_EXPORT FtpLoginException : public rt::Exception {
public:
    explicit FtpLoginException(std::string message = {});
};

} // namespace formwork::db::awt
