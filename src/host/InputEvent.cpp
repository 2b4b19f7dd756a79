// SPDX-License-Identifier: MIT
// InputEvent: modifier text.
#include "host/InputEvent.h"

#include "host/EventQueue.h"

namespace formwork::host {

// Joins the names of the set bits with '+' in the fixed order of the add calls, so SHIFT_MASK |
// CTRL_MASK gives "Ctrl+Shift". BUTTON3_MASK alone reads "Meta", as the bits are shared.
std::string InputEvent::getModifiersText(int modifiers) {
    std::string text;
    auto add = [&](int bit, const char* name) {
        if ((modifiers & bit) == 0)
            return;
        if (!text.empty())
            text += '+';
        text += name;
    };
    add(META_MASK, "Meta");
    add(CTRL_MASK, "Ctrl");
    add(ALT_MASK, "Alt");
    add(SHIFT_MASK, "Shift");
    add(ALT_GRAPH_MASK, "Alt Graph");
    add(BUTTON1_MASK, "Button1");
    return text;
}

void InputEvent::noteInput() {
    EventQueue::noteInput();
}

} // namespace formwork::host
