// SPDX-License-Identifier: MIT
// Robot: synthetic Qt input delivered to peers, with the robot's clock on every event.
#include "host/Robot.h"

#include "host/Component.h"
#include "host/KeyEvent.h"
#include "host/detail/ComponentPrivate.h"
#include "host/detail/HostRuntime.h"
#include "host/detail/QtBridge.h"
#include "rt/Exception.h"

#include <QtCore/QPointer>
#include <QtGui/QCloseEvent>
#include <QtGui/QEnterEvent>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <cassert>
#include <chrono>

namespace formwork::host {

namespace {

// The widget the pointer is over, for enter and leave, and the one holding the press.
QPointer<QWidget>& hovered() {
    // One pointer for the whole process, shared by all Robot objects, as there is one pointer on a
    // screen. A QPointer turns null when its widget is destroyed, so hoverTo does not send a leave
    // event to a deleted widget.
    static QPointer<QWidget> w;
    return w;
}

// Set by mousePress and cleared by mouseRelease once no button is held. While it is set, moves and
// releases go to this widget wherever the point lies. It turns null by itself if the widget is
// destroyed in between.
QPointer<QWidget>& grabbed() {
    static QPointer<QWidget> w;
    return w;
}

// Translates the complete mask, for the set of buttons that are down during an event. BUTTON2 is
// the middle button and BUTTON3 the right one, so the numbers do not follow a left, right, middle
// order.
Qt::MouseButtons toQtButtons(int buttons) {
    Qt::MouseButtons b;
    if (buttons & InputEvent::BUTTON1_MASK)
        b |= Qt::LeftButton;
    if (buttons & InputEvent::BUTTON2_MASK)
        b |= Qt::MiddleButton;
    if (buttons & InputEvent::BUTTON3_MASK)
        b |= Qt::RightButton;
    return b;
}

// A Qt press or release names a single button as its cause, so a mask with several bits is reduced
// to one, in the order left, right, middle. BUTTON2_MASK | BUTTON3_MASK gives the right button; a
// mask with none of the three gives NoButton.
Qt::MouseButton firstButton(int buttons) {
    if (buttons & InputEvent::BUTTON1_MASK)
        return Qt::LeftButton;
    if (buttons & InputEvent::BUTTON3_MASK)
        return Qt::RightButton;
    if (buttons & InputEvent::BUTTON2_MASK)
        return Qt::MiddleButton;
    return Qt::NoButton;
}

// Holds the state lock just for the read. It is released on return, so peerOf does not hold it
// while it pumps events that may need the same lock.
QWidget* currentPeer(Component& c) {
    auto& d = detail::ComponentAccess::d(c);
    std::lock_guard lock(d.state);
    return d.peer ? d.peer->widget.data() : nullptr;
}

// Runs on the event thread. A component made displayable from another thread gets its widget
// from a posted call: the robot lets that call run rather than act on a half-made window.
QWidget* peerOf(Component& c) {
    assert(detail::isGuiThread() && "the robot acts on widgets from the event thread");
    QWidget* peer = currentPeer(c);
    if (!peer && c.isDisplayable()) {
        detail::pumpUntilIdle();
        peer = currentPeer(c);
    }
    if (!peer)
        throw rt::IllegalStateException("component has no peer: " + c.toString());
    return peer;
}

// The innermost widget under the point and the point in its coordinates.
QWidget* targetAt(QWidget* peer, QPoint& pos) {
    // childAt gives null when no child lies under the point; the peer itself is then the target
    // and pos is already in its coordinates.
    QWidget* target = peer->childAt(pos);
    if (!target)
        return peer;
    pos = target->mapFrom(peer, pos);
    return target;
}

// Keeps enter and leave events paired: the old widget hears the leave before the new one hears the
// enter, and a move within the same widget sends neither. A null target means the pointer has left
// everything, so just the leave is sent.
void hoverTo(QWidget* target, const QPoint& local) {
    QPointer<QWidget>& h = hovered();
    if (h == target)
        return;
    if (h) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(h, &leave);
    }
    // Recorded before the enter event goes out, so a handler that leads back here already finds
    // the new widget.
    h = target;
    if (target) {
        QEnterEvent enter(local, local, target->mapToGlobal(local));
        QApplication::sendEvent(target, &enter);
    }
}

void sendMouse(QWidget* target, QEvent::Type type, const QPoint& local, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, std::uint64_t when) {
    // sendEvent delivers before it returns, so the event can live on the stack. The timestamp
    // comes from the robot's clock, which lets advanceClock separate two clicks.
    QMouseEvent e(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, buttons, mods);
    e.setTimestamp(when);
    QApplication::sendEvent(target, &e);
}

// What the key makes as text, as a keyboard would (shift for capitals, control characters).
QString keyText(int vk, int modifiers) {
    bool shift = modifiers & InputEvent::SHIFT_MASK;
    bool ctrl = modifiers & InputEvent::CTRL_MASK;
    if (vk >= KeyEvent::VK_A && vk <= KeyEvent::VK_Z) {
        // Ctrl with a letter makes the control character with the letter's place in the alphabet:
        // Ctrl+C gives 2 + 1 = 3.
        if (ctrl)
            return QString(QChar(vk - KeyEvent::VK_A + 1));
        // Letter codes are the capitals, and the small letters lie 32 higher in ASCII: 65 (A)
        // becomes 97 (a).
        return QString(QChar(shift ? vk : vk + 32));
    }
    // Past the letters, a key held with Ctrl makes no text, so the event carries just its key code
    // and modifiers.
    if (ctrl)
        return {};
    if (vk >= KeyEvent::VK_0 && vk <= KeyEvent::VK_9)
        return QString(QChar(vk));
    if (vk >= KeyEvent::VK_NUMPAD0 && vk <= KeyEvent::VK_NUMPAD9)
        return QString(QChar('0' + vk - KeyEvent::VK_NUMPAD0));
    switch (vk) {
    case KeyEvent::VK_SPACE:
        return QStringLiteral(" ");
    case KeyEvent::VK_ENTER:
        return QStringLiteral("\r");
    case KeyEvent::VK_TAB:
        return QStringLiteral("\t");
    case KeyEvent::VK_BACK_SPACE:
        return QStringLiteral("\b");
    case KeyEvent::VK_ESCAPE:
        return QStringLiteral("\x1b");
    case KeyEvent::VK_DELETE:
        return QStringLiteral("\x7f");
    // The codes of these keys are used directly as their characters.
    case KeyEvent::VK_COMMA:
    case KeyEvent::VK_MINUS:
    case KeyEvent::VK_PERIOD:
    case KeyEvent::VK_SLASH:
    case KeyEvent::VK_SEMICOLON:
    case KeyEvent::VK_EQUALS:
    case KeyEvent::VK_OPEN_BRACKET:
    case KeyEvent::VK_BACK_SLASH:
    case KeyEvent::VK_CLOSE_BRACKET:
        return QString(QChar(vk));
    default:
        return {};
    }
}

// Qt reports Shift+Tab as a key of its own, Key_Backtab, and uses it to move the focus backwards.
int qtKeyFor(int vk, int modifiers) {
    int key = detail::toQtKey(vk);
    if (key == Qt::Key_Tab && (modifiers & InputEvent::SHIFT_MASK))
        return Qt::Key_Backtab;
    return key;
}

// Qt has the same key codes for the digits of the main row and of the keypad, so KeypadModifier is
// what tells them apart. The test covers the whole run of codes from VK_NUMPAD0 to VK_DIVIDE.
Qt::KeyboardModifiers qtModsFor(int vk, int modifiers) {
    Qt::KeyboardModifiers mods = detail::toQtModifiers(modifiers);
    if (vk >= KeyEvent::VK_NUMPAD0 && vk <= KeyEvent::VK_DIVIDE)
        mods |= Qt::KeypadModifier;
    return mods;
}

// A widget with a focus proxy hands its keyboard focus to that proxy, so keys go where real typing
// would arrive.
QWidget* keyTarget(Component& c) {
    QWidget* peer = peerOf(c);
    QWidget* proxy = peer->focusProxy();
    return proxy ? proxy : peer;
}

void sendKey(QWidget* target, QEvent::Type type, int key, Qt::KeyboardModifiers mods,
             const QString& text, std::uint64_t when) {
    QKeyEvent e(type, key, mods, text);
    e.setTimestamp(when);
    QApplication::sendEvent(target, &e);
}

} // namespace

