// SPDX-License-Identifier: MIT
// UrlReader: opens an image address for reading. Only "file:" (this machine's files) and
// "http:" are served, so an address taken from a record or a user reaches nothing else.
#pragma once

#include "rt/net/InputStream.h"

#include <memory>
#include <string>

namespace formwork::db::awt::detail {

struct Url {
    std::string scheme; // lower case
    std::string host;   // empty for a local file
    int port = -1;
    std::string path; // the file path (escapes decoded), or the request target for http
};

// MalformedURLException "no protocol: <a>" without a scheme, "unknown protocol: <s>" for a
// scheme not served, and "Illegal character in URL: <a>" for blanks and control characters
// (they would end the request line). A file URL naming another host fails with IOException.
Url parseUrl(const std::string& address);

// The bytes at the address, as a stream. An http answer other than 200 fails with IOException
// "Server returned HTTP response code: <n> for URL: <a>"; redirects are not followed.
std::unique_ptr<rt::net::InputStream> openUrl(const std::string& address);

} // namespace formwork::db::awt::detail
