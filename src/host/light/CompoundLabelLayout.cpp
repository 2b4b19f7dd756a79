// SPDX-License-Identifier: MIT
// CompoundLabelLayout: text placed around the icon first, then the pair aligned in the view.
#include "host/light/CompoundLabelLayout.h"

#include "host/Graphics.h"
#include "host/light/Icon.h"
#include "host/light/SwingConstants.h"

#include <algorithm>

namespace formwork::host::light {

namespace {

// Places a label's icon and text, shortens text that is too wide, and paints the text with its
// mnemonic underline. Layout runs in two stages: placeAroundIcon works in coordinates whose origin
// is the icon's top left, then compute shifts both rectangles by one common offset into the view.
// preferredSize uses the first stage alone, with clipping off. Text is walked by whole UTF-8
// sequences, and mnemonic positions count code points, so byte offsets are derived only where text
// is cut or underlined.
int leftToRight(int position) {
    if (position == SwingConstants::LEADING) {
        return SwingConstants::LEFT;
    }
    if (position == SwingConstants::TRAILING) {
        return SwingConstants::RIGHT;
    }
    return position;
}

// Byte length of the UTF-8 sequence starting with `lead`.
std::size_t sequenceLength(unsigned char lead) {
    // The lead byte's high bits tell the length: 0xC3 >> 5 is 6, so it starts a two-byte sequence.
    if (lead < 0x80) {
        return 1;
    }
    if ((lead >> 5) == 0x6) {
        return 2;
    }
    if ((lead >> 4) == 0xE) {
        return 3;
    }
    if ((lead >> 3) == 0x1E) {
        return 4;
    }
    // A stray continuation or invalid byte counts as one, so loops that step by this length always
    // advance.
    return 1;
}

// A rectangle with neither width nor height is ignored, so that a missing icon or text doesn't
// stretch the result towards the origin. Icon (0, 0, 16, 16) and text (20, 1, 30, 14) unite to (0,
// 0, 50, 16).
host::Rectangle unite(const host::Rectangle& a, const host::Rectangle& b) {
    if (a.width <= 0 && a.height <= 0) {
        return b;
    }
    if (b.width <= 0 && b.height <= 0) {
        return a;
    }
    const int x = std::min(a.x, b.x);
    const int y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.width, b.x + b.width) - x,
            std::max(a.y + a.height, b.y + b.height) - y};
}

// Icon at the origin, text placed around it; both relative to each other only.
void placeAroundIcon(CompoundLabelLayout& l, const host::FontMetrics& fm, const Icon* icon,
                     int verticalTextPosition, int horizontalTextPosition, int gap,
                     int availableWidth) {
    l.iconR = icon != nullptr ? host::Rectangle(0, 0, std::max(0, icon->getIconWidth()),
                                                std::max(0, icon->getIconHeight()))
                              : host::Rectangle();
    const bool hasIcon = l.iconR.width > 0 || l.iconR.height > 0;
    const bool hasText = !l.text.empty();
    // The gap only separates two things; with one missing it would shift the other.
    if (!hasIcon || !hasText) {
        gap = 0;
    }
    if (hasText) {
        // Horizontally centred text sits above, below or over the icon and may use the whole
        // width. Beside the icon it loses the icon and the gap: 100 - (16 + 4) leaves 80.
        const int room = horizontalTextPosition == SwingConstants::CENTER
                             ? availableWidth
                             : availableWidth - (l.iconR.width + gap);
        // A negative available width means no limit. Clipping must come before textR is measured,
        // so that the box fits the shortened text.
        if (availableWidth >= 0 && fm.stringWidth(l.text) > room) {
            l.text = CompoundLabelLayout::clip(fm, l.text, room);
        }
        l.textR = {0, 0, fm.stringWidth(l.text), fm.getHeight()};
    } else {
        l.textR = {};
    }
    if (!hasText) {
        return;
    }
    if (horizontalTextPosition == SwingConstants::CENTER) {
        if (verticalTextPosition == SwingConstants::TOP) {
            // Coordinates may go negative here: text 14 high with a gap of 4 gets y = -18. The
            // later shift into the view makes up for it.
            l.textR.y = -(l.textR.height + gap);
        } else if (verticalTextPosition == SwingConstants::BOTTOM) {
            l.textR.y = l.iconR.height + gap;
        } else {
            l.textR.y = l.iconR.height / 2 - l.textR.height / 2;
        }
    } else if (verticalTextPosition == SwingConstants::TOP) {
        // Beside the icon, TOP and BOTTOM line up the edges of text and icon, and the gap applies
        // horizontally instead.
        l.textR.y = 0;
    } else if (verticalTextPosition == SwingConstants::BOTTOM) {
        l.textR.y = l.iconR.height - l.textR.height;
    } else {
        l.textR.y = l.iconR.height / 2 - l.textR.height / 2;
    }
    if (horizontalTextPosition == SwingConstants::LEFT) {
        l.textR.x = -(l.textR.width + gap);
    } else if (horizontalTextPosition == SwingConstants::CENTER) {
        l.textR.x = l.iconR.width / 2 - l.textR.width / 2;
    } else {
        // Any position other than LEFT or CENTER puts the text on the right.
        l.textR.x = l.iconR.width + gap;
    }
}

} // namespace

// Grows the prefix one code point at a time and measures it whole each time, stopping at the first
// that is too wide. If not even the dots fit, the result is still "...", which is then wider than
// `width`.
std::string CompoundLabelLayout::clip(const host::FontMetrics& fm, const std::string& text,
                                      int width) {
    static const std::string dots = "...";
    const int available = width - fm.stringWidth(dots);
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        // The min keeps a sequence cut off at the end of the string from stepping past it.
        const std::size_t n =
            std::min(sequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        if (fm.stringWidth(text.substr(0, i + n)) > available) {
            break;
        }
        i += n;
    }
    return text.substr(0, i) + dots;
}

