// SPDX-License-Identifier: MIT
/// \class formwork::rt::net::ServerSocket
/// ServerSocket: a listening TCP socket bound to one address, with an accept timeout.
#pragma once

#include "rt/Export.h"
#include "rt/net/InetAddress.h"

#include <memory>

namespace formwork::rt::net {

class Socket;

class FORMWORK_RT_EXPORT ServerSocket {
public:
    /// Listens on `bindAddress` only; port 0 lets the system choose, a negative backlog means 50.
    /// Fails with rt::SocketException (for example when the address is in use).
    explicit ServerSocket(const InetAddress& bindAddress, int port = 0, int backlog = 50);
    ~ServerSocket();
    ServerSocket(const ServerSocket&) = delete;
    ServerSocket& operator=(const ServerSocket&) = delete;

    /// Bounds accept(); 0 means no bound.
    void setSoTimeout(int timeoutMs);
    int getSoTimeout() const { return m_timeoutMs; }

    /// Waits for the next connection; fails with rt::SocketTimeoutException when the timeout
    /// passes first.
    std::unique_ptr<Socket> accept();
    /// The next pending connection, or null at once when there is none.
    std::unique_ptr<Socket> tryAccept();

    const InetAddress& getInetAddress() const { return m_address; }
    int getLocalPort() const { return m_port; }
    void close() noexcept;
    bool isClosed() const { return m_fd < 0; }
    int nativeHandle() const { return m_fd; }

private:
    int m_fd = -1;
    int m_timeoutMs = 0;
    InetAddress m_address;
    int m_port = 0;
};

} // namespace formwork::rt::net
