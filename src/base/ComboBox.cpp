// SPDX-License-Identifier: MIT
// ComboBox: the item model, the constrained text and selection, and the drop-down window.
#include "base/ComboBox.h"

#include "base/PropertyVetoException.h"
#include "host/AWTEvent.h"
#include "host/ActionEvent.h"
#include "host/ActionListener.h"
#include "host/ItemEvent.h"
#include "host/ItemListener.h"
#include "host/KeyEvent.h"
#include "host/KeyListener.h"
#include "rt/Character.h"
#include "rt/Exception.h"
#include "rt/PropertyChangeEvent.h"
#include "rt/Utf8.h"

#include <algorithm>

namespace formwork::base {

namespace {

// Combines a text field, a button and a list in a separate window over one item model. m_items and
// m_selected are guarded by m_comboLock, while the current text lives in the field itself. Relay
// turns events from the parts into calls: typing goes to searchTyped, a pick in the list goes
// through picked to select, and Enter or an accepted pick ends in sourceActionEvent. Changes made
// through select, setText and clearSelection are put to the veto listeners before anything is
// stored. The list is a copy of the items, refilled at each showPopup.
std::u32string folded(const std::string& s) {
    std::u32string out = rt::Utf8::toUtf32(s);
    for (char32_t& c : out) {
        c = rt::Character::toLowerCase(c);
    }
    return out;
}

} // namespace

// Hears the parts: the button opens the list, the field's Enter and a pick in the list act, keys
// typed into the field search.
struct ComboBox::Relay : host::ActionListener, host::ItemListener, host::KeyListener {
    explicit Relay(ComboBox& combo) : combo(combo) {}

    void actionPerformed(host::ActionEvent& e) override {
        if (e.getSource() == &combo.m_button) {
            if (combo.isPopupVisible()) {
                combo.hidePopup();
            } else {
                combo.showPopup();
            }
        } else if (e.getSource() == &combo.m_field) {
            // The selection is not worked out again here; it stands as the last search, pick or
            // call left it.
            combo.hidePopup();
            combo.sourceActionEvent();
        } else if (e.getSource() == combo.m_popupList.get()) {
            combo.picked(combo.m_popupList->getSelectedIndex());
        }
    }
    void itemStateChanged(host::ItemEvent& e) override {
        if (e.getStateChange() == host::ItemEvent::SELECTED && combo.m_popupList) {
            combo.picked(combo.m_popupList->getSelectedIndex());
        }
    }
    void keyTyped(host::KeyEvent&) override {}
    void keyPressed(host::KeyEvent& e) override {
        // Escape and Down are consumed only when they close or open the list; otherwise they go on
        // to the field.
        if (e.getKeyCode() == host::KeyEvent::VK_ESCAPE && combo.isPopupVisible()) {
            combo.hidePopup();
            e.consume();
        } else if (e.getKeyCode() == host::KeyEvent::VK_DOWN && !combo.isPopupVisible()) {
            combo.showPopup();
            e.consume();
        }
    }
    void keyReleased(host::KeyEvent& e) override {
        // Searching waits for the release because the field holds the typed character by then.
        // Action keys such as the arrows add no text, so they leave the selection alone.
        if (!e.isActionKey()) {
            combo.searchTyped();
        }
    }

