// SPDX-License-Identifier: MIT
// FtpClient: replies are read whole (multi-line ones included); a retrieval's final reply is
// read after its data, so no file is too large for the socket buffers.
#include "db/awt/FtpClient.h"

#include "db/awt/FtpLoginException.h"
#include "rt/Exception.h"
#include "rt/Secrets.h"
#include "rt/net/LineReader.h"
#include "rt/net/Poll.h"
#include "rt/net/ServerSocket.h"
#include "rt/net/Socket.h"

#include <chrono>
#include <utility>

namespace formwork::db::awt {

namespace {

// A CR, LF or NUL in an argument would end the command early and start another one.
void checkArgument(const std::string& argument) {
    // The explicit length 3 keeps the NUL in the set; built from the bare literal, the string
    // would stop before it and hold just CR and LF.
    if (argument.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
        throw rt::IllegalArgumentException("FTP command argument contains CR, LF or NUL");
}

// Drops bytes below 0x20 and 0x7f, tabs included. The cast to unsigned matters: where char is
// signed, bytes from 0x80 up would compare as negative and non-ASCII text would be lost.
std::string withoutControls(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7f)
            out += c;
    }
    return out;
}

// Three leading digits, else -1.
int replyCode(const std::string& line) {
    if (line.size() < 3)
        return -1;
    int code = 0;
    for (int i = 0; i < 3; ++i) {
        if (line[i] < '0' || line[i] > '9')
            return -1;
        // Builds the number digit by digit: "150 Opening" gives 1, 15, 150, while "15x" has
        // already returned -1.
        code = code * 10 + (line[i] - '0');
    }
    return code;
}

const char* const kBlanks = " \t\n\r\f";

// Finds the last blank-separated word, ignoring trailing blanks. For "x a.txt " end is 6 and the
// blank before the word is at 1, so start becomes 2 and five characters are taken. A blank line
// gives an empty string.
std::string lastToken(const std::string& line) {
    auto end = line.find_last_not_of(kBlanks);
    if (end == std::string::npos)
        return {};
    auto start = line.find_last_of(kBlanks, end);
    start = start == std::string::npos ? 0 : start + 1;
    return line.substr(start, end - start + 1);
}

// Overwrites a buffer that held the password before it is freed.
void wipe(std::string& secret) {
    // The volatile pointer keeps the compiler from dropping these writes as dead stores, since
    // nothing reads the buffer again before clear().
    volatile char* p = secret.data();
    for (std::size_t i = 0; i < secret.size(); ++i)
        p[i] = 0;
    secret.clear();
}

} // namespace

// One retrieval in flight: its data socket is shared by the caller's stream and the client,
// which closes it when the caller moves on before reading to the end.
class FtpClient::Transfer {
public:
    std::unique_ptr<rt::net::Socket> data;
    // Null once the transfer is over or the client is gone.
    FtpClient* client = nullptr;
    // Set once the data has been read to its end; aborted means that either side closed the socket
    // earlier. A read after the first returns 0, a read after the second throws.
    bool ended = false;
    bool aborted = false;
    // The final reply, when it came before the data connection was accepted.
    std::optional<Reply> early;
};

// Shares ownership of the Transfer, so a stream may outlive its client: the client clears the back
// pointer when it lets go, and read() checks that pointer before calling back.
class FtpClient::TransferStream : public rt::net::InputStream {
public:
    explicit TransferStream(std::shared_ptr<Transfer> transfer) : m_t(std::move(transfer)) {}
    ~TransferStream() override { close(); }

    std::size_t read(char* buf, std::size_t len) override {
        if (m_t->aborted)
            throw rt::IOException("Transfer aborted");
        // An ended stream goes on returning 0. The len test keeps an empty request from being
        // taken for the end of the data below.
        if (m_t->ended || len == 0)
            return 0;
        std::size_t n = m_t->data->read(buf, len);
        if (n > 0)
            return n;
        // Set before endTransfer(), which may throw on a bad final reply; a further read then
        // returns 0 instead of touching the closed socket.
        m_t->ended = true;
        m_t->data->close();
        if (m_t->client)
            m_t->client->endTransfer();
        return 0;
    }

