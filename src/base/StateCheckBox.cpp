// SPDX-License-Identifier: MIT
// StateCheckBox: state cycling, its events and the box drawing.
#include "base/StateCheckBox.h"

#include "host/AWTEvent.h"
#include "host/ActionEvent.h"
#include "host/ActionListener.h"
#include "host/EventQueue.h"
#include "host/Graphics.h"
#include "host/KeyEvent.h"
#include "host/MouseEvent.h"
#include "rt/Exception.h"

#include <cassert>

namespace formwork::base {

namespace {

// Runs a three-state check box: input changes the state, and paint shows it. Mouse and key
// handlers lead to advanceState, which picks the next state, repaints and dispatches an
// ActionEvent; processEvent routes that event to processActionEvent and so to the listeners. The
// constructor and setState pass states through the range check here, which throws before anything
// is stored. State, label, style and the cycle flag are guarded by m_boxLock, which is released
// before repainting or dispatching.
int checkedState(int state) {
    if (state < StateCheckBox::UNCHECKED || state > StateCheckBox::UNDETERMINED) {
        throw rt::IllegalArgumentException("Invalid check box state: " + std::to_string(state));
    }
    return state;
}

} // namespace

StateCheckBox::StateCheckBox() : StateCheckBox(std::string()) {}

StateCheckBox::StateCheckBox(std::string label, int state)
    : m_label(std::move(label)), m_state(checkedState(state)) {
    // Clicks and the space bar must reach the handlers below even when no mouse or key listener is
    // registered.
    enableEvents(host::AWTEvent::MOUSE_EVENT_MASK | host::AWTEvent::KEY_EVENT_MASK);
}

StateCheckBox::~StateCheckBox() = default;

void StateCheckBox::setState(int state) {
    checkedState(state);
    {
        std::lock_guard lock(m_boxLock);
        if (state == m_state) {
            return;
        }
        m_state = state;
    }
    repaint();
}

int StateCheckBox::getState() const {
    std::lock_guard lock(m_boxLock);
    return m_state;
}

void StateCheckBox::setLabel(const std::string& label) {
    {
        std::lock_guard lock(m_boxLock);
        m_label = label;
    }
    // The label's width is part of the preferred size, so the layout has to be computed again as
    // well as the picture.
    invalidate();
    repaint();
}

std::string StateCheckBox::getLabel() const {
    std::lock_guard lock(m_boxLock);
    return m_label;
}

void StateCheckBox::setStyle(int style) {
    if (style != STYLE_CHECK && style != STYLE_CROSS) {
        throw rt::IllegalArgumentException("Invalid check box style: " + std::to_string(style));
    }
    {
        std::lock_guard lock(m_boxLock);
        m_style = style;
    }
    repaint();
}

int StateCheckBox::getStyle() const {
    std::lock_guard lock(m_boxLock);
    return m_style;
}

void StateCheckBox::setCycleThroughUndetermined(bool on) {
    std::lock_guard lock(m_boxLock);
    m_cycleUndetermined = on;
}

bool StateCheckBox::isCycleThroughUndetermined() const {
    std::lock_guard lock(m_boxLock);
    return m_cycleUndetermined;
}

void StateCheckBox::addActionListener(host::ActionListener* l) {
    m_actionListeners.add(l);
}

void StateCheckBox::removeActionListener(host::ActionListener* l) {
    m_actionListeners.remove(l);
}

std::vector<host::ActionListener*> StateCheckBox::getActionListeners() const {
    return m_actionListeners.get();
}

// With the third state in the cycle, 0, 1, 2 lead to 1, 2, 0. With it left out, 1 leads to 0, and
// a box put into state 2 by setState also goes to 0.
void StateCheckBox::advanceState() {
    {
        std::lock_guard lock(m_boxLock);
        if (m_state == UNCHECKED) {
            m_state = CHECKED;
        } else if (m_state == CHECKED && m_cycleUndetermined) {
            m_state = UNDETERMINED;
        } else {
            m_state = UNCHECKED;
        }
    }
    repaint();
    // The state is stored and the lock released by now, so a listener that calls getState normally
    // sees the new state, and one that waits for another thread using this box does not block it.
    host::ActionEvent e(this, host::ActionEvent::ACTION_PERFORMED, getLabel());
    dispatchEvent(e);
}

// Action events are picked out here; mouse, key and other events take the base class's route.
void StateCheckBox::processEvent(host::AWTEvent& e) {
    if (auto* ae = dynamic_cast<host::ActionEvent*>(&e)) {
        processActionEvent(*ae);
        return;
    }
    host::Component::processEvent(e);
}

void StateCheckBox::processActionEvent(host::ActionEvent& e) {
    m_actionListeners.forEach([&](host::ActionListener& l) { l.actionPerformed(e); });
}

// Action events count as enabled whatever the event mask holds, so an override of
// processActionEvent does not depend on a listener being registered.
bool StateCheckBox::eventEnabled(const host::AWTEvent& e) const {
    if (e.getID() == host::ActionEvent::ACTION_PERFORMED) {
        return true;
    }
    return host::Component::eventEnabled(e);
}

void StateCheckBox::processMouseEvent(host::MouseEvent& e) {
    host::Component::processMouseEvent(e);
    if (e.isConsumed() || !isEnabled()) {
        return;
    }
    assert(host::EventQueue::isDispatchThread() && "mouse events are handled on the event thread");
    if (e.getID() == host::MouseEvent::MOUSE_PRESSED) {
        m_pressed = true;
        requestFocus();
    } else if (e.getID() == host::MouseEvent::MOUSE_RELEASED) {
        // A press dragged off the box and released elsewhere is no click.
        const bool inside = contains(e.getX(), e.getY());
        const bool click = m_pressed && inside;
        m_pressed = false;
        if (click) {
            advanceState();
        }
    }
}

void StateCheckBox::processKeyEvent(host::KeyEvent& e) {
    host::Component::processKeyEvent(e);
    if (e.isConsumed() || !isEnabled()) {
        return;
    }
    if (e.getID() == host::KeyEvent::KEY_PRESSED && e.getKeyCode() == host::KeyEvent::VK_SPACE) {
        // Consumed before the state advances, so the space bar is marked as used by the time
        // action listeners run.
        e.consume();
        advanceState();
    }
}

host::Dimension StateCheckBox::preferredSize() {
    if (isPreferredSizeSet()) {
        return host::Component::preferredSize();
    }
    const host::FontMetrics fm = getFontMetrics(getFont());
    const std::string label = getLabel();
    // A label 40 pixels wide makes the box 13 + 4 + 46 = 63 wide. paint starts the text at 2 + 13
    // + 6 = 21, so it ends at 61 and leaves the same 2 pixels as on the left. Without a label the
    // width is 17.
    const int text = label.empty() ? 0 : fm.stringWidth(label) + 6;
    return host::Dimension(BOX_SIZE + 4 + text, std::max(BOX_SIZE + 4, fm.getHeight() + 2));
}

host::Dimension StateCheckBox::minimumSize() {
    return preferredSize();
}

void StateCheckBox::paint(host::Graphics& g) {
    int state, style;
    // Copying the three fields together gives one consistent picture even if another thread
    // changes them during the drawing.
    std::string label;
    {
        std::lock_guard lock(m_boxLock);
        state = m_state;
        style = m_style;
        label = m_label;
    }
    const int x = 2;
    const int y = (getHeight() - BOX_SIZE) / 2;
    const bool enabled = isEnabled();
    g.setColor(enabled ? host::Color::white : host::Color::lightGray);
    g.fillRect(x, y, BOX_SIZE, BOX_SIZE);
    g.setColor(host::Color::gray);
    g.drawLine(x, y, x + BOX_SIZE - 1, y);
    g.drawLine(x, y, x, y + BOX_SIZE - 1);
    g.setColor(host::Color::white);
    g.drawLine(x, y + BOX_SIZE - 1, x + BOX_SIZE - 1, y + BOX_SIZE - 1);
    g.drawLine(x + BOX_SIZE - 1, y, x + BOX_SIZE - 1, y + BOX_SIZE - 1);
    g.setColor(host::Color::darkGray);
    // drawRect covers one pixel more than the size it is given, so 13 - 3 = 10 draws an 11-pixel
    // frame just inside the outer edge.
    g.drawRect(x + 1, y + 1, BOX_SIZE - 3, BOX_SIZE - 3);

    const host::Color mark = enabled ? getForeground() : host::Color::gray;
    if (state == CHECKED) {
        g.setColor(mark);
        if (style == STYLE_CROSS) {
            // The second pass shifts each diagonal by one pixel to thicken it, with its ends kept
            // inside the same 7-pixel square.
            for (int d = 0; d < 2; ++d) {
                g.drawLine(x + 3 + d, y + 3, x + 9, y + 9 - d);
                g.drawLine(x + 3 + d, y + 9, x + 9, y + 3 + d);
            }
        } else {
            // Three copies of the tick, each one pixel lower, make a stroke three pixels high.
            for (int d = 0; d < 3; ++d) {
                g.drawLine(x + 3, y + 5 + d, x + 5, y + 7 + d);
                g.drawLine(x + 5, y + 7 + d, x + 9, y + 3 + d);
            }
        }
    } else if (state == UNDETERMINED) {
        g.setColor(host::Color::gray);
        // 13 - 6 leaves a 7-pixel square with a margin of 3 on each side.
        g.fillRect(x + 3, y + 3, BOX_SIZE - 6, BOX_SIZE - 6);
    }
    if (!label.empty()) {
        g.setFont(getFont());
        const host::FontMetrics fm = g.getFontMetrics();
        g.setColor(mark);
        g.drawString(label, x + BOX_SIZE + 6, (getHeight() - fm.getHeight()) / 2 + fm.getAscent());
    }
}

std::string StateCheckBox::paramString() const {
    return host::Component::paramString() + ",label=" + getLabel() +
           ",state=" + std::to_string(getState());
}

} // namespace formwork::base
