// SPDX-License-Identifier: MIT
// PeerRouter: turns the Qt events of a peer widget into toolkit events (mouse with click
// counts, motion, enter/exit, wheel notches, keys with virtual codes and typed characters, focus,
// window events and window-system moves and resizes) and runs them through the component.
#include "host/Component.h"
#include "host/Container.h"
#include "host/FocusEvent.h"
#include "host/KeyEvent.h"
#include "host/MouseEvent.h"
#include "host/MouseWheelEvent.h"
#include "host/Window.h"
#include "host/WindowEvent.h"
#include "host/detail/ComponentPrivate.h"
#include "host/detail/HostRuntime.h"
#include "host/detail/QtBridge.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QEnterEvent>
#include <QtGui/QFocusEvent>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <chrono>
#include <cstdlib>

namespace formwork::host::detail {

namespace {

// Multi-click and click detection, shared by every peer (one mouse).
struct ClickState {
    // Anchor of the peer that took the latest press. A release on the same peer clears it, so each
    // click needs a press of its own.
    std::shared_ptr<Anchor> pressTarget;
    QPoint pressPos;
    int pressButton = 0;
    // The last press fields outlive the release, because the next press is compared with them to
    // count multi-clicks.
    std::int64_t lastPressTime = 0;
    QPoint lastPressPos;
    int lastPressButton = 0;
    std::shared_ptr<Anchor> lastPressTarget;
    int clickCount = 0;
    // Stays set until the next press, so a pointer that wanders off and comes back still makes no
    // click.
    bool movedTooFar = false;
};

ClickState& clicks() {
    static ClickState state;
    return state;
}

constexpr int kClickSlop = 4; // pixels a press may wander and still click

// A key event already routed by the widget it was sent to must not be routed again by the
// ancestors Qt hands it to when the widget ignores it.
struct RoutedKey {
    // The address is only compared, never dereferenced, since the event may be gone by then. Type,
    // key and timestamp are compared as well, because a later event can reuse the address.
    const QEvent* event = nullptr;
    QEvent::Type type = QEvent::None;
    int key = 0;
    std::uint64_t timestamp = 0;
};

RoutedKey& lastRoutedKey() {
    static RoutedKey routed;
    return routed;
}

// Takes the first character as a full code point: the surrogate pair D83D DE00 becomes U+1F600.
// Empty text, as a bare Shift gives, yields CHAR_UNDEFINED, which routeKey reads as nothing typed.
// Further characters are dropped.
char32_t firstCodePoint(const QString& text) {
    if (text.isEmpty())
        return KeyEvent::CHAR_UNDEFINED;
    char32_t cp = text.at(0).unicode();
    if (text.at(0).isHighSurrogate() && text.size() > 1)
        cp = QChar::surrogateToUcs4(text.at(0), text.at(1));
    // Qt gives a carriage return for Enter, while listeners here get a newline.
    if (cp == U'\r')
        cp = U'\n';
    return cp;
}

} // namespace

// Yields epoch milliseconds, so that press times can be subtracted when clicks are counted. A
// stamp of 5000 lies under the floor and becomes the current time; callers without a stamp pass 0
// for the same result.
std::int64_t eventTime(std::uint64_t qtTimestamp) {
    // The robot stamps its events with epoch milliseconds so tests can space clicks without
    // sleeping; window-system stamps count from an arbitrary start and are replaced.
    constexpr std::uint64_t kEpochMsFloor = 1'000'000'000'000ULL; // 2001
    if (qtTimestamp >= kEpochMsFloor)
        return static_cast<std::int64_t>(qtTimestamp);
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Covers only the keyboard; routeMouse adds the button bits. KeypadModifier has no bit here, which
// is why toVirtualKey takes the Qt flags instead of this result.
int toModifiers(Qt::KeyboardModifiers mods) {
    int m = 0;
    if (mods & Qt::ShiftModifier)
        m |= InputEvent::SHIFT_MASK;
    if (mods & Qt::ControlModifier)
        m |= InputEvent::CTRL_MASK;
    if (mods & Qt::MetaModifier)
        m |= InputEvent::META_MASK;
    if (mods & Qt::AltModifier)
        m |= InputEvent::ALT_MASK;
    if (mods & Qt::GroupSwitchModifier)
        m |= InputEvent::ALT_GRAPH_MASK;
    return m;
}

// Inverse of toModifiers for the same five masks; bits outside them are dropped.
Qt::KeyboardModifiers toQtModifiers(int modifiers) {
    Qt::KeyboardModifiers m;
    if (modifiers & InputEvent::SHIFT_MASK)
        m |= Qt::ShiftModifier;
    if (modifiers & InputEvent::CTRL_MASK)
        m |= Qt::ControlModifier;
    if (modifiers & InputEvent::META_MASK)
        m |= Qt::MetaModifier;
    if (modifiers & InputEvent::ALT_MASK)
        m |= Qt::AltModifier;
    if (modifiers & InputEvent::ALT_GRAPH_MASK)
        m |= Qt::GroupSwitchModifier;
    return m;
}

// Gives the mask of the one button that changed, for presses and releases. Middle is 2 and right
// is 3; other buttons give 0 and so add nothing to the modifiers.
int buttonMask(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return InputEvent::BUTTON1_MASK;
    case Qt::MiddleButton:
        return InputEvent::BUTTON2_MASK;
    case Qt::RightButton:
        return InputEvent::BUTTON3_MASK;
    default:
        return 0;
    }
}

// Combines every held button, for drags: a move has no changed button, so buttonMask would give 0
// there.
int buttonsMask(Qt::MouseButtons buttons) {
    int m = 0;
    if (buttons & Qt::LeftButton)
        m |= InputEvent::BUTTON1_MASK;
    if (buttons & Qt::MiddleButton)
        m |= InputEvent::BUTTON2_MASK;
    if (buttons & Qt::RightButton)
        m |= InputEvent::BUTTON3_MASK;
    return m;
}

// Extra buttons, such as back and forward, become NOBUTTON; routeMouse still dispatches their
// presses and releases.
int toButtonNumber(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return MouseEvent::BUTTON1;
    case Qt::MiddleButton:
        return MouseEvent::BUTTON2;
    case Qt::RightButton:
        return MouseEvent::BUTTON3;
    default:
        return MouseEvent::NOBUTTON;
    }
}