Robot::Robot() {
    detail::startToolkit();
}

// Gives strictly rising times, even when several events fall within one millisecond or the offset
// is moved back. If the clock reads 5000 for two events in a row, they get 5000 and 5001.
std::uint64_t Robot::now() {
    using namespace std::chrono;
    auto real = static_cast<std::uint64_t>(
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() + m_offset);
    m_last = std::max(real, m_last + 1);
    return m_last;
}

void Robot::settle() {
    if (m_autoWait)
        waitForIdle();
}

// The pump has to run on the event thread, so a caller on another thread blocks here until the
// queue is empty.
void Robot::waitForIdle() {
    detail::callOnGuiAndWait([] { detail::pumpUntilIdle(); });
}

void Robot::mouseMove(Component& c, int x, int y) {
    detail::callOnGuiAndWait([&] {
        QWidget* peer = peerOf(c);
        QPoint pos(x, y);
        QWidget* target;
        if (QWidget* grab = grabbed()) {
            target = grab; // a held button keeps the pointer with the pressed widget
            pos = grab->mapFrom(peer, pos);
        } else {
            // Without a grab, targetAt also rewrites pos into the target's coordinates, so it must
            // run before hoverTo and sendMouse use the point.
            target = targetAt(peer, pos);
            hoverTo(target, pos);
        }
        // No button causes a move, hence NoButton; the held ones travel in the button set, which
        // is how a widget recognises a drag.
        sendMouse(target, QEvent::MouseMove, pos, Qt::NoButton, toQtButtons(m_held),
                  detail::toQtModifiers(m_heldModifiers), now());
    });
    settle();
}

