// SPDX-License-Identifier: MIT
/// \class formwork::host::light::CompoundLabelLayout
/// CompoundLabelLayout: where the icon and the text of a label or button go inside a view
/// rectangle, from the alignments, the text's position relative to the icon and the gap
/// between them. Text too wide for the room left is cut and ends in "...".
#pragma once

#include "host/Color.h"
#include "host/FontMetrics.h"
#include "host/Rectangle.h"
#include "host/light/Export.h"

#include <string>

namespace formwork::host {
class Graphics;
}

namespace formwork::host::light {

class Icon;

struct FORMWORK_LIGHT_EXPORT CompoundLabelLayout {
    host::Rectangle iconR;
    host::Rectangle textR;
    std::string text; // as it fits (maybe cut)

    /// Alignments and positions take the SwingConstants values; LEADING and TRAILING read as
    /// LEFT and RIGHT (text runs left to right).
    static CompoundLabelLayout compute(const host::FontMetrics& fm, const std::string& text,
                                       const Icon* icon, int verticalAlignment,
                                       int horizontalAlignment, int verticalTextPosition,
                                       int horizontalTextPosition, const host::Rectangle& viewR,
                                       int iconTextGap);
    /// The size icon and text take together, uncut.
    static host::Dimension preferredSize(const host::FontMetrics& fm, const std::string& text,
                                         const Icon* icon, int verticalTextPosition,
                                         int horizontalTextPosition, int iconTextGap);
    /// The longest start of the text that fits `width` with "..." after it.
    static std::string clip(const host::FontMetrics& fm, const std::string& text, int width);

    /// Draws text with its box's top-left at (x, y): in `foreground` when enabled, else etched
    /// (a light copy one pixel down-right under a dark one, both from `background`). The code
    /// point at mnemonicIndex (-1: none) is underlined.
    static void paintText(host::Graphics& g, const host::FontMetrics& fm, const std::string& text,
                          int x, int y, bool enabled, const host::Color& foreground,
                          const host::Color& background, int mnemonicIndex = -1);
    /// The code-point index of the first character of text equal to keyCode's letter or digit,
    /// ignoring case, or -1.
    static int mnemonicIndex(const std::string& text, int keyCode);
};

} // namespace formwork::host::light
