// SPDX-License-Identifier: MIT
// PgRelay: a loopback TCP relay in front of a test cluster that cuts links at chosen points of
// the PostgreSQL v3 protocol, so a test sees real connection faults through the real driver.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace fwtest {

class PgServer;

// Listens on 127.0.0.1 at a free port and relays every connection to the cluster. It answers
// 'N' to SSL and GSS encryption requests itself (the traffic stays plain, so it can be read),
// forwards the startup packet, and from then on reads both directions as typed messages
// (1-byte type, 4-byte length). A cut ends a link without a word to either side: the client
// reads end-of-file; the server gets end-of-file after everything relayed to it so far, so it
// runs what it was sent and then ends the backend (rolling back an open transaction).
//
// One thread serves every link; the operations below may be called from any thread. The
// destructor closes every link and the listener and joins the thread.
class PgRelay {
public:
    // Where a drop rule cuts, relative to the client's matching Query or Parse message.
    enum class Cut {
        // The message is withheld: the server never sees it.
        BeforeForward,
        // The message is relayed, then the link is cut at once: the server runs it, the client
        // hears nothing. The client's failure may come before the server has finished; call
        // settle() before looking at the outcome.
        AfterForward,
        // The message is relayed, the server's answer is read up to its ReadyForQuery and
        // withheld, then the link is cut: when the client fails, the server has finished.
        BeforeReply,
        // The message is relayed, the server's answer is relayed up to and including its
        // CommandComplete (or ErrorResponse / EmptyQueryResponse), then the link is cut before
        // ReadyForQuery.
        AfterReply,
    };

    // Relays to host:port; url() names database.
    PgRelay(std::string host, int port, std::string database);
    // Relays to the server's TCP port (which restart() keeps).
    explicit PgRelay(const PgServer& server);
    PgRelay(const PgRelay&) = delete;
    PgRelay& operator=(const PgRelay&) = delete;
    ~PgRelay();

    int port() const { return m_port; }
    // "postgresql://127.0.0.1:<relay port>/<database>": connect through it with the driver as
    // to the server itself (same user and password).
    std::string url() const;

    // Arms a one-shot rule: the first client message (on any link) that is a simple Query, or
    // a Parse of the extended protocol, whose SQL starts with sqlPrefix (case-insensitive,
    // leading white space skipped) cuts its link at `at`. A Parse counts as relayed once the
    // Sync that closes its batch is relayed. Arming again replaces a rule that has not fired.
    void dropOnClientQuery(std::string sqlPrefix, Cut at = Cut::AfterForward);
    // Shorthands for the other cut points.
    void dropBeforeClientQuery(std::string sqlPrefix) {
        dropOnClientQuery(std::move(sqlPrefix), Cut::BeforeForward);
    }
    void dropBeforeServerReply(std::string sqlPrefix) {
        dropOnClientQuery(std::move(sqlPrefix), Cut::BeforeReply);
    }
    void dropAfterServerReply(std::string sqlPrefix) {
        dropOnClientQuery(std::move(sqlPrefix), Cut::AfterReply);
    }
    // Disarms the rule if it has not fired.
    void clearDrop();
    // Whether a rule is armed and has not fired yet.
    bool dropArmed() const;

    // Cuts every open link now (their clients fail on their next read); returns once done.
    // Later connections are relayed as usual.
    void cutNow();

    // Waits until every cut link's server side is closed: the server has read all it was sent
    // and ended the backend. False if that takes longer than the timeout.
    bool settle(std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // Connections accepted since construction.
    int accepted() const;
    // Links with either side still open.
    int openLinks() const;
    // Links cut (by a rule or by cutNow()).
    int cuts() const;
    // Times a drop rule fired.
    int drops() const;

private:
    struct Link;
    struct State;

    void run();
    void wake() const;

    std::string m_host;
    int m_upstreamPort;
    std::string m_database;
    int m_port = 0;
    int m_listen = -1;
    int m_wake = -1;
    std::unique_ptr<State> m_state;
    std::thread m_thread;
};

} // namespace fwtest
