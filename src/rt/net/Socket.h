// SPDX-License-Identifier: MIT
/// \class formwork::rt::net::Socket
/// Socket: a connected TCP stream socket with connect and read/write timeouts; closes itself when
/// destroyed.
#pragma once

#include "rt/Export.h"
#include "rt/net/InetAddress.h"
#include "rt/net/InputStream.h"
#include "rt/net/OutputStream.h"

#include <string>

namespace formwork::rt::net {

class ServerSocket;

class FORMWORK_RT_EXPORT Socket {
public:
    /// Connects to each address `host` resolves to in turn until one answers. A timeout of 0 waits
    /// as long as the system does. Fails with rt::UnknownHostException, rt::ConnectException or
    /// rt::SocketTimeoutException.
    Socket(const std::string& host, int port, int connectTimeoutMs = 0);
    Socket(const InetAddress& address, int port, int connectTimeoutMs = 0);

    /// A descriptor that ServerSocket has accepted; only it can make one.
    class Accepted {
        friend class ServerSocket;
        explicit Accepted(int fd) : fd(fd) {}

    public:
        const int fd;
    };
    explicit Socket(Accepted accepted);
    ~Socket();
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    /// Bounds every later read and write; 0 means no bound. An expired read or write fails with
    /// rt::SocketTimeoutException and leaves the socket usable.
    void setSoTimeout(int timeoutMs);
    int getSoTimeout() const { return m_timeoutMs; }

    InputStream& getInputStream() { return m_in; }
    OutputStream& getOutputStream() { return m_out; }

    /// Returns 0 at end of stream.
    std::size_t read(char* buf, std::size_t len);
    void write(const char* buf, std::size_t len);

    /// The peer's address and port, and this end's.
    const InetAddress& getInetAddress() const { return m_peer; }
    int getPort() const { return m_peerPort; }
    const InetAddress& getLocalAddress() const { return m_local; }
    int getLocalPort() const { return m_localPort; }

    void shutdownOutput();
    void close() noexcept;
    bool isClosed() const { return m_fd < 0; }
    int nativeHandle() const { return m_fd; }

private:
    void connectTo(const InetAddress& address, int port, int connectTimeoutMs);
    void fillAddresses();
    void checkOpen() const;

    class In : public InputStream {
    public:
        explicit In(Socket& s) : m_s(s) {}
        std::size_t read(char* buf, std::size_t len) override { return m_s.read(buf, len); }
        void close() override { m_s.close(); }

    private:
        Socket& m_s;
    };
    class Out : public OutputStream {
    public:
        explicit Out(Socket& s) : m_s(s) {}
        void write(const char* buf, std::size_t len) override { m_s.write(buf, len); }
        using OutputStream::write;
        void close() override { m_s.close(); }

    private:
        Socket& m_s;
    };

    int m_fd = -1;
    int m_timeoutMs = 0;
    InetAddress m_peer;
    int m_peerPort = 0;
    InetAddress m_local;
    int m_localPort = 0;
    In m_in{*this};
    Out m_out{*this};
};

} // namespace formwork::rt::net
