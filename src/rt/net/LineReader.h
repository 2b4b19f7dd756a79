// SPDX-License-Identifier: MIT
/// \class formwork::rt::net::LineReader
/// LineReader: a buffered reader of lines and bytes over an InputStream, with a cap on the length
/// of one line so that a peer cannot make it hold unbounded memory.
#pragma once

#include "rt/Export.h"
#include "rt/net/InputStream.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace formwork::rt::net {

class FORMWORK_RT_EXPORT LineReader : public InputStream {
public:
    static constexpr std::size_t BUFFER_SIZE = 64 * 1024;

    /// Reads from `in`, which must outlive the reader.
    LineReader(InputStream& in, std::size_t maxLineLength);
    /// Reads from `in` and owns it.
    LineReader(std::unique_ptr<InputStream> in, std::size_t maxLineLength);

    /// The next line without its LF or CR LF; a last line without a terminator counts too. Null at
    /// end of stream. A line longer than the cap fails with rt::IOException; a failed read (a
    /// timeout, say) keeps what the line had so far for the next call.
    std::optional<std::string> readLine();
    /// Buffered bytes first, then straight from the stream.
    std::size_t read(char* buf, std::size_t len) override;
    void close() override;

    /// Bytes already read from the stream and not yet handed out.
    std::size_t buffered() const { return m_end - m_pos; }
    /// Bytes handed out so far, line terminators included.
    std::uint64_t consumed() const { return m_consumed; }
    std::size_t getMaxLineLength() const { return m_maxLine; }

private:
    bool fill();
    std::string takeLine();

    std::unique_ptr<InputStream> m_owned;
    InputStream& m_in;
    std::size_t m_maxLine;
    std::vector<char> m_buf;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    std::uint64_t m_consumed = 0;
    /// The line read so far, kept across a failed read.
    std::string m_line;
    bool m_pending = false;
};

} // namespace formwork::rt::net
