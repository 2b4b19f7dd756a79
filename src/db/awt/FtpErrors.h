// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::FtpErrors
/// FtpErrors: the fixed English texts of the FTP 5xx reply codes.
#pragma once

#include "db/FtpExport.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace formwork::db::awt {

class FORMWORK_DB_FTP_EXPORT FtpErrors {
public:
    FtpErrors();
    virtual ~FtpErrors() = default;

    /// The text for `code`, or null for a code outside the table.
    virtual std::optional<std::string> getError(int code) const;

private:
    static const int errs[11];
    static const char* const errstr[11];

    std::unordered_map<int, std::string> errTable;
};

} // namespace formwork::db::awt
