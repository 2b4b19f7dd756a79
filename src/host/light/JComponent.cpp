// SPDX-License-Identifier: MIT
// JComponent: the paint pipeline, border insets and the tool tip of the lightweight widgets.
#include "host/light/JComponent.h"

#include "host/Graphics.h"
#include "host/PeerSupport.h"

namespace formwork::host::light {

// Keeps a border, an opacity flag and a tool tip under m_jlock, and paints in fixed stages that
// subclasses can override. The setters store under the lock and call out to layout, painting or
// the peer only after releasing it. A border change also invalidates the layout, because the
// border supplies the insets.
JComponent::JComponent() = default;

JComponent::~JComponent() = default;

// Borders are compared by pointer, so setting the same object again does nothing, even if its
// contents have changed.
void JComponent::setBorder(std::shared_ptr<Border> border) {
    {
        std::lock_guard lock(m_jlock);
        if (border == m_border) {
            return;
        }
        m_border = std::move(border);
    }
    invalidate();
    repaint();
}

std::shared_ptr<Border> JComponent::getBorder() const {
    std::lock_guard lock(m_jlock);
    return m_border;
}

host::Insets JComponent::getInsets() {
    // The local shared_ptr keeps the border alive during the call if another thread replaces it.
    const std::shared_ptr<Border> border = getBorder();
    return border ? border->getBorderInsets(this) : host::Insets();
}

bool JComponent::isOpaque() const {
    std::lock_guard lock(m_jlock);
    return m_opaque;
}

void JComponent::setOpaque(bool opaque) {
    {
        std::lock_guard lock(m_jlock);
        if (opaque == m_opaque) {
            return;
        }
        m_opaque = opaque;
    }
    repaint();
}

void JComponent::setToolTipText(const std::string& text) {
    {
        std::lock_guard lock(m_jlock);
        if (text == m_toolTip) {
            return;
        }
        m_toolTip = text;
    }
    // The tip is read again when the lambda runs, so the peer gets the value current at that
    // moment.
    withPeer([this](QWidget& w) { host::PeerSupport::setToolTip(w, getToolTipText()); });
}

std::string JComponent::getToolTipText() const {
    std::lock_guard lock(m_jlock);
    return m_toolTip;
}

void JComponent::revalidate() {
    invalidate();
    host::Component* root = this;
    while (root->getParent() != nullptr) {
        root = root->getParent();
    }
    root->validate();
    repaint();
}

void JComponent::update(host::Graphics& g) {
    paint(g);
}

void JComponent::paint(host::Graphics& g) {
    paintComponent(g);
    paintBorder(g);
    paintChildren(g);
}

void JComponent::print(host::Graphics& g) {
    host::Container::print(g);
}

host::Color JComponent::getUnderlyingBackground() const {
    // Stops at the first ancestor that is opaque or not a JComponent. A component in a non-opaque
    // panel inside a plain window gets the window's colour; with no such ancestor it falls back to
    // its own background.
    for (host::Component* p = getParent(); p != nullptr; p = p->getParent()) {
        auto* jc = dynamic_cast<JComponent*>(p);
        if (jc == nullptr || jc->isOpaque()) {
            return p->getBackground();
        }
    }
    return getBackground();
}

void JComponent::paintComponent(host::Graphics& g) {
    const host::Color old = g.getColor();
    g.setColor(isOpaque() ? getBackground() : getUnderlyingBackground());
    g.fillRect(0, 0, getWidth(), getHeight());
    g.setColor(old);
}

void JComponent::paintBorder(host::Graphics& g) {
    if (const std::shared_ptr<Border> border = getBorder()) {
        border->paintBorder(this, g, 0, 0, getWidth(), getHeight());
    }
}

void JComponent::paintChildren(host::Graphics&) {}

void JComponent::enable() {
    // Read before the base call changes it, so only a real transition repaints.
    const bool was = isEnabled();
    host::Container::enable();
    if (!was) {
        repaint();
    }
}

void JComponent::disable() {
    const bool was = isEnabled();
    host::Container::disable();
    if (was) {
        repaint();
    }
}

void JComponent::appearanceChanged() {
    host::Container::appearanceChanged();
    repaint();
}

std::string JComponent::paramString() const {
    // Subclasses call this while already holding m_jlock, which works only because the mutex is
    // recursive.
    std::lock_guard lock(m_jlock);
    std::string s = host::Container::paramString();
    if (m_opaque) {
        s += ",opaque";
    }
    if (!m_toolTip.empty()) {
        s += ",toolTip=" + m_toolTip;
    }
    return s;
}

void JComponent::peerCreated(QWidget& peer) {
    host::Container::peerCreated(peer);
    // Delivers a tip that was set before there was a peer to show it.
    host::PeerSupport::setToolTip(peer, getToolTipText());
}

} // namespace formwork::host::light
