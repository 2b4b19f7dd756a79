// SPDX-License-Identifier: MIT
// PgDriver: connects with keyword parameters (never a conninfo string with the password spliced
// in), sets the session's output formats the getters read, and scrubs every failure text.
#include "sql/PgDriver.h"

#include "rt/Secrets.h"
#include "sql/ConnectOptions.h"
#include "sql/PgConnection.h"
#include "sql/PgSession.h"

#include <libpq-fe.h>

namespace formwork::sql {
namespace {

std::string_view stripJdbc(std::string_view url) {
    if (url.substr(0, 5) == "jdbc:")
        url.remove_prefix(5);
    return url;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string percentDecode(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && hexDigit(s[i + 1]) >= 0 && hexDigit(s[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The password written in the URL's user info, raw and decoded, so failures can hide it.
std::vector<std::string> urlPasswords(std::string_view url) {
    size_t scheme = url.find("://");
    if (scheme == std::string_view::npos)
        return {};
    std::string_view rest = url.substr(scheme + 3);
    size_t at = rest.rfind('@', rest.find('/'));
    if (at == std::string_view::npos)
        return {};
    std::string_view info = rest.substr(0, at);
    size_t colon = info.find(':');
    if (colon == std::string_view::npos)
        return {};
    std::string raw(info.substr(colon + 1));
    return {raw, percentDecode(raw)};
}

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
    std::string uri(stripJdbc(url));
    std::string userText(user);
    std::string passwordText(password);
    std::vector<std::string> secrets = urlPasswords(uri);
    secrets.push_back(passwordText);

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
    auto session = std::make_shared<detail::PgSession>(conn, masked, std::move(secrets));
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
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
        SQLException e(session->scrub(message), state);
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
