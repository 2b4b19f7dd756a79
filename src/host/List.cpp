// SPDX-License-Identifier: MIT
// List over QListWidget. Changes made on the event thread are applied to the widget item by
// item; changes from other threads are folded into one full refresh of the widget, so a list
// filled row by row from a worker does not rebuild itself once per row.
#include "host/List.h"

#include "host/ActionEvent.h"
#include "host/ActionListener.h"
#include "host/EventQueue.h"
#include "host/ItemEvent.h"
#include "host/ItemListener.h"
#include "host/KeyEvent.h"
#include "host/MouseEvent.h"
#include "host/detail/FontImpl.h"
#include "host/detail/QtBridge.h"
#include "host/detail/WidgetSupport.h"
#include "rt/Exception.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QListWidget>
#include <algorithm>
#include <cassert>

namespace formwork::host {

namespace {

// Holds the list's items and selection flags as two parallel vectors under m_lock, with the
// QListWidget as their mirror. Program changes update the vectors first, release the lock, and
// then reach the widget through applyChange or requestFullSync. User selections travel the other
// way, through userSelectionChanged, which updates the flags and sends item events. m_pushing
// separates the two directions, so the widget's signals during a program change are not taken for
// user input. Double clicks and Enter both end in fireAction.
QListWidget& listOf(QWidget& w) {
    return static_cast<QListWidget&>(w);
}

} // namespace

// One pending full refresh at a time; see the file comment.
struct ListSync {
    // True from the moment a refresh is requested until it starts. It is atomic because it is read
    // and set outside m_lock by different threads.
    std::atomic<bool> pending{false};
};

List::List() : List(4, false) {}

// A row count of 0 becomes 4; other values are kept as given.
List::List(int rows, bool multipleMode)
    : m_multiple(multipleMode), m_rows(rows == 0 ? 4 : rows), m_sync(std::make_unique<ListSync>()) {
    // The list handles double clicks and Enter itself, so it asks for these events whether or not
    // a listener is registered.
    enableEvents(AWTEvent::MOUSE_EVENT_MASK | AWTEvent::KEY_EVENT_MASK);
}

List::~List() = default;

int List::getItemCount() const {
    std::lock_guard lock(m_lock);
    return int(m_items.size());
}

void List::checkIndex(int index) const {
    if (index < 0 || index >= int(m_items.size())) {
        throw rt::IndexOutOfBoundsException("Array index out of range: " + std::to_string(index));
    }
}

std::string List::getItem(int index) const {
    std::lock_guard lock(m_lock);
    checkIndex(index);
    return m_items[std::size_t(index)];
}

std::vector<std::string> List::getItems() const {
    std::lock_guard lock(m_lock);
    return m_items;
}

void List::add(const std::string& item) {
    add(item, -1);
}

void List::add(const std::string& item, int index) {
    {
        std::lock_guard lock(m_lock);
        // Turns a negative or too large index into an append: with 3 items, both -1 and 7 become
        // 3. The lambda below captures the corrected index, so widget and vector insert at the
        // same place.
        if (index < 0 || index >= int(m_items.size())) {
            index = int(m_items.size());
        }
        m_items.insert(m_items.begin() + index, item);
        // Both vectors must change together. Inserting the flag at the same index keeps later
        // rows' selection attached to their items.
        m_selected.insert(m_selected.begin() + index, false);
    }
    applyChange([index, item](QListWidget& w) { w.insertItem(index, detail::toQString(item)); });
    invalidate();
}

void List::replaceItem(const std::string& newValue, int index) {
    {
        std::lock_guard lock(m_lock);
        checkIndex(index);
        m_items[std::size_t(index)] = newValue;
        // The new text does not inherit the old item's selection; the widget change below does the
        // same.
        m_selected[std::size_t(index)] = false;
    }
    applyChange([index, newValue](QListWidget& w) {
        if (QListWidgetItem* it = w.item(index)) {
            it->setText(detail::toQString(newValue));
            it->setSelected(false);
        }
    });
}

void List::remove(int position) {
    {
        std::lock_guard lock(m_lock);
        checkIndex(position);
        m_items.erase(m_items.begin() + position);
        m_selected.erase(m_selected.begin() + position);
    }
    // takeItem gives up ownership of the row, so it must be deleted here. It returns null for a
    // missing row, and deleting null does nothing.
    applyChange([position](QListWidget& w) { delete w.takeItem(position); });
    invalidate();
}

void List::remove(const std::string& item) {
    int index = -1;
    {
        std::lock_guard lock(m_lock);
        // With duplicates, the first match is the one removed.
        auto it = std::find(m_items.begin(), m_items.end(), item);
        if (it == m_items.end()) {
            throw rt::IllegalArgumentException("item " + item + " not found in list");
        }
        index = int(it - m_items.begin());
    }
    remove(index);
}

void List::delItems(int start, int end) {
    // Runs from the end down so that a removal does not shift the rows still to go: 1 to 3 removes
    // 3, 2, 1. If end is below start, nothing happens.
    for (int i = end; i >= start; --i) {
        remove(i);
    }
}

void List::removeAll() {
    {
        std::lock_guard lock(m_lock);
        if (m_items.empty()) {
            return;
        }
        m_items.clear();
        m_selected.clear();
        m_visibleIndex = -1;
    }
    applyChange([](QListWidget& w) { w.clear(); });
    invalidate();
}

void List::select(int index) {
    {
        std::lock_guard lock(m_lock);
        if (index < 0 || index >= int(m_items.size())) {
            return;
        }
        if (!m_multiple) {
            std::fill(m_selected.begin(), m_selected.end(), false);
        }
        m_selected[std::size_t(index)] = true;
    }
    applyChange([this, index](QListWidget& w) {
        if (!isMultipleMode()) {
            w.clearSelection();
        }
        if (QListWidgetItem* it = w.item(index)) {
            it->setSelected(true);
            // NoUpdate moves the current row, which Enter acts on, without altering the selection
            // just made.
            w.setCurrentItem(it, QItemSelectionModel::NoUpdate);
        }
    });
}

void List::deselect(int index) {
    {
        std::lock_guard lock(m_lock);
        if (index < 0 || index >= int(m_items.size())) {
            return;
        }
        m_selected[std::size_t(index)] = false;
    }
    applyChange([index](QListWidget& w) {
        if (QListWidgetItem* it = w.item(index)) {
            it->setSelected(false);
        }
    });
}

int List::getSelectedIndex() const {
    const std::vector<int> sel = getSelectedIndexes();
    // Both no selection and several selected rows give -1.
    return sel.size() == 1 ? sel.front() : -1;
}

std::vector<int> List::getSelectedIndexes() const {
    std::lock_guard lock(m_lock);
    std::vector<int> out;
    for (std::size_t i = 0; i < m_selected.size(); ++i) {
        if (m_selected[i]) {
            out.push_back(int(i));
        }
    }
    return out;
}

std::optional<std::string> List::getSelectedItem() const {
    // Held across getSelectedIndex, which locks again; that works because the mutex is recursive.
    // It keeps the index valid for the m_items access below.
    std::lock_guard lock(m_lock);
    const int index = getSelectedIndex();
    if (index < 0) {
        return std::nullopt;
    }
    return m_items[std::size_t(index)];
}

std::vector<std::string> List::getSelectedItems() const {
    std::lock_guard lock(m_lock);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < m_selected.size(); ++i) {
        if (m_selected[i]) {
            out.push_back(m_items[i]);
        }
    }
    return out;
}