namespace {

struct KeyPair {
    int qt;
    int vk;
};

// Searched in both directions, first match first. VK_ENTER and VK_TAB occur twice, so toQtKey
// settles those two before it searches. Letters, digits and function keys are absent because both
// converters compute them by range.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Return, KeyEvent::VK_ENTER},
    {Qt::Key_Enter, KeyEvent::VK_ENTER},
    {Qt::Key_Backspace, KeyEvent::VK_BACK_SPACE},
    {Qt::Key_Tab, KeyEvent::VK_TAB},
    {Qt::Key_Backtab, KeyEvent::VK_TAB},
    {Qt::Key_Cancel, KeyEvent::VK_CANCEL},
    {Qt::Key_Clear, KeyEvent::VK_CLEAR},
    {Qt::Key_Shift, KeyEvent::VK_SHIFT},
    {Qt::Key_Control, KeyEvent::VK_CONTROL},
    {Qt::Key_Alt, KeyEvent::VK_ALT},
    {Qt::Key_Pause, KeyEvent::VK_PAUSE},
    {Qt::Key_CapsLock, KeyEvent::VK_CAPS_LOCK},
    {Qt::Key_Escape, KeyEvent::VK_ESCAPE},
    {Qt::Key_Space, KeyEvent::VK_SPACE},
    {Qt::Key_PageUp, KeyEvent::VK_PAGE_UP},
    {Qt::Key_PageDown, KeyEvent::VK_PAGE_DOWN},
    {Qt::Key_End, KeyEvent::VK_END},
    {Qt::Key_Home, KeyEvent::VK_HOME},
    {Qt::Key_Left, KeyEvent::VK_LEFT},
    {Qt::Key_Up, KeyEvent::VK_UP},
    {Qt::Key_Right, KeyEvent::VK_RIGHT},
    {Qt::Key_Down, KeyEvent::VK_DOWN},
    {Qt::Key_Comma, KeyEvent::VK_COMMA},
    {Qt::Key_Minus, KeyEvent::VK_MINUS},
    {Qt::Key_Period, KeyEvent::VK_PERIOD},
    {Qt::Key_Slash, KeyEvent::VK_SLASH},
    {Qt::Key_Semicolon, KeyEvent::VK_SEMICOLON},
    {Qt::Key_Equal, KeyEvent::VK_EQUALS},
    {Qt::Key_BracketLeft, KeyEvent::VK_OPEN_BRACKET},
    {Qt::Key_Backslash, KeyEvent::VK_BACK_SLASH},
    {Qt::Key_BracketRight, KeyEvent::VK_CLOSE_BRACKET},
    {Qt::Key_Asterisk, KeyEvent::VK_MULTIPLY},
    {Qt::Key_Plus, KeyEvent::VK_ADD},
    {Qt::Key_Delete, KeyEvent::VK_DELETE},
    {Qt::Key_NumLock, KeyEvent::VK_NUM_LOCK},
    {Qt::Key_ScrollLock, KeyEvent::VK_SCROLL_LOCK},
    {Qt::Key_Ampersand, KeyEvent::VK_AMPERSAND},
    {Qt::Key_QuoteDbl, KeyEvent::VK_QUOTEDBL},
    {Qt::Key_Less, KeyEvent::VK_LESS},
    {Qt::Key_Print, KeyEvent::VK_PRINTSCREEN},
    {Qt::Key_Insert, KeyEvent::VK_INSERT},
    {Qt::Key_Help, KeyEvent::VK_HELP},
    {Qt::Key_Meta, KeyEvent::VK_META},
    {Qt::Key_Greater, KeyEvent::VK_GREATER},
    {Qt::Key_BraceLeft, KeyEvent::VK_BRACELEFT},
    {Qt::Key_BraceRight, KeyEvent::VK_BRACERIGHT},
    {Qt::Key_QuoteLeft, KeyEvent::VK_BACK_QUOTE},
    {Qt::Key_Apostrophe, KeyEvent::VK_QUOTE},
    {Qt::Key_At, KeyEvent::VK_AT},
    {Qt::Key_Colon, KeyEvent::VK_COLON},
    {Qt::Key_AsciiCircum, KeyEvent::VK_CIRCUMFLEX},
    {Qt::Key_Dollar, KeyEvent::VK_DOLLAR},
    {Qt::Key_Exclam, KeyEvent::VK_EXCLAMATION_MARK},
    {Qt::Key_exclamdown, KeyEvent::VK_INVERTED_EXCLAMATION_MARK},
    {Qt::Key_ParenLeft, KeyEvent::VK_LEFT_PARENTHESIS},
    {Qt::Key_NumberSign, KeyEvent::VK_NUMBER_SIGN},
    {Qt::Key_ParenRight, KeyEvent::VK_RIGHT_PARENTHESIS},
    {Qt::Key_Underscore, KeyEvent::VK_UNDERSCORE},
    {Qt::Key_Super_L, KeyEvent::VK_WINDOWS},
    {Qt::Key_Menu, KeyEvent::VK_CONTEXT_MENU},
    {Qt::Key_AltGr, KeyEvent::VK_ALT_GRAPH},
};

} // namespace

