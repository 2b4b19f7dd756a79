// SPDX-License-Identifier: MIT
// PgRelay: one poll loop over non-blocking sockets relays whole protocol messages, so a rule
// can act between two messages and a slow reader on one side never stalls the others.
#include "support/PgRelay.h"

#include "support/PgServer.h"

#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace fwtest {
namespace {

// Startup-phase request codes (a length, then one of these instead of a protocol version).
constexpr std::uint32_t kSslRequest = 80877103;
constexpr std::uint32_t kGssEncRequest = 80877104;
// Far beyond any startup packet; a larger length means the stream is not the protocol.
constexpr std::uint32_t kMaxStartup = 10000;

std::uint32_t be32(const std::string& s, size_t at) {
    auto b = [&](size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(s[i])); };
    return b(at) << 24 | b(at + 1) << 16 | b(at + 2) << 8 | b(at + 3);
}

// Length of the first whole typed message in s (type byte included), 0 if incomplete, npos if
// its length field is impossible.
size_t typedMessage(const std::string& s) {
    if (s.size() < 5)
        return 0;
    std::uint32_t len = be32(s, 1);
    if (len < 4)
        return std::string::npos;
    size_t total = size_t{1} + len;
    return s.size() < total ? 0 : total;
}

// The SQL of a Query ('Q': text) or Parse ('P': statement name, then text) message.
std::string_view sqlOf(const std::string& msg) {
    std::string_view body(msg);
    body.remove_prefix(5);
    if (msg[0] == 'P') {
        size_t nul = body.find('\0');
        if (nul == std::string_view::npos)
            return {};
        body.remove_prefix(nul + 1);
    }
    size_t nul = body.find('\0');
    return nul == std::string_view::npos ? body : body.substr(0, nul);
}

bool startsWithNoCase(std::string_view sql, std::string_view prefix) {
    size_t b = 0;
    while (b < sql.size() && std::strchr(" \t\r\n\f\v", sql[b]) && sql[b] != '\0')
        ++b;
    sql.remove_prefix(b);
    if (sql.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        auto lower = [](char c) {
            return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        };
        if (lower(sql[i]) != lower(prefix[i]))
            return false;
    }
    return true;
}

void setNonBlocking(int fd) {
    int flags = ::fcntl(fd, F_GETFL);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

// A blocking connect (loopback answers at once, a stopped server refuses at once).
int connectTo(const std::string& host, int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    setNonBlocking(fd);
    return fd;
}

} // namespace

// Everything the callers' threads and the loop share, under one lock.
struct PgRelay::State {
    mutable std::mutex mutex;
    std::condition_variable changed;
    bool stop = false;
    std::optional<std::pair<std::string, Cut>> rule;
    // cutNow() requests, and how many of them the loop has carried out.
    std::uint64_t cutsAsked = 0;
    std::uint64_t cutsDone = 0;
    int accepted = 0;
    int open = 0;
    int cuts = 0;
    int drops = 0;
    // Cut links whose server side is still open.
    int unsettled = 0;
};

// One client and its server connection. Touched by the loop thread only.
struct PgRelay::Link {
    struct Side {
        int fd = -1;
        std::string in;
        std::string out;
        bool eof = false;  // nothing more to read (end of file or an error)
        bool shut = false; // our writing direction is shut down
        bool dead = false; // a write failed: whatever is left to send is dropped
    };
    Side client;
    Side server;
    bool startup = true;
    // Client messages: relayed; relayed up to the Sync closing a matched Parse; held back.
    enum class ClientMode { Relay, UntilSync, Hold } clientMode = ClientMode::Relay;
    bool cutAtSync = false;
    // Server messages: relayed; withheld up to ReadyForQuery; relayed up to the statement's end.
    enum class ServerMode { Relay, Withhold, UntilComplete } serverMode = ServerMode::Relay;
    bool cut = false;
    bool settled = true;
};

PgRelay::PgRelay(std::string host, int port, std::string database)
    : m_host(std::move(host)), m_upstreamPort(port), m_database(std::move(database)),
      m_state(std::make_unique<State>()) {
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_listen < 0)
        throw std::runtime_error("PgRelay: socket() failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(m_listen, 64) != 0 ||
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        int err = errno;
        ::close(m_listen);
        throw std::runtime_error(std::string("PgRelay: cannot listen: ") + std::strerror(err));
    }
    m_port = ntohs(addr.sin_port);
    m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wake < 0) {
        ::close(m_listen);
        throw std::runtime_error("PgRelay: eventfd() failed");
    }
    m_thread = std::thread([this] { run(); });
}

PgRelay::PgRelay(const PgServer& server)
    : PgRelay(server.host(), server.port(), server.database()) {}

PgRelay::~PgRelay() {
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->stop = true;
    }
    wake();
    m_thread.join();
    ::close(m_listen);
    ::close(m_wake);
}

std::string PgRelay::url() const {
    return "postgresql://127.0.0.1:" + std::to_string(m_port) + "/" + m_database;
}

void PgRelay::wake() const {
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(m_wake, &one, sizeof one);
}

