// SPDX-License-Identifier: MIT
// JLabel: measuring and painting icon and text through CompoundLabelLayout.
#include "host/light/JLabel.h"

#include "host/Graphics.h"
#include "host/light/CompoundLabelLayout.h"
#include "host/light/ImageIcon.h"
#include "rt/Exception.h"

namespace formwork::host::light {

namespace {

// Stores a text, an icon and their placement, and leaves the geometry to CompoundLabelLayout,
// which both preferredSize() and paintComponent() feed with the same font metrics, gap and text
// positions. Setters write under m_jlock and notify after releasing it: those that affect the
// measured size invalidate and repaint, the others only repaint. The disabled icon is either given
// by the caller or derived on demand from the normal icon, and a flag records which.
int checkedHorizontal(int key, const char* message) {
    if (key != SwingConstants::LEFT && key != SwingConstants::CENTER &&
        key != SwingConstants::RIGHT && key != SwingConstants::LEADING &&
        key != SwingConstants::TRAILING) {
        throw rt::IllegalArgumentException(message);
    }
    return key;
}

// Returns the key so that the check can sit inside an assignment: a bad key throws before the
// field is written.
int checkedVertical(int key, const char* message) {
    if (key != SwingConstants::TOP && key != SwingConstants::CENTER &&
        key != SwingConstants::BOTTOM) {
        throw rt::IllegalArgumentException(message);
    }
    return key;
}

} // namespace

JLabel::JLabel() : JLabel(std::string(), nullptr, LEADING) {}

JLabel::JLabel(std::string text, int horizontalAlignment)
    : JLabel(std::move(text), nullptr, horizontalAlignment) {}

JLabel::JLabel(std::shared_ptr<Icon> icon, int horizontalAlignment)
    : JLabel(std::string(), std::move(icon), horizontalAlignment) {}

// The other constructors delegate here. The alignment is checked while the members are
// initialised, so a bad value throws and no label comes into being.
JLabel::JLabel(std::string text, std::shared_ptr<Icon> icon, int horizontalAlignment)
    : m_text(std::move(text)), m_icon(std::move(icon)),
      m_horizontalAlignment(checkedHorizontal(horizontalAlignment, "horizontalAlignment")) {}

JLabel::~JLabel() = default;

std::string JLabel::getText() const {
    std::lock_guard lock(m_jlock);
    return m_text;
}

void JLabel::setText(const std::string& text) {
    {
        std::lock_guard lock(m_jlock);
        if (text == m_text) {
            return;
        }
        m_text = text;
    }
    // The text is part of the measured size, so the old layout no longer holds.
    invalidate();
    repaint();
}

std::shared_ptr<Icon> JLabel::getIcon() const {
    std::lock_guard lock(m_jlock);
    return m_icon;
}

void JLabel::setIcon(std::shared_ptr<Icon> icon) {
    {
        std::lock_guard lock(m_jlock);
        if (icon == m_icon) {
            return;
        }
        m_icon = std::move(icon);
        // A derived disabled icon was made from the old icon and has to go, to be rebuilt on the
        // next request. One supplied through setDisabledIcon() is kept.
        if (m_disabledIconDerived) {
            m_disabledIcon.reset();
            m_disabledIconDerived = false;
        }
    }
    invalidate();
    repaint();
}

std::shared_ptr<Icon> JLabel::getDisabledIcon() {
    std::lock_guard lock(m_jlock);
    // Made on first use and then cached. With neither a disabled icon nor a normal one, the result
    // is null.
    if (!m_disabledIcon && m_icon) {
        m_disabledIcon = ImageIcon::createDisabledIcon(*m_icon, this);
        m_disabledIconDerived = true;
    }
    return m_disabledIcon;
}

void JLabel::setDisabledIcon(std::shared_ptr<Icon> icon) {
    {
        std::lock_guard lock(m_jlock);
        m_disabledIcon = std::move(icon);
        // Marks the icon as the caller's, so setIcon() will not discard it. Passing null makes the
        // next getDisabledIcon() derive one again if there is an icon.
        m_disabledIconDerived = false;
    }
    repaint();
}

int JLabel::getHorizontalAlignment() const {
    std::lock_guard lock(m_jlock);
    return m_horizontalAlignment;
}

void JLabel::setHorizontalAlignment(int alignment) {
    {
        std::lock_guard lock(m_jlock);
        m_horizontalAlignment = checkedHorizontal(alignment, "horizontalAlignment");
    }
    // Alignment only moves the content within the label and is not an input to preferredSize(), so
    // no new layout is needed.
    repaint();
}

int JLabel::getVerticalAlignment() const {
    std::lock_guard lock(m_jlock);
    return m_verticalAlignment;
}

void JLabel::setVerticalAlignment(int alignment) {
    {
        std::lock_guard lock(m_jlock);
        m_verticalAlignment = checkedVertical(alignment, "verticalAlignment");
    }
    repaint();
}

int JLabel::getHorizontalTextPosition() const {
    std::lock_guard lock(m_jlock);
    return m_horizontalTextPosition;
}

void JLabel::setHorizontalTextPosition(int position) {
    {
        std::lock_guard lock(m_jlock);
        m_horizontalTextPosition = checkedHorizontal(position, "horizontalTextPosition");
    }
    // Unlike alignment, the text position changes the measured size: text beside the icon needs a
    // different area from text above it.
    invalidate();
    repaint();
}

int JLabel::getVerticalTextPosition() const {
    std::lock_guard lock(m_jlock);
    return m_verticalTextPosition;
}

void JLabel::setVerticalTextPosition(int position) {
    {
        std::lock_guard lock(m_jlock);
        m_verticalTextPosition = checkedVertical(position, "verticalTextPosition");
    }
    invalidate();
    repaint();
}

int JLabel::getIconTextGap() const {
    std::lock_guard lock(m_jlock);
    return m_iconTextGap;
}

void JLabel::setIconTextGap(int gap) {
    {
        std::lock_guard lock(m_jlock);
        // Stored unchecked, so zero and negative gaps reach the layout as they are.
        m_iconTextGap = gap;
    }
    invalidate();
    repaint();
}

host::Dimension JLabel::preferredSize() {
    // A size set explicitly wins over measuring.
    if (isPreferredSizeSet()) {
        return JComponent::preferredSize();
    }
    const host::FontMetrics fm = getFontMetrics(getFont());
    const host::Insets in = getInsets();
    const std::shared_ptr<Icon> icon = getIcon();
    const host::Dimension d =
        CompoundLabelLayout::preferredSize(fm, getText(), icon.get(), getVerticalTextPosition(),
                                           getHorizontalTextPosition(), getIconTextGap());
    // The measured size covers the content only. Content of 60 by 16 with insets of 2 on each side
    // gives 64 by 20.
    return {d.width + in.left + in.right, d.height + in.top + in.bottom};
}

host::Dimension JLabel::minimumSize() {
    if (isMinimumSizeSet()) {
        return JComponent::minimumSize();
    }
    // With no explicit minimum, the label asks for room for its whole content.
    return preferredSize();
}

void JLabel::paintComponent(host::Graphics& g) {
    // Must come first, since it fills the whole area and would cover the icon and text.
    JComponent::paintComponent(g);
    const host::FontMetrics fm = getFontMetrics(getFont());
    const host::Insets in = getInsets();
    const bool enabled = isEnabled();
    // getDisabledIcon() may create the icon here, on the first paint while disabled.
    const std::shared_ptr<Icon> icon = enabled ? getIcon() : getDisabledIcon();
    // The area inside the insets: a width of 100 with 2 on the left and 2 on the right leaves 96,
    // starting at x = 2.
    const host::Rectangle view(in.left, in.top, getWidth() - in.left - in.right,
                               getHeight() - in.top - in.bottom);
    const CompoundLabelLayout l = CompoundLabelLayout::compute(
        fm, getText(), icon.get(), getVerticalAlignment(), getHorizontalAlignment(),
        getVerticalTextPosition(), getHorizontalTextPosition(), view, getIconTextGap());
    if (icon) {
        icon->paintIcon(this, g, l.iconR.x, l.iconR.y);
    }
    // Draws the text held by the layout result, so that the string matches the rectangle computed
    // for it.
    CompoundLabelLayout::paintText(g, fm, l.text, l.textR.x, l.textR.y, enabled, getForeground(),
                                   getBackground());
}

std::string JLabel::paramString() const {
    std::lock_guard lock(m_jlock);
    return JComponent::paramString() + ",text=" + m_text +
           ",horizontalAlignment=" + std::to_string(m_horizontalAlignment) +
           ",iconTextGap=" + std::to_string(m_iconTextGap);
}

} // namespace formwork::host::light
