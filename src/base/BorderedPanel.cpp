// SPDX-License-Identifier: MIT
// BorderedPanel: insets from the frame settings, and the frame and caption drawing.
#include "base/BorderedPanel.h"

#include "base/Bevel.h"
#include "host/Graphics.h"
#include "host/LayoutManager.h"
#include "rt/Exception.h"

#include <algorithm>

namespace formwork::base {

namespace {

// Holds the frame settings under m_frameLock and derives both the children's insets and the drawn
// frame from them. Each setter stores its value and then calls changed, which asks for a new
// layout and a repaint. getInsets and paint both start from captionHeight, so the space reserved
// at the top matches the caption drawn there.
void checkPaddings(const host::Insets& p) {
    if (p.top < 0 || p.left < 0 || p.bottom < 0 || p.right < 0) {
        throw rt::IllegalArgumentException("Negative padding: " + p.toString());
    }
}

} // namespace

BorderedPanel::BorderedPanel() : m_bevel(Bevel::LOWERED) {}

BorderedPanel::BorderedPanel(std::unique_ptr<host::LayoutManager> layout)
    : host::Panel(std::move(layout)), m_bevel(Bevel::LOWERED) {}

BorderedPanel::~BorderedPanel() = default;

void BorderedPanel::setBevelStyle(int style) {
    // Checked before anything is stored, so a refused style leaves the panel as it was.
    Bevel::checkStyle(style);
    {
        std::lock_guard lock(m_frameLock);
        m_bevel = style;
    }
    changed();
}

int BorderedPanel::getBevelStyle() const {
    std::lock_guard lock(m_frameLock);
    return m_bevel;
}

void BorderedPanel::setInnerPaddings(const host::Insets& paddings) {
    checkPaddings(paddings);
    {
        std::lock_guard lock(m_frameLock);
        m_inner = paddings;
    }
    changed();
}

host::Insets BorderedPanel::getInnerPaddings() const {
    std::lock_guard lock(m_frameLock);
    return m_inner;
}

void BorderedPanel::setOuterPaddings(const host::Insets& paddings) {
    checkPaddings(paddings);
    {
        std::lock_guard lock(m_frameLock);
        m_outer = paddings;
    }
    changed();
}

host::Insets BorderedPanel::getOuterPaddings() const {
    std::lock_guard lock(m_frameLock);
    return m_outer;
}

void BorderedPanel::setLabel(const std::string& label) {
    {
        std::lock_guard lock(m_frameLock);
        m_label = label;
    }
    changed();
}

std::string BorderedPanel::getLabel() const {
    std::lock_guard lock(m_frameLock);
    return m_label;
}

void BorderedPanel::changed() {
    // The settings feed getInsets, so the children need a new layout as well as a redraw.
    invalidate();
    repaint();
}

int BorderedPanel::captionHeight() {
    if (getLabel().empty()) {
        return 0;
    }
    return getFontMetrics(getFont()).getHeight();
}

host::Insets BorderedPanel::getInsets() {
    const int caption = captionHeight();
    std::lock_guard lock(m_frameLock);
    const int t = Bevel::thickness(m_bevel);
    // The caption sits on the top edge, so it takes the larger of the two.
    const int top = std::max(t, caption);
    // With outer top 4, a one-pixel bevel, a caption 16 high and inner top 2, the top inset is 4 +
    // 16 + 2 = 22; without the caption it is 7.
    return host::Insets(m_outer.top + top + m_inner.top, m_outer.left + t + m_inner.left,
                        m_outer.bottom + t + m_inner.bottom, m_outer.right + t + m_inner.right);
}

void BorderedPanel::paint(host::Graphics& g) {
    const int caption = captionHeight();
    int style;
    host::Insets outer;
    std::string label;
    {
        std::lock_guard lock(m_frameLock);
        style = m_bevel;
        outer = m_outer;
        label = m_label;
    }
    const int x = outer.left;
    // The bevel's top line runs through the middle of the caption: outer top 4 and caption 16 put
    // it at 12. The height below is measured from there, so the bottom edge still respects the
    // outer padding.
    const int y = outer.top + caption / 2;
    const int w = getWidth() - outer.left - outer.right;
    const int h = getHeight() - outer.bottom - y;
    Bevel::paint(g, x, y, w, h, style);
    if (!label.empty()) {
        const host::FontMetrics fm = getFontMetrics(getFont());
        const int textX = x + 6;
        g.setColor(getBackground());
        // Painted after the bevel to break its top line behind the text, with two pixels to spare
        // on either side.
        g.fillRect(textX - 2, outer.top, fm.stringWidth(label) + 4, caption);
        g.setColor(getForeground());
        g.setFont(getFont());
        g.drawString(label, textX, outer.top + fm.getAscent());
    }
    host::Panel::paint(g);
}

} // namespace formwork::base
