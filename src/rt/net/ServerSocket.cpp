// SPDX-License-Identifier: MIT
// ServerSocket: the listening descriptor stays non-blocking so that a connection reset between
// readiness and accept() never blocks the caller.
#include "rt/net/ServerSocket.h"

#include "rt/Exception.h"
#include "rt/net/Poll.h"
#include "rt/net/Socket.h"
#include "rt/net/SocketAddress.h"

#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace formwork::rt::net {

// Owns one non-blocking listening descriptor and turns pending connections into Socket objects.
// Construction binds, listens and reads back the address and port in use, so port 0 ends up as a
// real number in m_port. The waiting accept is a loop of non-blocking attempts with a poll between
// them, and its first attempt comes before any wait. A negative m_fd marks the closed state.
ServerSocket::ServerSocket(const InetAddress& bindAddress, int port, int backlog) {
    if (port < 0 || port > 65535)
        throw IllegalArgumentException("Port value out of range: " + std::to_string(port));
    sockaddr_storage addr{};
    socklen_t len = detail::toSockaddr(bindAddress, port, addr);
    m_fd = ::socket(addr.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_fd < 0)
        throw SocketException(detail::errorText(errno));
    int one = 1;
    ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // Limits an IPv6 listener to IPv6, so binding to :: does not also take in IPv4 connections.
    if (bindAddress.isIPv6())
        ::setsockopt(m_fd, IPPROTO_IPV6, IPV6_V6ONLY, &one, sizeof one);
    if (::bind(m_fd, reinterpret_cast<const sockaddr*>(&addr), len) != 0 ||
        ::listen(m_fd, backlog >= 0 ? backlog : 50) != 0) {
        // Saved before close(), which may change errno. The explicit close is needed because a
        // destructor does not run when its constructor throws.
        int err = errno;
        close();
        throw SocketException(detail::errorText(err) + ": " + detail::describe(bindAddress, port));
    }
    len = sizeof addr;
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
    m_address = detail::fromSockaddr(addr, &m_port);
}

ServerSocket::~ServerSocket() {
    close();
}

void ServerSocket::setSoTimeout(int timeoutMs) {
    if (timeoutMs < 0)
        throw IllegalArgumentException("timeout can't be negative");
    m_timeoutMs = timeoutMs;
}

std::unique_ptr<Socket> ServerSocket::tryAccept() {
    if (m_fd < 0)
        throw SocketException("Socket is closed");
    for (;;) {
        // No SOCK_NONBLOCK here: the new descriptor must block, since Socket::read takes EAGAIN
        // for an expired timeout.
        int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0)
            return std::make_unique<Socket>(Socket::Accepted(fd));
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return nullptr;
        throw SocketException(detail::errorText(errno));
    }
}

std::unique_ptr<Socket> ServerSocket::accept() {
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + std::chrono::milliseconds(m_timeoutMs);
    for (;;) {
        if (auto s = tryAccept())
            return s;
        int wait = -1;
        if (m_timeoutMs > 0) {
            // Rounding up turns a last 0.4 ms into a wait of 1 instead of an early timeout. The
            // deadline is fixed before the loop, so repeated rounds share one limit.
            auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                throw SocketTimeoutException("Accept timed out");
            wait = static_cast<int>(left.count());
        }
        if (waitReadable({m_fd}, wait) < 0)
            throw SocketTimeoutException("Accept timed out");
    }
}

void ServerSocket::close() noexcept {
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
}

} // namespace formwork::rt::net