bool List::isIndexSelected(int index) const {
    std::lock_guard lock(m_lock);
    return index >= 0 && index < int(m_selected.size()) && m_selected[std::size_t(index)];
}

bool List::isMultipleMode() const {
    std::lock_guard lock(m_lock);
    return m_multiple;
}

void List::setMultipleMode(bool multipleMode) {
    {
        std::lock_guard lock(m_lock);
        if (multipleMode == m_multiple) {
            return;
        }
        m_multiple = multipleMode;
        if (!multipleMode) {
            // Keeps the first selected row and clears those after it: rows 1 and 3 selected leaves
            // only row 1.
            auto first = std::find(m_selected.begin(), m_selected.end(), true);
            if (first != m_selected.end()) {
                std::fill(first + 1, m_selected.end(), false);
            }
        }
    }
    // Mode and selection may both have changed, so the widget is refreshed as a whole.
    requestFullSync();
}

int List::getRows() const {
    std::lock_guard lock(m_lock);
    return m_rows;
}

void List::makeVisible(int index) {
    {
        std::lock_guard lock(m_lock);
        m_visibleIndex = index;
    }
    applyChange([index](QListWidget& w) {
        if (QListWidgetItem* it = w.item(index)) {
            w.scrollToItem(it);
        }
    });
}

