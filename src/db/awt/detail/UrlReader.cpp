// SPDX-License-Identifier: MIT
// UrlReader: file and http addresses for the image viewer; http is a plain HTTP/1.0 GET.
#include "db/awt/detail/UrlReader.h"

#include "rt/Exception.h"
#include "rt/StringUtil.h"
#include "rt/net/Socket.h"

#include <cctype>
#include <fstream>
#include <vector>

namespace formwork::db::awt::detail {

namespace {

// Turns an address into a byte stream. parseUrl checks the address and splits it into a Url, and
// openUrl then either opens the file at its path or hands the parts to openHttp, which sends the
// request and reads until the answer's headers are complete. Failures on the way are thrown, so an
// http stream is handed out only after a 200 status. The path is percent-decoded for a file but
// stays escaped for http, where it goes into the request line as written.
constexpr int TIMEOUT_MS = 30000;

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Replaces each % followed by two hex digits with that one byte, so "%2F" gives 2 * 16 + 15 = 47,
// a slash. An incomplete or non-hex escape such as "%zz" is copied unchanged instead of failing.
std::string percentDecoded(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            int hi = hexValue(s[i + 1]);
            int lo = hexValue(s[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(char(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(s[i]);
    }
    return out;
}

class FileStream : public rt::net::InputStream {
public:
    explicit FileStream(const std::string& path) : m_in(path, std::ios::binary) {
        if (!m_in)
            throw rt::FileNotFoundException(path + " (No such file or directory)");
    }
    std::size_t read(char* buf, std::size_t len) override {
        // A short read at the end of the file sets eofbit and failbit but not badbit, so the last
        // bytes are still returned through gcount, and the call after that returns 0.
        m_in.read(buf, std::streamsize(len));
        if (m_in.bad())
            throw rt::IOException("Read error");
        return std::size_t(m_in.gcount());
    }

private:
    std::ifstream m_in;
};

// The body of an http answer: what came with the headers, then the rest of the socket.
class HttpStream : public rt::net::InputStream {
public:
    HttpStream(std::unique_ptr<rt::net::Socket> socket, std::string head)
        : m_socket(std::move(socket)), m_head(std::move(head)) {}
    std::size_t read(char* buf, std::size_t len) override {
        // The buffered bytes are used up before the socket is touched, which keeps the body in
        // order. A call never mixes the two sources, so it may return fewer than len bytes in
        // mid-body. With 46 bytes buffered and len 4096 it returns 46, and the next call reads the
        // socket.
        if (m_pos < m_head.size()) {
            std::size_t n = std::min(len, m_head.size() - m_pos);
            m_head.copy(buf, n, m_pos);
            m_pos += n;
            return n;
        }
        return m_socket->read(buf, len);
    }
    void close() override { m_socket->close(); }

private:
    std::unique_ptr<rt::net::Socket> m_socket;
    std::string m_head;
    std::size_t m_pos = 0;
};

std::unique_ptr<rt::net::InputStream> openHttp(const Url& url, const std::string& address) {
    auto socket = std::make_unique<rt::net::Socket>(url.host, url.port, TIMEOUT_MS);
    socket->setSoTimeout(TIMEOUT_MS);
    std::string hostHeader = url.host;
    // A colon inside the host means an IPv6 literal, whose brackets parseUrl removed. They are put
    // back so that the port's colon stays distinct: "::1" with port 8080 is sent as "[::1]:8080".
    if (hostHeader.find(':') != std::string::npos)
        hostHeader = "[" + hostHeader + "]";
    if (url.port != 80)
        hostHeader += ":" + std::to_string(url.port);
    std::string request = "GET " + url.path + " HTTP/1.0\r\nHost: " + hostHeader +
                          "\r\nAccept: image/*\r\nConnection: close\r\n\r\n";
    socket->write(request.data(), request.size());

    std::string got;
    std::size_t end;
    char buf[4096];
    // The whole buffer is searched again after each read, so a blank line split across two reads
    // is still found. The last read may also bring in the first bytes of the body.
    while ((end = got.find("\r\n\r\n")) == std::string::npos) {
        std::size_t n = socket->read(buf, sizeof buf);
        if (n == 0)
            throw rt::IOException("Unexpected end of file from server");
        got.append(buf, n);
        if (got.size() > 64 * 1024)
            throw rt::IOException("Answer headers too long from " + address);
    }
    // "HTTP/1.x <code> <reason>"
    std::size_t sp = got.find(' ');
    int code = -1;
    // The bound keeps all three digits before the end of the headers. In "HTTP/1.0 200" the space
    // is at 8, so end must be at least 12. Anything that does not fit leaves code at -1.
    if (rt::startsWith(got, "HTTP/") && sp != std::string::npos && sp + 4 <= end) {
        std::string digits = got.substr(sp + 1, 3);
        bool numeric = true;
        for (char c : digits)
            numeric = numeric && std::isdigit(static_cast<unsigned char>(c));
        if (numeric)
            code = std::stoi(digits);
    }
    if (code == -1)
        throw rt::IOException("Invalid Http response");
    if (code != 200)
        throw rt::IOException("Server returned HTTP response code: " + std::to_string(code) +
                              " for URL: " + address);
    // The 4 skips the blank line's own bytes. What follows is body already taken from the socket
    // and would be lost if it were not passed on; it may be empty.
    return std::make_unique<HttpStream>(std::move(socket), got.substr(end + 4));
}

} // namespace

Url parseUrl(const std::string& address) {
    for (char c : address) {
        // The cast matters where char is signed: bytes from 0x80 up would otherwise be negative
        // and be refused as control characters.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f)
            throw rt::MalformedURLException("Illegal character in URL: " + address);
    }
    std::size_t colon = address.find(':');
    // A scheme needs a letter first, then letters, digits, '+', '-' or '.' up to the colon.
    // "C:/a.png" therefore passes here with scheme "c" and is refused further down as an unknown
    // protocol.
    bool schemed = colon != std::string::npos && colon > 0 &&
                   std::isalpha(static_cast<unsigned char>(address[0]));
    for (std::size_t i = 1; schemed && i < colon; ++i) {
        auto c = static_cast<unsigned char>(address[i]);
        schemed = std::isalnum(c) || c == '+' || c == '-' || c == '.';
    }
    if (!schemed)
        throw rt::MalformedURLException("no protocol: " + address);
    Url url;
    url.scheme = rt::toLowerAscii(address.substr(0, colon));
    std::string rest = address.substr(colon + 1);
    if (url.scheme == "file") {
        if (rt::startsWith(rest, "//")) {
            std::size_t slash = rest.find('/', 2);
            std::string host = rest.substr(2, slash == std::string::npos ? slash : slash - 2);
            if (!host.empty() && !rt::equalsIgnoreCase(host, "localhost"))
                throw rt::IOException("Cannot read " + address + ": remote file host " + host);
            rest = slash == std::string::npos ? std::string("/") : rest.substr(slash);
        }
        // The cut comes before decoding, so an escaped "%23" survives as a '#' in the file name
        // while a literal '#' ends the path.
        std::size_t cut = rest.find_first_of("?#");
        url.path = percentDecoded(rest.substr(0, cut));
        return url;
    }
    if (url.scheme != "http")
        throw rt::MalformedURLException("unknown protocol: " + url.scheme);
    if (!rt::startsWith(rest, "//"))
        throw rt::MalformedURLException("no host in URL: " + address);
    rest = rest.substr(2);
    std::size_t pathAt = rest.find_first_of("/?#");
    std::string authority = rest.substr(0, pathAt);
    std::string target = pathAt == std::string::npos ? std::string("/") : rest.substr(pathAt);
    target = target.substr(0, target.find('#'));
    if (target.empty() || target[0] != '/')
        target = "/" + target;
    // Credentials in an image address would go out in clear; such addresses are refused.
    if (authority.find('@') != std::string::npos)
        throw rt::MalformedURLException("User information in URL not supported: " + address);
    std::string host = authority;
    std::string port;
    if (rt::startsWith(authority, "[")) {
        std::size_t close = authority.find(']');
        if (close == std::string::npos)
            throw rt::MalformedURLException("Invalid host: " + authority);
        // For "[::1]:8080" close is 4, which gives host "::1" and port "8080". Only a colon may
        // follow the bracket.
        host = authority.substr(1, close - 1);
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':')
                throw rt::MalformedURLException("Invalid host: " + authority);
            port = authority.substr(close + 2);
        }
    } else if (std::size_t c = authority.rfind(':'); c != std::string::npos) {
        host = authority.substr(0, c);
        port = authority.substr(c + 1);
    }
    if (host.empty())
        throw rt::MalformedURLException("no host in URL: " + address);
    url.host = host;
    url.port = 80;
    if (!port.empty()) {
        bool numeric = port.size() <= 5;
        for (char c : port)
            numeric = numeric && std::isdigit(static_cast<unsigned char>(c));
        if (!numeric || std::stoi(port) > 65535)
            throw rt::MalformedURLException("Invalid port number :" + port);
        url.port = std::stoi(port);
    }
    url.path = target;
    return url;
}

std::unique_ptr<rt::net::InputStream> openUrl(const std::string& address) {
    Url url = parseUrl(address);
    if (url.scheme == "file")
        return std::make_unique<FileStream>(url.path);
    return openHttp(url, address);
}

} // namespace formwork::db::awt::detail
