// SPDX-License-Identifier: MIT
// TextField over QLineEdit; the echo character is drawn through a per-field proxy style.
#include "host/TextField.h"

#include "host/ActionEvent.h"
#include "host/ActionListener.h"
#include "host/detail/QtBridge.h"
#include "host/detail/WidgetSupport.h"
#include "rt/Exception.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProxyStyle>
#include <algorithm>
#include <cassert>
#include <map>

namespace formwork::host {

namespace {

// Supplies the one-line editor: a column count for sizing, an action event on Enter, and an echo
// character, which QLineEdit takes from its style and not from a property. Text, caret and
// selection are left to TextComponent. A new echo character is stored first and then applied to
// the peer; peerCreated applies it again for a value set before the peer existed. Enter becomes an
// ActionEvent, which processEvent hands to the action listeners.
class EchoStyle : public QProxyStyle {
public:
    explicit EchoStyle(char32_t echo) : m_echo(echo) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override {
        // In password mode QLineEdit asks its style for this hint and draws the returned code
        // point for each character. Other hints go on to the normal style.
        if (hint == SH_LineEdit_PasswordCharacter) {
            return int(m_echo);
        }
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }

private:
    char32_t m_echo;
};

// One style per echo character, owned by the application: a style that dies with its widget
// is still referenced by Qt's widget teardown.
EchoStyle* echoStyle(char32_t echo) {
    assert(detail::isGuiThread() && "echo styles are made and shared on the event thread");
    static std::map<char32_t, EchoStyle*> styles; // event thread only
    EchoStyle*& style = styles[echo];
    if (style == nullptr) {
        style = new EchoStyle(echo);
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

int checkedColumns(int columns) {
    if (columns < 0) {
        throw rt::IllegalArgumentException("columns less than zero.");
    }
    return columns;
}

} // namespace

TextField::TextField() : TextField(std::string(), 0) {}
TextField::TextField(int columns) : TextField(std::string(), columns) {}
TextField::TextField(std::string text) : TextField(std::move(text), 0) {}
TextField::TextField(std::string text, int columns) : TextComponent(std::move(text)) {
    m_columns = checkedColumns(columns);
}

TextField::~TextField() = default;

int TextField::getColumns() const {
    return m_columns;
}

void TextField::setColumns(int columns) {
    if (checkedColumns(columns) == m_columns.exchange(columns)) {
        return;
    }
    invalidate();
}

void TextField::setEchoChar(char32_t c) {
    // Repeating the current character returns before the peer is touched.
    if (m_echoChar.exchange(c) == c) {
        return;
    }
    withPeer([this](QWidget& w) { applyEcho(w); });
}

char32_t TextField::getEchoChar() const {
    return m_echoChar;
}
bool TextField::echoCharIsSet() const {
    return m_echoChar != 0;
}

void TextField::addActionListener(ActionListener* l) {
    m_actionListeners.add(l);
}
void TextField::removeActionListener(ActionListener* l) {
    m_actionListeners.remove(l);
}
std::vector<ActionListener*> TextField::getActionListeners() const {
    return m_actionListeners.get();
}

Dimension TextField::getPreferredSize(int columns) {
    const FontMetrics fm = getFontMetrics(getFont());
    const Dimension hint = getPeerPreferredSize();
    // The width comes from the columns alone, the height from the larger of the native editor's
    // wish and the font. With digits 8 wide, a line height of 16 and a native height of 22, 10
    // columns give 92 by 24.
    return {fm.charWidth(U'0') * columns + 12, std::max(hint.height, fm.getHeight() + 8)};
}

Dimension TextField::preferredSize() {
    // Zero columns means no width was asked for, so the base class decides.
    if (isPreferredSizeSet() || m_columns == 0) {
        return TextComponent::preferredSize();
    }
    return getPreferredSize(m_columns);
}

Dimension TextField::minimumSize() {
    if (isMinimumSizeSet() || m_columns == 0) {
        return TextComponent::minimumSize();
    }
    return getPreferredSize(m_columns);
}

void TextField::processEvent(AWTEvent& e) {
    // Action events stop here; everything else, text events included, goes to TextComponent.
    if (auto* ae = dynamic_cast<ActionEvent*>(&e)) {
        processActionEvent(*ae);
        return;
    }
    TextComponent::processEvent(e);
}

void TextField::processActionEvent(ActionEvent& e) {
    m_actionListeners.forEach([&](ActionListener& l) { l.actionPerformed(e); });
}

bool TextField::eventEnabled(const AWTEvent& e) const {
    if (e.getID() == ActionEvent::ACTION_PERFORMED) {
        return true;
    }
    return TextComponent::eventEnabled(e);
}

std::string TextField::paramString() const {
    std::string s = TextComponent::paramString() + ",columns=" + std::to_string(m_columns);
    // Notes only that an echo character is set. The text itself is still in the base class's part
    // of the string, unmasked.
    if (echoCharIsSet()) {
        s += ",echo";
    }
    return s;
}

QWidget* TextField::createPeer(QWidget* parent) {
    return new QLineEdit(parent);
}

void TextField::applyEcho(QWidget& peer) {
    auto& line = static_cast<QLineEdit&>(peer);
    // Read once, so the test and the style use the same character even if another thread sets a
    // new one in between.
    const char32_t echo = m_echoChar;
    if (echo == 0) {
        line.setEchoMode(QLineEdit::Normal);
        // A null style puts the editor back on the application's style.
        line.setStyle(nullptr);
        return;
    }
    line.setStyle(echoStyle(echo));
    // QLineEdit ignores a mode it already has. Going through Normal forces the masked text to be
    // rebuilt, so a change from one echo character to another shows; the new style must be in
    // place before that.
    line.setEchoMode(QLineEdit::Normal);
    line.setEchoMode(QLineEdit::Password);
}

void TextField::peerCreated(QWidget& peer) {
    TextComponent::peerCreated(peer);
    // The base class fills in text and selection but knows nothing of the echo character.
    applyEcho(peer);
    auto& line = static_cast<QLineEdit&>(peer);
    // The command is read from the component when Enter is pressed, so it is the real text even
    // while the editor shows echo characters.
    QObject::connect(&line, &QLineEdit::returnPressed, &line, [this] {
        detail::deliverEvent(
            *this, std::make_unique<ActionEvent>(this, ActionEvent::ACTION_PERFORMED, getText(),
                                                 detail::currentModifiers(), detail::eventTime()));
    });
}

} // namespace formwork::host
