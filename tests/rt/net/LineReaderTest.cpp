// SPDX-License-Identifier: MIT
// LineReader: line ends, the length cap and byte reads, whatever way the bytes arrive.
#include "rt/net/LineReader.h"

#include "rt/Exception.h"

#include <gtest/gtest.h>

using namespace formwork;

using rt::net::InputStream;
using rt::net::LineReader;

namespace {

// Hands out its text a few bytes at a time, like a socket under load.
class ChunkedStream : public InputStream {
public:
    ChunkedStream(std::string text, std::size_t chunk) : m_text(std::move(text)), m_chunk(chunk) {}
    std::size_t read(char* buf, std::size_t len) override {
        std::size_t n = std::min({len, m_chunk, m_text.size() - m_pos});
        m_text.copy(buf, n, m_pos);
        m_pos += n;
        return n;
    }
    void close() override { closed = true; }
    bool closed = false;

private:
    std::string m_text;
    std::size_t m_chunk;
    std::size_t m_pos = 0;
};

std::vector<std::string> allLines(const std::string& text, std::size_t chunk, std::size_t cap) {
    ChunkedStream in(text, chunk);
    LineReader reader(in, cap);
    std::vector<std::string> lines;
    while (auto line = reader.readLine())
        lines.push_back(*line);
    return lines;
}

} // namespace

TEST(LineReaderTest, SplitsLinesAtLfAndDropsOneCr) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\ntwo", {"one", "two"}},
        {"\r\n\n", {"", ""}},
        {"a\r\r\nb", {"a\r", "b"}},
        {"cr\ronly\n", {"cr\ronly"}},
    };
    for (const auto& c : cases) {
        for (std::size_t chunk : {1u, 2u, 3u, 4096u})
            EXPECT_EQ(allLines(c.text, chunk, 100), c.lines) << c.text << " / " << chunk;
    }
    std::string withNul("x\0y\n", 4);
    EXPECT_EQ(allLines(withNul, 1, 100), (std::vector<std::string>{withNul.substr(0, 3)}));
}

TEST(LineReaderTest, LinesLongerThanTheCapFail) {
    const std::string eight(8, 'a');
    for (std::size_t chunk : {1u, 5u, 4096u}) {
        EXPECT_EQ(allLines(eight + "\r\n", chunk, 8), (std::vector<std::string>{eight}));
        EXPECT_EQ(allLines(eight, chunk, 8), (std::vector<std::string>{eight}));
        EXPECT_THROW(allLines(eight + "a\r\n", chunk, 8), rt::IOException);
        EXPECT_THROW(allLines(eight + "a", chunk, 8), rt::IOException);
        EXPECT_THROW(allLines(eight + "\r\r\n", chunk, 8), rt::IOException);
    }
    try {
        allLines(std::string(50000, 'z'), 4096, 8192);
        FAIL();
    } catch (const rt::IOException& e) {
        EXPECT_EQ(e.getMessage(), "Line longer than 8192 bytes");
    }
}

TEST(LineReaderTest, ByteReadsContinueWhereLinesStopped) {
    std::string payload(200000, '\0');
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<char>(i * 7);
    ChunkedStream in("head\r\n" + payload, 70000);
    LineReader reader(in, 100);
    EXPECT_EQ(reader.readLine(), "head");
    EXPECT_EQ(reader.consumed(), 6u);
    std::string got;
    std::vector<char> buf(LineReader::BUFFER_SIZE * 2);
    for (std::size_t n; (n = reader.read(buf.data(), got.size() % 2 ? 10 : buf.size())) > 0;)
        got.append(buf.data(), n);
    EXPECT_EQ(got, payload);
    EXPECT_EQ(reader.consumed(), 6u + payload.size());
    EXPECT_EQ(reader.readLine(), std::nullopt);
}

TEST(LineReaderTest, FailedReadInMidLineLosesNothing) {
    // Gives "par", fails once as a timed-out socket would, then gives "tial\nnext\n".
    class Hiccup : public InputStream {
    public:
        std::size_t read(char* buf, std::size_t len) override {
            if (++m_calls == 2)
                throw rt::SocketTimeoutException("Read timed out");
            std::string part = m_calls == 1 ? "par" : m_calls == 3 ? "tial\nnext\n" : "";
            part.copy(buf, len);
            return part.size();
        }

    private:
        int m_calls = 0;
    } in;
    LineReader reader(in, 100);
    EXPECT_THROW(reader.readLine(), rt::SocketTimeoutException);
    EXPECT_EQ(reader.readLine(), "partial");
    EXPECT_EQ(reader.readLine(), "next");
    EXPECT_EQ(reader.readLine(), std::nullopt);
}

TEST(LineReaderTest, OwnsAndClosesItsStream) {
    auto owned = std::make_unique<ChunkedStream>("x\n", 10);
    ChunkedStream* raw = owned.get();
    LineReader reader(std::move(owned), 10);
    EXPECT_EQ(reader.buffered(), 0u);
    EXPECT_EQ(reader.readLine(), "x");
    reader.close();
    EXPECT_TRUE(raw->closed);
}