void Robot::mousePress(Component& c, int x, int y, int buttons, int modifiers) {
    detail::callOnGuiAndWait([&] {
        QWidget* peer = peerOf(c);
        QPoint pos(x, y);
        QWidget* target = targetAt(peer, pos);
        // A press may come without a move before it, so the enter event is sent first, as a real
        // pointer would have caused it.
        hoverTo(target, pos);
        if (QWidget* top = target->window(); top && !top->isActiveWindow())
            top->activateWindow();
        // Click focus, as the application gives it for presses from the window system.
        for (QWidget* w = target; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            // Walks from the target towards its window and stops at the first enabled widget that
            // takes focus on click. The window itself is still tried; its parent is not.
            if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
                w->setFocus(Qt::MouseFocusReason);
                break;
            }
        }
        Qt::MouseButton button = firstButton(buttons);
        // Added before the event is made, because Qt's button set on a press includes the button
        // just pressed.
        m_held |= buttons;
        m_heldModifiers = modifiers;
        grabbed() = target;
        sendMouse(target, QEvent::MouseButtonPress, pos, button, toQtButtons(m_held),
                  detail::toQtModifiers(modifiers), now());
    });
    settle();
}

void Robot::mouseRelease(Component& c, int x, int y, int buttons, int modifiers) {
    detail::callOnGuiAndWait([&] {
        QWidget* peer = peerOf(c);
        QPoint pos(x, y);
        // The release belongs to the widget that took the press, even if the point now lies
        // outside it. Without a grab it goes to the widget under the point.
        QWidget* target = grabbed();
        if (target)
            pos = target->mapFrom(peer, pos);
        else
            target = targetAt(peer, pos);
        // Removed before the event is made: on a release, Qt's button set holds just the buttons
        // still down. With left and right held, releasing left reports right alone and keeps the
        // grab.
        m_held &= ~buttons;
        if (m_held == 0)
            grabbed() = nullptr;
        sendMouse(target, QEvent::MouseButtonRelease, pos, firstButton(buttons),
                  toQtButtons(m_held), detail::toQtModifiers(modifiers), now());
    });
    settle();
}

void Robot::mouseClick(Component& c, int x, int y, int buttons, int modifiers) {
    // Auto-wait is off between the two halves so that the queue is drained once, after the
    // release, and the caller's setting is then put back.
    bool autoWait = m_autoWait;
    m_autoWait = false;
    mousePress(c, x, y, buttons, modifiers);
    mouseRelease(c, x, y, buttons, modifiers);
    m_autoWait = autoWait;
    settle();
}

