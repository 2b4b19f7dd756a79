// SPDX-License-Identifier: MIT
// Socket: POSIX stream sockets; timeouts through SO_RCVTIMEO/SO_SNDTIMEO so a read costs one
// system call.
#include "rt/net/Socket.h"

#include "rt/Exception.h"
#include "rt/net/SocketAddress.h"

#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace formwork::rt::net {

namespace {

// Carries bytes over one blocking TCP descriptor, either connected here or handed over by a
// ServerSocket. Connecting runs in non-blocking mode so that poll can bound it; the descriptor is
// then switched to blocking, and kernel timeouts bound each transfer. Both routes finish by
// recording the two endpoint addresses. The stream objects forward to the socket's own read and
// write, so closing either stream closes the whole connection.
void checkPort(int port) {
    if (port < 0 || port > 65535)
        throw IllegalArgumentException("port out of range:" + std::to_string(port));
}

void setTimeoutOption(int fd, int option, int timeoutMs) {
    timeval tv{};
    // Splits milliseconds into seconds and microseconds: 1500 gives 1 and 500000. Zero gives an
    // all-zero timeval, which the kernel takes as no limit.
    tv.tv_sec = timeoutMs / 1000;
    tv.tv_usec = (timeoutMs % 1000) * 1000;
    ::setsockopt(fd, SOL_SOCKET, option, &tv, sizeof tv);
}

} // namespace

Socket::Socket(const std::string& host, int port, int connectTimeoutMs) {
    checkPort(port);
    if (connectTimeoutMs < 0)
        throw IllegalArgumentException("timeout can't be negative");
    auto addresses = InetAddress::getAllByName(host);
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        try {
            // The time limit applies to each address separately, so a host with three silent
            // addresses can take about three times as long to fail.
            connectTo(addresses[i], port, connectTimeoutMs);
            return;
        } catch (const IOException&) {
            // Only the last address's failure reaches the caller; earlier ones are dropped.
            if (i + 1 == addresses.size())
                throw;
        }
    }
}

Socket::Socket(const InetAddress& address, int port, int connectTimeoutMs) {
    checkPort(port);
    if (connectTimeoutMs < 0)
        throw IllegalArgumentException("timeout can't be negative");
    connectTo(address, port, connectTimeoutMs);
}

// Takes over the descriptor, which close() or the destructor will release.
Socket::Socket(Accepted accepted) : m_fd(accepted.fd) {
    fillAddresses();
}

Socket::~Socket() {
    close();
}

void Socket::connectTo(const InetAddress& address, int port, int connectTimeoutMs) {
    sockaddr_storage target{};
    socklen_t len = detail::toSockaddr(address, port, target);
    int fd = ::socket(target.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        throw SocketException(detail::errorText(errno));
    int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&target), len);
    int err = rc == 0 ? 0 : errno;
    // The connect goes on in the background. Once the descriptor is writable the attempt has
    // ended, well or badly, and SO_ERROR replaces err with its result, 0 on success.
    if (err == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        int ready;
        do {
            ready = ::poll(&p, 1, connectTimeoutMs > 0 ? connectTimeoutMs : -1);
        } while (ready < 0 && errno == EINTR);
        if (ready == 0) {
            ::close(fd);
            throw SocketTimeoutException("Connect timed out: " + detail::describe(address, port));
        }
        socklen_t errLen = sizeof err;
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &errLen);
    }
    if (err != 0) {
        ::close(fd);
        std::string text = detail::errorText(err) + ": " + detail::describe(address, port);
        if (err == ECONNREFUSED || err == ETIMEDOUT || err == EHOSTUNREACH || err == ENETUNREACH)
            throw ConnectException(text);
        throw SocketException(text);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Stored only after success. Until here the failure paths close the local fd themselves,
    // because the destructor does not run for a constructor that throws.
    m_fd = fd;
    fillAddresses();
}

void Socket::fillAddresses() {
    // Commands and replies are small and strictly alternate: Nagle would only add delay.
    int one = 1;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_storage a{};
    socklen_t len = sizeof a;
    if (::getpeername(m_fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        m_peer = detail::fromSockaddr(a, &m_peerPort);
    // getpeername overwrote len with the size it used, so it is set back to the full buffer.
    len = sizeof a;
    if (::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        m_local = detail::fromSockaddr(a, &m_localPort);
}

void Socket::checkOpen() const {
    if (m_fd < 0)
        throw SocketException("Socket is closed");
}

void Socket::setSoTimeout(int timeoutMs) {
    if (timeoutMs < 0)
        throw IllegalArgumentException("timeout can't be negative");
    checkOpen();
    m_timeoutMs = timeoutMs;
    setTimeoutOption(m_fd, SO_RCVTIMEO, timeoutMs);
    setTimeoutOption(m_fd, SO_SNDTIMEO, timeoutMs);
}

std::size_t Socket::read(char* buf, std::size_t len) {
    checkOpen();
    // Answered before recv, so that a 0 from recv below means end of stream.
    if (len == 0)
        return 0;
    for (;;) {
        ssize_t n = ::recv(m_fd, buf, len, 0);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno == EINTR)
            continue;
        // The descriptor is blocking, so EAGAIN here means that SO_RCVTIMEO ran out.
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            throw SocketTimeoutException("Read timed out");
        if (errno == ECONNRESET)
            throw SocketException("Connection reset");
        throw SocketException(detail::errorText(errno));
    }
}

void Socket::write(const char* buf, std::size_t len) {
    checkOpen();
    while (len > 0) {
        // MSG_NOSIGNAL turns a closed peer into EPIPE instead of a SIGPIPE, which by default ends
        // the process. send may take just part of the buffer, so the loop moves on by n; the
        // timeout bounds each call, not the whole buffer.
        ssize_t n = ::send(m_fd, buf, len, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                throw SocketTimeoutException("Write timed out");
            if (errno == EPIPE || errno == ECONNRESET)
                throw SocketException("Broken pipe");
            throw SocketException(detail::errorText(errno));
        }
        buf += n;
        len -= static_cast<std::size_t>(n);
    }
}

void Socket::shutdownOutput() {
    checkOpen();
    ::shutdown(m_fd, SHUT_WR);
}

void Socket::close() noexcept {
    if (m_fd < 0)
        return;
    ::close(m_fd);
    // Makes a second close() do nothing, and keeps the destructor from closing a number the system
    // may have reused.
    m_fd = -1;
}

} // namespace formwork::rt::net
