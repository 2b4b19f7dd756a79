// SPDX-License-Identifier: MIT
// InetAddress: address values and resolution through getaddrinfo.
#include "rt/net/InetAddress.h"

#include "rt/Exception.h"
#include "rt/net/SocketAddress.h"

#include <arpa/inet.h>
#include <cstring>
#include <memory>
#include <netdb.h>
#include <netinet/in.h>

namespace formwork::rt::net {

// Makes address values from raw bytes, resolver results and socket structures, and converts them
// back. Resolver results go through detail::fromSockaddr(), which, like getLoopbackAddress(), ends
// in getByAddress(), where the length is checked and the fields are filled. An IPv4 address uses
// the first four bytes and leaves the other twelve and the scope at zero; the defaulted equality
// compares all of them and relies on that.
InetAddress::InetAddress() = default;

std::vector<InetAddress> InetAddress::getAllByName(const std::string& host) {
    if (host.empty())
        return {getLoopbackAddress()};
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Naming one socket type keeps the resolver from listing the same address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (rc != 0)
        throw UnknownHostException(host + ": " + ::gai_strerror(rc));
    // Frees the resolver's list on every way out, exceptions included.
    std::unique_ptr<addrinfo, void (*)(addrinfo*)> owner(found, ::freeaddrinfo);
    std::vector<InetAddress> result;
    for (addrinfo* ai = found; ai; ai = ai->ai_next) {
        // fromSockaddr() reads whatever is not AF_INET6 as IPv4, so other families must be dropped
        // first.
        if (ai->ai_family != AF_INET && ai->ai_family != AF_INET6)
            continue;
        sockaddr_storage storage{};
        std::memcpy(&storage, ai->ai_addr, ai->ai_addrlen);
        InetAddress address = detail::fromSockaddr(storage, nullptr);
        // Repeats are dropped and the first keeps its place. The scope is part of the comparison,
        // so one IPv6 address under two scopes stays as two entries.
        bool seen = false;
        for (const auto& a : result)
            seen = seen || a == address;
        if (!seen)
            result.push_back(address);
    }
    if (result.empty())
        throw UnknownHostException(host + ": no address");
    return result;
}

InetAddress InetAddress::getByName(const std::string& host) {
    // front() is valid because getAllByName() throws rather than return an empty list.
    return getAllByName(host).front();
}

InetAddress InetAddress::getLoopbackAddress() {
    return getByAddress({127, 0, 0, 1});
}

InetAddress InetAddress::getByAddress(const std::vector<std::uint8_t>& bytes,
                                      std::uint32_t scopeId) {
    if (bytes.size() != 4 && bytes.size() != 16)
        throw IllegalArgumentException("addr is of illegal length");
    InetAddress address;
    address.m_ipv6 = bytes.size() == 16;
    std::copy(bytes.begin(), bytes.end(), address.m_bytes.begin());
    // A scope passed with an IPv4 address is ignored.
    address.m_scopeId = address.m_ipv6 ? scopeId : 0;
    return address;
}

std::vector<std::uint8_t> InetAddress::getAddress() const {
    return {m_bytes.begin(), m_bytes.begin() + (m_ipv6 ? 16 : 4)};
}

std::string InetAddress::getHostAddress() const {
    char text[INET6_ADDRSTRLEN] = {};
    ::inet_ntop(m_ipv6 ? AF_INET6 : AF_INET, m_bytes.data(), text, sizeof text);
    return text;
}

bool InetAddress::isLoopbackAddress() const {
    // The whole 127.x.x.x block counts as loopback, but for IPv6 only ::1 does.
    if (!m_ipv6)
        return m_bytes[0] == 127;
    static const std::array<std::uint8_t, 16> loopback{0, 0, 0, 0, 0, 0, 0, 0,
                                                       0, 0, 0, 0, 0, 0, 0, 1};
    return m_bytes == loopback;
}

namespace detail {

// Returns the length of the structure actually filled in, which socket calls need beside the
// pointer. `port` is cut to 16 bits, so it must be 0..65535; 65536 would become 0.
socklen_t toSockaddr(const InetAddress& address, int port, sockaddr_storage& out) {
    out = {};
    auto bytes = address.getAddress();
    if (!address.isIPv6()) {
        auto* in = reinterpret_cast<sockaddr_in*>(&out);
        in->sin_family = AF_INET;
        in->sin_port = htons(static_cast<std::uint16_t>(port));
        std::memcpy(&in->sin_addr, bytes.data(), 4);
        return sizeof(sockaddr_in);
    }
    auto* in6 = reinterpret_cast<sockaddr_in6*>(&out);
    in6->sin6_family = AF_INET6;
    in6->sin6_port = htons(static_cast<std::uint16_t>(port));
    std::memcpy(&in6->sin6_addr, bytes.data(), 16);
    in6->sin6_scope_id = address.getScopeId();
    return sizeof(sockaddr_in6);
}

// `port` may be null when the caller wants only the address.
InetAddress fromSockaddr(const sockaddr_storage& in, int* port) {
    if (in.ss_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&in);
        if (port)
            *port = ntohs(in6->sin6_port);
        const auto* b = in6->sin6_addr.s6_addr;
        return InetAddress::getByAddress({b, b + 16}, in6->sin6_scope_id);
    }
    const auto* in4 = reinterpret_cast<const sockaddr_in*>(&in);
    if (port)
        *port = ntohs(in4->sin_port);
    const auto* b = reinterpret_cast<const std::uint8_t*>(&in4->sin_addr);
    return InetAddress::getByAddress({b, b + 4});
}

std::string describe(const InetAddress& address, int port) {
    if (address.isIPv6())
        return "[" + address.getHostAddress() + "]:" + std::to_string(port);
    return address.getHostAddress() + ":" + std::to_string(port);
}

std::string errorText(int err) {
    char buf[256] = {};
    // The GNU strerror_r returns its text, which may or may not live in `buf`.
    return ::strerror_r(err, buf, sizeof buf);
}

} // namespace detail
} // namespace formwork::rt::net