// Tries the ranges, then the keypad keys, then the table. The ranges rely on both sides numbering
// their keys consecutively: Key_C is Key_A + 2 and gives VK_A + 2.
int toVirtualKey(int qtKey, Qt::KeyboardModifiers mods) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return KeyEvent::VK_A + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        // Both digit blocks share one Qt code and only the modifier tells them apart: 5 gives
        // VK_NUMPAD0 + 5 on the keypad and VK_0 + 5 elsewhere.
        if (mods & Qt::KeypadModifier)
            return KeyEvent::VK_NUMPAD0 + (qtKey - Qt::Key_0);
        return KeyEvent::VK_0 + (qtKey - Qt::Key_0);
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return KeyEvent::VK_F1 + (qtKey - Qt::Key_F1);
    if (qtKey >= Qt::Key_F13 && qtKey <= Qt::Key_F24)
        return KeyEvent::VK_F13 + (qtKey - Qt::Key_F13);
    // Must come before the table, which would turn the keypad minus into VK_MINUS instead of
    // VK_SUBTRACT. Keypad keys not listed here, such as Enter and the arrows, go on to the table.
    if (mods & Qt::KeypadModifier) {
        switch (qtKey) {
        case Qt::Key_Asterisk:
            return KeyEvent::VK_MULTIPLY;
        case Qt::Key_Plus:
            return KeyEvent::VK_ADD;
        case Qt::Key_Minus:
            return KeyEvent::VK_SUBTRACT;
        case Qt::Key_Period:
            return KeyEvent::VK_DECIMAL;
        case Qt::Key_Slash:
            return KeyEvent::VK_DIVIDE;
        case Qt::Key_Comma:
            return KeyEvent::VK_SEPARATOR;
        default:
            break;
        }
    }
    for (const KeyPair& k : kKeys) {
        if (k.qt == qtKey)
            return k.vk;
    }
    return KeyEvent::VK_UNDEFINED;
}

