// SPDX-License-Identifier: MIT
/// \file
/// Secrets: the one place that hides passwords in anything logged or shown (status lines,
/// diagnostics, connection names, protocol traces, driver failures), and the one way to
/// overwrite a buffer that held one.
#pragma once

#include "rt/Export.h"

#include <string>
#include <string_view>

namespace formwork::rt {

/// Replaces with "****":
///  - the password of a URL's user info ("postgresql://user:pw@host" -> "user:****@host"; up to
///    the last '@' of the authority, so a raw '@' in the password is covered);
///  - the value of every key ending in password/passwd/pwd (any case) written key=value, as in
///    libpq connection strings and URL queries, quoted ('...' with \' escapes, or "...") or bare
///    up to a blank, '&' or ';' ("password='a b'" -> "password='****'");
///  - the string literal of a PASSWORD clause (any case), as in CREATE/ALTER ROLE or USER and in
///    a server's echo of such a statement: '...' with '' doubled, E'...' with \ escapes, or
///    $tag$...$tag$ ("PASSWORD 'it''s'" -> "PASSWORD '****'");
///  - the quoted piece of a connection string that libpq echoes in its parse failures
///    ("invalid percent-encoded token: \"...\"", "forbidden value %00 in percent-encoded value:
///    \"...\"", "missing \"=\" after \"...\" in connection info string"), and the part of a
///    password libpq takes for a host name when it holds a raw '@' ("host name \"****@h\"");
///  - the argument of an FTP PASS command, to the end of its line ("PASS xyz" -> "PASS ****").
/// Masking goes by these shapes only, never by a password's value: ordinary data that happens to
/// equal a password stays visible. It errs on the side of hiding: anything that looks like one
/// of these is masked. Masking a masked text changes nothing. No unmasked copy of the text is
/// left behind in memory the call released.
FORMWORK_RT_EXPORT std::string maskSecrets(std::string_view text);

/// Overwrites every byte of the string's buffer (its whole capacity) through a volatile pointer,
/// so the stores are not optimised away, then empties it and releases its buffer.
FORMWORK_RT_EXPORT void wipe(std::string& secret) noexcept;

} // namespace formwork::rt
