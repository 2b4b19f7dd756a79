// SPDX-License-Identifier: MIT
// TitledBorder: lays out caption and edge, then paints the edge around the caption's gap.
#include "host/light/TitledBorder.h"

#include "host/Component.h"
#include "host/FontMetrics.h"
#include "host/Graphics.h"
#include "host/light/BorderColors.h"
#include "host/light/EtchedBorder.h"
#include "rt/Exception.h"

#include <algorithm>

namespace formwork::host::light {

// Computes where a caption and a wrapped border go within an area, and paints both. The layout
// method is the single source of this geometry: paintBorder, getTitleBounds and getBorderInsets
// each call it, so painting and reserved space agree. Nothing is cached, so a changed title, font
// or border counts from the next call. The setters keep position and justification in range and
// the wrapped border non-null, and layout relies on that.
struct TitledBorder::Layout {
    host::Rectangle edge; // where the wrapped border paints
    host::Rectangle text; // the caption's box (empty without title)
    int baseline = 0;
    bool onEdge = false; // the caption interrupts the edge
    host::Insets insets;
};

TitledBorder::TitledBorder(std::string title) : TitledBorder(nullptr, std::move(title)) {}

TitledBorder::TitledBorder(std::shared_ptr<Border> border, std::string title, int justification,
                           int position)
    : m_title(std::move(title)) {
    // Going through the setters gives constructors the same range checks and null handling; the
    // variants with font and colour delegate here.
    setBorder(std::move(border));
    setTitleJustification(justification);
    setTitlePosition(position);
}

TitledBorder::TitledBorder(std::shared_ptr<Border> border, std::string title, int justification,
                           int position, const host::Font& font)
    : TitledBorder(std::move(border), std::move(title), justification, position) {
    m_font = font;
}

TitledBorder::TitledBorder(std::shared_ptr<Border> border, std::string title, int justification,
                           int position, const host::Font& font, const host::Color& color)
    : TitledBorder(std::move(border), std::move(title), justification, position, font) {
    m_color = color;
}

void TitledBorder::setBorder(std::shared_ptr<Border> border) {
    // m_border is never null after this, so it is used elsewhere without a test.
    m_border = border ? std::move(border) : std::make_shared<EtchedBorder>();
}

void TitledBorder::setTitleJustification(int justification) {
    if (justification < DEFAULT_JUSTIFICATION || justification > TRAILING) {
        throw rt::IllegalArgumentException("invalid title justification: " +
                                           std::to_string(justification));
    }
    m_justification = justification;
}

void TitledBorder::setTitlePosition(int position) {
    if (position < DEFAULT_POSITION || position > BELOW_BOTTOM) {
        throw rt::IllegalArgumentException("invalid title position: " + std::to_string(position));
    }
    m_position = position;
}

host::Font TitledBorder::getTitleFont(host::Component* c) const {
    if (m_font) {
        return *m_font;
    }
    return c != nullptr ? c->getFont() : host::Font("Dialog", host::Font::PLAIN, 12);
}

host::Color TitledBorder::getTitleColor(host::Component* c) const {
    return m_color ? *m_color : foregroundOf(c);
}

// Resolves the default to TOP for the layout, while getTitlePosition still returns the value as
// set.
int TitledBorder::effectivePosition() const {
    return m_position == DEFAULT_POSITION ? TOP : m_position;
}

// Starts from the geometry without a caption, then lets the position move the edge and widen one
// inset. The examples below take y 0, height 100, text 16 high and a wrapped border 2 thick.
TitledBorder::Layout TitledBorder::layout(host::Component* c, int x, int y, int width, int height) {
    constexpr int E = EDGE_SPACING;
    constexpr int S = TEXT_SPACING;
    const host::Insets bi = m_border->getBorderInsets(c);
    Layout l;
    l.edge = {x + E, y + E, width - 2 * E, height - 2 * E};
    l.insets = {E + bi.top + S, E + bi.left + S, E + bi.bottom + S, E + bi.right + S};
    // Without a title the text box stays empty and onEdge false, and no font is measured.
    if (m_title.empty()) {
        return l;
    }
    const host::FontMetrics fm(getTitleFont(c));
    const int th = fm.getHeight();
    const int tw = fm.stringWidth(m_title);
    int textTop = 0;
    const int bottom = y + height;
    switch (effectivePosition()) {
    case ABOVE_TOP:
        textTop = y + E;
        // The edge drops below the caption: textTop 2, edge at 20, top inset 24.
        l.edge.y = textTop + th + S;
        l.insets.top = l.edge.y - y + bi.top + S;
        break;
    case TOP: {
        textTop = y + E;
        // Centres the border's thickness on the caption: textTop 2, edge at 2 + 7 = 9, top inset
        // max(18, 11) + 2 = 20. If the border is thicker than the text, max(0, ...) keeps the edge
        // from rising above the caption's top, and the border then decides the inset.
        l.edge.y = textTop + std::max(0, (th - bi.top) / 2);
        l.insets.top = std::max(E + th, l.edge.y - y + bi.top) + S;
        l.onEdge = true;
        break;
    }
    case BELOW_TOP:
        // The edge stays put and the caption sits inside it: textTop 6, top inset 24.
        textTop = l.edge.y + bi.top + S;
        l.insets.top = textTop - y + th + S;
        break;
    case ABOVE_BOTTOM:
        // Measured up from the bottom, inside the edge: textTop 78, bottom inset 24.
        textTop = bottom - E - bi.bottom - S - th;
        l.insets.bottom = bottom - textTop + S;
        break;
    case BOTTOM: {
        textTop = bottom - E - th;
        // Mirrors TOP: textTop 82, edge ending at 91, bottom inset max(18, 11) + 2 = 20.
        const int edgeBottom = textTop + th - std::max(0, (th - bi.bottom) / 2);
        l.edge.height = edgeBottom - l.edge.y;
        l.insets.bottom = std::max(E + th, bottom - edgeBottom + bi.bottom) + S;
        l.onEdge = true;
        break;
    }
    case BELOW_BOTTOM: {
        textTop = bottom - E - th;
        // The edge ends at 80, above the caption at 82, and the bottom inset is 24.
        const int edgeBottom = textTop - S;
        l.edge.height = edgeBottom - l.edge.y;
        l.insets.bottom = bottom - edgeBottom + bi.bottom + S;
        break;
    }
    default:
        break;
    }
    // Relies on the three top positions having the lowest numbers. They may have moved edge.y, so
    // the height is worked out again to keep the lower end at EDGE_SPACING from the area's bottom.
    if (effectivePosition() <= BELOW_TOP) {
        l.edge.height = (y + height - E) - l.edge.y;
    }
    // Left is the fallback, for DEFAULT_JUSTIFICATION, LEFT and LEADING. With an edge at 2, 96
    // wide, and a 40-wide caption, left gives 7, right 53 and centre 30. A caption wider than the
    // edge is not shortened.
    int textX = l.edge.x + TEXT_INSET_H;
    if (m_justification == RIGHT || m_justification == TRAILING) {
        textX = l.edge.x + l.edge.width - TEXT_INSET_H - tw;
    } else if (m_justification == CENTER) {
        textX = l.edge.x + (l.edge.width - tw) / 2;
    }
    l.text = {textX, textTop, tw, th};
    l.baseline = textTop + fm.getAscent();
    return l;
}

host::Rectangle TitledBorder::getTitleBounds(host::Component* c, int x, int y, int width,
                                             int height) {
    return layout(c, x, y, width, height).text;
}

void TitledBorder::paintBorder(host::Component* c, host::Graphics& g, int x, int y, int width,
                               int height) {
    const Layout l = layout(c, x, y, width, height);
    if (!l.onEdge || m_title.empty()) {
        m_border->paintBorder(c, g, l.edge.x, l.edge.y, l.edge.width, l.edge.height);
    } else {
        // The edge shows everywhere but in the caption's gap: paint it through four clips.
        const int gapL = l.text.x - TEXT_SPACING;
        const int gapR = l.text.x + l.text.width + TEXT_SPACING;
        // Left and right columns at full height, then the strips above and below the caption. With
        // the caption at x 7 and 40 wide, the gap runs from 5 to 49.
        const host::Rectangle pieces[] = {
            {x, y, gapL - x, height},
            {gapR, y, x + width - gapR, height},
            {gapL, y, gapR - gapL, l.text.y - y},
            {gapL, l.text.y + l.text.height, gapR - gapL, y + height - l.text.y - l.text.height},
        };
        for (const host::Rectangle& p : pieces) {
            // A caption reaching past the area leaves a piece with no width or a negative one.
            if (p.isEmpty()) {
                continue;
            }
            // Each piece needs its own copy, because clipRect intersects with the clip already
            // there and these pieces do not overlap. The whole border is painted at the same place
            // each time, so the parts join up.
            auto clipped = g.create();
            clipped->clipRect(p.x, p.y, p.width, p.height);
            m_border->paintBorder(c, *clipped, l.edge.x, l.edge.y, l.edge.width, l.edge.height);
            clipped->dispose();
        }
    }
    if (m_title.empty()) {
        return;
    }
    // Colour and font are put back afterwards, so the caller's Graphics keeps its own.
    const host::Color oldColor = g.getColor();
    const host::Font oldFont = g.getFont();
    g.setFont(getTitleFont(c));
    g.setColor(getTitleColor(c));
    g.drawString(m_title, l.text.x, l.baseline);
    g.setColor(oldColor);
    g.setFont(oldFont);
}

host::Insets TitledBorder::getBorderInsets(host::Component* c) {
    // Insets do not depend on where the area is; a nominal area keeps the arithmetic positive.
    return layout(c, 0, 0, 1000, 1000).insets;
}

} // namespace formwork::host::light