    // The client still reads the final reply, before its next command.
    void close() override {
        // Makes a second close, or the destructor's close after a full read, do nothing.
        if (m_t->ended || m_t->aborted)
            return;
        m_t->aborted = true;
        m_t->data->close();
    }

private:
    std::shared_ptr<Transfer> m_t;
};

FtpClient::FtpClient(const std::string& host) : FtpClient(host, DEFAULT_PORT, DEFAULT_TIMEOUT) {}

FtpClient::FtpClient(const std::string& host, int port) : FtpClient(host, port, DEFAULT_TIMEOUT) {}

FtpClient::FtpClient(const std::string& host, int port, int timeoutMs) : host(host) {
    if (port < 1 || port > 65535)
        throw rt::IllegalArgumentException("port out of range:" + std::to_string(port));
    // Zero is accepted and means no limit on the wait for a data connection, see doIOCmd().
    if (timeoutMs < 0)
        throw rt::IllegalArgumentException("timeout can't be negative");
    timeout = timeoutMs;
    Connected = true;
    try {
        s = std::make_unique<rt::net::Socket>(host, port, timeout);
    } catch (const rt::UnknownHostException&) {
        Connected = false;
        throw;
    }
    s->setSoTimeout(timeout);
    // Borrowed from the socket, as is the input stream inside ftpin, so s has to outlive both;
    // ftpin is declared after s and is therefore destroyed first.
    ftpout = &s->getOutputStream();
    ftpin = std::make_unique<rt::net::LineReader>(s->getInputStream(), MAX_REPLY_LINE);
    readGreeting();
}

FtpClient::~FtpClient() {
    // A virtual call in a destructor runs this class's own closeHard(), not an override. It also
    // cuts the link from a stream the caller may still hold.
    closeHard();
}

void FtpClient::readGreeting() {
    readReply();
    if (reply.code != 220)
        throw rt::IOException(failure("Connect"));
}

void FtpClient::setXferMode(int mode) {
    // An unknown mode is ignored without an error. Nothing is sent here: modeChange makes the next
    // getFile() send TYPE, and as it starts out true, the first retrieval sends one even if the
    // mode was never set.
    if (mode == xferMode || (mode != ASCII && mode != BINARY))
        return;
    xferMode = mode;
    modeChange = true;
}

int FtpClient::getXferMode() const {
    return xferMode;
}

// Runs USER, then PASS, and demands 331 and then 230. I/O failures are rethrown as
// FtpLoginException; a refusal thrown inside the try passes the catch, since that type is not an
// IOException. An illegal argument is reported before the try and keeps its own type.
void FtpClient::login(const std::optional<std::string>& user, const std::string& password) {
    if (!user)
        throw FtpLoginException("Login cannot be null");
    checkArgument(*user);
    checkArgument(password);
    try {
        int code = doCmd("USER " + *user + "\r\n");
        // 230 here would mean no password is checked at all: not a login we accept.
        if (code != 331)
            throw FtpLoginException(failure(getError(code)));
        // Built in one buffer, so that no copy of the password is left behind unwiped.
        std::string command;
        // Seven is "PASS " (5) plus CR LF (2): an 8-character password reserves 15, so the appends
        // never reallocate.
        command.reserve(password.size() + 7);
        command += "PASS ";
        command += password;
        command += "\r\n";
        try {
            code = doCmd(command, "PASS ****");
        } catch (...) {
            wipe(command);
            throw;
        }
        wipe(command);
        if (code != 230)
            throw FtpLoginException(failure(getError(code)));
    } catch (const rt::IOException& e) {
        throw FtpLoginException(e.getMessage());
    }
    LoggedIn = true;
}

bool FtpClient::loggedIn() const {
    return LoggedIn;
}

