// SPDX-License-Identifier: MIT
// Label3D: measuring and drawing the caption and its relief.
#include "base/Label3D.h"

#include "base/Bevel.h"
#include "host/Graphics.h"
#include "rt/Exception.h"

namespace formwork::base {

namespace {

// Draws a caption inside a bevel, with an optional relief copy of the text offset by one pixel.
// The setters check their argument where it has a range, store it under m_labelLock and ask for a
// repaint after releasing the lock. The paint method copies most of that state in one locked step
// and then draws from the copies, so a concurrent setter cannot mix old and new values among them.
// Both preferredSize and paint build on the same inset, bevel thickness plus MARGIN, and must
// change together.
int checkedAlignment(int alignment) {
    if (alignment < Label3D::LEFT || alignment > Label3D::RIGHT) {
        throw rt::IllegalArgumentException("improper alignment: " + std::to_string(alignment));
    }
    return alignment;
}

} // namespace

Label3D::Label3D() : Label3D(std::string()) {}

// The alignment is checked in the initializer list, so a bad value throws before a label exists.
Label3D::Label3D(std::string text, int alignment)
    : m_text(std::move(text)), m_alignment(checkedAlignment(alignment)), m_bevel(Bevel::LOWERED) {}

Label3D::~Label3D() = default;

void Label3D::setText(const std::string& text) {
    {
        std::lock_guard lock(m_labelLock);
        // Setting the same text again costs no repaint, which suits callers that refresh a status
        // text often.
        if (text == m_text) {
            return;
        }
        m_text = text;
    }
    repaint();
}

std::string Label3D::getText() const {
    std::lock_guard lock(m_labelLock);
    return m_text;
}

void Label3D::setAlignment(int alignment) {
    // Checked before the lock and the store, so a refused value leaves the label as it was.
    checkedAlignment(alignment);
    {
        std::lock_guard lock(m_labelLock);
        m_alignment = alignment;
    }
    repaint();
}

int Label3D::getAlignment() const {
    std::lock_guard lock(m_labelLock);
    return m_alignment;
}

void Label3D::setTextColor(const host::Color& color) {
    {
        std::lock_guard lock(m_labelLock);
        m_textColor = color;
    }
    repaint();
}

host::Color Label3D::getTextColor() const {
    {
        std::lock_guard lock(m_labelLock);
        // Until a colour is set, the label follows the foreground, looked up at each call. Once
        // set, the own colour stays in force, as no method here clears it.
        if (m_textColor) {
            return *m_textColor;
        }
    }
    return getForeground();
}

void Label3D::setTextStyle(int style) {
    if (style < TEXT_PLAIN || style > TEXT_SHADOW) {
        throw rt::IllegalArgumentException("Invalid text style: " + std::to_string(style));
    }
    {
        std::lock_guard lock(m_labelLock);
        m_textStyle = style;
    }
    repaint();
}

int Label3D::getTextStyle() const {
    std::lock_guard lock(m_labelLock);
    return m_textStyle;
}

void Label3D::setBevelStyle(int style) {
    Bevel::checkStyle(style);
    {
        std::lock_guard lock(m_labelLock);
        m_bevel = style;
    }
    // The bevel thickness enters preferredSize, so a new style can change the size as well as the
    // pixels.
    invalidate();
    repaint();
}

int Label3D::getBevelStyle() const {
    std::lock_guard lock(m_labelLock);
    return m_bevel;
}

host::Dimension Label3D::preferredSize() {
    if (isPreferredSizeSet()) {
        return host::Canvas::preferredSize();
    }
    const host::FontMetrics fm = getFontMetrics(getFont());
    // Both sides count. With a bevel 2 thick the edge is 2 * (2 + 2) = 8, so a text 40 wide and 14
    // high asks for 49 by 23.
    const int edge = 2 * (Bevel::thickness(getBevelStyle()) + MARGIN);
    // One pixel more each way for the relief copy of the text.
    return host::Dimension(fm.stringWidth(getText()) + edge + 1, fm.getHeight() + edge + 1);
}

host::Dimension Label3D::minimumSize() {
    return preferredSize();
}

void Label3D::paint(host::Graphics& g) {
    std::string text;
    int alignment, style, bevel;
    {
        std::lock_guard lock(m_labelLock);
        text = m_text;
        alignment = m_alignment;
        style = m_textStyle;
        bevel = m_bevel;
    }
    const int w = getWidth();
    const int h = getHeight();
    Bevel::paint(g, 0, 0, w, h, bevel);
    if (text.empty()) {
        return;
    }
    g.setFont(getFont());
    const host::FontMetrics fm = g.getFontMetrics();
    const int inset = Bevel::thickness(bevel) + MARGIN;
    const int textWidth = fm.stringWidth(text);
    int x = inset;
    if (alignment == CENTER) {
        x = (w - textWidth) / 2;
    } else if (alignment == RIGHT) {
        // The extra pixel leaves room for a relief copy shifted right. With w 100, inset 4 and
        // text 40 wide, x is 55: the text ends before 95, its copy before 96, where the inset
        // starts.
        x = w - inset - textWidth - 1;
    }
    // Centres the line height, then goes down to the baseline: h 20, height 14 and ascent 11 give
    // 3 + 11 = 14.
    const int y = (h - fm.getHeight()) / 2 + fm.getAscent();
    auto clip = g.create(Bevel::thickness(bevel), Bevel::thickness(bevel),
                         w - 2 * Bevel::thickness(bevel), h - 2 * Bevel::thickness(bevel));
    // Clipping to the area inside the bevel keeps a long text off the edges. Moving the origin
    // back lets x and y stay in the label's own coordinates.
    clip->translate(-Bevel::thickness(bevel), -Bevel::thickness(bevel));
    // The relief copy is drawn first so that the text proper covers it; plain text has no copy.
    switch (style) {
    case TEXT_RAISED:
        clip->setColor(Bevel::HIGHLIGHT);
        clip->drawString(text, x - 1, y - 1);
        break;
    case TEXT_LOWERED:
        clip->setColor(Bevel::HIGHLIGHT);
        clip->drawString(text, x + 1, y + 1);
        break;
    case TEXT_SHADOW:
        clip->setColor(Bevel::SHADOW);
        clip->drawString(text, x + 1, y + 1);
        break;
    default:
        break;
    }
    clip->setColor(getTextColor());
    clip->drawString(text, x, y);
}

std::string Label3D::paramString() const {
    return host::Canvas::paramString() + ",text=" + getText();
}

} // namespace formwork::base
