// SPDX-License-Identifier: MIT
// RETR of a 1 GiB file and LIST of a 50,000-entry folder from vsftpd on loopback, through
// FtpClient and through curl in active mode (-P 127.0.0.1) against the same server in the same
// run. Each figure is the best of a few interleaved runs and covers connect, login, the transfer
// and quit for both (curl's process start included, as a user would see it).
#include "common/BenchReport.h"
#include "db/awt/FtpClient.h"
#include "rt/Exception.h"
#include "rt/net/LineReader.h"
#include "support/ftp/FtpTestServers.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace formwork;

namespace {

using Clock = std::chrono::steady_clock;

// A whole multiple of the 1 MiB block makeBigFile writes: 2^30 / 2^20 = 1024 writes, so the file
// ends exactly at this size and main can compare byte counts for equality.
constexpr std::uint64_t kFileBytes = 1ull << 30;
constexpr int kEntries = 50'000;
constexpr int kRounds = 5;

double since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// Fills the file from a xorshift generator with a fixed seed, so each run serves the same bytes.
// The state carries on from block to block, so the blocks differ.
void makeBigFile(const std::filesystem::path& path) {
    std::vector<char> block(1 << 20);
    std::uint64_t x = 88172645463325252ull;
    std::ofstream out(path, std::ios::binary);
    for (std::uint64_t done = 0; done < kFileBytes; done += block.size()) {
        for (std::size_t i = 0; i < block.size(); i += 8) {
            // The seed must not be zero: these shifts and xors would keep a zero state at zero for
            // good.
            x ^= x << 13, x ^= x >> 7, x ^= x << 17;
            std::memcpy(&block[i], &x, 8);
        }
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
}

// The files stay empty because LIST needs only their names, entry-000000.dat to entry-049999.dat.
// Each is 16 characters plus the terminator, well inside name. A file that cannot be created is
// passed over here and shows up as a wrong entry count in main.
void makeManyFiles(const std::filesystem::path& dir) {
    std::filesystem::create_directory(dir);
    for (int i = 0; i < kEntries; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "entry-%06d.dat", i);
        int fd = ::open((dir / name).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (fd >= 0)
            ::close(fd);
    }
}

// Reads until read() returns 0 and throws the data away, as curl does with /dev/null. bytes is
// reset on each call, so it holds the count of the latest transfer only.
double ftpRetr(int port, std::uint64_t& bytes) {
    auto start = Clock::now();
    db::awt::FtpClient c("127.0.0.1", port);
    c.login(std::string("anonymous"), "bench@example.org");
    auto in = c.getFile("big.bin");
    std::vector<char> buf(1 << 20);
    bytes = 0;
    for (std::size_t n; (n = in->read(buf.data(), buf.size())) > 0;)
        bytes += n;
    // The stream is destroyed before quit, so its teardown falls inside the timed span.
    in.reset();
    c.quit();
    return since(start);
}

double ftpList(int port, std::size_t& entries) {
    auto start = Clock::now();
    db::awt::FtpClient c("127.0.0.1", port);
    c.login(std::string("anonymous"), "bench@example.org");
    c.chdir("many");
    entries = c.getFileList().size();
    c.quit();
    return since(start);
}

// Blocks until the shell and curl have ended. A failed run throws, so its short time can never
// become the best one. A path ending in a slash makes curl list the folder instead of fetching a
// file.
double curl(int port, const std::string& path) {
    std::string cmd =
        "curl -sS -P 127.0.0.1 -o /dev/null ftp://127.0.0.1:" + std::to_string(port) + "/" + path;
    auto start = Clock::now();
    if (std::system(cmd.c_str()) != 0)
        throw std::runtime_error("curl failed: " + cmd);
    return since(start);
}

} // namespace

int main() {
    if (!ftptest::VsftpdServer::available() || std::system("curl --version >/dev/null 2>&1")) {
        std::printf("ftp_retr: skipped (needs root, vsftpd and curl)\n");
        bench::reportSkipped("needs root, vsftpd and curl");
        return 0;
    }
    try {
        ftptest::VsftpdServer server;
        makeBigFile(server.root() / "big.bin");
        makeManyFiles(server.root() / "many");
        int port = server.port();

        // Start values in seconds, far above a real run, so the first round replaces them.
        double oursRetr = 1e9, curlRetr = 1e9, oursList = 1e9, curlList = 1e9;
        std::uint64_t bytes = 0;
        std::size_t entries = 0;
        // One untimed pass of each warms the page cache and the server's directory cache.
        ftpRetr(port, bytes);
        ftpList(port, entries);
        for (int r = 0; r < kRounds; ++r) {
            curlRetr = std::min(curlRetr, curl(port, "big.bin"));
            oursRetr = std::min(oursRetr, ftpRetr(port, bytes));
            curlList = std::min(curlList, curl(port, "many/"));
            oursList = std::min(oursList, ftpList(port, entries));
        }
        // Both counts come from the last round, as each call overwrites them.
        if (bytes != kFileBytes || entries != static_cast<std::size_t>(kEntries))
            throw std::runtime_error("short transfer: " + std::to_string(bytes) + " bytes, " +
                                     std::to_string(entries) + " entries");

        // 1024 MiB, so a transfer of 0.5 s prints as 2048 MiB/s. If curl took 0.6 s, the ratio is
        // 0.6 / 0.5 = 1.20x, and above 1 means FtpClient was faster.
        const double mib = static_cast<double>(kFileBytes) / (1 << 20);
        std::printf("RETR 1 GiB   FtpClient %8.0f MiB/s   curl %8.0f MiB/s   ratio %.2fx\n",
                    mib / oursRetr, mib / curlRetr, curlRetr / oursRetr);
        std::printf("LIST 50,000  FtpClient %8.1f ms      curl %8.1f ms      ratio %.2fx\n",
                    oursList * 1e3, curlList * 1e3, curlList / oursList);
        // Throughput is better when higher, hence AtLeast; the listing below is reported in
        // milliseconds, hence AtMost.
        bench::reportRatio("RETR 1 GiB", {mib / oursRetr, "MiB/s", 0}, "curl",
                           {mib / curlRetr, "MiB/s", 0}, bench::Bound::AtLeast, 1.0);
        bench::reportRatio("LIST 50,000 entries", {oursList * 1e3, "ms"}, "curl",
                           {curlList * 1e3, "ms"}, bench::Bound::AtMost, 1.0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ftp_retr: %s\n", e.what());
        return 1;
    }
    return 0;
}