// Cannot restore everything toVirtualKey was given: VK_NUMPAD0 + 5 and VK_0 + 5 both return Key_5,
// so a caller that means the keypad has to add Qt::KeypadModifier itself.
int toQtKey(int vk) {
    if (vk >= KeyEvent::VK_A && vk <= KeyEvent::VK_Z)
        return Qt::Key_A + (vk - KeyEvent::VK_A);
    if (vk >= KeyEvent::VK_0 && vk <= KeyEvent::VK_9)
        return Qt::Key_0 + (vk - KeyEvent::VK_0);
    if (vk >= KeyEvent::VK_NUMPAD0 && vk <= KeyEvent::VK_NUMPAD9)
        return Qt::Key_0 + (vk - KeyEvent::VK_NUMPAD0);
    if (vk >= KeyEvent::VK_F1 && vk <= KeyEvent::VK_F12)
        return Qt::Key_F1 + (vk - KeyEvent::VK_F1);
    if (vk >= KeyEvent::VK_F13 && vk <= KeyEvent::VK_F24)
        return Qt::Key_F13 + (vk - KeyEvent::VK_F13);
    // These are keypad codes the table lacks, or codes with two rows where one Qt key has to be
    // chosen.
    switch (vk) {
    case KeyEvent::VK_ENTER:
        return Qt::Key_Return;
    case KeyEvent::VK_SUBTRACT:
        return Qt::Key_Minus;
    case KeyEvent::VK_DECIMAL:
        return Qt::Key_Period;
    case KeyEvent::VK_DIVIDE:
        return Qt::Key_Slash;
    case KeyEvent::VK_SEPARATOR:
        return Qt::Key_Comma;
    case KeyEvent::VK_TAB:
        return Qt::Key_Tab;
    default:
        break;
    }
    for (const KeyPair& k : kKeys) {
        if (k.vk == vk)
            return k.qt;
    }
    return Qt::Key_unknown;
}

// ---- PeerRouter ----

PeerRouter::PeerRouter(QWidget* peer, std::shared_ptr<Anchor> anchor)
    : QObject(peer), m_peer(peer), m_anchor(std::move(anchor)) {
    // The router is a child of the peer, so Qt deletes it with the widget. As an event filter it
    // sees events before the widget does.
    peer->installEventFilter(this);
}

