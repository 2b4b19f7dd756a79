// SPDX-License-Identifier: MIT
// FtpClient against a real pyftpdlib server: the protocol's happy paths and a table of servers
// that misbehave on purpose (banners, aborts, 421, huge lines, slow or silent servers, strays).
#include "db/awt/FtpClient.h"

#include "db/awt/FtpLoginException.h"
#include "rt/Exception.h"
#include "rt/net/LineReader.h"
#include "support/ftp/FtpTestServers.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace formwork;

using db::awt::FtpClient;
using db::awt::FtpLoginException;
using ftptest::PyFtpServer;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* USER = PyFtpServer::USER;
constexpr const char* PASSWORD = PyFtpServer::PASSWORD;

// Binary mode keeps line ends as given. The temporary stream is closed at the end of the
// statement, so the file is complete before a server is asked for it.
void writeFile(const std::filesystem::path& p, const std::string& content) {
    std::ofstream(p, std::ios::binary) << content;
}

// Reads until read returns 0, the end of the data. A read may deliver less than the buffer holds,
// so only the n bytes received are appended. A failed transfer leaves as an exception and the
// partial text is lost.
std::string readAll(rt::net::LineReader& in) {
    std::string out;
    std::vector<char> buf(256 * 1024);
    for (std::size_t n; (n = in.read(buf.data(), buf.size())) > 0;)
        out.append(buf.data(), n);
    return out;
}

// Counts the lines that start with prefix, so "TYPE" matches both "TYPE A" and "TYPE I".
int count(const std::vector<std::string>& lines, const std::string& prefix) {
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

// Records the client's trace.
class TracingClient : public FtpClient {
public:
    using FtpClient::FtpClient;
    std::vector<std::string> trace;

protected:
    // The base constructor already connects, and a virtual call made during it does not reach this
    // override, so the trace holds only what follows construction.
    void debug(const std::string& text) override { trace.push_back(text); }
};

// A server with a file, an executable, a link and a folder in its root.
struct Served {
    // The server comes first because its root folder receives the files. The execute bit, the link
    // and the folder give the listing entries of different kinds, and the link's target is
    // relative so that it resolves inside the root.
    explicit Served(const std::string& behaviour = "normal") : server(behaviour) {
        writeFile(server.root() / "a.txt", "line one\nline two\n");
        writeFile(server.root() / "run.sh", "#!/bin/sh\n");
        ::chmod((server.root() / "run.sh").c_str(), 0755);
        std::filesystem::create_symlink("a.txt", server.root() / "link");
        std::filesystem::create_directory(server.root() / "sub");
        writeFile(server.root() / "sub" / "inner.txt", "inner\n");
    }
    // Constructing the client opens the control connection. Tests declare the Served object before
    // the client, so the client is destroyed while the server still exists.
    std::unique_ptr<FtpClient> connect(int timeoutMs = 5000) {
        return std::make_unique<FtpClient>("127.0.0.1", server.port(), timeoutMs);
    }
    std::unique_ptr<FtpClient> login(int timeoutMs = 5000) {
        auto c = connect(timeoutMs);
        c->login(std::string(USER), PASSWORD);
        return c;
    }
    PyFtpServer server;
};

} // namespace

// --- the protocol as it should go ---------------------------------------------------------

TEST(FtpClientTest, LogsInListsAndSplitsFilesFromDirectories) {
    Served s;
    auto c = s.login();
    EXPECT_TRUE(c->loggedIn());
    auto files = c->getFileList();
    // The order of the listing is the server's affair, so the names are sorted before comparing.
    // The link counts as a file.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"a.txt", "link", "run.sh"}));
    EXPECT_EQ(c->getDirList(), (std::vector<std::string>{"sub"}));
    c->quit();
    EXPECT_FALSE(c->loggedIn());
}

