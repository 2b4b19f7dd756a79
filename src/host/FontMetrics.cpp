// SPDX-License-Identifier: MIT
// FontMetrics: per-font measures computed once and shared by every FontMetrics of that font.
#include "host/FontMetrics.h"

#include "host/detail/FontImpl.h"
#include "host/detail/QtBridge.h"
#include "rt/Exception.h"
#include "rt/StringUtil.h"

#include <QtGui/QFontMetrics>
#include <array>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace formwork::host {

// Measures a font once and answers later queries from that record. Each FontMetrics holds a shared
// pointer to an entry in a process-wide table, found by name, style and size, so equal fonts share
// one entry. The vertical measures and the Latin-1 advances are filled in while the entry is built
// and are read without a lock. Other code points are measured on first request and remembered
// under the entry's own lock. String widths are plain sums of these advances, so the string
// methods differ mainly in how they turn their input into code points.
struct FontMetrics::Cache {
    QFont qfont;
    int ascent = 0;
    int descent = 0;
    int leading = 0;
    int maxAdvance = 0;
    std::array<int, 256> latin{}; // advances of U+0000..U+00FF
    std::mutex lock;              // guards `others`
    std::unordered_map<char32_t, int> others;

    explicit Cache(const QFont& f) : qfont(f) {
        // The host rounds a measure up unless its fraction is below 0.05, and takes the leading
        // as what that rounding leaves of descent + line gap.
        QFontMetricsF exact(qfont);
        // Adding 0.95 before the floor gives the 0.05 threshold: 12.04 becomes 12.99 and stays 12,
        // while 12.06 becomes 13.01 and gives 13.
        auto up = [](qreal v) { return int(std::floor(v + 0.95)); };
        ascent = up(exact.ascent());
        descent = up(exact.descent());
        // With descent 2.6 and line gap 0.8, up(3.4) is 4 and the rounded descent is 3, so the
        // leading is 1. A negative line gap could take the difference below zero, hence the max.
        leading = std::max(0, up(exact.descent() + exact.leading()) - descent);
        QFontMetrics fm(qfont);
        maxAdvance = fm.maxWidth();
        // Must be complete before the entry is shared, because width() and bytesWidth() read this
        // table without locking.
        for (char32_t c = 0; c < 256; ++c) {
            latin[c] = measure(fm, c);
        }
    }

    static int measure(const QFontMetrics& fm, char32_t c) {
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
            return 0; // control characters take no room
        }
        // A code point above U+FFFF becomes a surrogate pair in the QString and is still measured
        // as one character.
        return fm.horizontalAdvance(QString::fromUcs4(&c, 1));
    }

    int width(char32_t c) {
        if (c < 256) {
            return latin[c];
        }
        // Held over lookup, measuring and insertion, so threads neither use qfont at once here nor
        // change the map under one another.
        std::lock_guard guard(lock);
        auto it = others.find(c);
        if (it != others.end()) {
            return it->second;
        }
        int w = measure(QFontMetrics(qfont), c);
        others.emplace(c, w);
        return w;
    }
};