CompoundLabelLayout CompoundLabelLayout::compute(const host::FontMetrics& fm,
                                                 const std::string& text, const Icon* icon,
                                                 int verticalAlignment, int horizontalAlignment,
                                                 int verticalTextPosition,
                                                 int horizontalTextPosition,
                                                 const host::Rectangle& viewR, int iconTextGap) {
    horizontalAlignment = leftToRight(horizontalAlignment);
    horizontalTextPosition = leftToRight(horizontalTextPosition);
    CompoundLabelLayout l;
    l.text = text;
    placeAroundIcon(l, fm, icon, verticalTextPosition, horizontalTextPosition, iconTextGap,
                    viewR.width);
    const host::Rectangle labelR = unite(l.iconR, l.textR);
    int dx = 0;
    if (horizontalAlignment == SwingConstants::LEFT) {
        // Uses the pair's left edge, not the icon's. Text 30 wide placed left with a gap of 4
        // starts at -34, so in a view at 0 dx is 34: text at 0, icon at 34.
        dx = viewR.x - labelR.x;
    } else if (horizontalAlignment == SwingConstants::RIGHT) {
        dx = viewR.x + viewR.width - (labelR.x + labelR.width);
    } else {
        // Centres the pair as one block: 50 wide in a view 100 wide at 0 gives dx = 50 - 25 = 25.
        // Unknown alignment values also end up centred.
        dx = viewR.x + viewR.width / 2 - (labelR.x + labelR.width / 2);
    }
    int dy = 0;
    if (verticalAlignment == SwingConstants::TOP) {
        dy = viewR.y - labelR.y;
    } else if (verticalAlignment == SwingConstants::BOTTOM) {
        dy = viewR.y + viewR.height - (labelR.y + labelR.height);
    } else {
        dy = viewR.y + viewR.height / 2 - (labelR.y + labelR.height / 2);
    }
    // The same offset for both keeps the spacing chosen by placeAroundIcon.
    l.iconR.translate(dx, dy);
    l.textR.translate(dx, dy);
    return l;
}

host::Dimension CompoundLabelLayout::preferredSize(const host::FontMetrics& fm,
                                                   const std::string& text, const Icon* icon,
                                                   int verticalTextPosition,
                                                   int horizontalTextPosition, int iconTextGap) {
    CompoundLabelLayout l;
    l.text = text;
    // The -1 switches clipping off, so the full text is measured.
    placeAroundIcon(l, fm, icon, verticalTextPosition, leftToRight(horizontalTextPosition),
                    iconTextGap, -1);
    const host::Rectangle r = unite(l.iconR, l.textR);
    return {r.width, r.height};
}

namespace {

// Byte offset of code point `index`, or npos past the end.
std::size_t byteOffset(const std::string& text, int index) {
    std::size_t i = 0;
    for (int n = 0; n < index && i < text.size(); ++n) {
        i += sequenceLength(static_cast<unsigned char>(text[i]));
    }
    // A truncated last sequence can carry i beyond the size, so the test is for less than, not for
    // inequality.
    return i < text.size() ? i : std::string::npos;
}

void drawUnderlined(host::Graphics& g, const host::FontMetrics& fm, const std::string& text, int x,
                    int baseline, int mnemonicIndex) {
    g.drawString(text, x, baseline);
    if (mnemonicIndex < 0) {
        return;
    }
    const std::size_t at = byteOffset(text, mnemonicIndex);
    if (at == std::string::npos) {
        return;
    }
    const std::size_t n = sequenceLength(static_cast<unsigned char>(text[at]));
    // The underline starts after the measured width of everything before the character and is as
    // wide as the character itself, one pixel high just below the baseline.
    const int left = x + fm.stringWidth(text.substr(0, at));
    const int width = fm.stringWidth(text.substr(at, n));
    g.fillRect(left, baseline + 1, width, 1);
}

} // namespace

void CompoundLabelLayout::paintText(host::Graphics& g, const host::FontMetrics& fm,
                                    const std::string& text, int x, int y, bool enabled,
                                    const host::Color& foreground, const host::Color& background,
                                    int mnemonicIndex) {
    if (text.empty()) {
        return;
    }
    const host::Color old = g.getColor();
    const host::Font oldFont = g.getFont();
    // Draws with the font the metrics belong to; otherwise the baseline and underline would not
    // match the glyphs.
    g.setFont(fm.getFont());
    const int baseline = y + fm.getAscent();
    if (enabled) {
        g.setColor(foreground);
        drawUnderlined(g, fm, text, x, baseline, mnemonicIndex);
    } else {
        // The light copy goes first so that the dark text covers it where they overlap.
        g.setColor(background.brighter());
        drawUnderlined(g, fm, text, x + 1, baseline + 1, mnemonicIndex);
        g.setColor(background.darker());
        drawUnderlined(g, fm, text, x, baseline, mnemonicIndex);
    }
    g.setFont(oldFont);
    g.setColor(old);
}

int CompoundLabelLayout::mnemonicIndex(const std::string& text, int keyCode) {
    // Only ASCII key codes can match; zero, negative and larger codes find nothing.
    if (keyCode <= 0 || keyCode > 0x7F) {
        return -1;
    }
    auto lower = [](int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    int index = 0;
    // The index advances per code point while i advances per byte: in "Café X" the X is at index 5
    // but byte 6. paintText expects this same count.
    for (std::size_t i = 0; i < text.size(); ++index) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80 && lower(c) == lower(keyCode)) {
            return index;
        }
        i += sequenceLength(c);
    }
    return -1;
}

} // namespace formwork::host::light