TEST(FtpClientTest, ListingIsCachedUntilChdir) {
    Served s;
    auto c = s.login();
    // A fresh client lists on the first getDirList.
    EXPECT_EQ(c->getDirList(), (std::vector<std::string>{"sub"}));
    // Both lists come from one LIST reply, so these two calls send nothing. After chdir the first
    // list asked for fetches again and the second reuses it, which makes two in all.
    c->getFileList();
    c->getDirList();
    EXPECT_EQ(count(s.server.commands(), "LIST"), 1);
    c->chdir("sub");
    EXPECT_EQ(c->getFileList(), (std::vector<std::string>{"inner.txt"}));
    EXPECT_TRUE(c->getDirList().empty());
    EXPECT_EQ(count(s.server.commands(), "LIST"), 2);
    c->quit();
}

TEST(FtpClientTest, CommandsEndInCrLfAndPortCarriesTheControlAddress) {
    Served s;
    auto c = s.login();
    c->getFileList();
    c->quit();
    // The server splits on CR LF only: whole commands prove the line ends.
    auto cmds = s.server.commands();
    // Five commands mean that a listing sends no TYPE of its own, even on a fresh session.
    ASSERT_EQ(cmds.size(), 5u);
    EXPECT_EQ(cmds[0], "USER user");
    EXPECT_EQ(cmds[1], "PASS secret");
    // Only the address part is compared; the last two numbers encode the data port, which changes
    // from run to run.
    EXPECT_EQ(cmds[2].rfind("PORT 127,0,0,1,", 0), 0u) << cmds[2];
    EXPECT_EQ(cmds[3], "LIST -aF");
    EXPECT_EQ(cmds[4], "QUIT");
}

TEST(FtpClientTest, RetrievesTextLinesAndSendsTheTypeOnce) {
    Served s;
    auto c = s.login();
    c->setXferMode(FtpClient::ASCII);
    {
        // The inner scope ends the first stream before the next command is sent.
        auto in = c->getFile("a.txt");
        EXPECT_EQ(in->readLine(), "line one");
        EXPECT_EQ(in->readLine(), "line two");
        EXPECT_EQ(in->readLine(), std::nullopt);
    }
    c->chdir("sub");
    auto in = c->getFile("inner.txt");
    // In ASCII mode the file's "\n" travels as CR LF. Raw reads keep both bytes, while readLine
    // above strips them.
    EXPECT_EQ(readAll(*in), "inner\r\n");
    c->quit();
    auto cmds = s.server.commands();
    // One TYPE in total, and it is "TYPE A": the mode set before the first transfer is the only
    // one sent, and it survives the change of folder.
    EXPECT_EQ(count(cmds, "TYPE"), 1);
    EXPECT_EQ(count(cmds, "TYPE A"), 1);
}

TEST(FtpClientTest, TransferModeRules) {
    Served s;
    auto c = s.login();
    EXPECT_EQ(c->getXferMode(), FtpClient::BINARY);
    // An unknown mode is ignored without a failure and the current one stays.
    c->setXferMode(5);
    EXPECT_EQ(c->getXferMode(), FtpClient::BINARY);
    // Setting the mode it already has keeps the first TYPE pending.
    c->setXferMode(FtpClient::BINARY);
    EXPECT_EQ(readAll(*c->getFile("a.txt")), "line one\nline two\n");
    readAll(*c->getFile("a.txt"));
    c->setXferMode(FtpClient::ASCII);
    readAll(*c->getFile("a.txt"));
    c->quit();
    auto cmds = s.server.commands();
    EXPECT_EQ(count(cmds, "TYPE I"), 1);
    EXPECT_EQ(count(cmds, "TYPE A"), 1);
}

TEST(FtpClientTest, SixtyFourMebibyteFileArrivesIntact) {
    Served s;
    // 64 << 20 is 67108864 bytes, a multiple of 8, so the 8-byte copies below never run past the
    // end.
    std::string content(64u << 20, '\0');
    // A fixed start value makes the content the same in every run. It must not be zero, since the
    // shifts and exclusive-ors would then yield zeros forever.
    std::uint64_t x = 88172645463325252ull;
    for (std::size_t i = 0; i < content.size(); i += 8) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        std::memcpy(&content[i], &x, 8);
    }
    writeFile(s.server.root() / "big.bin", content);
    auto c = s.login(30000);
    auto in = c->getFile("big.bin");
    std::string got = readAll(*in);
    EXPECT_EQ(got.size(), content.size());
    // EXPECT_TRUE keeps a mismatch from printing both 64 MiB strings.
    EXPECT_TRUE(got == content);
    c->quit();
}