namespace {

std::shared_ptr<FontMetrics::Cache> cacheFor(const Font& font) {
    static std::mutex lock;
    static std::unordered_map<std::string, std::shared_ptr<FontMetrics::Cache>> caches;
    float size = font.getSize2D();
    std::string key = rt::toLowerAscii(font.getName());
    // The NUL ends the name, so a name that ends in a digit can't run into the style character
    // after it.
    key.push_back('\0');
    key.push_back(char('0' + font.getStyle()));
    // The raw bytes of the float keep fractional sizes apart: 12 and 12.5 get separate entries.
    key.append(reinterpret_cast<const char*>(&size), sizeof size);
    // Stays locked while a new entry is built, so two threads asking for the same font at once end
    // up with the same one.
    std::lock_guard guard(lock);
    auto& slot = caches[key];
    if (!slot) {
        // Its own QFont: the cache measures from whichever thread asks, under its lock.
        slot = std::make_shared<FontMetrics::Cache>(font.impl().buildQFont());
    }
    return slot;
}

// Next code point of UTF-8 text; malformed sequences give U+FFFD and skip one byte.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = b0 >= 0xF0 && b0 < 0xF5 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC2 && b0 < 0xE0 ? 1 : -1;
    // The last continuation byte sits at i + extra and must lie inside the text, so a sequence cut
    // off at the end is rejected before it is read.
    if (extra < 0 || i + std::size_t(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three
    // continuation bytes. E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
    char32_t cp = b0 & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char b = byte(i + std::size_t(k));
        if ((b & 0xC0) != 0x80) {
            // Skipping one byte lets the next call start at the offending byte: E2 41 42 gives
            // U+FFFD, then A, then B.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Smallest value for each number of continuation bytes; anything lower is an overlong form. E0
    // 80 80 decodes to 0, below 0x800, and is refused.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) {
        ++i;
        return 0xFFFD;
    }
    i += std::size_t(extra) + 1;
    return cp;
}

} // namespace

FontMetrics::FontMetrics(const Font& font) : m_font(font), m_cache(cacheFor(font)) {}

int FontMetrics::getAscent() const {
    return m_cache->ascent;
}
int FontMetrics::getDescent() const {
    return m_cache->descent;
}
int FontMetrics::getLeading() const {
    return m_cache->leading;
}
int FontMetrics::getHeight() const {
    return m_cache->ascent + m_cache->descent + m_cache->leading;
}
// The font's overall ascent and descent are what every glyph stays within here.
int FontMetrics::getMaxAscent() const {
    return m_cache->ascent;
}
int FontMetrics::getMaxDescent() const {
    return m_cache->descent;
}
int FontMetrics::getMaxAdvance() const {
    return m_cache->maxAdvance;
}

int FontMetrics::stringWidth(std::string_view utf8) const {
    int w = 0;
    std::size_t i = 0;
    // Ends because nextCodePoint moves i forward by at least one byte on each path, malformed
    // input included.
    while (i < utf8.size()) {
        w += m_cache->width(nextCodePoint(utf8, i));
    }
    return w;
}

int FontMetrics::charWidth(char32_t codePoint) const {
    // Surrogates and values past the Unicode range are measured as U+FFFD, as stringWidth does for
    // bytes it can't decode.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint < 0xE000)) {
        codePoint = 0xFFFD;
    }
    return m_cache->width(codePoint);
}

int FontMetrics::charsWidth(std::u32string_view data, int off, int len) const {
    // The sign tests come first because a negative int would turn into a huge size_t. Adding as
    // size_t avoids int overflow, and off equal to the size is accepted when len is 0.
    if (off < 0 || len < 0 || std::size_t(off) + std::size_t(len) > data.size()) {
        throw rt::IndexOutOfBoundsException("off " + std::to_string(off) + ", len " +
                                            std::to_string(len) + ", length " +
                                            std::to_string(data.size()));
    }
    int w = 0;
    for (char32_t c : data.substr(std::size_t(off), std::size_t(len))) {
        w += charWidth(c);
    }
    return w;
}

int FontMetrics::bytesWidth(std::string_view data, int off, int len) const {
    if (off < 0 || len < 0 || std::size_t(off) + std::size_t(len) > data.size()) {
        throw rt::IndexOutOfBoundsException("off " + std::to_string(off) + ", len " +
                                            std::to_string(len) + ", length " +
                                            std::to_string(data.size()));
    }
    int w = 0;
    for (char c : data.substr(std::size_t(off), std::size_t(len))) {
        // The cast matters where char is signed: byte 0xE9 must index entry 233, not a negative
        // one.
        w += m_cache->latin[static_cast<unsigned char>(c)];
    }
    return w;
}

std::string FontMetrics::toString() const {
    return "FontMetrics[font=" + m_font.toString() + ",ascent=" + std::to_string(getAscent()) +
           ",descent=" + std::to_string(getDescent()) + ",height=" + std::to_string(getHeight()) +
           "]";
}

} // namespace formwork::host