int List::getVisibleIndex() const {
    std::lock_guard lock(m_lock);
    return m_visibleIndex;
}

std::vector<rt::Value> List::getSelectedObjects() const {
    std::vector<rt::Value> out;
    for (std::string& s : getSelectedItems()) {
        out.emplace_back(std::move(s));
    }
    return out;
}

void List::addItemListener(ItemListener* l) {
    m_itemListeners.add(l);
}
void List::removeItemListener(ItemListener* l) {
    m_itemListeners.remove(l);
}
std::vector<ItemListener*> List::getItemListeners() const {
    return m_itemListeners.get();
}
void List::addActionListener(ActionListener* l) {
    m_actionListeners.add(l);
}
void List::removeActionListener(ActionListener* l) {
    m_actionListeners.remove(l);
}
std::vector<ActionListener*> List::getActionListeners() const {
    return m_actionListeners.get();
}

Dimension List::getPreferredSize(int rows) {
    const Font font = getFont();
    const FontMetrics fm = getFontMetrics(font);
    int widest = 0;
    for (const std::string& item : getItems()) {
        widest = std::max(widest, fm.stringWidth(item));
    }
    // Rows as tall as the widget draws them, so callers find row k at k times the per-row share:
    // the widget's own row size once it has one (small fonts get a minimum row), else the
    // toolkit's line height for the font, which rounds ascent and descent together and so can
    // be a pixel or two below FontMetrics' height.
    int rowHeight = QFontMetrics(detail::threadQFont(font)).height(); // any thread may ask
    if (QWidget* peer = EventQueue::isDispatchThread() ? getPeer() : nullptr) {
        QListWidget& w = listOf(*peer);
        if (w.count() > 0 && w.font() == detail::toQFont(font))
            rowHeight = std::max(rowHeight, w.sizeHintForRow(0));
    }
    // Item padding, frame and the vertical scrollbar.
    return {std::max(widest, fm.charWidth(U'0') * 8) + 8 + 4 + 16, rowHeight * rows + 6};
}

Dimension List::preferredSize() {
    if (isPreferredSizeSet()) {
        return Component::preferredSize();
    }
    return getPreferredSize(getRows());
}

Dimension List::minimumSize() {
    if (isMinimumSizeSet()) {
        return Component::minimumSize();
    }
    // The minimum equals the default preferred size, so without a set minimum the list asks for
    // all its rows.
    return getPreferredSize(getRows());
}

void List::processEvent(AWTEvent& e) {
    if (auto* ie = dynamic_cast<ItemEvent*>(&e)) {
        processItemEvent(*ie);
        return;
    }
    if (auto* ae = dynamic_cast<ActionEvent*>(&e)) {
        processActionEvent(*ae);
        return;
    }
    Component::processEvent(e);
}

void List::processItemEvent(ItemEvent& e) {
    m_itemListeners.forEach([&](ItemListener& l) { l.itemStateChanged(e); });
}

void List::processActionEvent(ActionEvent& e) {
    m_actionListeners.forEach([&](ActionListener& l) { l.actionPerformed(e); });
}