TEST(FtpClientTest, NextCommandAbandonsAnUnfinishedTransfer) {
    Served s;
    // The file is far larger than what is read from it, so the transfer is still running when the
    // next command goes out.
    writeFile(s.server.root() / "big.bin", std::string(16u << 20, 'b'));
    auto c = s.login();
    auto in = c->getFile("big.bin");
    // The loop below asks for up to 20000 * 1000 = 20000000 bytes, more than the file's 16777216,
    // so it cannot run out of turns before passing the buffered part.
    char buf[1000];
    ASSERT_GT(in->read(buf, sizeof buf), 0u);
    // The final reply of the abandoned transfer is read first, so CWD gets its own.
    c->chdir("sub");
    // What was buffered before may still be read; the rest of the file never comes.
    EXPECT_THROW(
        {
            for (int i = 0; i < 20000; ++i)
                in->read(buf, sizeof buf);
        },
        rt::IOException);
    // The list belongs to the new folder, which shows that the reply to CWD was not confused with
    // the old transfer's.
    EXPECT_EQ(c->getFileList(), (std::vector<std::string>{"inner.txt"}));
    c->quit();
}

TEST(FtpClientTest, DroppedStreamLeavesTheSessionInStep) {
    Served s;
    writeFile(s.server.root() / "big.bin", std::string(16u << 20, 'b'));
    auto c = s.login();
    {
        // The stream is destroyed after at most 10 bytes, with no other call to end the transfer.
        // The next getFile must still pair its commands with their own replies.
        auto in = c->getFile("big.bin");
        char buf[10];
        in->read(buf, sizeof buf);
    }
    EXPECT_EQ(readAll(*c->getFile("a.txt")), "line one\nline two\n");
    c->quit();
}

TEST(FtpClientTest, ListingSkipsBlankLines) {
    // The test writes no files; the names expected below come from the server's own listing.
    PyFtpServer server("list-blank");
    FtpClient c("127.0.0.1", server.port(), 5000);
    c.login(std::string(USER), PASSWORD);
    EXPECT_EQ(c.getFileList(), (std::vector<std::string>{"a.txt"}));
    EXPECT_EQ(c.getDirList(), (std::vector<std::string>{"sub"}));
}

TEST(FtpClientTest, DataConnectionFromAnotherAddressIsRefused) {
    Served s("stray");
    TracingClient c("127.0.0.1", s.server.port(), 5000);
    c.login(std::string(USER), PASSWORD);
    // Refusing the stray connection must not end the wait: the real one is still accepted and
    // delivers the whole file.
    EXPECT_EQ(readAll(*c.getFile("a.txt")), "line one\nline two\n");
    EXPECT_NE(std::find(c.trace.begin(), c.trace.end(), "Refused data connection from 127.0.0.2"),
              c.trace.end());
    // The server logs on its own time, so the test waits up to five seconds rather than looking
    // once.
    EXPECT_TRUE(s.server.waitForLog("stray closed", std::chrono::seconds(5)));
    c.quit();
}

TEST(FtpClientTest, Ipv6UsesEprt) {
    PyFtpServer server("normal", "::1");
    writeFile(server.root() / "a.txt", "six\n");
    FtpClient c("::1", server.port(), 5000);
    c.login(std::string(USER), PASSWORD);
    EXPECT_EQ(c.getFileList(), (std::vector<std::string>{"a.txt"}));
    EXPECT_EQ(readAll(*c.getFile("a.txt")), "six\n");
    c.quit();
    // Each transfer announces a new data port, so the listing and the file give two commands. The
    // prefix stops before the port, which varies.
    EXPECT_EQ(count(server.commands(), "EPRT |2|::1|"), 2);
}

TEST(FtpClientTest, QuitReadsTheGoodbyeAndCloses) {
    Served s;
    auto c = s.login();
    c->quit();
    EXPECT_FALSE(c->loggedIn());
    // After quit the connection is gone and a further command fails, while closeHard may still be
    // called, even twice.
    EXPECT_THROW(c->chdir("sub"), rt::IOException);
    c->closeHard();
    c->closeHard();
}