bool PeerRouter::eventFilter(QObject* watched, QEvent* event) {
    if (!m_anchor)
        return false;
    std::shared_ptr<Anchor> anchor = m_anchor; // detach() may drop ours while we route
    auto lease = anchor->lease();
    Component* c = anchor->comp.load();
    if (!c)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Leave:
        return routeMouse(c, w, event);
    case QEvent::Wheel:
        return routeWheel(c, w, event);
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return routeKey(c, event);
    case QEvent::InputMethod:
        return routeInputMethod(c, event);
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // The focus may sit on an inner widget (a focus proxy): the component has it while
        // any widget of its peer has it.
        auto* fe = static_cast<QFocusEvent*>(event);
        bool temporary =
            fe->reason() == Qt::ActiveWindowFocusReason || fe->reason() == Qt::PopupFocusReason;
        if (event->type() == QEvent::FocusIn) {
            if (m_hasFocus)
                return false;
            m_hasFocus = true;
            setFocusOwner(c);
            FocusEvent e(c, FocusEvent::FOCUS_GAINED, temporary);
            ComponentAccess::dispatchFromPeer(*c, e);
        } else {
            QWidget* next = QApplication::focusWidget();
            if (!m_hasFocus ||
                (next && next != w && (next == m_peer || m_peer->isAncestorOf(next))))
                return false;
            m_hasFocus = false;
            clearFocusOwner(c);
            FocusEvent e(c, FocusEvent::FOCUS_LOST, temporary);
            ComponentAccess::dispatchFromPeer(*c, e);
        }
        return false;
    }
    case QEvent::Close:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::WindowStateChange:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (w == m_peer && m_peer->isWindow())
            return routeWindow(c, event);
        return false;
    default:
        return false;
    }
}

