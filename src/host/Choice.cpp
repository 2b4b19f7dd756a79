// SPDX-License-Identifier: MIT
// Choice over a non-editable QComboBox.
#include "host/Choice.h"

#include "host/ItemEvent.h"
#include "host/ItemListener.h"
#include "host/detail/QtBridge.h"
#include "host/detail/WidgetSupport.h"
#include "rt/Exception.h"

#include <QtWidgets/QComboBox>
#include <algorithm>
#include <cassert>

namespace formwork::host {

// Holds the items and the selected index as the master copy and mirrors them to a combo box.
// Program changes are made under m_lock and pushed to the widget after it is released; changes to
// the items also invalidate the component. A pick by the user returns through userActivated, the
// one place here that sends an ItemEvent. Whenever the lock is free, m_selected is -1 for an empty
// list and a valid index otherwise, which the accessors rely on.
Choice::Choice() = default;
Choice::~Choice() = default;

int Choice::getItemCount() const {
    std::lock_guard lock(m_lock);
    return int(m_items.size());
}

std::string Choice::getItem(int index) const {
    std::lock_guard lock(m_lock);
    if (index < 0 || index >= int(m_items.size())) {
        throw rt::IndexOutOfBoundsException("Array index out of range: " + std::to_string(index));
    }
    return m_items[std::size_t(index)];
}

std::vector<std::string> Choice::getItems() const {
    std::lock_guard lock(m_lock);
    return m_items;
}

void Choice::add(const std::string& item) {
    // The count is read before insert takes the lock; if another thread shrinks the list in
    // between, insert's clamp still gives a valid position.
    insert(item, getItemCount());
}

void Choice::insert(const std::string& item, int index) {
    if (index < 0) {
        throw rt::IllegalArgumentException("index less than zero.");
    }
    {
        std::lock_guard lock(m_lock);
        // With three items, an index of 10 becomes 3 and appends.
        index = std::min(index, int(m_items.size()));
        m_items.insert(m_items.begin() + index, item);
        // The selection follows its item, not its position. With A and B and B selected at 1,
        // inserting at 1 moves B to 2, and so m_selected becomes 2. The first item put into an
        // empty list is selected.
        if (m_selected < 0) {
            m_selected = 0;
        } else if (index <= m_selected) {
            ++m_selected;
        }
    }
    pushToPeer();
    invalidate();
}

void Choice::remove(int position) {
    {
        std::lock_guard lock(m_lock);
        if (position < 0 || position >= int(m_items.size())) {
            throw rt::IndexOutOfBoundsException("Array index out of range: " +
                                                std::to_string(position));
        }
        m_items.erase(m_items.begin() + position);
        // Tested after the erase, so it sees the new size. From A, B, C with C selected at 2,
        // removing A gives 1, which is still C, while removing C gives 0, which is A.
        if (m_items.empty()) {
            m_selected = -1;
        } else if (position == m_selected) {
            m_selected = 0;
        } else if (position < m_selected) {
            --m_selected;
        }
    }
    pushToPeer();
    invalidate();
}

void Choice::remove(const std::string& item) {
    int index = -1;
    {
        std::lock_guard lock(m_lock);
        // Only the first of several equal items is found and removed.
        auto it = std::find(m_items.begin(), m_items.end(), item);
        if (it == m_items.end()) {
            throw rt::IllegalArgumentException("item " + item + " not found in choice");
        }
        index = int(it - m_items.begin());
    }
    // The lock has been released by now, so the positional remove checks the index again.
    remove(index);
}

void Choice::removeAll() {
    {
        std::lock_guard lock(m_lock);
        m_items.clear();
        m_selected = -1;
    }
    pushToPeer();
    invalidate();
}

void Choice::select(int position) {
    {
        std::lock_guard lock(m_lock);
        if (position < 0 || position >= int(m_items.size())) {
            throw rt::IllegalArgumentException("illegal Choice item position: " +
                                               std::to_string(position));
        }
        m_selected = position;
    }
    pushToPeer();
}

void Choice::select(const std::string& item) {
    int index = -1;
    {
        std::lock_guard lock(m_lock);
        auto it = std::find(m_items.begin(), m_items.end(), item);
        if (it == m_items.end()) {
            return;
        }
        index = int(it - m_items.begin());
    }
    // Passing the index on keeps the range check and the push to the widget in one place.
    select(index);
}

int Choice::getSelectedIndex() const {
    std::lock_guard lock(m_lock);
    return m_selected;
}

std::optional<std::string> Choice::getSelectedItem() const {
    std::lock_guard lock(m_lock);
    // Reached only for an empty list, since a list with items always has a selection.
    if (m_selected < 0) {
        return std::nullopt;
    }
    return m_items[std::size_t(m_selected)];
}

std::vector<rt::Value> Choice::getSelectedObjects() const {
    if (auto item = getSelectedItem()) {
        return {rt::Value(*item)};
    }
    return {};
}

void Choice::addItemListener(ItemListener* l) {
    m_itemListeners.add(l);
}
void Choice::removeItemListener(ItemListener* l) {
    m_itemListeners.remove(l);
}
std::vector<ItemListener*> Choice::getItemListeners() const {
    return m_itemListeners.get();
}

void Choice::processEvent(AWTEvent& e) {
    if (auto* ie = dynamic_cast<ItemEvent*>(&e)) {
        processItemEvent(*ie);
        return;
    }
    Component::processEvent(e);
}

void Choice::processItemEvent(ItemEvent& e) {
    m_itemListeners.forEach([&](ItemListener& l) { l.itemStateChanged(e); });
}

bool Choice::eventEnabled(const AWTEvent& e) const {
    if (e.getID() == ItemEvent::ITEM_STATE_CHANGED) {
        return true;
    }
    return Component::eventEnabled(e);
}

std::string Choice::paramString() const {
    std::lock_guard lock(m_lock);
    std::string s = Component::paramString() + ",items=" + std::to_string(m_items.size());
    if (m_selected >= 0) {
        s += ",current=" + m_items[std::size_t(m_selected)];
    }
    return s;
}

QWidget* Choice::createPeer(QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setEditable(false);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

void Choice::pushToPeer() {
    withPeer([this](QWidget& w) { syncPeer(w); });
}

void Choice::syncPeer(QWidget& peer) {
    assert(detail::isGuiThread() && "the choice widget is synchronised on the event thread");
    auto& box = static_cast<QComboBox&>(peer);
    QStringList texts;
    int selected = -1;
    {
        std::lock_guard lock(m_lock);
        for (const std::string& s : m_items) {
            texts.push_back(detail::toQString(s));
        }
        selected = m_selected;
    }
    ++m_pushing;
    bool same = box.count() == texts.size();
    for (int i = 0; same && i < box.count(); ++i) {
        same = box.itemText(i) == texts[i];
    }
    if (!same) {
        box.clear();
        box.addItems(texts);
    }
    box.setCurrentIndex(selected);
    --m_pushing;
}

void Choice::peerCreated(QWidget& peer) {
    syncPeer(peer);
    auto& box = static_cast<QComboBox&>(peer);
    // Unlike currentIndexChanged, activated reports a user's choice even when the same item is
    // picked again, so userActivated has to filter repeats.
    QObject::connect(&box, &QComboBox::activated, &box,
                     [this](int index) { userActivated(index); });
}

void Choice::userActivated(int index) {
    assert(detail::isGuiThread() && "Qt signals of the peer arrive on the event thread");
    if (m_pushing > 0) {
        return;
    }
    std::string item;
    {
        std::lock_guard lock(m_lock);
        if (index < 0 || index >= int(m_items.size()) || index == m_selected) {
            return;
        }
        m_selected = index;
        item = m_items[std::size_t(index)];
    }
    detail::deliverEvent(*this, std::make_unique<ItemEvent>(this, ItemEvent::ITEM_STATE_CHANGED,
                                                            rt::Value(item), ItemEvent::SELECTED));
}

} // namespace formwork::host