TEST(FtpClientTest, CloseHardNeverFails) {
    Served s;
    auto c = s.login();
    auto in = c->getFile("a.txt");
    c->closeHard();
    EXPECT_FALSE(c->loggedIn());
    // The open stream reports a failure, not std::nullopt, so a cut transfer cannot be taken for
    // the end of the file.
    EXPECT_THROW(in->readLine(), rt::IOException);
    EXPECT_THROW(c->quit(), rt::IOException);
}

TEST(FtpClientTest, StreamOutlivesItsClient) {
    Served s;
    std::unique_ptr<rt::net::LineReader> in;
    {
        auto c = s.login();
        in = c->getFile("a.txt");
    }
    // The stream can be used after its client is destroyed, but it only fails; it does not hand
    // out the rest of the file.
    EXPECT_THROW(in->readLine(), rt::IOException);
}

TEST(FtpClientTest, ListingLineNames) {
    Served s;
    // No login is needed, as these two functions work on the given line alone.
    auto c = s.connect();
    struct Case {
        std::string line;
        std::string file;
        std::string dir;
    };
    // getFileName drops a trailing mark such as *, @ or = but keeps a slash. getDirName drops the
    // last character whatever it is, so "a.txt" becomes "a.tx"; its result is meaningful only for
    // lines with a mark. Tabs separate fields like blanks, and trailing blanks are ignored.
    const Case cases[] = {
        {"-rw-r--r-- 1 o g 5 Jan 01 00:00 a.txt", "a.txt", "a.tx"},
        {"-rwxr-xr-x 1 o g 5 Jan 01 00:00 run*", "run", "run"},
        {"lrwxrwxrwx 1 o g 5 Jan 01 00:00 link@", "link", "link"},
        {"prw-r--r-- 1 o g 0 Jan 01 00:00 fifo=", "fifo", "fifo"},
        {"drwxr-xr-x 1 o g 0 Jan 01 00:00 sub/", "sub/", "sub"},
        {"drwxr-xr-x\t1 o g 0 Jan 01 00:00\tsub/  ", "sub/", "sub"},
        {"", "", ""},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(c->getFileName(k.line), k.file) << k.line;
        EXPECT_EQ(c->getDirName(k.line), k.dir) << k.line;
    }
}

TEST(FtpClientTest, LoginRefusesANullUser) {
    Served s;
    auto c = s.connect();
    try {
        c->login(std::nullopt, "x");
        FAIL();
    } catch (const FtpLoginException& e) {
        EXPECT_EQ(e.getMessage(), "Login cannot be null");
    }
    // The refusal comes before anything is sent, so the server has seen no command.
    EXPECT_TRUE(s.server.commands().empty());
}

TEST(FtpClientTest, PasswordNeverShowsInTheTrace) {
    Served s;
    TracingClient c("127.0.0.1", s.server.port(), 5000);
    c.login(std::string(USER), PASSWORD);
    c.getFileList();
    c.quit();
    // The masked line must be present, otherwise the search below would also pass with an empty
    // trace.
    EXPECT_NE(std::find(c.trace.begin(), c.trace.end(), "PASS ****"), c.trace.end());
    for (const auto& line : c.trace)
        EXPECT_EQ(line.find(PASSWORD), std::string::npos) << line;
}

TEST(FtpClientTest, APasswordTheServerEchoesShowsNeitherInTheTraceNorInTheFailure) {
    Served s("pass-echo");
    TracingClient c("127.0.0.1", s.server.port(), 5000);
    try {
        c.login(std::string(USER), PASSWORD);
        FAIL() << "the server refuses every login";
    } catch (const FtpLoginException& e) {
        EXPECT_NE(e.getMessage().find("Login incorrect: PASS ****"), std::string::npos)
            << e.getMessage();
        EXPECT_EQ(e.getMessage().find(PASSWORD), std::string::npos) << e.getMessage();
    }
    EXPECT_NE(std::find(c.trace.begin(), c.trace.end(), "530 Login incorrect: PASS ****"),
              c.trace.end());
    for (const auto& line : c.trace)
        EXPECT_EQ(line.find(PASSWORD), std::string::npos) << line;
}

