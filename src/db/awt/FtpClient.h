// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::FtpClient
/// FtpClient: a small blocking FTP client (active mode) for logging in, changing directory,
/// listing and reading files. FTP sends the password in clear: use it on trusted networks only.
#pragma once

#include "db/FtpExport.h"
#include "db/awt/FtpErrors.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace formwork::rt::net {
class LineReader;
class OutputStream;
class Socket;
} // namespace formwork::rt::net

namespace formwork::db::awt {

class FORMWORK_DB_FTP_EXPORT FtpClient {
public:
    static constexpr int ASCII = 0;
    static constexpr int BINARY = 1;

    static constexpr int DEFAULT_PORT = 21;
    /// Connect, read and data-connection timeout, in milliseconds.
    static constexpr int DEFAULT_TIMEOUT = 30000;
    /// Longest reply line, longest listing (and longest line of a retrieved file), whole reply.
    static constexpr std::size_t MAX_REPLY_LINE = 8 * 1024;
    static constexpr std::size_t MAX_LISTING = 64 * 1024 * 1024;
    static constexpr std::size_t MAX_REPLY = 1024 * 1024;

    /// Connects to `host` and reads the greeting. Fails with rt::UnknownHostException, with an
    /// rt::IOException "Connect" (plus the server's reply) when the greeting is not 220, or with
    /// the connection's own I/O failure.
    explicit FtpClient(const std::string& host);
    FtpClient(const std::string& host, int port);
    /// `timeoutMs` bounds the connect, every later read and the wait for a data connection.
    FtpClient(const std::string& host, int port, int timeoutMs);
    virtual ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    virtual void setXferMode(int mode);
    virtual int getXferMode() const;
    /// A null user fails with FtpLoginException("Login cannot be null"). Here and in getFile and
    /// chdir, an argument holding CR, LF or NUL fails with rt::IllegalArgumentException before
    /// anything is sent: it would smuggle in a command of its own.
    virtual void login(const std::optional<std::string>& user, const std::string& password);
    virtual bool loggedIn() const;
    /// A stream over the file's data. Its end reads the server's final reply: a transfer the
    /// server did not complete fails there with rt::IOException. Sending another command before
    /// the end abandons the transfer.
    virtual std::unique_ptr<rt::net::LineReader> getFile(const std::string& name);
    virtual std::vector<std::string> getFileList();
    virtual std::vector<std::string> getDirList();
    virtual void chdir(const std::string& dir);
    virtual std::string getDirName(const std::string& line) const;
    virtual std::string getFileName(const std::string& line) const;
    virtual std::optional<std::string> getError(int code) const;
    /// Drops the connection without a word to the server; never fails.
    virtual void closeHard();
    /// Says goodbye, reads the server's 221 and closes the connection.
    virtual void quit();

    virtual void setTimeout(int timeoutMs);
    virtual int getTimeout() const;

protected:
    /// Trace hook: every command sent and every reply line received, masked (rt::maskSecrets: a
    /// password shows as "****"). Does nothing here.
    virtual void debug(const std::string& text);

    std::string host;
    std::unique_ptr<rt::net::Socket> s;
    bool Connected = false;
    bool LoggedIn = false;
    rt::net::OutputStream* ftpout = nullptr;
    std::unique_ptr<rt::net::LineReader> ftpin;
    FtpErrors errs;
    std::vector<std::string> v;
    std::vector<std::string> files;
    std::vector<std::string> dirs;

private:
    class Transfer;
    class TransferStream;

    struct Reply {
        int code = -1;
        /// The reply's last line, control characters removed.
        std::string text;
    };

    std::unique_ptr<rt::net::Socket> doIOCmd(const std::string& command);
    int doCmd(const std::string& command);
    /// Sends `command` while the trace shows `trace`.
    int doCmd(const std::string& command, const std::string& trace);
    Reply readReply();
    std::optional<std::string> readReplyLine();
    /// Abandons a retrieval the caller has not read to its end, consuming its final reply.
    void abandonTransfer(bool readFinalReply);
    void endTransfer();
    /// "known (reply)" or the reply alone.
    std::string failure(const std::optional<std::string>& known) const;
    void readGreeting();

    bool dataRead = false;
    int xferMode = BINARY;
    bool modeChange = true;
    int timeout = DEFAULT_TIMEOUT;
    /// A final reply is still on its way (an abandoned listing, a data connection that never
    /// came); the next command reads it first so replies stay paired with their commands.
    bool replyOwed = false;
    Reply reply;
    /// A transfer's final reply that arrived before its data connection was accepted.
    std::optional<Reply> earlyFinal;
    std::shared_ptr<Transfer> transfer;
};

} // namespace formwork::db::awt
