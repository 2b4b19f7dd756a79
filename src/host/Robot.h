// SPDX-License-Identifier: MIT
/// \class formwork::host::Robot
/// Robot: drives components as a user would, for tests and automation. It makes real Qt input
/// events and delivers them to the component's peer (or the inner widget under the point), so
/// the whole path runs: event routing, the native widget, focus on click, click counting.
///
/// Events carry the robot's clock: real time, plus what advanceClock() added. Two presses close
/// in time count as a double click, as they would for a user; advanceClock(1000) between them
/// keeps them single clicks without sleeping. Calls from other threads run on the event thread.
/// With auto-wait on (the default) every call returns after the queue is idle.
#pragma once

#include "host/Export.h"
#include "host/InputEvent.h"

#include <cstdint>
#include <string_view>

namespace formwork::host {

class Component;

class FORMWORK_HOST_EXPORT Robot {
public:
    Robot();

    /// Positions are in the component's own coordinates; buttons are InputEvent button masks.
    void mouseMove(Component& c, int x, int y);
    void mousePress(Component& c, int x, int y, int buttons = InputEvent::BUTTON1_MASK,
                    int modifiers = 0);
    void mouseRelease(Component& c, int x, int y, int buttons = InputEvent::BUTTON1_MASK,
                      int modifiers = 0);
    void mouseClick(Component& c, int x, int y, int buttons = InputEvent::BUTTON1_MASK,
                    int modifiers = 0);
    /// Press at the start, `steps` moves with the button held, release at the end.
    void mouseDrag(Component& c, int fromX, int fromY, int toX, int toY,
                   int buttons = InputEvent::BUTTON1_MASK, int steps = 4);
    void mouseExit(Component& c);
    /// Turns the wheel by whole notches over the point: positive towards the user (down).
    void mouseWheel(Component& c, int x, int y, int notches);

    /// Key codes are KeyEvent::VK_ values; the character a key makes follows from the code and
    /// the shift state (letters, digits, space, Enter, Tab, Backspace, Escape, Delete, ASCII
    /// punctuation).
    void keyPress(Component& c, int keyCode, int modifiers = 0);
    void keyRelease(Component& c, int keyCode, int modifiers = 0);
    /// Press and release.
    void keyType(Component& c, int keyCode, int modifiers = 0);
    /// Types each character of the text (any code point; non-ASCII ones carry no key code).
    void typeText(Component& c, std::string_view utf8);
    /// Commits text as an input method does (composed Japanese, dead-key accents).
    void commitText(Component& c, std::string_view utf8);

    /// What a window manager does: asks the window to close (listeners hear WINDOW_CLOSING), or
    /// gives it a new size (the window lays itself out again).
    void closeWindow(Component& window);
    void resizeWindow(Component& window, int width, int height);

    void advanceClock(int millis) { m_offset += millis; }
    /// Runs every pending event, posted call and repaint.
    void waitForIdle();
    void setAutoWaitForIdle(bool on) { m_autoWait = on; }
    bool isAutoWaitForIdle() const { return m_autoWait; }

private:
    std::uint64_t now();
    void settle();

    std::int64_t m_offset = 0;
    std::uint64_t m_last = 0;
    bool m_autoWait = true;
    int m_held = 0;          // button masks held down
    int m_heldModifiers = 0; // modifiers of the press that holds them
};

} // namespace formwork::host