// --- refused arguments ----------------------------------------------------------------------

TEST(FtpClientTest, ArgumentsWithLineBreaksOrNulAreRefusedBeforeSending) {
    Served s;
    auto c = s.connect();
    // The last string needs its length, 1 + 1 + 10 = 12, because a plain literal would end at the
    // NUL character.
    const std::string injected[] = {"x\r\nDELE a.txt", "x\nDELE a.txt", "x\rDELE a.txt",
                                    std::string("x\0DELE a.txt", 12)};
    for (const auto& bad : injected) {
        EXPECT_THROW(c->login(bad, PASSWORD), rt::IllegalArgumentException);
        // The user name is valid here, so the password has to be checked before USER is sent; the
        // exact command list at the end proves it.
        EXPECT_THROW(c->login(std::string(USER), bad), rt::IllegalArgumentException);
    }
    c->login(std::string(USER), PASSWORD);
    for (const auto& bad : injected) {
        EXPECT_THROW(c->getFile(bad), rt::IllegalArgumentException);
        EXPECT_THROW(c->chdir(bad), rt::IllegalArgumentException);
    }
    c->chdir("sub");
    c->quit();
    auto cmds = s.server.commands();
    EXPECT_EQ(cmds, (std::vector<std::string>{"USER user", "PASS secret", "CWD sub", "QUIT"}));
}

// --- servers that misbehave -----------------------------------------------------------------

namespace {

enum class Step { Connect, Login, Chdir, Retrieve, List, Quit };

// One row of the table: the server's behaviour, the step at which the result shows, and the exact
// failure expected there.
struct Misbehaviour {
    std::string behaviour;
    Step step;
    int timeoutMs;
    // The failure's class and message; an empty class means the step succeeds.
    std::string failure;
    std::string message;
    // The failure must come well before the timeout.
    bool prompt = false;
};

// GoogleTest finds this function through the type's namespace, so it has to stay beside
// Misbehaviour; without it failures would print raw bytes.
void PrintTo(const Misbehaviour& m, std::ostream* os) {
    *os << m.behaviour;
}

// Takes the session as far as the step under test. Earlier steps must succeed, since a failure
// there would be compared with the expectation meant for the later one. The owner belongs to the
// caller, so the client outlives a failing step.
void runUpTo(FtpClient*& client, std::unique_ptr<FtpClient>& owner, const Misbehaviour& m,
             int port) {
    owner = std::make_unique<FtpClient>("127.0.0.1", port, m.timeoutMs);
    client = owner.get();
    if (m.step == Step::Connect)
        return;
    if (m.step == Step::Login) {
        client->login(std::string(USER), m.behaviour == "wrong-password" ? "nope" : PASSWORD);
        return;
    }
    client->login(std::string(USER), PASSWORD);
    switch (m.step) {
    case Step::Chdir:
        // For some rows the server is normal and the argument is what fails: a folder or file that
        // does not exist.
        client->chdir(m.behaviour == "normal" ? "nope" : "sub");
        break;
    case Step::Retrieve:
        readAll(*client->getFile(m.behaviour == "retr-550" ? "missing" : "a.txt"));
        break;
    case Step::List:
        client->getFileList();
        break;
    case Step::Quit:
        client->quit();
        break;
    default:
        break;
    }
}

class FtpMisbehaviourTest : public testing::TestWithParam<Misbehaviour> {};

} // namespace