// Sends TYPE if needed, opens the data connection and wraps it in a stream. The client keeps a
// share in transfer so that the next command can end a retrieval still in flight.
std::unique_ptr<rt::net::LineReader> FtpClient::getFile(const std::string& name) {
    checkArgument(name);
    if (modeChange) {
        int code = doCmd(xferMode == ASCII ? "TYPE A\r\n" : "TYPE I\r\n");
        if (code != 200)
            throw rt::IOException(failure("Couldn't change xfer mode"));
        // Cleared after the 200, so a refused or failed TYPE is sent again by the next getFile().
        modeChange = false;
    }
    auto data = doIOCmd("RETR " + name + "\r\n");
    auto t = std::make_shared<Transfer>();
    t->data = std::move(data);
    t->client = this;
    // Moves an early final reply into the transfer it belongs to, so endTransfer() and
    // abandonTransfer() know not to wait for another.
    t->early = std::exchange(earlyFinal, std::nullopt);
    transfer = t;
    return std::make_unique<rt::net::LineReader>(std::make_unique<TransferStream>(std::move(t)),
                                                 MAX_LISTING);
}

std::vector<std::string> FtpClient::getFileList() {
    // The listing is cached until chdir() or closeHard() clears dataRead; getDirList() shares the
    // same cache.
    if (dataRead)
        return files;
    v.clear();
    files.clear();
    dirs.clear();
    auto data = doIOCmd("LIST -aF\r\n");
    auto early = std::exchange(earlyFinal, std::nullopt);
    rt::net::LineReader lines(data->getInputStream(), MAX_LISTING);
    try {
        while (auto line = lines.readLine()) {
            if (lines.consumed() > MAX_LISTING)
                throw rt::IOException("Listing longer than " + std::to_string(MAX_LISTING) +
                                      " bytes");
            // Skipping blank lines also guarantees that line.back() in the loop below has a
            // character to look at.
            if (line->find_first_not_of(kBlanks) == std::string::npos)
                continue;
            v.push_back(std::move(*line));
        }
    } catch (const rt::IOException&) {
        // The server still owes the transfer's final reply; the next command takes it.
        data->close();
        replyOwed = !early;
        throw;
    }
    data->close();
    if (early)
        reply = *early;
    else
        readReply();
    if (reply.code != 226 && reply.code != 250)
        throw rt::IOException(failure("Transfer failed"));
    for (const auto& line : v) {
        // The F option of LIST asks for type marks after the names, and a trailing slash marks a
        // directory.
        if (line.back() == '/')
            dirs.push_back(getDirName(line));
        else
            files.push_back(getFileName(line));
    }
    // Set last, so a listing that failed at any earlier step is requested again on the next call.
    dataRead = true;
    return files;
}

std::vector<std::string> FtpClient::getDirList() {
    if (!dataRead)
        getFileList();
    return dirs;
}