void Robot::mouseDrag(Component& c, int fromX, int fromY, int toX, int toY, int buttons,
                      int steps) {
    bool autoWait = m_autoWait;
    m_autoWait = false;
    mousePress(c, fromX, fromY, buttons);
    // At least one move is sent, which also keeps the division below from dividing by zero.
    steps = std::max(steps, 1);
    // Integer steps along the line; multiplying before dividing makes the last one land exactly on
    // the end. From 0 to 10 in 4 steps the moves go to 2, 5, 7 and 10.
    for (int i = 1; i <= steps; ++i)
        mouseMove(c, fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
    mouseRelease(c, toX, toY, buttons);
    m_autoWait = autoWait;
    settle();
}

void Robot::mouseExit(Component& c) {
    detail::callOnGuiAndWait([&] {
        (void)peerOf(c);
        // The leave goes to whichever widget was last hovered; the component is just checked for
        // having a peer.
        hoverTo(nullptr, QPoint());
    });
    settle();
}

void Robot::mouseWheel(Component& c, int x, int y, int notches) {
    detail::callOnGuiAndWait([&] {
        QWidget* peer = peerOf(c);
        QPoint pos(x, y);
        QWidget* target = targetAt(peer, pos);
        hoverTo(target, pos);
        QWheelEvent e(QPointF(pos), QPointF(target->mapToGlobal(pos)), QPoint(),
                      QPoint(0, -notches * QWheelEvent::DefaultDeltasPerStep), toQtButtons(m_held),
                      detail::toQtModifiers(m_heldModifiers), Qt::NoScrollPhase, false);
        e.setTimestamp(now());
        QApplication::sendEvent(target, &e);
    });
    settle();
}

void Robot::commitText(Component& c, std::string_view utf8) {
    QString text = detail::toQString(utf8);
    detail::callOnGuiAndWait([&] {
        // The text arrives as one commit string with no key events, so key listeners are not what
        // receives it.
        QInputMethodEvent e;
        e.setCommitString(text);
        QApplication::sendEvent(keyTarget(c), &e);
    });
    settle();
}

void Robot::closeWindow(Component& window) {
    detail::callOnGuiAndWait([&] {
        // Just the close event is delivered. QWidget::close() would also hide the window once the
        // event is accepted; here that is left to the event's handler.
        QCloseEvent e;
        QApplication::sendEvent(peerOf(window), &e);
    });
    settle();
}

void Robot::resizeWindow(Component& window, int width, int height) {
    detail::callOnGuiAndWait([&] { peerOf(window)->resize(width, height); });
    settle();
}

void Robot::keyPress(Component& c, int keyCode, int modifiers) {
    detail::callOnGuiAndWait([&] {
        // The modifiers are those of this call alone; an earlier press of a modifier key is not
        // remembered.
        sendKey(keyTarget(c), QEvent::KeyPress, qtKeyFor(keyCode, modifiers),
                qtModsFor(keyCode, modifiers), keyText(keyCode, modifiers), now());
    });
    settle();
}

void Robot::keyRelease(Component& c, int keyCode, int modifiers) {
    detail::callOnGuiAndWait([&] {
        sendKey(keyTarget(c), QEvent::KeyRelease, qtKeyFor(keyCode, modifiers),
                qtModsFor(keyCode, modifiers), keyText(keyCode, modifiers), now());
    });
    settle();
}

void Robot::keyType(Component& c, int keyCode, int modifiers) {
    bool autoWait = m_autoWait;
    // Same arrangement as in mouseClick: one wait after both halves.
    m_autoWait = false;
    keyPress(c, keyCode, modifiers);
    keyRelease(c, keyCode, modifiers);
    m_autoWait = autoWait;
    settle();
}

void Robot::typeText(Component& c, std::string_view utf8) {
    QString text = detail::toQString(utf8);
    detail::callOnGuiAndWait([&] {
        // Looked up once, so the whole text goes to the same widget even when a typed Tab moves
        // the focus.
        QWidget* target = keyTarget(c);
        for (int i = 0; i < text.size(); ++i) {
            // A character beyond U+FFFF takes two UTF-16 units and must travel as one string. For
            // U+1F600 both units are taken and i moves one further, so the second is not typed
            // again.
            QString ch = text.mid(i, text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1);
            i += ch.size() - 1;
            char16_t u = ch.at(0).unicode();
            // Stays in place for characters outside ASCII, which reach the widget through their
            // text alone.
            int key = Qt::Key_unknown;
            Qt::KeyboardModifiers mods;
            if (u == '\n' || u == '\r') {
                key = Qt::Key_Return;
                // The Enter key makes a carriage return, so a line feed in the text is sent as one
                // too.
                ch = QStringLiteral("\r");
            } else if (u == '\t') {
                key = Qt::Key_Tab;
            } else if (u >= 'a' && u <= 'z') {
                key = Qt::Key_A + (u - 'a');
            } else if (u >= 'A' && u <= 'Z') {
                key = Qt::Key_A + (u - 'A');
                mods = Qt::ShiftModifier;
            } else if (u >= 0x20 && u < 0x7F) {
                key = u; // Qt's codes for ASCII punctuation and digits are the characters
            }
            sendKey(target, QEvent::KeyPress, key, mods, ch, now());
            sendKey(target, QEvent::KeyRelease, key, mods, ch, now());
        }
    });
    settle();
}

} // namespace formwork::host
