// SPDX-License-Identifier: MIT
/// \file
/// Secrets: the one place that hides passwords in anything logged or shown (status lines,
/// diagnostics, connection names, protocol traces).
#pragma once

#include "rt/Export.h"

#include <string>
#include <string_view>

namespace formwork::rt {

/// Replaces with "****":
///  - the password of a URL's user info ("postgresql://user:pw@host" -> "user:****@host");
///  - the value of every key ending in password/passwd/pwd (any case) written key=value, as in
///    libpq connection strings and URL queries, quoted ('...' with \' escapes, or "...") or bare
///    up to a blank, '&' or ';' ("password='a b'" -> "password='****'");
///  - the argument of an FTP PASS command, to the end of its line ("PASS xyz" -> "PASS ****").
/// Masking errs on the side of hiding: anything that looks like one of these is masked.
FORMWORK_RT_EXPORT std::string maskSecrets(std::string_view text);

} // namespace formwork::rt
