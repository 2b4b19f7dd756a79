// SPDX-License-Identifier: MIT
// Label over QLabel (plain text only, so a caption is never read as markup).
#include "host/Label.h"

#include "host/detail/QtBridge.h"
#include "rt/Exception.h"

#include <QtWidgets/QLabel>

namespace formwork::host {

namespace {

// Keeps the caption and its alignment under a lock and mirrors them into a QLabel. The setters
// store first and then have withPeer run push, which reads both values afresh, so a push that runs
// late shows the newest state. A new widget gets the same push from peerCreated.
Qt::Alignment toQtAlignment(int alignment) {
    const Qt::Alignment h = alignment == Label::CENTER  ? Qt::AlignHCenter
                            : alignment == Label::RIGHT ? Qt::AlignRight
                                                        : Qt::AlignLeft;
    return h | Qt::AlignVCenter;
}

void push(QLabel& label, const std::string& text, int alignment) {
    label.setText(detail::toQString(text));
    label.setAlignment(toQtAlignment(alignment));
}

} // namespace

Label::Label() : Label(std::string()) {}

Label::Label(std::string text, int alignment)
    : m_text(std::move(text)), m_alignment(checkedAlignment(alignment)) {}

Label::~Label() = default;

// Keeps m_alignment within 0 to 2, which paramString relies on when it uses the value as an array
// index.
int Label::checkedAlignment(int alignment) {
    if (alignment != LEFT && alignment != CENTER && alignment != RIGHT) {
        throw rt::IllegalArgumentException("improper alignment: " + std::to_string(alignment));
    }
    return alignment;
}

std::string Label::getText() const {
    std::lock_guard lock(m_lock);
    return m_text;
}

void Label::setText(const std::string& text) {
    {
        std::lock_guard lock(m_lock);
        // An equal text returns before the widget is touched or the layout invalidated.
        if (text == m_text) {
            return;
        }
        m_text = text;
    }
    withPeer([this](QWidget& w) { push(static_cast<QLabel&>(w), getText(), getAlignment()); });
    invalidate();
}

int Label::getAlignment() const {
    std::lock_guard lock(m_lock);
    return m_alignment;
}

void Label::setAlignment(int alignment) {
    {
        std::lock_guard lock(m_lock);
        // The check throws before the assignment, so a bad value leaves the old alignment in
        // place.
        m_alignment = checkedAlignment(alignment);
    }
    withPeer([this](QWidget& w) { push(static_cast<QLabel&>(w), getText(), getAlignment()); });
}

std::string Label::paramString() const {
    // The order must follow LEFT = 0, CENTER = 1, RIGHT = 2.
    static const char* const names[] = {"left", "center", "right"};
    return Component::paramString() + ",align=" + names[getAlignment()] + ",text=" + getText();
}

QWidget* Label::createPeer(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAutoFillBackground(true);
    return label;
}

void Label::peerCreated(QWidget& peer) {
    push(static_cast<QLabel&>(peer), getText(), getAlignment());
}

} // namespace formwork::host