// Reports positions in the peer's coordinates and uses the shared ClickState to join presses and
// releases into clicks. Presses, releases and moves are kept from Qt only for a self-drawn peer;
// other widgets still receive them for their own behaviour.
bool PeerRouter::routeMouse(Component* c, QWidget* w, QEvent* event) {
    ClickState& cs = clicks();
    auto type = event->type();
    if (type == QEvent::Enter || type == QEvent::Leave) {
        // Crossing between inner widgets does not enter or leave the component.
        if (w != m_peer)
            return false;
        // A leave event carries no position, so the last one seen is reported.
        QPoint pos = m_lastPos;
        if (type == QEvent::Enter)
            pos = static_cast<QEnterEvent*>(event)->position().toPoint();
        m_lastPos = pos;
        int id = type == QEvent::Enter ? MouseEvent::MOUSE_ENTERED : MouseEvent::MOUSE_EXITED;
        MouseEvent e(c, id, eventTime(0), toModifiers(QApplication::keyboardModifiers()), pos.x(),
                     pos.y(), 0, false);
        ComponentAccess::dispatchFromPeer(*c, e);
        return false;
    }
    auto* me = static_cast<QMouseEvent*>(event);
    QPoint pos = me->position().toPoint();
    // For an inner widget at (10,5) in the peer, its point (3,4) becomes (13,9).
    if (w != m_peer)
        pos = w->mapTo(m_peer, pos);
    m_lastPos = pos;
    std::int64_t when = eventTime(me->timestamp());
    int keyMods = toModifiers(me->modifiers());
    bool selfDrawn = dynamic_cast<SelfDrawnPeer*>(m_peer) != nullptr;

    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        int button = toButtonNumber(me->button());
        // A press continues the series only on the same component, with the same button, soon
        // enough and near enough. With an interval of 400 ms, presses at 1000, 1300 and 1900 count
        // 1, 2 and 1, as the third comes 600 ms after the second. Qt's double-click event is
        // treated as a plain press because the counting is done here and can go past 2.
        bool again = cs.lastPressTarget == m_anchor && cs.lastPressButton == button &&
                     when - cs.lastPressTime <= QApplication::doubleClickInterval() &&
                     (pos - cs.lastPressPos).manhattanLength() <= kClickSlop;
        cs.clickCount = again ? cs.clickCount + 1 : 1;
        // All of this is stored before the dispatch, since a listener may run a nested event loop
        // in which the matching release arrives.
        cs.lastPressTime = when;
        cs.lastPressPos = pos;
        cs.lastPressButton = button;
        cs.lastPressTarget = m_anchor;
        cs.pressTarget = m_anchor;
        cs.pressPos = pos;
        cs.pressButton = button;
        cs.movedTooFar = false;
        MouseEvent e(c, MouseEvent::MOUSE_PRESSED, when, keyMods | buttonMask(me->button()),
                     pos.x(), pos.y(), cs.clickCount, me->button() == Qt::RightButton, button);
        ComponentAccess::dispatchFromPeer(*c, e);
        return selfDrawn;
    }
    if (type == QEvent::MouseButtonRelease) {
        int button = toButtonNumber(me->button());
        // The count is 0 only while no press has been seen at all; such a release reports 1.
        int count = cs.clickCount > 0 ? cs.clickCount : 1;
        MouseEvent released(c, MouseEvent::MOUSE_RELEASED, when, keyMods | buttonMask(me->button()),
                            pos.x(), pos.y(), count, false, button);
        ComponentAccess::dispatchFromPeer(*c, released);
        // Evaluated after the release listeners have run, because they may have changed or removed
        // the component. A click also needs the button that was pressed, no wandering, and a
        // release inside the component.
        bool click = cs.pressTarget == m_anchor && cs.pressButton == button && !cs.movedTooFar &&
                     current() == c && c->contains(pos.x(), pos.y());
        if (click) {
            MouseEvent clicked(c, MouseEvent::MOUSE_CLICKED, when,
                               keyMods | buttonMask(me->button()), pos.x(), pos.y(), count, false,
                               button);
            ComponentAccess::dispatchFromPeer(*c, clicked);
        }
        // A press pending on another component is left alone.
        if (cs.pressTarget == m_anchor)
            cs.pressTarget.reset();
        return selfDrawn;
    }
    // Moves: with a button down they are drags of the component that was pressed.
    bool dragging = me->buttons() != Qt::NoButton;
    // The distance is |dx| + |dy|: a move by (2,2) gives 4 and can still click, one by (3,2) gives
    // 5 and cannot.
    if (dragging && cs.pressTarget == m_anchor &&
        (pos - cs.pressPos).manhattanLength() > kClickSlop)
        cs.movedTooFar = true;
    int id = dragging ? MouseEvent::MOUSE_DRAGGED : MouseEvent::MOUSE_MOVED;
    // A drag names the held buttons in its modifiers only; its button field stays NOBUTTON.
    MouseEvent e(c, id, when, keyMods | (dragging ? buttonsMask(me->buttons()) : 0), pos.x(),
                 pos.y(), 0, false);
    ComponentAccess::dispatchFromPeer(*c, e);
    return selfDrawn;
}

