// SPDX-License-Identifier: MIT
// FtpClient against vsftpd, a second real server with its own configuration (anonymous,
// read-only, a user list that admits "anonymous" only).
#include "db/awt/FtpClient.h"
#include "db/awt/FtpLoginException.h"
#include "rt/Exception.h"
#include "rt/net/LineReader.h"
#include "support/ftp/FtpTestServers.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace formwork;

using db::awt::FtpClient;
using db::awt::FtpLoginException;
using ftptest::VsftpdServer;

namespace {

class FtpVsftpdTest : public testing::Test {
protected:
    // A skip here keeps the test body from running, so the bodies can use server without a null
    // check. The files are written before a client logs in, and the listings below expect exactly
    // this tree.
    void SetUp() override {
        if (!VsftpdServer::available())
            GTEST_SKIP() << "vsftpd needs root and /usr/sbin/vsftpd";
        server = std::make_unique<VsftpdServer>();
        std::ofstream(server->root() / "a.txt") << "alpha\nbeta\n";
        std::filesystem::create_directory(server->root() / "sub");
        std::ofstream(server->root() / "sub" / "inner.txt") << "inner\n";
    }
    // Each call opens a connection of its own, already logged in. The client is a local of the
    // test body, so it is gone before the fixture's server is.
    std::unique_ptr<FtpClient> login() {
        auto c = std::make_unique<FtpClient>("127.0.0.1", server->port(), 10000);
        c->login(std::string("anonymous"), "guest@example.org");
        return c;
    }
    std::unique_ptr<VsftpdServer> server;
};

// FNV-1a over 64 bits. Passing the previous result as h continues the hash, so the value depends
// only on the byte sequence and not on how it was cut into pieces. The unsigned char cast keeps
// bytes above 127 from being sign-extended into the upper bits.
std::uint64_t fnv1a(const char* p, std::size_t n, std::uint64_t h = 14695981039346656037ull) {
    for (std::size_t i = 0; i < n; ++i)
        h = (h ^ static_cast<unsigned char>(p[i])) * 1099511628211ull;
    return h;
}

} // namespace

TEST_F(FtpVsftpdTest, ListsChangesDirectoryAndReadsText) {
    auto c = login();
    EXPECT_EQ(c->getFileList(), (std::vector<std::string>{"a.txt"}));
    EXPECT_EQ(c->getDirList(), (std::vector<std::string>{".", "..", "sub"}));
    c->setXferMode(FtpClient::ASCII);
    auto in = c->getFile("a.txt");
    EXPECT_EQ(in->readLine(), "alpha");
    EXPECT_EQ(in->readLine(), "beta");
    // The end of the file is a missing value, which keeps it apart from an empty line.
    EXPECT_EQ(in->readLine(), std::nullopt);
    c->chdir("sub");
    EXPECT_EQ(c->getFileList(), (std::vector<std::string>{"inner.txt"}));
    c->quit();
}

TEST_F(FtpVsftpdTest, RefusalsCarryTheServersReply) {
    FtpClient stranger("127.0.0.1", server->port(), 10000);
    // The message joins the client's text for the code with the server's own line in parentheses.
    // FAIL() leaves the test when nothing is thrown.
    try {
        stranger.login(std::string("bob"), "pw");
        FAIL();
    } catch (const FtpLoginException& e) {
        EXPECT_EQ(e.getMessage(), "Not logged in (530 Permission denied.)");
    }
    auto c = login();
    // Both refusals below are 550, yet chdir words its own text around the path while getFile uses
    // the general text for the code. They share one session, so the first refusal must leave it
    // usable.
    try {
        c->chdir("/nope");
        FAIL();
    } catch (const rt::IOException& e) {
        EXPECT_EQ(e.getMessage(), "Couldn't cd to: /nope (550 Failed to change directory.)");
    }
    try {
        c->getFile("missing.bin");
        FAIL();
    } catch (const rt::IOException& e) {
        EXPECT_EQ(e.getMessage(), "Requested action not taken (550 Failed to open file.)");
    }
    c->quit();
}

TEST_F(FtpVsftpdTest, SixtyFourMebibyteFileArrivesIntactAndAnAbandonedOneKeepsStep) {
    std::vector<char> block(1 << 20);
    // The xorshift state must not be zero, or it would stay zero. A fixed seed gives the same
    // bytes on each run, while the running state makes the blocks differ, so a lost or swapped
    // block changes the hash.
    std::uint64_t x = 2463534242ull, sent = 14695981039346656037ull;
    {
        // The inner scope closes the stream, which flushes the last bytes to disk before the
        // server is asked for the file.
        std::ofstream out(server->root() / "big.bin", std::ios::binary);
        for (int b = 0; b < 64; ++b) {
            for (std::size_t i = 0; i < block.size(); i += 8) {
                x ^= x << 13, x ^= x >> 7, x ^= x << 17;
                std::memcpy(&block[i], &x, 8);
            }
            sent = fnv1a(block.data(), block.size(), sent);
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
    }
    auto c = login();
    auto in = c->getFile("big.bin");
    std::uint64_t got = 14695981039346656037ull, size = 0;
    // A read may return less than a full block; n is hashed first and added to size afterwards,
    // and 0 ends the loop.
    for (std::size_t n; (n = in->read(block.data(), block.size())) > 0; size += n)
        got = fnv1a(block.data(), n, got);
    EXPECT_EQ(size, 64u << 20);
    EXPECT_EQ(got, sent);

    // At most 100 bytes are taken and the stream object stays alive to the end of the test, so the
    // next command itself has to cope with the unfinished transfer. A leftover reply taken for the
    // answer to chdir would put the session one step off, and the listing would then be wrong.
    auto again = c->getFile("big.bin");
    ASSERT_GT(again->read(block.data(), 100), 0u);
    c->chdir("sub");
    EXPECT_EQ(c->getFileList(), (std::vector<std::string>{"inner.txt"}));
    c->quit();
}