    ComboBox& combo;
};

ComboBox::ComboBox(bool searchable, bool caseSensitive)
    : host::Panel(static_cast<host::LayoutManager*>(nullptr)), m_searchable(searchable),
      m_caseSensitive(caseSensitive), m_button("\u25BC"), m_relay(std::make_unique<Relay>(*this)) {
    add(&m_field);
    add(&m_button);
    // Keeps the button from taking the keyboard focus away from the field.
    m_button.setFocusable(false);
    m_button.addActionListener(m_relay.get());
    m_field.addActionListener(m_relay.get());
    m_field.addKeyListener(m_relay.get());
}

ComboBox::~ComboBox() {
    // The relay dies with the combo, so it is first detached from the parts. The list exists only
    // once showPopup has built it.
    m_button.removeActionListener(m_relay.get());
    m_field.removeActionListener(m_relay.get());
    m_field.removeKeyListener(m_relay.get());
    if (m_popupList) {
        m_popupList->removeItemListener(m_relay.get());
        m_popupList->removeActionListener(m_relay.get());
    }
    if (m_popup) {
        m_popup->dispose();
    }
    removeNotify();
}

// ---- Items ----

void ComboBox::addItem(const std::string& item) {
    std::lock_guard lock(m_comboLock);
    m_items.push_back(item);
}

void ComboBox::insertItem(const std::string& item, int index) {
    if (index < 0) {
        throw rt::IllegalArgumentException("index less than zero.");
    }
    std::lock_guard lock(m_comboLock);
    // An index past the end appends: with 3 items, index 10 inserts at 3.
    const std::size_t at = std::min(std::size_t(index), m_items.size());
    m_items.insert(m_items.begin() + std::ptrdiff_t(at), item);
    // Keeps the same item selected: with 1 selected, an insert at 0 or 1 makes it 2. No selection
    // is -1, which is below any position and stays put.
    if (m_selected >= int(at)) {
        ++m_selected;
    }
}

void ComboBox::removeItem(int index) {
    std::lock_guard lock(m_comboLock);
    if (index < 0 || index >= int(m_items.size())) {
        throw rt::IndexOutOfBoundsException("Array index out of range: " + std::to_string(index));
    }
    m_items.erase(m_items.begin() + index);
    // Removing the selected item drops the selection without asking the veto listeners, and the
    // field keeps its text. A selection further down moves up by one to stay on its item.
    if (m_selected == index) {
        m_selected = -1;
    } else if (m_selected > index) {
        --m_selected;
    }
}

void ComboBox::clear() {
    std::lock_guard lock(m_comboLock);
    m_items.clear();
    m_selected = -1;
}

int ComboBox::countItems() const {
    std::lock_guard lock(m_comboLock);
    return int(m_items.size());
}

std::string ComboBox::getItem(int index) const {
    std::lock_guard lock(m_comboLock);
    if (index < 0 || index >= int(m_items.size())) {
        throw rt::IndexOutOfBoundsException("Array index out of range: " + std::to_string(index));
    }
    return m_items[std::size_t(index)];
}

std::vector<std::string> ComboBox::getListItems() const {
    std::lock_guard lock(m_comboLock);
    return m_items;
}

bool ComboBox::same(const std::string& a, const std::string& b) const {
    // Without case sensitivity both sides are lowered one code point at a time before comparing.
    return m_caseSensitive ? a == b : folded(a) == folded(b);
}

int ComboBox::indexOf(const std::string& item) const {
    std::lock_guard lock(m_comboLock);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        // The first match wins, so a later duplicate can be selected by index but not by its text.
        if (same(m_items[i], item)) {
            return int(i);
        }
    }
    return -1;
}

// ---- Selection and text ----

void ComboBox::fireVetoable(const std::string& property, const rt::Value& oldValue,
                            const rt::Value& newValue) {
    // An unchanged value is not put to the listeners. Callers fire before they store the new value
    // and with m_comboLock released, so an exception from a listener leaves the combo unchanged
    // and keeps the remaining listeners from being asked.
    if (oldValue == newValue) {
        return;
    }
    const rt::PropertyChangeEvent e(this, property, oldValue, newValue);
    for (VetoableChangeListener* l : m_vetoListeners.get()) {
        l->vetoableChange(e); // a veto propagates to the caller
    }
}

void ComboBox::select(int index) {
    std::string item;
    int old;
    {
        std::lock_guard lock(m_comboLock);
        if (index < 0 || index >= int(m_items.size())) {
            throw rt::IllegalArgumentException("illegal ComboBox item position: " +
                                               std::to_string(index));
        }
        item = m_items[std::size_t(index)];
        old = m_selected;
    }
    // Both questions come before either change: a veto on the text must also leave the index
    // alone. Going from item 0 to item 2 asks about selectedIndex 0 to 2, then about the field's
    // text to the new item.
    fireVetoable("selectedIndex", rt::Value(std::int32_t(old)), rt::Value(std::int32_t(index)));
    fireVetoable("text", rt::Value(getText()), rt::Value(item));
    {
        std::lock_guard lock(m_comboLock);
        m_selected = index;
    }
    showInField(item);
    // The list may hold fewer rows than the model, because items added since the last showPopup
    // are not in it.
    if (m_popupList && index < m_popupList->getItemCount()) {
        m_popupList->select(index);
    }
}

bool ComboBox::select(const std::string& item) {
    // An unknown item changes nothing and asks no listener; a veto on a known one reaches the
    // caller as an exception.
    const int index = indexOf(item);
    if (index < 0) {
        return false;
    }
    select(index);
    return true;
}