bool PeerRouter::routeWheel(Component* c, QWidget* w, QEvent* event) {
    auto* we = static_cast<QWheelEvent*>(event);
    QPoint pos = we->position().toPoint();
    if (w != m_peer)
        pos = w->mapTo(m_peer, pos);
    const std::int64_t when = eventTime(we->timestamp());
    const int mods = toModifiers(we->modifiers());
    const bool selfDrawn = dynamic_cast<SelfDrawnPeer*>(m_peer) != nullptr;
    // The wheel goes to the deepest component that takes wheel events. A native one that takes
    // none leaves it to its widget; a self-drawn one passes it up to the nearest ancestor that
    // does, in that one's coordinates (Qt would only pass on the window system's own events).
    MouseWheelEvent probe(c, when, mods, pos.x(), pos.y(), MouseWheelEvent::WHEEL_UNIT_SCROLL, 0,
                          0);
    Component* target = c;
    QPoint at = pos;
    while (target && !ComponentAccess::takesEvent(*target, probe)) {
        if (!selfDrawn)
            return false;
        const Point origin = target->getLocation();
        at += QPoint(origin.x, origin.y);
        target = target->getParent();
    }
    if (!target)
        return false;
    // Qt counts eighths of a degree, 120 to a notch, positive away from the user; a fine wheel
    // or a touchpad sends parts of a notch, which add up to whole ones here.
    m_wheelRest += we->angleDelta().y();
    const int notches = m_wheelRest / QWheelEvent::DefaultDeltasPerStep;
    m_wheelRest -= notches * QWheelEvent::DefaultDeltasPerStep;
    we->accept();
    if (notches == 0)
        return true;
    std::shared_ptr<Anchor> anchor = ComponentAccess::d(*target).anchor;
    auto lease = anchor->lease();
    if (anchor->comp.load() != target)
        return true;
    const int lines = QApplication::wheelScrollLines();
    MouseWheelEvent e(target, when, mods, at.x(), at.y(), MouseWheelEvent::WHEEL_UNIT_SCROLL,
                      lines > 0 ? lines : MouseWheelEvent::DEFAULT_SCROLL_AMOUNT, -notches);
    ComponentAccess::dispatchFromPeer(*target, e);
    return selfDrawn || e.isConsumed();
}

// A release becomes KEY_RELEASED. A press becomes KEY_PRESSED, followed by a focus move or by
// KEY_TYPED if nobody consumed it. Consuming an event keeps it from the widget, so a listener can
// veto what a native field would do with the key.
bool PeerRouter::routeKey(Component* c, QEvent* event) {
    auto* ke = static_cast<QKeyEvent*>(event);
    RoutedKey& routed = lastRoutedKey();
    if (routed.event == event && routed.type == event->type() && routed.key == ke->key() &&
        routed.timestamp == ke->timestamp())
        return false; // a descendant routed it already
    // Recorded before the dispatch, so the filters of ancestors recognise the event when Qt passes
    // it up.
    routed = RoutedKey{event, event->type(), ke->key(), ke->timestamp()};

    std::int64_t when = eventTime(ke->timestamp());
    int mods = toModifiers(ke->modifiers());
    int vk = toVirtualKey(ke->key(), ke->modifiers());
    char32_t ch = firstCodePoint(ke->text());
    // Backtab maps to VK_TAB too, so Shift-Tab carries a tab character whatever text Qt supplied.
    if (vk == KeyEvent::VK_TAB)
        ch = U'\t';
    bool selfDrawn = dynamic_cast<SelfDrawnPeer*>(m_peer) != nullptr;

    if (event->type() == QEvent::KeyRelease) {
        KeyEvent released(c, KeyEvent::KEY_RELEASED, when, mods, vk, ch);
        ComponentAccess::dispatchFromPeer(*c, released);
        return released.isConsumed() || selfDrawn;
    }
    KeyEvent pressed(c, KeyEvent::KEY_PRESSED, when, mods, vk, ch);
    ComponentAccess::dispatchFromPeer(*c, pressed);
    // A consumed press suppresses both the focus move and the typed event.
    if (pressed.isConsumed())
        return true;
    // Tab and Shift-Tab move the focus in container order, unless the component wants them.
    bool tab = ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab;
    // Tab with Ctrl or Alt does not move the focus and goes on to the typed event.
    if (tab && !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
        !ComponentAccess::isManagingFocus(*c)) {
        // The press listeners may have changed what the peer stands for; the focus then stays put,
        // but the key is still used up.
        if (current() != c)
            return true;
        DispatchScope scope;
        // Shift-Tab can arrive as Backtab or as Tab with Shift, so both are tested.
        bool backward = ke->key() == Qt::Key_Backtab || (ke->modifiers() & Qt::ShiftModifier);
        guarded([&] {
            if (backward)
                c->transferFocusBackward();
            else
                c->transferFocus();
        });
        return true;
    }
    // Typed events carry the character and no virtual key; keys without text produce none.
    if (ch != KeyEvent::CHAR_UNDEFINED && current() == c) {
        KeyEvent typed(c, KeyEvent::KEY_TYPED, when, mods, KeyEvent::VK_UNDEFINED, ch);
        ComponentAccess::dispatchFromPeer(*c, typed);
        if (typed.isConsumed())
            return true;
    }
    return selfDrawn;
}