TEST_P(FtpMisbehaviourTest, ClientResult) {
    const Misbehaviour& m = GetParam();
    // "wrong-password" names the client's mistake and is not a server behaviour, so a normal
    // server is started for it.
    std::string behaviour = m.behaviour == "wrong-password" ? "normal" : m.behaviour;
    Served s(behaviour);
    FtpClient* client = nullptr;
    std::unique_ptr<FtpClient> owner;
    // The clock starts after the server is up, so its start-up time does not count against a
    // prompt failure.
    auto start = Clock::now();
    try {
        runUpTo(client, owner, m, s.server.port());
        EXPECT_TRUE(m.failure.empty()) << "no failure, expected " << m.failure;
    } catch (const rt::Exception& e) {
        // For a row that expects success the failure name is empty, so an exception fails here and
        // shows its message.
        EXPECT_EQ(e.getClassName(), m.failure) << e.getMessage();
        EXPECT_EQ(e.getMessage(), m.message);
    }
    if (m.prompt) {
        // Half the timeout is the limit: the refused data connection, with 5000 ms, must be
        // reported in under 2500 ms instead of being waited out.
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        EXPECT_LT(ms.count(), m.timeoutMs / 2);
    }
}

// A timeout during login arrives as FtpLoginException, but during connect it stays
// SocketTimeoutException. The 400 in the "no-data" message is that row's own timeout, so the two
// must change together.
INSTANTIATE_TEST_SUITE_P(
    Servers, FtpMisbehaviourTest,
    testing::Values(
        Misbehaviour{"multiline", Step::List, 5000, "", ""},
        Misbehaviour{"bare-lf", Step::List, 5000, "", ""},
        Misbehaviour{"dribble", Step::Chdir, 3000, "", ""},
        Misbehaviour{"greeting-421", Step::Connect, 5000, "IOException",
                     "Connect (421 Too many connections, try later.)"},
        Misbehaviour{"greeting-huge", Step::Connect, 5000, "IOException",
                     "Line longer than 8192 bytes"},
        Misbehaviour{"greeting-garbage", Step::Connect, 5000, "IOException",
                     "Connect (HELLO there)"},
        Misbehaviour{"silent", Step::Connect, 300, "SocketTimeoutException", "Read timed out"},
        Misbehaviour{"slow-pass", Step::Login, 300, "FtpLoginException", "Read timed out"},
        Misbehaviour{"wrong-password", Step::Login, 5000, "FtpLoginException",
                     "Not logged in (530 Authentication failed.)"},
        Misbehaviour{"user-230", Step::Login, 5000, "FtpLoginException",
                     "230 Login successful, no password needed."},
        Misbehaviour{"normal", Step::Chdir, 5000, "IOException",
                     "Couldn't cd to: nope (550 No such file or directory.)"},
        Misbehaviour{"drop-421", Step::Chdir, 5000, "IOException",
                     "Couldn't cd to: sub (421 Service not available, closing control "
                     "connection.)"},
        Misbehaviour{"reply-huge", Step::Chdir, 5000, "IOException", "Line longer than 8192 bytes"},
        Misbehaviour{"type-fail", Step::Retrieve, 5000, "IOException",
                     "Couldn't change xfer mode (504 Command not implemented for that "
                     "parameter.)"},
        Misbehaviour{"retr-550", Step::Retrieve, 5000, "IOException",
                     "Requested action not taken (550 missing: No such file or directory.)"},
        Misbehaviour{"abort-426", Step::Retrieve, 5000, "IOException",
                     "Transfer failed (426 Connection closed; transfer aborted.)"},
        Misbehaviour{"abort-451", Step::Retrieve, 5000, "IOException",
                     "Transfer failed (451 Requested action aborted: local error in "
                     "processing.)"},
        Misbehaviour{"no-data", Step::Retrieve, 400, "SocketTimeoutException",
                     "Data connection not opened within 400 ms"},
        Misbehaviour{"refuse-data", Step::Retrieve, 5000, "IOException",
                     "425 Can't open data connection.", true},
        Misbehaviour{"listing-huge", Step::List, 10000, "IOException",
                     "Listing longer than 67108864 bytes"},
        Misbehaviour{"quit-bad", Step::Quit, 5000, "IOException",
                     "Syntax error, command unrecognized (500 Not now.)"}),
    [](const testing::TestParamInfo<Misbehaviour>& info) {
        std::string name = info.param.behaviour;
        // Test names may not contain hyphens. The index keeps names unique if a behaviour is
        // listed twice; "greeting-421" in fourth place becomes "greeting_421_3".
        std::replace(name.begin(), name.end(), '-', '_');
        return name + "_" + std::to_string(info.index);
    });