// Opens a listener, announces it with PORT or EPRT, sends the command and returns the accepted
// data socket. On return the transfer's final reply is either in earlyFinal or still to be read,
// and the caller must deal with both cases.
std::unique_ptr<rt::net::Socket> FtpClient::doIOCmd(const std::string& command) {
    // The server connects back to the address our control connection comes from, and nowhere
    // else listens.
    earlyFinal.reset();
    const rt::net::InetAddress& local = s->getLocalAddress();
    // Port 0 lets the system choose a free port, which has to be read back before it can be
    // announced.
    rt::net::ServerSocket listener(local, 0, 1);
    int port = listener.getLocalPort();
    std::string portCommand;
    if (local.isIPv6()) {
        portCommand = "EPRT |2|" + local.getHostAddress() + "|" + std::to_string(port) + "|\r\n";
    } else {
        portCommand = "PORT ";
        for (std::uint8_t b : local.getAddress())
            portCommand += std::to_string(b) + ",";
        portCommand +=
            std::to_string((port >> 8) & 255) + "," + std::to_string(port & 255) + "\r\n";
    }
    int code = doCmd(portCommand);
    if (code != 200 && code != 226 && code != 230)
        throw rt::IOException(failure(getError(code)));
    code = doCmd(command);
    if (code != 125 && code != 150 && code != 200)
        throw rt::IOException(failure(getError(code)));

    using Clock = std::chrono::steady_clock;
    // Fixed once, so refused connections and interim replies do not extend the wait.
    auto deadline = Clock::now() + std::chrono::milliseconds(timeout);
    for (;;) {
        if (auto data = listener.tryAccept()) {
            // Only the server we are talking to may deliver the data.
            if (data->getInetAddress() != s->getInetAddress()) {
                debug("Refused data connection from " + data->getInetAddress().getHostAddress());
                continue;
            }
            data->setSoTimeout(timeout);
            return data;
        }
        // Rounded up, so that a remaining fraction of a millisecond still counts as 1 and not as
        // an expired deadline.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (timeout > 0 && left.count() <= 0) {
            // The command was accepted, so its final reply is still due unless it has already been
            // read; doCmd() collects it before sending anything else.
            replyOwed = !earlyFinal;
            earlyFinal.reset();
            throw rt::SocketTimeoutException("Data connection not opened within " +
                                             std::to_string(timeout) + " ms");
        }
        // Polling cannot see reply bytes that ftpin has already buffered, so with some waiting the
        // poll is skipped and they are read at once. After an early final reply just the listener
        // is watched.
        if (earlyFinal || ftpin->buffered() == 0) {
            int wait = timeout > 0 ? static_cast<int>(left.count()) : -1;
            int ready =
                earlyFinal
                    ? rt::net::waitReadable({listener.nativeHandle()}, wait)
                    : rt::net::waitReadable({listener.nativeHandle(), s->nativeHandle()}, wait);
            if (ready != 1)
                continue;
        }
        // The server spoke before its data connection was accepted.
        readReply();
        // Done on its side: the data is still on its way to the listener.
        if (reply.code == 226 || reply.code == 250) {
            earlyFinal = reply;
            continue;
        }
        // Further 1xx replies are progress notes and the wait goes on; any other code that gets
        // here ends the attempt.
        if (reply.code >= 100 && reply.code < 200)
            continue;
        throw rt::IOException(failure(getError(reply.code)));
    }
}

void FtpClient::chdir(const std::string& dir) {
    checkArgument(dir);
    // Cleared before the command is sent, so even a failed change of directory forces a fresh
    // listing.
    dataRead = false;
    int code = doCmd("CWD " + dir + "\r\n");
    if (code == 250 || code == 200)
        return;
    debug("Return code is: " + std::to_string(code));
    throw rt::IOException(failure("Couldn't cd to: " + dir));
}

int FtpClient::doCmd(const std::string& command) {
    // Cuts the closing CR LF for the trace, so every command passed here must end with these two
    // characters.
    return doCmd(command, command.substr(0, command.size() - 2));
}

int FtpClient::doCmd(const std::string& command, const std::string& trace) {
    abandonTransfer(true);
    if (replyOwed) {
        replyOwed = false;
        readReply();
    }
    // The trace is masked here too: a caller that traces the command itself never logs a PASS.
    debug(rt::maskSecrets(trace));
    ftpout->write(command);
    return readReply().code;
}

std::optional<std::string> FtpClient::readReplyLine() {
    auto line = ftpin->readLine();
    if (line)
        debug(rt::maskSecrets(*line));
    return line;
}

