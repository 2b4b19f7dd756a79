// SPDX-License-Identifier: MIT
// ConnectionInfo: connecting with logon retries, and keeping the password no longer than needed.
#include "binding/ConnectionInfo.h"

#include "binding/Logon.h"
#include "rt/Secrets.h"
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/SQLException.h"

#include <atomic>

namespace formwork::binding {

namespace {

std::atomic<Logon*>& defaultLogon() {
    static std::atomic<Logon*> logon{nullptr};
    return logon;
}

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
      m_passwordSource(other.m_passwordSource) {}

ConnectionInfo& ConnectionInfo::operator=(const ConnectionInfo& other) {
    if (this == &other)
        return *this;
    m_dataSourceName = other.m_dataSourceName;
    m_userName = other.m_userName;
    rt::wipe(m_password);
    m_password = other.m_password;
    m_logon = other.m_logon;
    m_passwordSource = other.m_passwordSource;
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

std::unique_ptr<sql::Connection> ConnectionInfo::connect() {
    if (m_password.empty() && m_passwordSource)
        m_password = m_passwordSource();
    for (;;) {
        try {
            auto connection =
                sql::DriverManager::getConnection(m_dataSourceName, m_userName, m_password);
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
