// SPDX-License-Identifier: MIT
/// \class formwork::binding::ConnectionInfo
/// ConnectionInfo: how to reach a database: the data-source name (a driver URL such as
/// "sqlite:/path/db" or "postgresql://host:port/db"), a user name and a password. The password
/// is only held until a connection is made with it (then it is wiped), is never part of the text
/// form, and is masked wherever the URL is shown. It also says how long a save or fetch waits for
/// another session's lock and may run, and how a server connection notices a vanished peer;
/// every connection made from it gets these settings.
#pragma once

#include "binding/Export.h"
#include "rt/Object.h"
#include "sql/ConnectOptions.h"

#include <functional>
#include <memory>
#include <string>

namespace formwork::sql {
class Connection;
}

namespace formwork::binding {

class Logon;

class FORMWORK_BINDING_EXPORT ConnectionInfo : public rt::Object {
public:
    ConnectionInfo() = default;
    explicit ConnectionInfo(std::string dataSourceName, std::string userName = {},
                            std::string password = {});
    ConnectionInfo(const ConnectionInfo& other);
    ConnectionInfo& operator=(const ConnectionInfo& other);
    ~ConnectionInfo() override;

    const std::string& getDataSourceName() const { return m_dataSourceName; }
    void setDataSourceName(std::string name) { m_dataSourceName = std::move(name); }
    const std::string& getUserName() const { return m_userName; }
    void setUserName(std::string name) { m_userName = std::move(name); }
    /// The password while it is still needed; empty once a connection was made with it.
    const std::string& getPassword() const { return m_password; }
    void setPassword(std::string password);
    /// Overwrites the password's characters, then empties it.
    void clearPassword();

    /// Asked for the password when a connection needs one and none is held (a reconnect, the
    /// first one long wiped); its answer is used for that connection only, then wiped. Nothing
    /// keeps a copy in the meantime.
    using PasswordSource = std::function<std::string()>;
    void setPasswordSource(PasswordSource source) { m_passwordSource = std::move(source); }
    bool hasPasswordSource() const { return static_cast<bool>(m_passwordSource); }

    /// The handler asked on a failed connection; null: the class-wide default (or none).
    void setLogon(Logon* logon) { m_logon = logon; }
    Logon* getLogon() const { return m_logon; }
    static void setDefaultLogon(Logon* logon);
    static Logon* getDefaultLogon();

    /// Milliseconds a statement waits for a lock another session holds before it fails
    /// (PostgreSQL lock_timeout, 55P03; SQLite's busy timeout, "database is locked"); default
    /// 10000, 0 waits without limit. IllegalArgumentException when negative.
    void setLockTimeout(int milliseconds);
    int getLockTimeout() const { return m_options.lockTimeout; }
    /// Milliseconds one statement may run before it fails with 57014 (PostgreSQL
    /// statement_timeout); default 0, no limit. IllegalArgumentException when negative.
    void setStatementTimeout(int milliseconds);
    int getStatementTimeout() const { return m_options.statementTimeout; }
    /// TCP keepalives of a PostgreSQL connection: on, after 60 s idle, every 10 s, 5 probes by
    /// default; keepalive settings in the URL itself win. IllegalArgumentException for a time
    /// or count below 1.
    void setKeepalives(bool on) { m_options.keepalives = on; }
    bool getKeepalives() const { return m_options.keepalives; }
    void setKeepalivesIdle(int seconds);
    int getKeepalivesIdle() const { return m_options.keepalivesIdle; }
    void setKeepalivesInterval(int seconds);
    int getKeepalivesInterval() const { return m_options.keepalivesInterval; }
    void setKeepalivesCount(int count);
    int getKeepalivesCount() const { return m_options.keepalivesCount; }
    /// All of the above as the sql layer takes them.
    const sql::ConnectOptions& getConnectOptions() const { return m_options; }

    /// Opens a connection. On failure the logon handler is asked and, while it answers true,
    /// the connection is tried again with the corrected description; otherwise the last failure
    /// is thrown. The password is wiped once the connection is made and when giving up. Each
    /// attempt opens its session with the timeouts and keepalives above.
    std::unique_ptr<sql::Connection> connect();

    /// "ConnectionInfo[<url masked>, user=<user>]": never the password.
    std::string toString() const override;

private:
    std::string m_dataSourceName;
    std::string m_userName;
    std::string m_password;
    Logon* m_logon = nullptr;
    PasswordSource m_passwordSource;
    sql::ConnectOptions m_options;
};

} // namespace formwork::binding
