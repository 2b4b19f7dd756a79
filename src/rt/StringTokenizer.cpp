// SPDX-License-Identifier: MIT
// StringTokenizer: scans UTF-8 byte offsets, decoding one code point at a time.
#include "rt/StringTokenizer.h"

#include "rt/Exception.h"
#include "rt/Utf8.h"

namespace formwork::rt {

StringTokenizer::StringTokenizer(std::string text, std::string delimiters, bool returnDelims)
    : m_text(std::move(text)), m_delimiters(Utf8::toUtf32(delimiters)),
      m_returnDelims(returnDelims) {}

bool StringTokenizer::isDelimiter(std::size_t offset, std::size_t& next) const {
    next = offset;
    char32_t cp = Utf8::decode(m_text, next);
    return m_delimiters.find(cp) != std::u32string::npos;
}

std::size_t StringTokenizer::skipDelimiters(std::size_t pos) const {
    if (m_returnDelims)
        return pos;
    std::size_t next;
    while (pos < m_text.size() && isDelimiter(pos, next))
        pos = next;
    return pos;
}

std::size_t StringTokenizer::scanToken(std::size_t pos) const {
    std::size_t start = pos, next;
    while (pos < m_text.size()) {
        if (isDelimiter(pos, next)) {
            // A delimiter met first is itself the token when delimiters are returned.
            if (pos == start && m_returnDelims)
                return next;
            break;
        }
        pos = next;
    }
    return pos;
}

bool StringTokenizer::hasMoreTokens() const {
    return skipDelimiters(m_pos) < m_text.size();
}

std::string StringTokenizer::nextToken() {
    std::size_t start = skipDelimiters(m_pos);
    if (start >= m_text.size())
        throw NoSuchElementException();
    m_pos = scanToken(start);
    return m_text.substr(start, m_pos - start);
}

std::string StringTokenizer::nextToken(std::string delimiters) {
    m_delimiters = Utf8::toUtf32(delimiters);
    return nextToken();
}

int StringTokenizer::countTokens() const {
    int count = 0;
    std::size_t pos = m_pos;
    for (;;) {
        pos = skipDelimiters(pos);
        if (pos >= m_text.size())
            return count;
        pos = scanToken(pos);
        ++count;
    }
}

} // namespace formwork::rt
