// SPDX-License-Identifier: MIT
// PgDriver: connects with keyword parameters (never a conninfo string with the password spliced
// in), keeps no copy of the password once libpq holds its own, and sets the session's output
// formats the getters read. Failure texts are masked by SQLException.
#include "sql/PgDriver.h"

#include "rt/Secrets.h"
#include "sql/ConnectOptions.h"
#include "sql/PgConnection.h"
#include "sql/PgSession.h"

#include <libpq-fe.h>

namespace formwork::sql {
namespace {

// The result is a view into the caller's text, so it lives only as long as that text does.
std::string_view stripJdbc(std::string_view url) {
    if (url.substr(0, 5) == "jdbc:")
        url.remove_prefix(5);
    return url;
}

// Wipes a buffer that held a secret when the scope ends, however it ends.
class WipeOnExit {
public:
    explicit WipeOnExit(std::string& secret) : m_secret(secret) {}
    WipeOnExit(const WipeOnExit&) = delete;
    WipeOnExit& operator=(const WipeOnExit&) = delete;
    ~WipeOnExit() { rt::wipe(m_secret); }

private:
    std::string& m_secret;
};

// Whether the URL sets this connection keyword itself.
bool urlSets(PQconninfoOption* parsed, const char* keyword) {
    for (PQconninfoOption* o = parsed; o && o->keyword; ++o)
        if (std::string_view(o->keyword) == keyword)
            return o->val && *o->val;
    return false;
}

} // namespace

bool PgDriver::acceptsURL(std::string_view url) const {
    url = stripJdbc(url);
    return url.substr(0, 13) == "postgresql://" || url.substr(0, 11) == "postgres://";
}

std::unique_ptr<Connection> PgDriver::connect(std::string_view url, std::string_view user,
                                              std::string_view password) {
    return connect(url, user, password, ConnectOptions{});
}

std::unique_ptr<Connection> PgDriver::connect(std::string_view url, std::string_view user,
                                              std::string_view password,
                                              const ConnectOptions& options) {
    std::string masked = rt::maskSecrets(url);
    if (!acceptsURL(url))
        throw SQLException("No suitable driver found for " + masked, "08001");
    // libpq wants NUL-terminated texts: the copies that may hold the password (the URL's user
    // info or query, the password itself) are wiped as soon as libpq has taken its own.
    std::string uri(stripJdbc(url));
    std::string passwordText(password);
    WipeOnExit wipeUri(uri), wipePassword(passwordText);
    std::string userText(user);

    // libpq expands the URI given as dbname; later keywords override what it holds.
    std::vector<const char*> keys = {"dbname", "client_encoding", "application_name"};
    std::vector<const char*> values = {uri.c_str(), "UTF8", "formwork"};
    if (!userText.empty()) {
        keys.push_back("user");
        values.push_back(userText.c_str());
    }
    if (!passwordText.empty()) {
        keys.push_back("password");
        values.push_back(passwordText.c_str());
    }
    // Keepalives let a save waiting on a server that vanished fail instead of hanging.
    std::string keepalive[4] = {
        options.keepalives ? "1" : "0", std::to_string(options.keepalivesIdle),
        std::to_string(options.keepalivesInterval), std::to_string(options.keepalivesCount)};
    const char* keepaliveKeys[4] = {"keepalives", "keepalives_idle", "keepalives_interval",
                                    "keepalives_count"};
    PQconninfoOption* parsed = PQconninfoParse(uri.c_str(), nullptr);
    for (int i = 0; i < 4; ++i) {
        if (i > 0 && !options.keepalives)
            break;
        if (urlSets(parsed, keepaliveKeys[i]))
            continue;
        keys.push_back(keepaliveKeys[i]);
        values.push_back(keepalive[i].c_str());
    }
    if (parsed)
        PQconninfoFree(parsed);
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PGconn* conn = PQconnectdbParams(keys.data(), values.data(), 1);
    rt::wipe(uri);
    rt::wipe(passwordText);
    auto session = std::make_shared<detail::PgSession>(conn, masked);
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        // libpq may quote the URI it could not parse; SQLException masks the text and wipes
        // this copy.
        std::string message = conn ? PQerrorMessage(conn) : "out of memory";
        while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
            message.pop_back();
        std::string state = "08001";
        if (message.find("password authentication failed") != std::string::npos ||
            message.find("no password supplied") != std::string::npos)
            state = "28P01";
        else if (message.find("does not exist") != std::string::npos &&
                 message.find("database") != std::string::npos)
            state = "3D000";
        SQLException e(std::move(message), state);
        session->close();
        throw e;
    }
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
    // The getters parse these output forms.
    session->exec("SET DateStyle TO ISO, MDY; SET bytea_output TO hex; SET extra_float_digits TO 1",
                  "SET");
    auto connection = std::make_unique<detail::PgConnection>(session);
    connection->setLockTimeout(options.lockTimeout);
    if (options.statementTimeout > 0)
        connection->setStatementTimeout(options.statementTimeout);
    return connection;
}

} // namespace formwork::sql
