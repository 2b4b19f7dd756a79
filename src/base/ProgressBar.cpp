// SPDX-License-Identifier: MIT
// ProgressBar: the range model and the bar's drawing.
#include "base/ProgressBar.h"

#include "base/Bevel.h"
#include "host/Graphics.h"
#include "rt/Exception.h"

#include <algorithm>

namespace formwork::base {

// Keeps a value inside a range and paints it as a bar filled from the left. The setters change the
// fields under m_barLock and call repaint after releasing it; paint copies what it needs under the
// same lock and draws without holding it. Each range change restores minimum <= value <= maximum,
// which getPercentComplete relies on to stay between 0 and 1.
ProgressBar::ProgressBar() : ProgressBar(0, 100) {}

ProgressBar::ProgressBar(int minimum, int maximum)
    : m_minimum(minimum), m_maximum(maximum), m_value(minimum), m_bevel(Bevel::LOWERED) {
    if (minimum > maximum) {
        throw rt::IllegalArgumentException("invalid range properties");
    }
}

ProgressBar::~ProgressBar() = default;

void ProgressBar::setValue(int value) {
    {
        std::lock_guard lock(m_barLock);
        // Clamping comes before the comparison, so at 100 in a range of 0 to 100, setValue(150)
        // returns without a repaint.
        value = std::clamp(value, m_minimum, m_maximum);
        if (value == m_value) {
            return;
        }
        m_value = value;
    }
    repaint();
}

int ProgressBar::getValue() const {
    std::lock_guard lock(m_barLock);
    return m_value;
}

void ProgressBar::setMinimum(int minimum) {
    {
        std::lock_guard lock(m_barLock);
        m_minimum = minimum;
        // The maximum moves first because std::clamp needs its low bound no higher than its high
        // one. With 0 to 100 and value 40, a minimum of 120 gives 120 to 120 and value 120.
        m_maximum = std::max(m_maximum, minimum);
        m_value = std::clamp(m_value, m_minimum, m_maximum);
    }
    repaint();
}

int ProgressBar::getMinimum() const {
    std::lock_guard lock(m_barLock);
    return m_minimum;
}

void ProgressBar::setMaximum(int maximum) {
    {
        std::lock_guard lock(m_barLock);
        m_maximum = maximum;
        m_minimum = std::min(m_minimum, maximum);
        m_value = std::clamp(m_value, m_minimum, m_maximum);
    }
    repaint();
}

int ProgressBar::getMaximum() const {
    std::lock_guard lock(m_barLock);
    return m_maximum;
}

double ProgressBar::getPercentComplete() const {
    std::lock_guard lock(m_barLock);
    // An empty range would otherwise divide zero by zero.
    if (m_maximum == m_minimum) {
        return 0.0;
    }
    return double(m_value - m_minimum) / double(m_maximum - m_minimum);
}

void ProgressBar::setBarColor(const host::Color& color) {
    {
        std::lock_guard lock(m_barLock);
        m_barColor = color;
    }
    repaint();
}

host::Color ProgressBar::getBarColor() const {
    std::lock_guard lock(m_barLock);
    return m_barColor;
}

void ProgressBar::setShowPercent(bool show) {
    {
        std::lock_guard lock(m_barLock);
        m_showPercent = show;
    }
    repaint();
}

bool ProgressBar::isShowPercent() const {
    std::lock_guard lock(m_barLock);
    return m_showPercent;
}

void ProgressBar::setBevelStyle(int style) {
    Bevel::checkStyle(style);
    {
        std::lock_guard lock(m_barLock);
        m_bevel = style;
    }
    repaint();
}

int ProgressBar::getBevelStyle() const {
    std::lock_guard lock(m_barLock);
    return m_bevel;
}

host::Dimension ProgressBar::preferredSize() {
    if (isPreferredSizeSet()) {
        return host::Canvas::preferredSize();
    }
    return host::Dimension(100, getFontMetrics(getFont()).getHeight() + 4);
}

void ProgressBar::paint(host::Graphics& g) {
    int bevel;
    host::Color bar;
    bool showPercent;
    {
        std::lock_guard lock(m_barLock);
        bevel = m_bevel;
        bar = m_barColor;
        showPercent = m_showPercent;
    }
    const double done = getPercentComplete();
    const int t = Bevel::thickness(bevel);
    const int innerW = getWidth() - 2 * t;
    const int innerH = getHeight() - 2 * t;
    Bevel::paint(g, 0, 0, getWidth(), getHeight(), bevel);
    // The bevel is already drawn, so a component too small for a bar still shows its border.
    if (innerW <= 0 || innerH <= 0) {
        return;
    }
    // Truncation keeps the bar from looking full early: 3 of 8 over 100 inner pixels fills 37, and
    // the text below reads 37%.
    const int filled = int(done * innerW);
    g.setColor(bar);
    g.fillRect(t, t, filled, innerH);
    if (!showPercent) {
        return;
    }
    const std::string text = std::to_string(int(done * 100.0)) + "%";
    g.setFont(getFont());
    const host::FontMetrics fm = g.getFontMetrics();
    const int x = (getWidth() - fm.stringWidth(text)) / 2;
    const int y = (getHeight() - fm.getHeight()) / 2 + fm.getAscent();
    // Over the filled part the text takes the background colour, elsewhere the foreground.
    auto over = g.create(t, t, filled, innerH);
    // create moved the origin to the clip's corner; moving it back lets both halves draw the text
    // at the same x and y, so the two colours meet in the middle of a glyph without a shift.
    over->translate(-t, -t);
    over->setColor(getBackground());
    over->drawString(text, x, y);
    auto rest = g.create(t + filled, t, innerW - filled, innerH);
    // This clip starts further right by the filled width, so that is undone too.
    rest->translate(-t - filled, -t);
    rest->setColor(getForeground());
    rest->drawString(text, x, y);
}

std::string ProgressBar::paramString() const {
    return host::Canvas::paramString() + ",value=" + std::to_string(getValue());
}

} // namespace formwork::base
