// SPDX-License-Identifier: MIT
// Stream and listening sockets on loopback: addresses, timeouts, refusals, waiting on several.
#include "rt/net/Socket.h"

#include "rt/Exception.h"
#include "rt/net/InetAddress.h"
#include "rt/net/Poll.h"
#include "rt/net/ServerSocket.h"

#include <chrono>
#include <gtest/gtest.h>

using namespace formwork;

using namespace rt::net;
using Clock = std::chrono::steady_clock;

namespace {

// Members are initialised in declaration order, and the order matters: the listener has to be
// bound before the client can ask for its port, and the client has to be connected before accept()
// runs, or accept() would wait for nobody. One thread is enough because the handshake completes in
// the listener's queue, before accept() is called.
struct Pair {
    ServerSocket listener{InetAddress::getLoopbackAddress()};
    std::unique_ptr<Socket> client =
        std::make_unique<Socket>("127.0.0.1", listener.getLocalPort(), 2000);
    std::unique_ptr<Socket> server = listener.accept();
};

// The cast truncates, so 99.9 ms counts as 99. The steady clock cannot be set back while a test is
// measuring.
long long millisSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

} // namespace

TEST(InetAddressTest, LiteralsAndRawBytes) {
    auto v4 = InetAddress::getByName("127.0.0.1");
    EXPECT_FALSE(v4.isIPv6());
    EXPECT_EQ(v4.getAddress(), (std::vector<std::uint8_t>{127, 0, 0, 1}));
    EXPECT_TRUE(v4.isLoopbackAddress());
    EXPECT_EQ(v4, InetAddress::getLoopbackAddress());

    auto v6 = InetAddress::getByName("::1");
    EXPECT_TRUE(v6.isIPv6());
    EXPECT_EQ(v6.getAddress().size(), 16u);
    EXPECT_EQ(v6.getHostAddress(), "::1");
    EXPECT_NE(v6, v4);

    EXPECT_EQ(InetAddress::getByAddress({127, 0, 0, 2}).getHostAddress(), "127.0.0.2");
    // An IPv4 address has 4 raw bytes and an IPv6 address 16, so a length of 3 fits neither.
    EXPECT_THROW(InetAddress::getByAddress({1, 2, 3}), rt::IllegalArgumentException);
}

TEST(SocketTest, BothEndsSeeEachOthersAddressesAndExchangeBytes) {
    Pair p;
    EXPECT_EQ(p.client->getPort(), p.listener.getLocalPort());
    // The ends mirror each other: the port the server sees as remote is the client's own local
    // port.
    EXPECT_EQ(p.server->getPort(), p.client->getLocalPort());
    EXPECT_EQ(p.server->getInetAddress(), p.client->getLocalAddress());
    EXPECT_EQ(p.client->getInetAddress(), InetAddress::getLoopbackAddress());

    p.client->getOutputStream().write("ping\r\n");
    char buf[16] = {};
    std::size_t got = 0;
    // TCP keeps no message boundaries, so the six bytes may arrive in several pieces. Each read
    // appends after what is already there and is limited to the space left.
    while (got < 6)
        got += p.server->getInputStream().read(buf + got, sizeof buf - got);
    EXPECT_EQ(std::string(buf, got), "ping\r\n");

    // Only the server's sending direction ends. The client must see this as an orderly end of
    // stream, a count of 0, and not as an exception.
    p.server->shutdownOutput();
    EXPECT_EQ(p.client->read(buf, sizeof buf), 0u);
}

TEST(SocketTest, ReadTimeoutFailsAndLeavesTheSocketUsable) {
    Pair p;
    p.client->setSoTimeout(100);
    char c = 0;
    auto start = Clock::now();
    EXPECT_THROW(p.client->read(&c, 1), rt::SocketTimeoutException);
    // The bound sits a little under the 100 ms timeout to allow for timer rounding. There is no
    // upper bound, so a busy machine cannot fail the test.
    EXPECT_GE(millisSince(start), 90);

    // The byte is sent before the read because the 100 ms timeout is still set on the client.
    p.server->write("x", 1);
    EXPECT_EQ(p.client->read(&c, 1), 1u);
    EXPECT_EQ(c, 'x');
}