bool PeerRouter::routeInputMethod(Component* c, QEvent* event) {
    // Text composed by an input method (Japanese, dead keys) arrives as typed characters.
    auto* im = static_cast<QInputMethodEvent*>(event);
    const QString text = im->commitString();
    // Nothing is committed while the user is still composing; the widget gets the event and can
    // show the text in progress.
    if (text.isEmpty())
        return false;
    bool consumed = false;
    std::int64_t when = eventTime(0);
    int mods = toModifiers(QApplication::keyboardModifiers());
    // UCS-4 makes one event per code point, surrogate pairs included; all of them share one time
    // and one set of modifiers.
    for (char32_t cp : text.toUcs4()) {
        // Asked again for each character, since a listener may have detached the component; the
        // rest of the text is then dropped.
        if (current() != c)
            break;
        KeyEvent typed(c, KeyEvent::KEY_TYPED, when, mods, KeyEvent::VK_UNDEFINED, cp);
        ComponentAccess::dispatchFromPeer(*c, typed);
        consumed = consumed || typed.isConsumed();
    }
    // One consumed character is enough to keep the whole event from the widget.
    return consumed || dynamic_cast<SelfDrawnPeer*>(m_peer) != nullptr;
}

bool PeerRouter::routeWindow(Component* c, QEvent* event) {
    auto* window = dynamic_cast<Window*>(c);
    switch (event->type()) {
    case QEvent::Close: {
        // The host only tells the listeners; closing is theirs to decide (hide or dispose).
        static_cast<QCloseEvent*>(event)->ignore();
        if (window) {
            WindowEvent e(window, WindowEvent::WINDOW_CLOSING);
            ComponentAccess::dispatchFromPeer(*c, e);
        }
        return true;
    }
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        if (window) {
            WindowEvent e(window, event->type() == QEvent::WindowActivate
                                      ? WindowEvent::WINDOW_ACTIVATED
                                      : WindowEvent::WINDOW_DEACTIVATED);
            ComponentAccess::dispatchFromPeer(*c, e);
        }
        return false;
    case QEvent::WindowStateChange:
        if (window) {
            bool minimized = m_peer->isMinimized();
            auto* sc = static_cast<QWindowStateChangeEvent*>(event);
            bool was = sc->oldState() & Qt::WindowMinimized;
            if (minimized != was) {
                WindowEvent e(window, minimized ? WindowEvent::WINDOW_ICONIFIED
                                                : WindowEvent::WINDOW_DEICONIFIED);
                ComponentAccess::dispatchFromPeer(*c, e);
            }
        }
        return false;
    case QEvent::Show: {
        auto& d = ComponentAccess::d(*c);
        std::shared_ptr<PeerHandle> handle;
        {
            std::lock_guard lock(d.state);
            handle = d.peer;
        }
        if (window && handle && !handle->opened) {
            handle->opened = true;
            WindowEvent e(window, WindowEvent::WINDOW_OPENED);
            ComponentAccess::dispatchFromPeer(*c, e);
        }
        return false;
    }
    case QEvent::Hide:
        topLevelPeerGone();
        return false;
    case QEvent::Move:
    case QEvent::Resize: {
        QRect g = m_peer->geometry();
        DispatchScope scope;
        guarded([&] { ComponentAccess::peerMovedOrResized(*c, fromQRect(g)); });
        return false;
    }
    default:
        return false;
    }
}

} // namespace formwork::host::detail