void PgRelay::dropOnClientQuery(std::string sqlPrefix, Cut at) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->rule.emplace(std::move(sqlPrefix), at);
}

void PgRelay::clearDrop() {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->rule.reset();
}

bool PgRelay::dropArmed() const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->rule.has_value();
}

int PgRelay::accepted() const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->accepted;
}

int PgRelay::openLinks() const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->open;
}

int PgRelay::cuts() const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->cuts;
}

int PgRelay::drops() const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->drops;
}

void PgRelay::cutNow() {
    std::unique_lock<std::mutex> lock(m_state->mutex);
    std::uint64_t mine = ++m_state->cutsAsked;
    wake();
    m_state->changed.wait(lock, [&] { return m_state->cutsDone >= mine || m_state->stop; });
}

bool PgRelay::settle(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(m_state->mutex);
    return m_state->changed.wait_for(lock, timeout, [&] { return m_state->unsettled == 0; });
}

void PgRelay::run() {
    std::vector<std::unique_ptr<Link>> links;
    State& st = *m_state;

    auto cutLink = [&](Link& l) {
        if (l.cut)
            return;
        l.cut = true;
        l.client.in.clear();
        l.server.in.clear();
        std::lock_guard<std::mutex> lock(st.mutex);
        ++st.cuts;
        if (l.server.fd >= 0) {
            l.settled = false;
            ++st.unsettled;
        }
    };

    // The rule, if this message fires it (one shot).
    auto fires = [&](const std::string& msg) -> std::optional<Cut> {
        if (msg[0] != 'Q' && msg[0] != 'P')
            return std::nullopt;
        std::lock_guard<std::mutex> lock(st.mutex);
        if (!st.rule || !startsWithNoCase(sqlOf(msg), st.rule->first))
            return std::nullopt;
        Cut at = st.rule->second;
        st.rule.reset();
        ++st.drops;
        return at;
    };

    auto fromClient = [&](Link& l) {
        while (!l.cut && l.clientMode != Link::ClientMode::Hold) {
            std::string& in = l.client.in;
            if (l.startup) {
                if (in.size() < 8)
                    return;
                std::uint32_t len = be32(in, 0);
                if (len < 8 || len > kMaxStartup) {
                    cutLink(l);
                    return;
                }
                if (in.size() < len)
                    return;
                std::uint32_t code = be32(in, 4);
                if (code == kSslRequest || code == kGssEncRequest) {
                    l.client.out += 'N';
                } else {
                    l.server.out.append(in, 0, len);
                    l.startup = false;
                }
                in.erase(0, len);
                continue;
            }
            size_t total = typedMessage(in);
            if (total == std::string::npos) {
                cutLink(l);
                return;
            }
            if (total == 0)
                return;
            std::string msg = in.substr(0, total);
            in.erase(0, total);
            if (l.clientMode == Link::ClientMode::UntilSync) {
                l.server.out += msg;
                if (msg[0] == 'S') {
                    l.clientMode = Link::ClientMode::Hold;
                    if (l.cutAtSync)
                        cutLink(l);
                }
                continue;
            }
            std::optional<Cut> at = fires(msg);
            if (!at) {
                l.server.out += msg;
                continue;
            }
            if (*at == Cut::BeforeForward) {
                cutLink(l);
                return;
            }
            l.server.out += msg;
            bool parse = msg[0] == 'P';
            if (*at == Cut::AfterForward) {
                if (!parse) {
                    cutLink(l);
                    return;
                }
                l.cutAtSync = true;
            } else {
                l.serverMode = *at == Cut::BeforeReply ? Link::ServerMode::Withhold
                                                       : Link::ServerMode::UntilComplete;
            }
            l.clientMode = parse ? Link::ClientMode::UntilSync : Link::ClientMode::Hold;
        }
    };

    auto fromServer = [&](Link& l) {
        while (!l.cut) {
            std::string& in = l.server.in;
            size_t total = typedMessage(in);
            if (total == std::string::npos) {
                cutLink(l);
                return;
            }
            if (total == 0)
                return;
            char type = in[0];
            bool end = false;
            switch (l.serverMode) {
            case Link::ServerMode::Relay:
                // A client gone away gets nothing more.
                if (l.client.fd >= 0 && !l.client.dead)
                    l.client.out.append(in, 0, total);
                break;
            case Link::ServerMode::Withhold:
                end = type == 'Z';
                break;
            case Link::ServerMode::UntilComplete:
                l.client.out.append(in, 0, total);
                end = type == 'C' || type == 'E' || type == 'I';
                break;
            }
            in.erase(0, total);
            if (end)
                cutLink(l);
        }
    };

    auto readSide = [](Link::Side& s) {
        char buf[65536];
        for (;;) {
            ssize_t n = ::recv(s.fd, buf, sizeof buf, 0);
            if (n > 0) {
                s.in.append(buf, static_cast<size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            // End of file; after a reset nothing can be sent either.
            s.eof = true;
            if (n < 0) {
                s.dead = true;
                s.out.clear();
            }
            return;
        }
    };

    auto writeSide = [](Link::Side& s) {
        while (!s.out.empty() && !s.dead) {
            ssize_t n = ::send(s.fd, s.out.data(), s.out.size(), MSG_NOSIGNAL);
            if (n > 0) {
                s.out.erase(0, static_cast<size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            s.dead = true;
            s.out.clear();
        }
    };

    // After the link's messages moved: shut down what has no more to send, close what is done.
    auto tidy = [&](Link& l) {
        // A side is told end-of-file once its peer has ended (or the link is cut) and all that
        // was relayed to it is out.
        auto shutWhenDone = [](Link::Side& s, bool peerGone) {
            if (s.fd >= 0 && !s.shut && peerGone && (s.out.empty() || s.dead)) {
                ::shutdown(s.fd, SHUT_WR);
                s.shut = true;
            }
        };
        shutWhenDone(l.server, l.cut || l.client.eof || l.client.fd < 0);
        shutWhenDone(l.client, l.cut || l.server.eof || l.server.fd < 0);
        for (Link::Side* s : {&l.client, &l.server}) {
            if (s->fd >= 0 && s->eof && (s->shut || s->dead)) {
                ::close(s->fd);
                s->fd = -1;
            }
        }
        if (l.cut) {
            l.client.in.clear();
            l.server.in.clear();
        }
        if (!l.settled && l.server.fd < 0) {
            l.settled = true;
            std::lock_guard<std::mutex> lock(st.mutex);
            --st.unsettled;
            st.changed.notify_all();
        }
    };

    auto acceptAll = [&] {
        for (;;) {
            int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == EINTR || errno == ECONNABORTED)
                    continue;
                return;
            }
            setNonBlocking(fd);
            auto l = std::make_unique<Link>();
            l->client.fd = fd;
            l->server.fd = connectTo(m_host, m_upstreamPort);
            if (l->server.fd < 0) {
                // No server: the client reads end-of-file as from a server gone away.
                l->server.eof = true;
                l->server.shut = true;
            }
            {
                std::lock_guard<std::mutex> lock(st.mutex);
                ++st.accepted;
                ++st.open;
            }
            links.push_back(std::move(l));
        }
    };

    std::vector<pollfd> fds;
    for (;;) {
        std::uint64_t cutsAsked = 0;
        bool cutAll = false;
        {
            std::lock_guard<std::mutex> lock(st.mutex);
            if (st.stop)
                break;
            cutsAsked = st.cutsAsked;
            cutAll = st.cutsDone < cutsAsked;
        }
        if (cutAll) {
            for (auto& l : links) {
                cutLink(*l);
                if (l->client.fd >= 0)
                    writeSide(l->client);
                if (l->server.fd >= 0)
                    writeSide(l->server);
                tidy(*l);
            }
            std::lock_guard<std::mutex> lock(st.mutex);
            st.cutsDone = cutsAsked;
            st.changed.notify_all();
        }

        fds.clear();
        fds.push_back({m_listen, POLLIN, 0});
        fds.push_back({m_wake, POLLIN, 0});
        for (const auto& l : links) {
            for (const Link::Side* s : {&l->client, &l->server}) {
                short ev = 0;
                if (s->fd >= 0) {
                    if (!s->eof)
                        ev |= POLLIN;
                    if (!s->out.empty() && !s->dead)
                        ev |= POLLOUT;
                }
                // A closed side keeps its slot (fd -1 is ignored by poll).
                fds.push_back({s->fd >= 0 ? s->fd : -1, ev, 0});
            }
        }
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
            break;
        if (fds[1].revents & POLLIN) {
            std::uint64_t n;
            [[maybe_unused]] ssize_t r = ::read(m_wake, &n, sizeof n);
        }
        for (size_t i = 0; i < links.size(); ++i) {
            Link& l = *links[i];
            const pollfd& c = fds[2 + 2 * i];
            const pollfd& s = fds[3 + 2 * i];
            for (auto [side, p] : {std::pair{&l.client, &c}, std::pair{&l.server, &s}}) {
                if (side->fd < 0)
                    continue;
                if (!side->eof && (p->revents & (POLLIN | POLLHUP | POLLERR)))
                    readSide(*side);
                // A reset socket keeps reporting an error: it is done both ways.
                if (p->revents & (POLLERR | POLLNVAL)) {
                    side->eof = true;
                    side->dead = true;
                    side->out.clear();
                }
            }
            fromClient(l);
            fromServer(l);
            if (l.client.fd >= 0)
                writeSide(l.client);
            if (l.server.fd >= 0)
                writeSide(l.server);
            tidy(l);
        }
        std::erase_if(links, [&](const std::unique_ptr<Link>& l) {
            if (l->client.fd >= 0 || l->server.fd >= 0)
                return false;
            std::lock_guard<std::mutex> lock(st.mutex);
            --st.open;
            return true;
        });
        if (fds[0].revents & POLLIN)
            acceptAll();
    }

    std::lock_guard<std::mutex> lock(st.mutex);
    for (auto& l : links) {
        for (Link::Side* s : {&l->client, &l->server}) {
            if (s->fd >= 0)
                ::close(s->fd);
        }
        --st.open;
        if (!l->settled)
            --st.unsettled;
    }
    st.changed.notify_all();
}

} // namespace fwtest