TEST(SocketTest, AcceptTimesOut) {
    ServerSocket listener(InetAddress::getLoopbackAddress());
    listener.setSoTimeout(80);
    auto start = Clock::now();
    EXPECT_THROW(listener.accept(), rt::SocketTimeoutException);
    EXPECT_GE(millisSince(start), 70);
    // With nobody queued, tryAccept() answers null where accept() threw.
    EXPECT_EQ(listener.tryAccept(), nullptr);
}

TEST(SocketTest, ConnectToAClosedPortIsRefused) {
    int port;
    {
        // This listener exists only to obtain a port number. The inner scope destroys it, so
        // nobody listens there when the connect below is tried.
        ServerSocket gone(InetAddress::getLoopbackAddress());
        port = gone.getLocalPort();
    }
    EXPECT_THROW(Socket("127.0.0.1", port, 1000), rt::ConnectException);
}

TEST(SocketTest, ConnectTimesOutWhenTheListenerQueueIsFull) {
    // A backlog of 0 holds one connection; further handshakes are dropped until one is accepted.
    ServerSocket listener(InetAddress::getLoopbackAddress(), 0, 0);
    // This connection must stay open and unaccepted to the end of the test. It occupies the queue,
    // so the next handshake gets no answer and runs into its 300 ms limit.
    Socket first("127.0.0.1", listener.getLocalPort(), 1000);
    auto start = Clock::now();
    EXPECT_THROW(Socket("127.0.0.1", listener.getLocalPort(), 300), rt::SocketTimeoutException);
    EXPECT_GE(millisSince(start), 250);
}

TEST(SocketTest, ListenerBindsTheGivenAddressOnly) {
    ServerSocket listener(InetAddress::getLoopbackAddress());
    EXPECT_EQ(listener.getInetAddress(), InetAddress::getLoopbackAddress());
    // The same port on another loopback address has nobody listening.
    EXPECT_THROW(Socket("127.0.0.2", listener.getLocalPort(), 1000), rt::ConnectException);
}

TEST(SocketTest, Ipv6Loopback) {
    ServerSocket listener(InetAddress::getByName("::1"));
    Socket client("::1", listener.getLocalPort(), 1000);
    auto server = listener.accept();
    EXPECT_TRUE(server->getInetAddress().isIPv6());
    EXPECT_EQ(client.getLocalAddress().getHostAddress(), "::1");
}

TEST(SocketTest, ClosedSocketRefusesIo) {
    Pair p;
    p.client->close();
    EXPECT_TRUE(p.client->isClosed());
    char c;
    EXPECT_THROW(p.client->read(&c, 1), rt::SocketException);
    EXPECT_THROW(p.client->write("x", 1), rt::SocketException);
    // Closing twice must do nothing; an exception here would fail the test.
    p.client->close();
}

TEST(PollTest, ReportsTheFirstReadableHandleOrTimesOut) {
    Pair a;
    Pair b;
    // The result is the position in the list of a readable handle, or -1 when the time runs out.
    // Nothing has been sent yet, so this call waits its 50 ms.
    EXPECT_EQ(waitReadable({a.client->nativeHandle(), b.client->nativeHandle()}, 50), -1);
    b.server->write("!", 1);
    EXPECT_EQ(waitReadable({a.client->nativeHandle(), b.client->nativeHandle()}, 1000), 1);

    ServerSocket listener(InetAddress::getLoopbackAddress());
    Socket pending("127.0.0.1", listener.getLocalPort(), 1000);
    // A listener counts as readable when a connection is waiting to be accepted, which is why
    // position 0 is reported without any bytes sent.
    EXPECT_EQ(waitReadable({listener.nativeHandle(), a.client->nativeHandle()}, 1000), 0);
    EXPECT_NE(listener.tryAccept(), nullptr);
}

TEST(SocketTest, ArgumentsAreChecked) {
    EXPECT_THROW(Socket("127.0.0.1", 70000), rt::IllegalArgumentException);
    // Port 21 is within range, so only the negative timeout can cause the exception; above, 70000
    // exceeds the highest port, 65535.
    EXPECT_THROW(Socket("127.0.0.1", 21, -1), rt::IllegalArgumentException);
    Pair p;
    EXPECT_THROW(p.client->setSoTimeout(-5), rt::IllegalArgumentException);
}
