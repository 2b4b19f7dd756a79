// SPDX-License-Identifier: MIT
// ConnectionInfo: connecting with logon retries, and keeping the password no longer than needed.
#include "binding/ConnectionInfo.h"

#include "binding/Logon.h"
#include "rt/Exception.h"
#include "rt/Secrets.h"
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/SQLException.h"

#include <atomic>

namespace formwork::binding {

namespace {

// Opens database connections with retries steered by a logon handler, and zeroes the stored
// password before it is replaced or dropped. connect() loops: success wipes the password and
// returns, while an SQLException goes to the object's own handler, or else to the process-wide
// default kept in an atomic pointer. A true answer starts another attempt with whatever the
// handler left in the fields. Handlers are not owned.
std::atomic<Logon*>& defaultLogon() {
    static std::atomic<Logon*> logon{nullptr};
    return logon;
}

// The prefix alone decides: "28000" gives INVALID_AUTHORIZATION, "08001" gives CONNECTION_FAILED.
int codeFor(const sql::SQLException& e) {
    // SQLSTATE class 28: the server refused the user or the password.
    return e.getSQLState().rfind("28", 0) == 0 ? Logon::INVALID_AUTHORIZATION
                                               : Logon::CONNECTION_FAILED;
}

} // namespace

ConnectionInfo::ConnectionInfo(std::string dataSourceName, std::string userName,
                               std::string password)
    : m_dataSourceName(std::move(dataSourceName)), m_userName(std::move(userName)),
      m_password(std::move(password)) {}

ConnectionInfo::ConnectionInfo(const ConnectionInfo& other)
    : rt::Object(other), m_dataSourceName(other.m_dataSourceName), m_userName(other.m_userName),
      m_password(other.m_password), m_logon(other.m_logon),
      m_passwordSource(other.m_passwordSource), m_options(other.m_options) {}

ConnectionInfo& ConnectionInfo::operator=(const ConnectionInfo& other) {
    if (this == &other)
        return *this;
    m_dataSourceName = other.m_dataSourceName;
    m_userName = other.m_userName;
    rt::wipe(m_password);
    m_password = other.m_password;
    m_logon = other.m_logon;
    m_passwordSource = other.m_passwordSource;
    m_options = other.m_options;
    return *this;
}

ConnectionInfo::~ConnectionInfo() {
    rt::wipe(m_password);
}

void ConnectionInfo::setPassword(std::string password) {
    rt::wipe(m_password);
    m_password = std::move(password);
}

void ConnectionInfo::clearPassword() {
    rt::wipe(m_password);
}

void ConnectionInfo::setDefaultLogon(Logon* logon) {
    defaultLogon().store(logon);
}

Logon* ConnectionInfo::getDefaultLogon() {
    return defaultLogon().load();
}

namespace {

int checked(int value, int least, const char* what) {
    if (value < least)
        throw rt::IllegalArgumentException(std::string(what) +
                                           " out of range: " + std::to_string(value));
    return value;
}

} // namespace

void ConnectionInfo::setLockTimeout(int milliseconds) {
    m_options.lockTimeout = checked(milliseconds, 0, "Lock timeout");
}

void ConnectionInfo::setStatementTimeout(int milliseconds) {
    m_options.statementTimeout = checked(milliseconds, 0, "Statement timeout");
}

void ConnectionInfo::setKeepalivesIdle(int seconds) {
    m_options.keepalivesIdle = checked(seconds, 1, "Keepalive idle time");
}

void ConnectionInfo::setKeepalivesInterval(int seconds) {
    m_options.keepalivesInterval = checked(seconds, 1, "Keepalive interval");
}

void ConnectionInfo::setKeepalivesCount(int count) {
    m_options.keepalivesCount = checked(count, 1, "Keepalive count");
}

std::unique_ptr<sql::Connection> ConnectionInfo::connect() {
    if (m_password.empty() && m_passwordSource)
        m_password = m_passwordSource();
    for (;;) {
        try {
            auto connection = sql::DriverManager::getConnection(m_dataSourceName, m_userName,
                                                                m_password, m_options);
            clearPassword();
            return connection;
        } catch (const sql::SQLException& e) {
            Logon* logon = m_logon ? m_logon : getDefaultLogon();
            if (!logon || !logon->logonFailed(*this, codeFor(e))) {
                clearPassword();
                throw;
            }
        }
    }
}

std::string ConnectionInfo::toString() const {
    return "ConnectionInfo[" + rt::maskSecrets(m_dataSourceName) + ", user=" + m_userName + "]";
}

} // namespace formwork::binding