void ComboBox::clearSelection() {
    int old;
    {
        std::lock_guard lock(m_comboLock);
        old = m_selected;
    }
    // Only the index is cleared; the field keeps its text.
    fireVetoable("selectedIndex", rt::Value(std::int32_t(old)), rt::Value(std::int32_t(-1)));
    std::lock_guard lock(m_comboLock);
    m_selected = -1;
}

int ComboBox::getSelectedIndex() const {
    std::lock_guard lock(m_comboLock);
    return m_selected;
}

std::optional<std::string> ComboBox::getSelectedItem() const {
    std::lock_guard lock(m_comboLock);
    if (m_selected < 0) {
        return std::nullopt;
    }
    // Indexing relies on insertItem, removeItem and clear adjusting m_selected together with the
    // items.
    return m_items[std::size_t(m_selected)];
}

void ComboBox::setText(const std::string& text) {
    fireVetoable("text", rt::Value(getText()), rt::Value(text));
    // The text need not be an item. If it matches one, that item becomes selected, otherwise the
    // selection is -1. Ignoring case, "red" selects the item "Red" while the field shows "red" as
    // given. Listeners are asked about the text but not about the index.
    const int index = indexOf(text);
    {
        std::lock_guard lock(m_comboLock);
        m_selected = index;
    }
    showInField(text);
}

std::string ComboBox::getText() const {
    return m_field.getText();
}

void ComboBox::showInField(const std::string& text) {
    m_field.setText(text);
}

void ComboBox::setEditable(bool editable) {
    m_field.setEditable(editable);
}

bool ComboBox::isEditable() const {
    return m_field.isEditable();
}

void ComboBox::setSearchable(bool searchable) {
    std::lock_guard lock(m_comboLock);
    m_searchable = searchable;
}

bool ComboBox::isSearchable() const {
    std::lock_guard lock(m_comboLock);
    return m_searchable;
}

bool ComboBox::isCaseSensitive() const {
    return m_caseSensitive;
}

void ComboBox::searchTyped() {
    if (!isSearchable()) {
        return;
    }
    const std::string typed = getText();
    int found = -1;
    {
        std::lock_guard lock(m_comboLock);
        const std::u32string key = m_caseSensitive ? rt::Utf8::toUtf32(typed) : folded(typed);
        // An empty key must match nothing; compared as a prefix it would fit the first item.
        for (std::size_t i = 0; i < m_items.size() && !key.empty(); ++i) {
            const std::u32string item =
                m_caseSensitive ? rt::Utf8::toUtf32(m_items[i]) : folded(m_items[i]);
            // Takes the first item that starts with the key: ignoring case, "ap" among "Banana",
            // "Apple" and "Apricot" gives 1. An item shorter than the key compares unequal.
            if (item.compare(0, key.size(), key) == 0) {
                found = int(i);
                break;
            }
        }
        // The selection follows the typing directly, without the veto listeners, and becomes -1
        // when nothing matches. The field is not completed, so getSelectedItem can return "Apple"
        // while getText returns "ap".
        m_selected = found;
    }
    if (m_popupList && isPopupVisible() && found >= 0) {
        m_popupList->select(found);
        m_popupList->makeVisible(found);
    }
}

void ComboBox::picked(int index) {
    // A list with nothing selected reports a negative index.
    if (index < 0) {
        return;
    }
    try {
        select(index);
    } catch (const PropertyVetoException&) {
        // Refused: the combo keeps its text and selection, and the list closes all the same.
        hidePopup();
        return;
    }
    hidePopup();
    m_field.requestFocus();
    // Sent last, so action listeners find the selection stored and the list closed.
    sourceActionEvent();
}

// ---- Drop-down ----

