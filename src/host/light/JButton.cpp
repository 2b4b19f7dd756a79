// SPDX-License-Identifier: MIT
// JButton: button model (pressed, armed, rollover, selected), icon choice, painting and the
// default state-aware border.
#include "host/light/JButton.h"

#include "host/ActionEvent.h"
#include "host/ActionListener.h"
#include "host/FocusEvent.h"
#include "host/Graphics.h"
#include "host/KeyEvent.h"
#include "host/MouseEvent.h"
#include "host/PeerSupport.h"
#include "host/light/BorderColors.h"
#include "host/light/CompoundLabelLayout.h"
#include "host/light/ImageIcon.h"

#include <chrono>

namespace formwork::host::light {

namespace {

// Implements a push button as a few state flags that input events change and painting reads.
// Mouse, key and focus handlers go through setPressedArmed; a release while pressed and armed
// calls fireActionPerformed, which sends an ActionEvent through dispatchEvent and processEvent to
// the listeners. Painting picks an icon from the same flags with getCurrentIcon, and the default
// border reads them to choose its shades. The fields are guarded by m_jlock, and setters release
// it before asking for layout or repaint. Some getters call each other with it held, so it has to
// be a recursive lock.
std::int64_t now() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Raised bevel that sinks while the button is pressed and armed (or selected), with the
// button's margin inside it.
class ButtonBorder : public Border {
public:
    void paintBorder(host::Component* c, host::Graphics& g, int x, int y, int w, int h) override {
        auto* b = dynamic_cast<JButton*>(c);
        // Pressed alone is not enough: dragging off the button disarms it, and the bevel rises
        // again while the mouse button is still held.
        const bool sunk = b != nullptr && ((b->isPressed() && b->isArmed()) || b->isSelected());
        const host::Color bg = backgroundOf(c);
        // Sinking swaps the roles of the shades: the top and left edges turn dark and the bottom
        // and right edges turn light.
        const host::Color light = sunk ? bg.darker() : bg.brighter().brighter();
        const host::Color lightInner = sunk ? bg.darker().darker() : bg.brighter();
        const host::Color dark = sunk ? bg.brighter().brighter() : bg.darker().darker();
        const host::Color darkInner = sunk ? bg.brighter() : bg.darker();
        // The bevel takes two pixels on each side, so anything smaller than 4 by 4 has no room for
        // it.
        if (w < 4 || h < 4) {
            return;
        }
        const host::Color old = g.getColor();
        const int r = x + w - 1;
        const int bt = y + h - 1;
        g.setColor(light);
        // The light lines stop one pixel short of r and bt, so the top-right and bottom-left
        // corners belong to the dark lines. With x 0 and w 10, light covers columns 0 to 8 and
        // dark owns column 9.
        g.drawLine(x, y, r - 1, y);
        g.drawLine(x, y, x, bt - 1);
        g.setColor(lightInner);
        g.drawLine(x + 1, y + 1, r - 2, y + 1);
        g.drawLine(x + 1, y + 1, x + 1, bt - 2);
        g.setColor(dark);
        g.drawLine(x, bt, r, bt);
        g.drawLine(r, y, r, bt);
        g.setColor(darkInner);
        g.drawLine(x + 1, bt - 1, r - 1, bt - 1);
        g.drawLine(r - 1, y + 1, r - 1, bt - 1);
        g.setColor(old);
    }
    host::Insets getBorderInsets(host::Component* c) override {
        host::Insets in{2, 2, 2, 2};
        if (auto* b = dynamic_cast<JButton*>(c)) {
            // The margin is added to the bevel here, so it counts towards getInsets() only through
            // this border. The default margin of 2, 14, 2, 14 gives insets of 4, 16, 4, 16.
            const host::Insets m = b->getMargin();
            in = {in.top + m.top, in.left + m.left, in.bottom + m.bottom, in.right + m.right};
        }
        return in;
    }
    bool isBorderOpaque() const override { return true; }
};

// One border serves all buttons that keep the default. It holds no state of its own and reads
// everything from the component it is passed.
std::shared_ptr<Border> defaultButtonBorder() {
    static const std::shared_ptr<Border> border = std::make_shared<ButtonBorder>();
    return border;
}

// Maps 'a' (97) to 'A' (65) and leaves other codes alone, so setMnemonic sees both cases of a
// letter as the same value.
int normalisedMnemonic(int m) {
    return m >= 'a' && m <= 'z' ? m - 'a' + 'A' : m;
}

// Every other pixel of a rectangle's outline: the focus mark.
void drawDottedRect(host::Graphics& g, int x, int y, int w, int h) {
    // Steps of two start at the left edge: with x 0 and w 5 the marks fall on columns 0, 2 and 4,
    // on the top and bottom rows alike.
    for (int i = x; i < x + w; i += 2) {
        g.fillRect(i, y, 1, 1);
        g.fillRect(i, y + h - 1, 1, 1);
    }
    for (int j = y; j < y + h; j += 2) {
        g.fillRect(x, j, 1, 1);
        g.fillRect(x + w - 1, j, 1, 1);
    }
}

} // namespace

JButton::JButton() : JButton(std::string(), nullptr) {}
JButton::JButton(std::string text) : JButton(std::move(text), nullptr) {}
JButton::JButton(std::shared_ptr<Icon> icon) : JButton(std::string(), std::move(icon)) {}

JButton::JButton(std::string text, std::shared_ptr<Icon> icon)
    : m_text(std::move(text)), m_icon(std::move(icon)) {
    // Matches the initial m_contentAreaFilled; setContentAreaFilled keeps the two in step
    // afterwards.
    setOpaque(true);
    setBorder(defaultButtonBorder());
    // The button needs these events for its own state, whether or not a listener has been added
    // for them.
    enableEvents(host::AWTEvent::MOUSE_EVENT_MASK | host::AWTEvent::MOUSE_MOTION_EVENT_MASK |
                 host::AWTEvent::KEY_EVENT_MASK | host::AWTEvent::FOCUS_EVENT_MASK);
}

JButton::~JButton() = default;

// ---- Text and command ----

std::string JButton::getText() const {
    std::lock_guard lock(m_jlock);
    return m_text;
}

void JButton::setText(const std::string& text) {
    {
        std::lock_guard lock(m_jlock);
        if (text == m_text) {
            return;
        }
        m_text = text;
    }
    // Runs after the lock is released, so layout and repaint code is not entered with m_jlock
    // held. The new text can change the preferred size, hence invalidate() as well.
    invalidate();
    repaint();
}

void JButton::setActionCommand(const std::string& command) {
    std::lock_guard lock(m_jlock);
    m_command = command;
}

std::string JButton::getActionCommand() const {
    std::lock_guard lock(m_jlock);
    // The command is optional rather than an empty string, so a command explicitly set to "" is
    // returned as "" and does not fall back to the text.
    return m_command ? *m_command : m_text;
}

// ---- Icons ----

std::shared_ptr<Icon> JButton::getIcon() const {
    std::lock_guard lock(m_jlock);
    return m_icon;
}

void JButton::setIcon(std::shared_ptr<Icon> icon) {
    {
        std::lock_guard lock(m_jlock);
        // Compares pointers, not pictures: setting the same icon object again does nothing, even
        // if its content has changed.
        if (icon == m_icon) {
            return;
        }
        m_icon = std::move(icon);
        // Drops only a greyed copy made by getDisabledIcon, which will build a new one from the
        // new icon when next asked. An icon the caller set has the flag false and stays.
        if (m_disabledDerived) {
            m_disabledIcon.reset();
            m_disabledDerived = false;
        }
        if (m_disabledSelectedDerived) {
            m_disabledSelectedIcon.reset();
            m_disabledSelectedDerived = false;
        }
    }
    invalidate();
    repaint();
}

std::shared_ptr<Icon> JButton::getPressedIcon() const {
    std::lock_guard lock(m_jlock);
    return m_pressedIcon;
}

void JButton::setPressedIcon(std::shared_ptr<Icon> icon) {
    {
        std::lock_guard lock(m_jlock);
        m_pressedIcon = std::move(icon);
    }
    // No invalidate() here or in the other state icon setters: preferredSize measures only the
    // normal icon, so these cannot change the button's size.
    repaint();
}

std::shared_ptr<Icon> JButton::getSelectedIcon() const {
    std::lock_guard lock(m_jlock);
    return m_selectedIcon;
}

void JButton::setSelectedIcon(std::shared_ptr<Icon> icon) {
    {
        std::lock_guard lock(m_jlock);
        m_selectedIcon = std::move(icon);
        // The greyed copy was made from the old selected icon, so it must go;
        // getDisabledSelectedIcon makes another on demand.
        if (m_disabledSelectedDerived) {
            m_disabledSelectedIcon.reset();
            m_disabledSelectedDerived = false;
        }
    }
    repaint();
}

std::shared_ptr<Icon> JButton::getRolloverIcon() const {
    std::lock_guard lock(m_jlock);
    return m_rolloverIcon;
}

void JButton::setRolloverIcon(std::shared_ptr<Icon> icon) {
    {
        std::lock_guard lock(m_jlock);
        m_rolloverIcon = std::move(icon);
        // Happens for a null icon too, so a caller who wants rollover off has to call
        // setRolloverEnabled(false) afterwards.
        m_rolloverEnabled = true;
    }
    repaint();
}

std::shared_ptr<Icon> JButton::getRolloverSelectedIcon() const {
    std::lock_guard lock(m_jlock);
    return m_rolloverSelectedIcon;
}

void JButton::setRolloverSelectedIcon(std::shared_ptr<Icon> icon) {
    {
        std::lock_guard lock(m_jlock);
        m_rolloverSelectedIcon = std::move(icon);
        m_rolloverEnabled = true;
    }
    repaint();
}

std::shared_ptr<Icon> JButton::getDisabledIcon() {
    std::lock_guard lock(m_jlock);
    if (!m_disabledIcon && m_icon) {
        // Built on first use and kept until setIcon or setDisabledIcon replaces it. An icon that
        // is not an ImageIcon is painted here with this button as its component, while the lock is
        // held.
        m_disabledIcon = ImageIcon::createDisabledIcon(*m_icon, this);
        m_disabledDerived = true;
    }
    return m_disabledIcon;
}

void JButton::setDisabledIcon(std::shared_ptr<Icon> icon) {
    {
        std::lock_guard lock(m_jlock);
        m_disabledIcon = std::move(icon);
        // Marks the icon as the caller's, so setIcon will not discard it. Passing null clears it,
        // and the next getDisabledIcon derives a copy again.
        m_disabledDerived = false;
    }
    repaint();
}

std::shared_ptr<Icon> JButton::getDisabledSelectedIcon() {
    std::lock_guard lock(m_jlock);
    if (!m_disabledSelectedIcon) {
        if (m_selectedIcon) {
            m_disabledSelectedIcon = ImageIcon::createDisabledIcon(*m_selectedIcon, this);
            m_disabledSelectedDerived = true;
        } else {
            // The fallback is returned without being stored, so a selected or disabled icon set
            // later takes effect. This call locks m_jlock a second time on the same thread.
            return getDisabledIcon();
        }
    }
    return m_disabledSelectedIcon;
}

void JButton::setDisabledSelectedIcon(std::shared_ptr<Icon> icon) {
    {
        std::lock_guard lock(m_jlock);
        m_disabledSelectedIcon = std::move(icon);
        m_disabledSelectedDerived = false;
    }
    repaint();
}

// Checks the states in order of priority: disabled, pressed and armed, rollover, then selected.
// The first that applies decides alone, and if its icon is null the normal one is used. A pressed,
// unselected button without a pressed icon therefore shows the normal icon, even when a rollover
// icon is set.
std::shared_ptr<Icon> JButton::getCurrentIcon() {
    std::lock_guard lock(m_jlock);
    std::shared_ptr<Icon> icon;
    if (!isEnabled()) {
        icon = m_selected ? getDisabledSelectedIcon() : getDisabledIcon();
    } else if (m_pressed && m_armed) {
        // A selected button without a pressed icon keeps its selected look while held down.
        icon = m_pressedIcon ? m_pressedIcon : (m_selected ? m_selectedIcon : nullptr);
    } else if (m_rolloverEnabled && m_rollover) {
        icon = m_selected ? (m_rolloverSelectedIcon ? m_rolloverSelectedIcon : m_selectedIcon)
                          : m_rolloverIcon;
    } else if (m_selected) {
        icon = m_selectedIcon;
    }
    return icon ? icon : m_icon;
}

// ---- State ----

bool JButton::isSelected() const {
    std::lock_guard lock(m_jlock);
    return m_selected;
}

void JButton::setSelected(bool selected) {
    {
        std::lock_guard lock(m_jlock);
        if (selected == m_selected) {
            return;
        }
        m_selected = selected;
    }
    repaint();
}

bool JButton::isRolloverEnabled() const {
    std::lock_guard lock(m_jlock);
    return m_rolloverEnabled;
}

void JButton::setRolloverEnabled(bool enabled) {
    {
        std::lock_guard lock(m_jlock);
        m_rolloverEnabled = enabled;
    }
    repaint();
}

bool JButton::isPressed() const {
    std::lock_guard lock(m_jlock);
    return m_pressed;
}

bool JButton::isArmed() const {
    std::lock_guard lock(m_jlock);
    return m_armed;
}

bool JButton::isRollover() const {
    std::lock_guard lock(m_jlock);
    return m_rollover;
}

// Changes both flags under one lock and repaints only on a real change, so a stream of drag events
// or repeated key presses costs no extra painting. Apart from disable(), the flags are written
// only here.
void JButton::setPressedArmed(bool pressed, bool armed) {
    {
        std::lock_guard lock(m_jlock);
        if (pressed == m_pressed && armed == m_armed) {
            return;
        }
        m_pressed = pressed;
        m_armed = armed;
    }
    repaint();
}

// ---- Mnemonic ----

void JButton::setMnemonic(int mnemonic) {
    {
        std::lock_guard lock(m_jlock);
        mnemonic = normalisedMnemonic(mnemonic);
        if (mnemonic == m_mnemonic) {
            return;
        }
        m_mnemonic = mnemonic;
    }
    // Updates a peer that already exists; a mnemonic set before that is installed by peerCreated.
    withPeer([this](QWidget& w) { installMnemonic(w); });
    repaint();
}

int JButton::getMnemonic() const {
    std::lock_guard lock(m_jlock);
    return m_mnemonic;
}

int JButton::getDisplayedMnemonicIndex() const {
    std::lock_guard lock(m_jlock);
    return CompoundLabelLayout::mnemonicIndex(m_text, m_mnemonic);
}

void JButton::installMnemonic(QWidget& peer) {
    // The enabled and showing checks run when the key is used, not when it is installed, so later
    // changes of state count. The callback keeps a bare this and must not outlive the button.
    host::PeerSupport::setMnemonic(peer, getMnemonic(), [this] {
        if (isEnabled() && isShowing()) {
            doClick();
        }
    });
}

// ---- Look ----

bool JButton::isBorderPainted() const {
    std::lock_guard lock(m_jlock);
    return m_borderPainted;
}

void JButton::setBorderPainted(bool painted) {
    {
        std::lock_guard lock(m_jlock);
        m_borderPainted = painted;
    }
    repaint();
}

bool JButton::isFocusPainted() const {
    std::lock_guard lock(m_jlock);
    return m_focusPainted;
}

void JButton::setFocusPainted(bool painted) {
    {
        std::lock_guard lock(m_jlock);
        m_focusPainted = painted;
    }
    repaint();
}

bool JButton::isContentAreaFilled() const {
    std::lock_guard lock(m_jlock);
    return m_contentAreaFilled;
}

void JButton::setContentAreaFilled(bool filled) {
    {
        std::lock_guard lock(m_jlock);
        m_contentAreaFilled = filled;
    }
    // An unfilled button must not claim to be opaque. This overrides an earlier setOpaque call by
    // the user of the button.
    setOpaque(filled);
    repaint();
}

host::Insets JButton::getMargin() const {
    std::lock_guard lock(m_jlock);
    return m_margin;
}

void JButton::setMargin(const host::Insets& margin) {
    {
        std::lock_guard lock(m_jlock);
        m_margin = margin;
    }
    invalidate();
    repaint();
}

// Generates a locked getter and setter for one int field. Pass true for relayout when the property
// affects the preferred size; the setter then invalidates before it repaints.
#define FW_JBUTTON_PROPERTY(Get, Set, field, relayout)                                             \
    int JButton::Get() const {                                                                     \
        std::lock_guard lock(m_jlock);                                                             \
        return field;                                                                              \
    }                                                                                              \
    void JButton::Set(int value) {                                                                 \
        {                                                                                          \
            std::lock_guard lock(m_jlock);                                                         \
            field = value;                                                                         \
        }                                                                                          \
        if (relayout) {                                                                            \
            invalidate();                                                                          \
        }                                                                                          \
        repaint();                                                                                 \
    }

// Alignment only moves the content within the space the button has, so it needs no relayout. The
// text positions and the gap below are inputs to preferredSize, so they do.
FW_JBUTTON_PROPERTY(getHorizontalAlignment, setHorizontalAlignment, m_horizontalAlignment, false)
FW_JBUTTON_PROPERTY(getVerticalAlignment, setVerticalAlignment, m_verticalAlignment, false)
FW_JBUTTON_PROPERTY(getHorizontalTextPosition, setHorizontalTextPosition, m_horizontalTextPosition,
                    true)
FW_JBUTTON_PROPERTY(getVerticalTextPosition, setVerticalTextPosition, m_verticalTextPosition, true)
FW_JBUTTON_PROPERTY(getIconTextGap, setIconTextGap, m_iconTextGap, true)

#undef FW_JBUTTON_PROPERTY

// ---- Actions ----

void JButton::addActionListener(host::ActionListener* l) {
    m_actionListeners.add(l);
}
void JButton::removeActionListener(host::ActionListener* l) {
    m_actionListeners.remove(l);
}
std::vector<host::ActionListener*> JButton::getActionListeners() const {
    return m_actionListeners.get();
}

// Goes through pressed and back at once, with no pause, and fires with no modifiers. It makes no
// enabled check of its own; the mnemonic callback does that before calling.
void JButton::doClick() {
    setPressedArmed(true, true);
    setPressedArmed(false, false);
    fireActionPerformed(0);
}

void JButton::fireActionPerformed(int modifiers) {
    // The event lives on the stack for the length of the dispatch, so a listener must not keep its
    // address.
    host::ActionEvent e(this, host::ActionEvent::ACTION_PERFORMED, getActionCommand(), modifiers,
                        now());
    dispatchEvent(e);
}

void JButton::processEvent(host::AWTEvent& e) {
    // Action events are handled here; the rest go to JComponent.
    if (auto* ae = dynamic_cast<host::ActionEvent*>(&e)) {
        processActionEvent(*ae);
        return;
    }
    JComponent::processEvent(e);
}

void JButton::processActionEvent(host::ActionEvent& e) {
    m_actionListeners.forEach([&](host::ActionListener& l) { l.actionPerformed(e); });
}

bool JButton::eventEnabled(const host::AWTEvent& e) const {
    // Lets action events through even with no listener added, so a subclass that overrides
    // processActionEvent still receives them.
    if (e.getID() == host::ActionEvent::ACTION_PERFORMED) {
        return true;
    }
    return JComponent::eventEnabled(e);
}

void JButton::processMouseEvent(host::MouseEvent& e) {
    if (isEnabled()) {
        switch (e.getID()) {
        case host::MouseEvent::MOUSE_PRESSED:
            if (e.getButton() == host::MouseEvent::BUTTON1) {
                setPressedArmed(true, true);
                if (isFocusable()) {
                    requestFocus();
                }
            }
            break;
        case host::MouseEvent::MOUSE_RELEASED:
            if (e.getButton() == host::MouseEvent::BUTTON1) {
                // Read before the next line clears the flags. They are cleared before firing so
                // that the button is already up while the listeners run, however long they take.
                const bool fire = isPressed() && isArmed();
                setPressedArmed(false, false);
                if (fire) {
                    fireActionPerformed(e.getModifiers());
                }
            }
            break;
        case host::MouseEvent::MOUSE_ENTERED: {
            {
                std::lock_guard lock(m_jlock);
                m_rollover = true;
            }
            // The pointer came back with the press still held, so the button is armed again and a
            // release will fire.
            if (isPressed()) {
                setPressedArmed(true, true);
            }
            // Needed besides setPressedArmed, which does not repaint when only the rollover flag
            // has changed.
            repaint();
            break;
        }
        case host::MouseEvent::MOUSE_EXITED: {
            {
                std::lock_guard lock(m_jlock);
                m_rollover = false;
            }
            // Disarms but keeps the press: a release outside fires nothing, while coming back in
            // can arm the button again.
            setPressedArmed(isPressed(), false);
            repaint();
            break;
        }
        default:
            break;
        }
    }
    JComponent::processMouseEvent(e);
}

void JButton::processMouseMotionEvent(host::MouseEvent& e) {
    // Needs no enabled check: disable() clears the press, so a drag that was under way stops
    // having any effect.
    if (e.getID() == host::MouseEvent::MOUSE_DRAGGED && isPressed()) {
        setPressedArmed(true, contains(e.getX(), e.getY()));
    }
    JComponent::processMouseMotionEvent(e);
}

void JButton::processKeyEvent(host::KeyEvent& e) {
    // Masking out Shift lets Space and Shift+Space through, while any other modifier, such as
    // Ctrl, leaves a bit set and the key is not treated as a click.
    if (isEnabled() && e.getKeyCode() == host::KeyEvent::VK_SPACE &&
        (e.getModifiers() & ~host::InputEvent::SHIFT_MASK) == 0) {
        if (e.getID() == host::KeyEvent::KEY_PRESSED) {
            setPressedArmed(true, true);
            e.consume();
        } else if (e.getID() == host::KeyEvent::KEY_RELEASED) {
            const bool fire = isPressed() && isArmed();
            setPressedArmed(false, false);
            if (fire) {
                fireActionPerformed(e.getModifiers());
            }
            e.consume();
        }
    }
    JComponent::processKeyEvent(e);
}

void JButton::processFocusEvent(host::FocusEvent& e) {
    if (e.getID() == host::FocusEvent::FOCUS_LOST) {
        // Cancels a press in progress. The Space release may go to the component that now has
        // focus, and the button would otherwise stay down.
        setPressedArmed(false, false);
    }
    // Gaining focus needs this as much as losing it, since the dotted focus mark is part of the
    // painted content.
    repaint();
    JComponent::processFocusEvent(e);
}

void JButton::disable() {
    {
        std::lock_guard lock(m_jlock);
        // Ends a press in progress without firing. Rollover is cleared too and returns only with
        // the next MOUSE_ENTERED after the button is enabled again.
        m_pressed = m_armed = m_rollover = false;
    }
    JComponent::disable();
}

// ---- Size and painting ----

host::Dimension JButton::preferredSize() {
    if (isPreferredSizeSet()) {
        return JComponent::preferredSize();
    }
    const host::FontMetrics fm = getFontMetrics(getFont());
    const host::Insets in = getInsets();
    // Measures the normal icon and not the current one, so the button keeps its size as its state
    // changes.
    const std::shared_ptr<Icon> icon = getIcon();
    host::Dimension d =
        CompoundLabelLayout::preferredSize(fm, getText(), icon.get(), getVerticalTextPosition(),
                                           getHorizontalTextPosition(), getIconTextGap());
    // Without an icon the height is at least one line of text, so an empty button does not
    // collapse. With a font height of 15 and the default border, that gives 15 + 4 + 4 = 23.
    d.height = std::max(d.height, icon ? 0 : fm.getHeight());
    return {d.width + in.left + in.right, d.height + in.top + in.bottom};
}

host::Dimension JButton::minimumSize() {
    if (isMinimumSizeSet()) {
        return JComponent::minimumSize();
    }
    // The minimum equals the preferred size, so a layout that respects it leaves the whole label
    // visible.
    return preferredSize();
}

void JButton::paintComponent(host::Graphics& g) {
    const host::Color old = g.getColor();
    const bool down = isPressed() && isArmed();
    if (isContentAreaFilled()) {
        g.setColor(down ? getBackground().darker() : getBackground());
    } else {
        // An unfilled button still clears its area, using the background that lies beneath it, so
        // that nothing of an earlier state remains.
        g.setColor(getUnderlyingBackground());
    }
    g.fillRect(0, 0, getWidth(), getHeight());

    const host::FontMetrics fm = getFontMetrics(getFont());
    const host::Insets in = getInsets();
    const host::Rectangle view(in.left, in.top, getWidth() - in.left - in.right,
                               getHeight() - in.top - in.bottom);
    const std::shared_ptr<Icon> icon = getCurrentIcon();
    const CompoundLabelLayout l = CompoundLabelLayout::compute(
        fm, getText(), icon.get(), getVerticalAlignment(), getHorizontalAlignment(),
        getVerticalTextPosition(), getHorizontalTextPosition(), view, getIconTextGap());
    if (icon) {
        icon->paintIcon(this, g, l.iconR.x, l.iconR.y);
    }
    // The index refers to the full text. If the layout returned a different string, for want of
    // room, it could point at the wrong character, so nothing is underlined.
    const int mnemonic = l.text == getText() ? getDisplayedMnemonicIndex() : -1;
    CompoundLabelLayout::paintText(g, fm, l.text, l.textR.x, l.textR.y, isEnabled(),
                                   getForeground(), getBackground(), mnemonic);
    if (isFocusPainted() && hasFocus()) {
        g.setColor(getForeground());
        // The mark goes round the text, or round the icon when there is no text, one pixel
        // outside: a 40 by 15 area at (10, 5) gets a 42 by 17 outline at (9, 4).
        const host::Rectangle& r = l.text.empty() ? l.iconR : l.textR;
        drawDottedRect(g, r.x - 1, r.y - 1, r.width + 2, r.height + 2);
    }
    g.setColor(old);
}

void JButton::paintBorder(host::Graphics& g) {
    if (isBorderPainted()) {
        JComponent::paintBorder(g);
    }
}

std::string JButton::paramString() const {
    std::lock_guard lock(m_jlock);
    std::string s = JComponent::paramString() + ",text=" + m_text;
    // Zero means no mnemonic and is left out; 83 adds ",mnemonic=S".
    if (m_mnemonic != 0) {
        s += ",mnemonic=" + std::string(1, char(m_mnemonic));
    }
    if (m_selected) {
        s += ",selected";
    }
    return s;
}

void JButton::peerCreated(QWidget& peer) {
    JComponent::peerCreated(peer);
    // Gives the new peer the mnemonic held in m_mnemonic, which may have been set before there was
    // a peer.
    installMnemonic(peer);
}

} // namespace formwork::host::light
