// SPDX-License-Identifier: MIT
// KeyEvent: key classification and texts.
#include "host/KeyEvent.h"

#include <cstdio>

namespace formwork::host {

// Classifies key codes and describes key events as text. isActionKey and getKeyText work from the
// given code alone, while paramString combines the event's own fields with getKeyText and the
// inherited getModifiersText. Codes that fit no known key are still accepted: they count as
// non-action keys and get a text with their hex value.
bool KeyEvent::isActionKey(int keyCode) {
    switch (keyCode) {
    case VK_HOME:
    case VK_END:
    case VK_PAGE_UP:
    case VK_PAGE_DOWN:
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_KP_LEFT:
    case VK_KP_UP:
    case VK_KP_RIGHT:
    case VK_KP_DOWN:
    case VK_PRINTSCREEN:
    case VK_SCROLL_LOCK:
    case VK_CAPS_LOCK:
    case VK_NUM_LOCK:
    case VK_PAUSE:
    case VK_INSERT:
    case VK_HELP:
    case VK_WINDOWS:
    case VK_CONTEXT_MENU:
        return true;
    default:
        break;
    }
    // The function keys are tested as two blocks, so F13 need not follow F12 numerically.
    return (keyCode >= VK_F1 && keyCode <= VK_F12) || (keyCode >= VK_F13 && keyCode <= VK_F24);
}

std::string KeyEvent::getKeyText(int keyCode) {
    // The code itself serves as the character, which relies on these constants equalling the
    // character codes of the digits and capital letters.
    if ((keyCode >= VK_0 && keyCode <= VK_9) || (keyCode >= VK_A && keyCode <= VK_Z))
        return std::string(1, static_cast<char>(keyCode));
    if (keyCode >= VK_F1 && keyCode <= VK_F12)
        return "F" + std::to_string(keyCode - VK_F1 + 1);
    // Counting restarts at this block's first key: VK_F13 + 2 gives "F15".
    if (keyCode >= VK_F13 && keyCode <= VK_F24)
        return "F" + std::to_string(keyCode - VK_F13 + 13);
    if (keyCode >= VK_NUMPAD0 && keyCode <= VK_NUMPAD9)
        return "NumPad-" + std::to_string(keyCode - VK_NUMPAD0);
    switch (keyCode) {
    case VK_ENTER:
        return "Enter";
    case VK_BACK_SPACE:
        return "Backspace";
    case VK_TAB:
        return "Tab";
    case VK_CANCEL:
        return "Cancel";
    case VK_CLEAR:
        return "Clear";
    case VK_SHIFT:
        return "Shift";
    case VK_CONTROL:
        return "Ctrl";
    case VK_ALT:
        return "Alt";
    case VK_PAUSE:
        return "Pause";
    case VK_CAPS_LOCK:
        return "Caps Lock";
    case VK_ESCAPE:
        return "Escape";
    case VK_SPACE:
        return "Space";
    case VK_PAGE_UP:
        return "Page Up";
    case VK_PAGE_DOWN:
        return "Page Down";
    case VK_END:
        return "End";
    case VK_HOME:
        return "Home";
    case VK_LEFT:
        return "Left";
    case VK_UP:
        return "Up";
    case VK_RIGHT:
        return "Right";
    case VK_DOWN:
        return "Down";
    case VK_COMMA:
        return "Comma";
    case VK_MINUS:
        return "Minus";
    case VK_PERIOD:
        return "Period";
    case VK_SLASH:
        return "Slash";
    case VK_SEMICOLON:
        return "Semicolon";
    case VK_EQUALS:
        return "Equals";
    case VK_OPEN_BRACKET:
        return "Open Bracket";
    case VK_BACK_SLASH:
        return "Back Slash";
    case VK_CLOSE_BRACKET:
        return "Close Bracket";
    // Keypad operators are written with a space, as in "NumPad *", but keypad digits with a
    // hyphen, as in "NumPad-7".
    case VK_MULTIPLY:
        return "NumPad *";
    case VK_ADD:
        return "NumPad +";
    case VK_SEPARATOR:
        return "NumPad ,";
    case VK_SUBTRACT:
        return "NumPad -";
    case VK_DECIMAL:
        return "NumPad .";
    case VK_DIVIDE:
        return "NumPad /";
    case VK_DELETE:
        return "Delete";
    case VK_NUM_LOCK:
        return "Num Lock";
    case VK_SCROLL_LOCK:
        return "Scroll Lock";
    case VK_PRINTSCREEN:
        return "Print Screen";
    case VK_INSERT:
        return "Insert";
    case VK_HELP:
        return "Help";
    case VK_META:
        return "Meta";
    case VK_BACK_QUOTE:
        return "Back Quote";
    case VK_QUOTE:
        return "Quote";
    // The keypad arrows share their texts with the plain arrows, so a text cannot be mapped back
    // to one key code.
    case VK_KP_UP:
        return "Up";
    case VK_KP_DOWN:
        return "Down";
    case VK_KP_LEFT:
        return "Left";
    case VK_KP_RIGHT:
        return "Right";
    case VK_WINDOWS:
        return "Windows";
    case VK_CONTEXT_MENU:
        return "Context Menu";
    case VK_ALT_GRAPH:
        return "Alt Graph";
    case VK_UNDEFINED:
        return "Unknown keyCode: 0x0";
    default:
        break;
    }
    char buf[40];
    // The prefix takes 19 characters and a 32-bit value at most 8 hex digits, so 40 bytes are
    // enough. The cast makes a negative code print as its bit pattern: -1 gives 0xffffffff.
    std::snprintf(buf, sizeof buf, "Unknown keyCode: 0x%x", static_cast<unsigned>(keyCode));
    return buf;
}

// Pressing A with Shift gives "KEY_PRESSED,keyCode=65,A,keyChar=65,modifiers=Shift".
std::string KeyEvent::paramString() const {
    std::string kind = getID() == KEY_PRESSED    ? "KEY_PRESSED"
                       : getID() == KEY_RELEASED ? "KEY_RELEASED"
                       : getID() == KEY_TYPED    ? "KEY_TYPED"
                                                 : "unknown type";
    std::string text = kind + ",keyCode=" + std::to_string(m_keyCode);
    // An undefined code shows only its number, without the "Unknown keyCode" text that getKeyText
    // would add.
    if (m_keyCode != VK_UNDEFINED)
        text += "," + getKeyText(m_keyCode);
    text += ",keyChar=";
    // The character is written as its number, so control characters such as a line feed (10)
    // cannot break up the text.
    text += m_keyChar == CHAR_UNDEFINED ? std::string("Undefined keyChar")
                                        : std::to_string(static_cast<unsigned>(m_keyChar));
    // Without modifiers the whole part is left out, not written with an empty value.
    if (getModifiers() != 0)
        text += ",modifiers=" + getModifiersText(getModifiers());
    return text;
}

} // namespace formwork::host
