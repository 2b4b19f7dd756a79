// SPDX-License-Identifier: MIT
// Utf8: a strict decoder (no overlongs, no surrogates), so offsets agree with what Qt shows.
#include "rt/Utf8.h"

#include "rt/Exception.h"

namespace formwork::rt {

namespace {

// Byte count of the well-formed sequence at `i`, or 0 when the bytes there are malformed.
std::size_t sequenceLength(std::string_view s, std::size_t i) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    // Checks the bounds before reading, so a sequence cut off at the end of the text counts as
    // malformed. b(1) to b(3) may be read only after the matching cont() succeeded.
    auto cont = [&](std::size_t k) { return i + k < s.size() && (b(k) & 0xC0) == 0x80; };
    unsigned char c = b(0);
    if (c < 0x80)
        return 1;
    // C0 and C1 could only start overlong forms, and 80 to BF are continuation bytes; as lead
    // bytes they all fall through to 0.
    if (c >= 0xC2 && c <= 0xDF)
        return cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(1) || !cont(2))
            return 0;
        if (c == 0xE0 && b(1) < 0xA0)
            return 0; // overlong
        if (c == 0xED && b(1) >= 0xA0)
            return 0; // surrogate
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3))
            return 0;
        // A smaller second byte would encode a value below U+10000, which fits in three bytes.
        if (c == 0xF0 && b(1) < 0x90)
            return 0;
        // F4 90 80 80 would be U+110000, just past the last code point.
        if (c == 0xF4 && b(1) >= 0x90)
            return 0;
        return 4;
    }
    return 0;
}

// A malformed byte counts as one character of one byte, the same rule decode() follows, so indices
// match the decoded text: 41 FF E2 82 AC has length 3. It never returns 0, which keeps the
// scanning loops moving.
std::size_t step(std::string_view s, std::size_t i) {
    std::size_t n = sequenceLength(s, i);
    return n == 0 ? 1 : n;
}

[[noreturn]] void outOfRange(std::size_t index, std::size_t length) {
    throw IndexOutOfBoundsException("index " + std::to_string(index) + ", length " +
                                    std::to_string(length));
}

} // namespace

std::size_t Utf8::length(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); i += step(s, i))
        ++n;
    return n;
}

// Scans from the start, so the cost grows with the index. An index equal to the length is allowed
// and gives s.size(): in "aéb" index 2 is byte 3, index 3 is byte 4, and index 4 throws.
std::size_t Utf8::offsetOf(std::string_view s, std::size_t index) {
    std::size_t i = 0, n = 0;
    while (n < index && i < s.size()) {
        i += step(s, i);
        ++n;
    }
    if (n < index)
        outOfRange(index, n);
    return i;
}

// The inverse of offsetOf(). An offset inside a sequence maps to the character that contains it,
// so bytes 1 and 2 of "aéb" both give 1; s.size() gives the length. The exception reports bytes,
// not characters.
std::size_t Utf8::indexOf(std::string_view s, std::size_t offset) {
    if (offset > s.size())
        outOfRange(offset, s.size());
    std::size_t i = 0, n = 0;
    while (i < s.size()) {
        std::size_t next = i + step(s, i);
        if (offset < next)
            return n;
        i = next;
        ++n;
    }
    return n;
}

// Moves `offset` past what it read, so callers loop until it reaches s.size().
char32_t Utf8::decode(std::string_view s, std::size_t& offset) {
    if (offset >= s.size())
        outOfRange(offset, s.size());
    std::size_t n = sequenceLength(s, offset);
    auto b = [&](std::size_t k) {
        return static_cast<char32_t>(static_cast<unsigned char>(s[offset + k]));
    };
    char32_t cp;
    switch (n) {
    case 1:
        cp = b(0);
        break;
    case 2:
        // C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        cp = ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
        break;
    case 3:
        cp = ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        break;
    case 4:
        cp = ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
        break;
    default:
        cp = REPLACEMENT;
        // Without this the offset would stay put and toUtf32() would never end.
        n = 1;
        break;
    }
    offset += n;
    return cp;
}

// Surrogates and values above 10FFFF are replaced first, so the bytes added always pass isValid().
void Utf8::append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = REPLACEMENT;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC becomes E2 82 AC: the top bits give 2, the middle six 2 and the low six 2C.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Utf8::encode(char32_t cp) {
    std::string out;
    append(out, cp);
    return out;
}

char32_t Utf8::at(std::string_view s, std::size_t index) {
    std::size_t offset = offsetOf(s, index);
    // offsetOf() accepts the end position, which holds no character. Checking here reports the
    // character index and length, where decode() would report bytes.
    if (offset >= s.size())
        outOfRange(index, length(s));
    return decode(s, offset);
}

// `end` is exclusive and clamped to the length, but `begin` is not: ("aéb", 1, 99) gives "éb",
// while a begin of 4 throws. The message shows the clamped end.
std::string Utf8::substr(std::string_view s, std::size_t begin, std::size_t end) {
    std::size_t len = length(s);
    if (end > len)
        end = len;
    if (begin > end || begin > len)
        throw IndexOutOfBoundsException("begin " + std::to_string(begin) + ", end " +
                                        std::to_string(end) + ", length " + std::to_string(len));
    std::size_t from = offsetOf(s, begin);
    std::size_t to = offsetOf(s, end);
    return std::string(s.substr(from, to - from));
}

// An index equal to the length appends. The result is built in a new string, so `text` may be a
// view into `s`.
std::string Utf8::insert(std::string_view s, std::size_t index, std::string_view text) {
    std::size_t at = offsetOf(s, index);
    std::string out;
    out.reserve(s.size() + text.size());
    out.append(s.substr(0, at)).append(text).append(s.substr(at));
    return out;
}

std::string Utf8::erase(std::string_view s, std::size_t index, std::size_t count) {
    std::size_t from = offsetOf(s, index);
    std::size_t to = from;
    // Stops at the end of the text, so a count that is too large erases the rest; an index past
    // the end has already thrown.
    for (std::size_t n = 0; n < count && to < s.size(); ++n)
        to += step(s, to);
    std::string out(s.substr(0, from));
    out.append(s.substr(to));
    return out;
}

bool Utf8::isValid(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        // Uses sequenceLength() directly because step() would hide the 0 that marks malformed
        // bytes.
        std::size_t n = sequenceLength(s, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

// Yields as many elements as length() counts. Malformed bytes turn into REPLACEMENT, so
// fromUtf32() restores the original bytes only for valid text.
std::u32string Utf8::toUtf32(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();)
        out += decode(s, i);
    return out;
}

std::string Utf8::fromUtf32(std::u32string_view s) {
    std::string out;
    for (char32_t cp : s)
        append(out, cp);
    return out;
}

} // namespace formwork::rt