bool List::eventEnabled(const AWTEvent& e) const {
    // These two count as enabled even with no listener registered.
    if (e.getID() == ItemEvent::ITEM_STATE_CHANGED || e.getID() == ActionEvent::ACTION_PERFORMED) {
        return true;
    }
    return Component::eventEnabled(e);
}

std::string List::paramString() const {
    std::lock_guard lock(m_lock);
    return Component::paramString() + ",items=" + std::to_string(m_items.size()) +
           (m_multiple ? ",multiple" : ",single") + ",rows=" + std::to_string(m_rows);
}

// ---- Peer ----

QWidget* List::createPeer(QWidget* parent) {
    auto* w = new QListWidget(parent);
    // Lets Qt size all rows from one, in line with getPreferredSize, which measures row 0 only.
    w->setUniformItemSizes(true);
    return w;
}

void List::applyChange(std::function<void(QListWidget&)> change) {
    // A direct change is valid only while the widget matches the vectors. With a refresh pending,
    // its rows may lag behind and the index could hit the wrong one; the refresh will include this
    // change anyway, since the vectors are updated before this call.
    if (detail::isGuiThread() && !m_sync->pending) {
        withPeer([this, change = std::move(change)](QWidget& w) {
            // Marks signals raised by the change as the program's own. A counter, unlike a flag,
            // also copes with nested pushes.
            ++m_pushing;
            change(listOf(w));
            --m_pushing;
        });
        return;
    }
    requestFullSync();
}

void List::requestFullSync() {
    if (detail::isGuiThread() && !m_sync->pending) {
        withPeer([this](QWidget& w) { fullSync(w); });
        return;
    }
    // exchange returns the old value, so only the first request goes on to withPeer. If a worker
    // adds 1000 rows before the refresh starts, there is still one refresh.
    if (m_sync->pending.exchange(true)) {
        return;
    }
    withPeer([this](QWidget& w) {
        // Must be cleared before fullSync copies the vectors. Cleared afterwards, a change made
        // between the copy and the clearing would find the flag set, request nothing and never be
        // shown.
        m_sync->pending = false;
        fullSync(w);
    });
}

void List::fullSync(QWidget& peer) {
    assert(detail::isGuiThread() && "the list widget is synchronised on the event thread");
    QListWidget& w = listOf(peer);
    std::vector<std::string> items;
    std::vector<bool> selected;
    bool multiple = false;
    int visible = -1;
    {
        std::lock_guard lock(m_lock);
        items = m_items;
        selected = m_selected;
        multiple = m_multiple;
        visible = m_visibleIndex;
    }
    ++m_pushing;
    w.setSelectionMode(multiple ? QAbstractItemView::MultiSelection
                                : QAbstractItemView::SingleSelection);
    QStringList texts;
    texts.reserve(qsizetype(items.size()));
    for (const std::string& s : items) {
        texts.push_back(detail::toQString(s));
    }
    bool same = w.count() == texts.size();
    for (int i = 0; same && i < w.count(); ++i) {
        same = w.item(i)->text() == texts[i];
    }
    if (!same) {
        w.clear();
        w.addItems(texts);
    }
    QListWidgetItem* current = nullptr;
    for (int i = 0; i < w.count(); ++i) {
        w.item(i)->setSelected(selected[std::size_t(i)]);
        if (current == nullptr && selected[std::size_t(i)]) {
            current = w.item(i);
        }
    }
    if (current != nullptr) {
        w.setCurrentItem(current, QItemSelectionModel::NoUpdate);
    }
    if (QListWidgetItem* it = w.item(visible)) {
        w.scrollToItem(it);
    }
    --m_pushing;
}

void List::peerCreated(QWidget& peer) {
    // The full sync below covers whatever was requested earlier. A flag left set would make every
    // later change stop at the exchange in requestFullSync.
    m_sync->pending = false;
    fullSync(peer);
    QListWidget& w = listOf(peer);
    // In a Qt scroll area the mouse events over the rows arrive at the viewport, not at the list
    // widget.
    routeEventsFrom(w.viewport());
    QWidget* p = &peer;
    // Connected after the first fill, so that fill raises no call. Naming w as context ends the
    // connection when the widget is destroyed.
    QObject::connect(&w, &QListWidget::itemSelectionChanged, &w,
                     [this, p] { userSelectionChanged(*p); });
}