// Reads one whole reply, stores it in the member that failure() quotes and returns a copy. After
// "230-Welcome" and "230 Done" the code is 230 and the text "230 Done". A first line without three
// leading digits gives code -1. If reading throws, the previous reply stays.
FtpClient::Reply FtpClient::readReply() {
    auto first = readReplyLine();
    if (!first)
        throw rt::IOException("Connection closed by server");
    int code = replyCode(*first);
    std::string last = *first;
    if (code >= 0 && first->size() > 3 && (*first)[3] == '-') {
        // A multi-line reply ends at the line that starts with the same code and a space.
        std::string end = first->substr(0, 3);
        std::size_t total = first->size();
        for (;;) {
            auto line = readReplyLine();
            if (!line)
                throw rt::IOException("Connection closed by server");
            total += line->size();
            if (total > MAX_REPLY)
                throw rt::IOException("Reply longer than " + std::to_string(MAX_REPLY) + " bytes");
            // Length 3 is tested first because a bare code has no fourth character to examine.
            // "230-More" fails the test and the loop continues.
            if (line->compare(0, 3, end) == 0 && (line->size() == 3 || (*line)[3] == ' ')) {
                last = std::move(*line);
                break;
            }
        }
    }
    reply.code = code;
    reply.text = withoutControls(last);
    return reply;
}

void FtpClient::abandonTransfer(bool readFinalReply) {
    if (!transfer)
        return;
    // Moved out of the member first, so that a failure while reading the reply cannot leave the
    // client holding a dead transfer.
    auto t = std::move(transfer);
    t->client = nullptr;
    if (!t->aborted) {
        t->aborted = true;
        t->data->close();
    }
    // An aborted transfer still owes its reply even if the stream closed the socket itself, unless
    // that reply came early.
    if (readFinalReply && !t->early)
        readReply();
}

// Called by the stream at the end of its data. A code other than 226 or 250 throws, and the
// exception reaches the caller through the read that met the end.
void FtpClient::endTransfer() {
    auto t = std::move(transfer);
    t->client = nullptr;
    if (t->early)
        reply = *t->early;
    else
        readReply();
    if (reply.code != 226 && reply.code != 250)
        throw rt::IOException(failure("Transfer failed"));
}

std::string FtpClient::failure(const std::optional<std::string>& known) const {
    std::string text = reply.text.empty() ? "empty reply" : reply.text;
    if (!known)
        return rt::maskSecrets(text);
    return rt::maskSecrets(*known + " (" + text + ")");
}

std::string FtpClient::getDirName(const std::string& line) const {
    std::string token = lastToken(line);
    // Removes the slash: a line ending in " src/" gives "src".
    if (!token.empty())
        token.pop_back();
    return token;
}

std::string FtpClient::getFileName(const std::string& line) const {
    std::string token = lastToken(line);
    // Strips the mark for an executable, a symbolic link or a socket, so "run*" gives "run".
    if (!token.empty() && (token.back() == '*' || token.back() == '@' || token.back() == '='))
        token.pop_back();
    return token;
}

std::optional<std::string> FtpClient::getError(int code) const {
    return errs.getError(code);
}

void FtpClient::closeHard() {
    // No reply is awaited, so this cannot block on a silent server. The streams are closed but not
    // reset, which is why setTimeout() tests isClosed().
    abandonTransfer(false);
    replyOwed = false;
    if (ftpin)
        ftpin->close();
    if (s)
        s->close();
    LoggedIn = false;
    dataRead = false;
}

void FtpClient::quit() {
    int code;
    try {
        code = doCmd("QUIT\r\n");
    } catch (...) {
        closeHard();
        throw;
    }
    // Closed before the code is checked, so an unexpected answer to QUIT still ends the
    // connection.
    closeHard();
    if (code != 221)
        throw rt::IOException(failure(getError(code)));
}

void FtpClient::setTimeout(int timeoutMs) {
    if (timeoutMs < 0)
        throw rt::IllegalArgumentException("timeout can't be negative");
    timeout = timeoutMs;
    // Applies at once to the control connection; a data socket already handed out keeps the
    // timeout it was given.
    if (s && !s->isClosed())
        s->setSoTimeout(timeoutMs);
}

int FtpClient::getTimeout() const {
    return timeout;
}

void FtpClient::debug(const std::string&) {}

} // namespace formwork::db::awt
