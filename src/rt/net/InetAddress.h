// SPDX-License-Identifier: MIT
/// \class formwork::rt::net::InetAddress
/// InetAddress: an IPv4 or IPv6 address, and name resolution through the system resolver.
#pragma once

#include "rt/Export.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace formwork::rt::net {

class FORMWORK_RT_EXPORT InetAddress {
public:
    /// The IPv4 wildcard address 0.0.0.0.
    InetAddress();

    /// Every address `host` resolves to (a literal address resolves to itself), in the resolver's
    /// order; an empty host is the loopback address. Fails with rt::UnknownHostException.
    static std::vector<InetAddress> getAllByName(const std::string& host);
    static InetAddress getByName(const std::string& host);
    static InetAddress getLoopbackAddress();
    /// 4 bytes give an IPv4 address, 16 an IPv6 one; other sizes fail with
    /// rt::IllegalArgumentException.
    static InetAddress getByAddress(const std::vector<std::uint8_t>& bytes,
                                    std::uint32_t scopeId = 0);

    bool isIPv6() const { return m_ipv6; }
    /// The raw address in network order: 4 bytes for IPv4, 16 for IPv6.
    std::vector<std::uint8_t> getAddress() const;
    /// The textual form ("127.0.0.1", "::1"); no brackets, no scope.
    std::string getHostAddress() const;
    std::uint32_t getScopeId() const { return m_scopeId; }
    bool isLoopbackAddress() const;

    bool operator==(const InetAddress& other) const = default;

private:
    bool m_ipv6 = false;
    std::array<std::uint8_t, 16> m_bytes{};
    std::uint32_t m_scopeId = 0;
};

} // namespace formwork::rt::net