void List::userSelectionChanged(QWidget& peer) {
    assert(detail::isGuiThread() && "Qt signals of the peer arrive on the event thread");
    if (m_pushing > 0) {
        return;
    }
    QListWidget& w = listOf(peer);
    std::vector<int> newlyOn;
    std::vector<int> newlyOff;
    bool multiple = false;
    {
        std::lock_guard lock(m_lock);
        multiple = m_multiple;
        const int n = std::min(int(m_selected.size()), w.count());
        for (int i = 0; i < n; ++i) {
            const bool now = w.item(i)->isSelected();
            if (now != m_selected[std::size_t(i)]) {
                (now ? newlyOn : newlyOff).push_back(i);
                m_selected[std::size_t(i)] = now;
            }
        }
    }
    // A single-selection list reports the item that became selected, not the one it replaced.
    if (!multiple && !newlyOn.empty()) {
        newlyOff.clear();
    }
    for (int i : newlyOff) {
        detail::deliverEvent(*this, std::make_unique<ItemEvent>(this, ItemEvent::ITEM_STATE_CHANGED,
                                                                rt::Value(std::int32_t(i)),
                                                                ItemEvent::DESELECTED));
    }
    for (int i : newlyOn) {
        detail::deliverEvent(*this, std::make_unique<ItemEvent>(this, ItemEvent::ITEM_STATE_CHANGED,
                                                                rt::Value(std::int32_t(i)),
                                                                ItemEvent::SELECTED));
    }
}

void List::processMouseEvent(MouseEvent& e) {
    Component::processMouseEvent(e);
    // The count must be exactly 2, so a third quick press does not fire again.
    if (e.isConsumed() || e.getID() != MouseEvent::MOUSE_PRESSED || e.getClickCount() != 2 ||
        e.getButton() != MouseEvent::BUTTON1) {
        return;
    }
    QWidget* peer = getPeer();
    if (peer == nullptr) {
        return;
    }
    QListWidget& w = listOf(*peer);
    // Event coordinates are relative to the list widget, but indexAt expects viewport coordinates.
    // With a frame 1 pixel wide, y = 20 becomes 19.
    const QPoint at = w.viewport()->mapFrom(&w, QPoint(e.getX(), e.getY()));
    const QModelIndex index = w.indexAt(at);
    // A double click below the last row hits no item and fires nothing.
    if (index.isValid()) {
        fireAction(index.row(), e.getModifiers());
    }
}

void List::processKeyEvent(KeyEvent& e) {
    Component::processKeyEvent(e);
    if (e.isConsumed() || e.getID() != KeyEvent::KEY_PRESSED ||
        e.getKeyCode() != KeyEvent::VK_ENTER) {
        return;
    }
    QWidget* peer = getPeer();
    // The current row can be one that is not selected. Without a widget or a current row, the
    // single selected index is used, and if that is -1 too, fireAction returns without an event.
    const int row = peer != nullptr ? listOf(*peer).currentRow() : getSelectedIndex();
    fireAction(row >= 0 ? row : getSelectedIndex(), e.getModifiers());
}

void List::fireAction(int row, int modifiers) {
    std::string command;
    {
        std::lock_guard lock(m_lock);
        // The row may come from the widget, and the vectors can have changed since, so it is
        // checked again under the lock.
        if (row < 0 || row >= int(m_items.size())) {
            return;
        }
        command = m_items[std::size_t(row)];
    }
    // Dispatched with the lock released, so listeners may change the list while other threads use
    // it. The event is a local object, so a listener must not keep a pointer to it.
    ActionEvent e(this, ActionEvent::ACTION_PERFORMED, command, modifiers, detail::eventTime());
    dispatchEvent(e);
}

} // namespace formwork::host
