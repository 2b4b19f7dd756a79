// SPDX-License-Identifier: MIT
/// \class formwork::host::FontMetrics
/// FontMetrics: pixel measures of a font (cheap to copy; the measures of each font are computed
/// once and cached process-wide, so asking for them in a paint loop is fast).
///
/// Units are device pixels under the rule documented in Font.h (1 pt = 1 px). Ascent and descent
/// are the font's exact values rounded up unless the fraction is below 0.05 (the host's rule), so
/// "Dialog" 12 has ascent 12, descent 3, leading 0 and height 15. Widths are whole pixels per
/// character, and a string is as wide as the sum of its characters' advances: text is drawn
/// without kerning so that what is measured is what is drawn.
#pragma once

#include "host/Export.h"
#include "host/Font.h"

#include <memory>
#include <string>
#include <string_view>

namespace formwork::host {

class FORMWORK_HOST_EXPORT FontMetrics {
public:
    explicit FontMetrics(const Font& font);

    const Font& getFont() const { return m_font; }

    int getAscent() const;
    int getDescent() const;
    int getLeading() const;
    /// Ascent + descent + leading: the distance between two baselines.
    int getHeight() const;
    int getMaxAscent() const;
    int getMaxDescent() const;
    int getMaxDecent() const { return getMaxDescent(); }
    int getMaxAdvance() const;

    /// UTF-8 text; invalid bytes count as U+FFFD.
    int stringWidth(std::string_view utf8) const;
    int charWidth(char32_t codePoint) const;
    /// len code points starting at off; throws IndexOutOfBoundsException when the range is
    /// outside data.
    int charsWidth(std::u32string_view data, int off, int len) const;
    /// len bytes starting at off, each byte one Latin-1 character.
    int bytesWidth(std::string_view data, int off, int len) const;

    /// "FontMetrics[font=...,ascent=12,descent=3,height=15]"
    std::string toString() const;

    struct Cache;

private:
    Font m_font;
    std::shared_ptr<Cache> m_cache;
};

} // namespace formwork::host