void ComboBox::showPopup() {
    host::Window* owner = getWindowAncestor();
    // The window needs an owner, and its place is computed from the combo's position on screen.
    if (!owner || !isShowing() || !isEnabled()) {
        return;
    }
    // Built on the first opening and then reused; later calls refill the list and place the window
    // again.
    if (!m_popup) {
        m_popup = std::make_unique<host::Window>(owner);
        m_popup->setLayout(static_cast<host::LayoutManager*>(nullptr));
        m_popupList = std::make_unique<host::List>(VISIBLE_ROWS);
        m_popup->add(m_popupList.get());
        m_popupList->addItemListener(m_relay.get());
        m_popupList->addActionListener(m_relay.get());
    }
    const std::vector<std::string> items = getListItems();
    m_popupList->removeAll();
    for (const std::string& item : items) {
        m_popupList->add(item);
    }
    const int selected = getSelectedIndex();
    if (selected >= 0) {
        m_popupList->select(selected);
        m_popupList->makeVisible(selected);
    }
    // An empty combo still shows one row, and a long one stops at VISIBLE_ROWS.
    const int rows = std::clamp(int(items.size()), 1, VISIBLE_ROWS);
    const int height = m_popupList->getPreferredSize(rows).height;
    const host::Point at = getLocationOnScreen();
    // Opens directly under the combo at the same width: a combo at y 200 and 20 high puts the
    // window at 220.
    m_popup->setBounds(at.x, at.y + getHeight(), getWidth(), height);
    m_popupList->setBounds(0, 0, getWidth(), height);
    m_popup->setVisible(true);
}

void ComboBox::hidePopup() {
    if (m_popup) {
        m_popup->setVisible(false);
    }
}

bool ComboBox::isPopupVisible() const {
    return m_popup && m_popup->isVisible();
}

host::List* ComboBox::getPopupList() const {
    // Callers get null while the list is closed, even though the object is kept for the next
    // opening.
    return isPopupVisible() ? m_popupList.get() : nullptr;
}

// ---- Events ----

void ComboBox::addActionListener(host::ActionListener* l) {
    m_actionListeners.add(l);
}

void ComboBox::removeActionListener(host::ActionListener* l) {
    m_actionListeners.remove(l);
}

void ComboBox::addVetoableChangeListener(VetoableChangeListener* l) {
    m_vetoListeners.add(l);
}

void ComboBox::removeVetoableChangeListener(VetoableChangeListener* l) {
    m_vetoListeners.remove(l);
}

void ComboBox::sourceActionEvent() {
    host::ActionEvent e(this, host::ActionEvent::ACTION_PERFORMED, getText());
    dispatchEvent(e);
}

void ComboBox::processEvent(host::AWTEvent& e) {
    if (auto* ae = dynamic_cast<host::ActionEvent*>(&e)) {
        // Action events end here and are not passed on to the panel.
        processActionEvent(*ae);
        return;
    }
    host::Panel::processEvent(e);
}

void ComboBox::processActionEvent(host::ActionEvent& e) {
    m_actionListeners.forEach([&](host::ActionListener& l) { l.actionPerformed(e); });
}

bool ComboBox::eventEnabled(const host::AWTEvent& e) const {
    // Action events count as enabled whether or not a listener is registered.
    if (e.getID() == host::ActionEvent::ACTION_PERFORMED) {
        return true;
    }
    return host::Panel::eventEnabled(e);
}

// ---- Layout ----

host::Dimension ComboBox::preferredSize() {
    if (isPreferredSizeSet()) {
        return host::Panel::preferredSize();
    }
    const host::FontMetrics fm = getFontMetrics(getFont());
    int widest = 60;
    for (const std::string& item : getListItems()) {
        widest = std::max(widest, fm.stringWidth(item));
    }
    const int height = std::max(m_field.getPreferredSize().height, fm.getHeight() + 8);
    // The extra height is the width of the square button: a widest item of 80 and a height of 24
    // give 80 + 16 + 24 = 120.
    return host::Dimension(widest + 16 + height, height);
}

host::Dimension ComboBox::minimumSize() {
    return preferredSize();
}

void ComboBox::doLayout() {
    const int w = getWidth();
    const int h = getHeight();
    // The button is square until it would take more than half the width: 120 by 24 gives field 96
    // and button 24, while 30 by 24 gives 15 each.
    const int bw = std::min(h, w / 2);
    m_field.setBounds(0, 0, w - bw, h);
    m_button.setBounds(w - bw, 0, bw, h);
}

void ComboBox::setEnabled(bool enabled) {
    host::Panel::setEnabled(enabled);
    m_field.setEnabled(enabled);
    m_button.setEnabled(enabled);
    if (!enabled) {
        // showPopup refuses to open a disabled combo, so an open list must not outlast the change.
        hidePopup();
    }
}

void ComboBox::removeNotify() {
    // The list is in a window of its own, so it is hidden explicitly when the combo loses its
    // peer.
    hidePopup();
    host::Panel::removeNotify();
}

std::string ComboBox::paramString() const {
    return host::Panel::paramString() + ",text=" + getText() +
           ",selected=" + std::to_string(getSelectedIndex());
}

} // namespace formwork::base
