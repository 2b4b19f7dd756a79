// SPDX-License-Identifier: MIT
// BevelBorder: outer ring and inner ring, lit from the top left.
#include "host/light/BevelBorder.h"

#include "host/Component.h"
#include "host/Graphics.h"
#include "host/light/BorderColors.h"
#include "rt/Exception.h"

namespace formwork::host::light {

namespace {
// Draws a two-pixel bevel from four shades, each either given at construction or worked out from
// the component's background when asked for. Every constructor passes its type through one check,
// so paintBorder only has to tell RAISED from not RAISED. Painting picks a shade for each half of
// the two rings, draws eight lines and puts the caller's colour back. Nothing is cached between
// calls, so a changed background shows at the next paint.
int checkedType(int type) {
    if (type != BevelBorder::RAISED && type != BevelBorder::LOWERED) {
        throw rt::IllegalArgumentException("Illegal bevel type");
    }
    return type;
}
} // namespace

BevelBorder::BevelBorder(int bevelType) : m_type(checkedType(bevelType)) {}

// Delegates to the four-shade constructor, which also checks the type. The highlight is brightened
// for the outer ring and the shadow for the inner one, so the given shadow itself lies outermost.
BevelBorder::BevelBorder(int bevelType, const host::Color& highlight, const host::Color& shadow)
    : BevelBorder(bevelType, highlight.brighter(), highlight, shadow, shadow.brighter()) {}

BevelBorder::BevelBorder(int bevelType, const host::Color& highlightOuter,
                         const host::Color& highlightInner, const host::Color& shadowOuter,
                         const host::Color& shadowInner)
    : m_type(checkedType(bevelType)), m_highlightOuter(highlightOuter),
      m_highlightInner(highlightInner), m_shadowOuter(shadowOuter), m_shadowInner(shadowInner) {}

// An explicit shade wins; otherwise the outer getters shift the background two steps and the inner
// ones a single step, which keeps the two rings distinguishable.
host::Color BevelBorder::getHighlightOuterColor(host::Component* c) const {
    return m_highlightOuter ? *m_highlightOuter : backgroundOf(c).brighter().brighter();
}

host::Color BevelBorder::getHighlightInnerColor(host::Component* c) const {
    return m_highlightInner ? *m_highlightInner : backgroundOf(c).brighter();
}

host::Color BevelBorder::getShadowOuterColor(host::Component* c) const {
    return m_shadowOuter ? *m_shadowOuter : backgroundOf(c).darker().darker();
}

host::Color BevelBorder::getShadowInnerColor(host::Component* c) const {
    return m_shadowInner ? *m_shadowInner : backgroundOf(c).darker();
}

void BevelBorder::paintBorder(host::Component* c, host::Graphics& g, int x, int y, int width,
                              int height) {
    // Two rings need two pixels on each side; below 4 the opposite edges would overlap, so nothing
    // is drawn.
    if (width < 4 || height < 4) {
        return;
    }
    const host::Color old = g.getColor();
    // Last column and row inside the rectangle: x = 0 and width = 10 give r = 9.
    const int r = x + width - 1;
    const int b = y + height - 1;
    // Raised: lit outer and inner rings top/left, shaded bottom/right; lowered swaps the roles
    // so the inner ring next to the content is the darkest.
    const bool raised = m_type == RAISED;
    const host::Color topOuter = raised ? getHighlightOuterColor(c) : getShadowInnerColor(c);
    const host::Color topInner = raised ? getHighlightInnerColor(c) : getShadowOuterColor(c);
    const host::Color bottomOuter = raised ? getShadowOuterColor(c) : getHighlightOuterColor(c);
    const host::Color bottomInner = raised ? getShadowInnerColor(c) : getHighlightInnerColor(c);

    g.setColor(topOuter);
    g.drawLine(x, y, x, b - 1);
    g.drawLine(x + 1, y, r - 1, y);
    g.setColor(topInner);
    g.drawLine(x + 1, y + 1, x + 1, b - 2);
    g.drawLine(x + 2, y + 1, r - 2, y + 1);
    g.setColor(bottomOuter);
    // The bottom and right lines own the shared corners: the top row stopped at r - 1 and the left
    // column at b - 1, leaving (r, y) and (x, b) to this shade.
    g.drawLine(x, b, r, b);
    g.drawLine(r, y, r, b - 1);
    g.setColor(bottomInner);
    g.drawLine(x + 1, b - 1, r - 1, b - 1);
    g.drawLine(r - 1, y + 1, r - 1, b - 2);
    g.setColor(old);
}

} // namespace formwork::host::light
