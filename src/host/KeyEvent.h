// SPDX-License-Identifier: MIT
/// \class formwork::host::KeyEvent
/// KeyEvent: a key pressed, released or typed. Pressed and released carry a virtual key code
/// (the host's VK_ values: letters and digits are their upper-case ASCII codes); typed carries
/// the character as a code point and VK_UNDEFINED as its code.
#pragma once

#include "host/Export.h"
#include "host/InputEvent.h"

namespace formwork::host {

class FORMWORK_HOST_EXPORT KeyEvent : public InputEvent {
public:
    // KEY_FIRST and KEY_LAST are the inclusive ends of the id range, 400 to 402, so one range test
    // covers the three ids. An id added after KEY_RELEASED must also move KEY_LAST.
    static constexpr int KEY_FIRST = 400;
    static constexpr int KEY_LAST = 402;
    static constexpr int KEY_TYPED = 400;
    static constexpr int KEY_PRESSED = 401;
    static constexpr int KEY_RELEASED = 402;

    // U+FFFF is a Unicode noncharacter, so it cannot clash with real text. The type is 32 bits
    // wide, so characters above it, such as U+1F600, still fit in one value.
    static constexpr char32_t CHAR_UNDEFINED = 0xFFFF;

    static constexpr int VK_UNDEFINED = 0;
    static constexpr int VK_CANCEL = 3;
    static constexpr int VK_BACK_SPACE = 8;
    static constexpr int VK_TAB = 9;
    // This is line feed (10), not carriage return (13). List::processKeyEvent compares against
    // this value, so a native code of 13 must be translated first.
    static constexpr int VK_ENTER = 10;
    static constexpr int VK_CLEAR = 12;
    static constexpr int VK_SHIFT = 16;
    static constexpr int VK_CONTROL = 17;
    static constexpr int VK_ALT = 18;
    static constexpr int VK_PAUSE = 19;
    static constexpr int VK_CAPS_LOCK = 20;
    static constexpr int VK_ESCAPE = 27;
    static constexpr int VK_SPACE = 32;
    static constexpr int VK_PAGE_UP = 33;
    static constexpr int VK_PAGE_DOWN = 34;
    static constexpr int VK_END = 35;
    // The arrows run left, up, right, down, an order the VK_KP_ arrows do not share.
    static constexpr int VK_HOME = 36;
    static constexpr int VK_LEFT = 37;
    static constexpr int VK_UP = 38;
    static constexpr int VK_RIGHT = 39;
    static constexpr int VK_DOWN = 40;
    static constexpr int VK_COMMA = 44;
    static constexpr int VK_MINUS = 45;
    static constexpr int VK_PERIOD = 46;
    static constexpr int VK_SLASH = 47;
    // The digits are contiguous, so a code in VK_0 to VK_9 gives its digit by subtraction: 55 -
    // VK_0 is 7. The numpad digits need their own range test.
    static constexpr int VK_0 = 48;
    static constexpr int VK_1 = 49;
    static constexpr int VK_2 = 50;
    static constexpr int VK_3 = 51;
    static constexpr int VK_4 = 52;
    static constexpr int VK_5 = 53;
    static constexpr int VK_6 = 54;
    static constexpr int VK_7 = 55;
    static constexpr int VK_8 = 56;
    static constexpr int VK_9 = 57;
    static constexpr int VK_SEMICOLON = 59;
    static constexpr int VK_EQUALS = 61;
    // Codes name keys, not characters, so upper and lower case share one code. A lower-case
    // character must not be passed as a code: 'a' is 97, which is VK_NUMPAD1, and 'p' is 112,
    // which is VK_F1.
    static constexpr int VK_A = 65;
    static constexpr int VK_B = 66;
    static constexpr int VK_C = 67;
    static constexpr int VK_D = 68;
    static constexpr int VK_E = 69;
    static constexpr int VK_F = 70;
    static constexpr int VK_G = 71;
    static constexpr int VK_H = 72;
    static constexpr int VK_I = 73;
    static constexpr int VK_J = 74;
    static constexpr int VK_K = 75;
    static constexpr int VK_L = 76;
    static constexpr int VK_M = 77;
    static constexpr int VK_N = 78;
    static constexpr int VK_O = 79;
    static constexpr int VK_P = 80;
    static constexpr int VK_Q = 81;
    static constexpr int VK_R = 82;
    static constexpr int VK_S = 83;
    static constexpr int VK_T = 84;
    static constexpr int VK_U = 85;
    static constexpr int VK_V = 86;
    static constexpr int VK_W = 87;
    static constexpr int VK_X = 88;
    static constexpr int VK_Y = 89;
    static constexpr int VK_Z = 90;
    static constexpr int VK_OPEN_BRACKET = 91;
    static constexpr int VK_BACK_SLASH = 92;
    static constexpr int VK_CLOSE_BRACKET = 93;
    // Numpad digits are 96 to 105, apart from the main row, so code that accepts digits by key
    // code has to check both ranges. For example, 103 - VK_NUMPAD0 is 7.
    static constexpr int VK_NUMPAD0 = 96;
    static constexpr int VK_NUMPAD1 = 97;
    static constexpr int VK_NUMPAD2 = 98;
    static constexpr int VK_NUMPAD3 = 99;
    static constexpr int VK_NUMPAD4 = 100;
    static constexpr int VK_NUMPAD5 = 101;
    static constexpr int VK_NUMPAD6 = 102;
    static constexpr int VK_NUMPAD7 = 103;
    static constexpr int VK_NUMPAD8 = 104;
    static constexpr int VK_NUMPAD9 = 105;
    static constexpr int VK_MULTIPLY = 106;
    static constexpr int VK_ADD = 107;
    static constexpr int VK_SEPARATOR = 108;
    static constexpr int VK_SUBTRACT = 109;
    static constexpr int VK_DECIMAL = 110;
    static constexpr int VK_DIVIDE = 111;
    // VK_F1 + n - 1 holds for n from 1 to 12 only. For n = 13 it gives 124, while VK_F13 is
    // 0xF000.
    static constexpr int VK_F1 = 112;
    static constexpr int VK_F2 = 113;
    static constexpr int VK_F3 = 114;
    static constexpr int VK_F4 = 115;
    static constexpr int VK_F5 = 116;
    static constexpr int VK_F6 = 117;
    static constexpr int VK_F7 = 118;
    static constexpr int VK_F8 = 119;
    static constexpr int VK_F9 = 120;
    static constexpr int VK_F10 = 121;
    static constexpr int VK_F11 = 122;
    static constexpr int VK_F12 = 123;
    static constexpr int VK_DELETE = 127;
    static constexpr int VK_NUM_LOCK = 144;
    static constexpr int VK_SCROLL_LOCK = 145;
    static constexpr int VK_AMPERSAND = 150;
    static constexpr int VK_ASTERISK = 151;
    static constexpr int VK_QUOTEDBL = 152;
    static constexpr int VK_LESS = 153;
    static constexpr int VK_PRINTSCREEN = 154;
    static constexpr int VK_INSERT = 155;
    static constexpr int VK_HELP = 156;
    static constexpr int VK_META = 157;
    static constexpr int VK_GREATER = 160;
    static constexpr int VK_BRACELEFT = 161;
    static constexpr int VK_BRACERIGHT = 162;
    // The two quote keys break the match with ASCII. The ASCII values 96 and 39 are already taken
    // by VK_NUMPAD0 and VK_RIGHT.
    static constexpr int VK_BACK_QUOTE = 192;
    static constexpr int VK_QUOTE = 222;
    // These differ from VK_UP and its neighbours, so arrow handling must test both sets. No fixed
    // offset converts one set to the other, because the order here is up, down, left, right.
    static constexpr int VK_KP_UP = 224;
    static constexpr int VK_KP_DOWN = 225;
    static constexpr int VK_KP_LEFT = 226;
    static constexpr int VK_KP_RIGHT = 227;
    // From here on codes no longer fit in a byte, so a 256-entry table indexed by key code would
    // be overrun.
    static constexpr int VK_AT = 512;
    static constexpr int VK_COLON = 513;
    static constexpr int VK_CIRCUMFLEX = 514;
    static constexpr int VK_DOLLAR = 515;
    static constexpr int VK_EURO_SIGN = 516;
    static constexpr int VK_EXCLAMATION_MARK = 517;
    static constexpr int VK_INVERTED_EXCLAMATION_MARK = 518;
    static constexpr int VK_LEFT_PARENTHESIS = 519;
    static constexpr int VK_NUMBER_SIGN = 520;
    static constexpr int VK_PLUS = 521;
    static constexpr int VK_RIGHT_PARENTHESIS = 522;
    static constexpr int VK_UNDERSCORE = 523;
    static constexpr int VK_WINDOWS = 524;
    static constexpr int VK_CONTEXT_MENU = 525;
    static constexpr int VK_F13 = 0xF000;
    static constexpr int VK_F14 = 0xF001;
    static constexpr int VK_F15 = 0xF002;
    static constexpr int VK_F16 = 0xF003;
    static constexpr int VK_F17 = 0xF004;
    static constexpr int VK_F18 = 0xF005;
    static constexpr int VK_F19 = 0xF006;
    static constexpr int VK_F20 = 0xF007;
    static constexpr int VK_F21 = 0xF008;
    static constexpr int VK_F22 = 0xF009;
    static constexpr int VK_F23 = 0xF00A;
    static constexpr int VK_F24 = 0xF00B;
    // The largest code in the class, 65406. It fits an unsigned 16-bit value but not a signed one.
    static constexpr int VK_ALT_GRAPH = 0xFF7E;

    KeyEvent(Component* source, int id, std::int64_t when, int modifiers, int keyCode,
             char32_t keyChar = CHAR_UNDEFINED)
        : InputEvent(source, id, when, modifiers), m_keyCode(keyCode), m_keyChar(keyChar) {}

    int getKeyCode() const { return m_keyCode; }
    // Replaces the code only. The character keeps its old value, while isActionKey() answers for
    // the new code at once.
    void setKeyCode(int keyCode) { m_keyCode = keyCode; }
    /// The typed character as a code point; CHAR_UNDEFINED when the key makes none.
    char32_t getKeyChar() const { return m_keyChar; }
    void setKeyChar(char32_t keyChar) { m_keyChar = keyChar; }

    /// Keys that make no character: arrows, Home/End, page keys, function keys, Insert, locks …
    bool isActionKey() const { return isActionKey(m_keyCode); }
    // Takes a bare code, so it can be asked without an event; the member form passes m_keyCode.
    static bool isActionKey(int keyCode);

    /// "Enter", "Page Up", "F5", "A" …
    static std::string getKeyText(int keyCode);

    std::string paramString() const override;

private:
    int m_keyCode;
    char32_t m_keyChar;
};

} // namespace formwork::host
