// SPDX-License-Identifier: MIT
// LineReader: lines end at LF; one CR before it is dropped, so CR LF and bare LF peers both read.
#include "rt/net/LineReader.h"

#include "rt/Exception.h"

#include <cstring>

namespace formwork::rt::net {

LineReader::LineReader(InputStream& in, std::size_t maxLineLength)
    : m_in(in), m_maxLine(maxLineLength), m_buf(BUFFER_SIZE) {}

LineReader::LineReader(std::unique_ptr<InputStream> in, std::size_t maxLineLength)
    : m_owned(std::move(in)), m_in(*m_owned), m_maxLine(maxLineLength), m_buf(BUFFER_SIZE) {}

bool LineReader::fill() {
    std::size_t n = m_in.read(m_buf.data(), m_buf.size());
    m_pos = 0;
    m_end = n;
    return n > 0;
}

std::optional<std::string> LineReader::readLine() {
    // The line grows in a member so that a read timeout in mid-line loses nothing.
    for (;;) {
        if (m_pos == m_end && !fill())
            break;
        const char* start = m_buf.data() + m_pos;
        std::size_t avail = m_end - m_pos;
        const void* nl = std::memchr(start, '\n', avail);
        std::size_t take = nl ? static_cast<const char*>(nl) - start : avail;
        // The CR of a CR LF may sit at the end of the line for a moment, hence one spare byte.
        if (m_line.size() + take > m_maxLine + 1) {
            m_line.clear();
            m_pending = false;
            throw IOException("Line longer than " + std::to_string(m_maxLine) + " bytes");
        }
        m_line.append(start, take);
        m_pending = true;
        m_pos += take;
        m_consumed += take;
        if (nl) {
            ++m_pos;
            ++m_consumed;
            if (!m_line.empty() && m_line.back() == '\r')
                m_line.pop_back();
            return takeLine();
        }
    }
    if (!m_pending)
        return std::nullopt;
    return takeLine();
}

std::string LineReader::takeLine() {
    std::string line = std::move(m_line);
    m_line.clear();
    m_pending = false;
    if (line.size() > m_maxLine)
        throw IOException("Line longer than " + std::to_string(m_maxLine) + " bytes");
    return line;
}

std::size_t LineReader::read(char* buf, std::size_t len) {
    if (len == 0)
        return 0;
    if (m_pos == m_end) {
        // Large reads bypass the buffer: a bulk transfer costs one copy, not two.
        if (len >= m_buf.size()) {
            std::size_t n = m_in.read(buf, len);
            m_consumed += n;
            return n;
        }
        if (!fill())
            return 0;
    }
    std::size_t n = std::min(len, m_end - m_pos);
    std::memcpy(buf, m_buf.data() + m_pos, n);
    m_pos += n;
    m_consumed += n;
    return n;
}

void LineReader::close() {
    m_pos = m_end = 0;
    m_in.close();
}

} // namespace formwork::rt::net
