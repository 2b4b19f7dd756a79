// SPDX-License-Identifier: MIT
// Button over QPushButton: the peer only reports clicks; label and command live here.
#include "host/Button.h"

#include "host/ActionEvent.h"
#include "host/ActionListener.h"
#include "host/detail/QtBridge.h"
#include "host/detail/WidgetSupport.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QPushButton>

namespace formwork::host {

namespace {

// Enter presses the button as Space does; the window's default-button logic is not used.
class ButtonPeer : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // Enter with a modifier such as Shift falls through to QPushButton's own handling.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == 0) {
            // click() emits clicked like a mouse press does, so the key reaches fireAction() by
            // the same route, and a disabled button stays silent.
            click();
            e->accept();
            return;
        }
        QPushButton::keyPressEvent(e);
    }
};

} // namespace

Button::Button() : Button(std::string()) {}

Button::Button(std::string label) : m_label(std::move(label)) {}

Button::~Button() = default;

std::string Button::getLabel() const {
    std::lock_guard lock(m_lock);
    return m_label;
}

void Button::setLabel(const std::string& label) {
    {
        std::lock_guard lock(m_lock);
        // An unchanged label ends the call here, with no peer update and no new layout.
        if (label == m_label) {
            return;
        }
        m_label = label;
    }
    // Runs after the lock is released, because the callback calls getLabel(), which takes the same
    // lock.
    withPeer([this](QWidget& w) {
        static_cast<QPushButton&>(w).setText(detail::buttonText(getLabel()));
    });
    invalidate();
}

void Button::setActionCommand(const std::string& command) {
    std::lock_guard lock(m_lock);
    m_command = command;
}

std::string Button::getActionCommand() const {
    std::lock_guard lock(m_lock);
    // Until a command is set, the label serves as the command, so setLabel() also changes what
    // listeners receive; after setActionCommand() the two are independent.
    return m_command ? *m_command : m_label;
}

void Button::addActionListener(ActionListener* l) {
    m_actionListeners.add(l);
}
void Button::removeActionListener(ActionListener* l) {
    m_actionListeners.remove(l);
}
std::vector<ActionListener*> Button::getActionListeners() const {
    return m_actionListeners.get();
}

// Raises the action without going through the peer, with modifiers always 0.
void Button::doClick() {
    ActionEvent e(this, ActionEvent::ACTION_PERFORMED, getActionCommand(), 0, detail::eventTime());
    dispatchEvent(e);
}

// Action events end at processActionEvent() and do not reach the base class; other events go to
// Component.
void Button::processEvent(AWTEvent& e) {
    if (auto* ae = dynamic_cast<ActionEvent*>(&e)) {
        processActionEvent(*ae);
        return;
    }
    Component::processEvent(e);
}

void Button::processActionEvent(ActionEvent& e) {
    // The listeners share one event object, so a change made by one, such as consume(), is visible
    // to those called after it.
    m_actionListeners.forEach([&](ActionListener& l) { l.actionPerformed(e); });
}

bool Button::eventEnabled(const AWTEvent& e) const {
    // Actions count as enabled even when no listener is registered.
    if (e.getID() == ActionEvent::ACTION_PERFORMED) {
        return true;
    }
    return Component::eventEnabled(e);
}

std::string Button::paramString() const {
    return Component::paramString() + ",label=" + getLabel();
}

QWidget* Button::createPeer(QWidget* parent) {
    return new ButtonPeer(parent);
}

void Button::peerCreated(QWidget& peer) {
    auto& button = static_cast<QPushButton&>(peer);
    // Stops Qt from making the button the automatic Enter target of a dialog.
    button.setAutoDefault(false);
    // The label may have been set before there was a peer, so the new widget has to fetch it here.
    button.setText(detail::buttonText(getLabel()));
    // With the widget as context object, Qt drops the connection when the peer is destroyed; the
    // lambda holds a bare this, so the Button must not be destroyed while its peer can still emit
    // clicks.
    QObject::connect(&button, &QPushButton::clicked, &button,
                     [this] { fireAction(detail::currentModifiers()); });
}

// Unlike doClick(), this allocates the event on the heap and hands its ownership to
// deliverEvent().
void Button::fireAction(int modifiers) {
    detail::deliverEvent(*this, std::make_unique<ActionEvent>(this, ActionEvent::ACTION_PERFORMED,
                                                              getActionCommand(), modifiers,
                                                              detail::eventTime()));
}

} // namespace formwork::host
