// SPDX-License-Identifier: MIT
/// \class formwork::host::List
/// List: a native scrolling list of text items, single or multiple selection. A selection change
/// by the user fires an ItemEvent (item: the index) per item that changed; a double click or
/// Enter on an item fires an ActionEvent (command: the item). The select/deselect calls of the
/// program fire nothing. Item indices count from 0 (add at an index outside the list appends).
#pragma once

#include "host/Component.h"
#include "host/Export.h"
#include "host/ItemSelectable.h"
#include "rt/ListenerList.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class QListWidget;

namespace formwork::host {

struct ListSync;
class ActionEvent;
class ActionListener;
class ItemEvent;
class ItemListener;

class FORMWORK_HOST_EXPORT List : public Component, public ItemSelectable {
public:
    /// Four visible rows, single selection.
    List();
    explicit List(int rows, bool multipleMode = false);
    ~List() override;

    int getItemCount() const;
    int countItems() const { return getItemCount(); }
    /// Throws IndexOutOfBoundsException "Array index out of range: <n>" for a bad index.
    std::string getItem(int index) const;
    std::vector<std::string> getItems() const;

    /// index -1 (or past the end) appends.
    virtual void add(const std::string& item);
    virtual void add(const std::string& item, int index);
    void addItem(const std::string& item) { add(item); }
    void addItem(const std::string& item, int index) { add(item, index); }
    /// Throws IndexOutOfBoundsException for a bad index.
    virtual void replaceItem(const std::string& newValue, int index);
    /// Throws IndexOutOfBoundsException for a bad index.
    virtual void remove(int position);
    /// Removes the first item equal to `item`; throws IllegalArgumentException
    /// "item <item> not found in list" when there is none.
    virtual void remove(const std::string& item);
    void delItem(int position) { remove(position); }
    /// Removes the items start..end (inclusive).
    virtual void delItems(int start, int end);
    virtual void removeAll();
    void clear() { removeAll(); }

    /// Out-of-range indexes are ignored. In single mode select() drops the other selection.
    virtual void select(int index);
    virtual void deselect(int index);
    /// -1 unless exactly one item is selected.
    int getSelectedIndex() const;
    std::vector<int> getSelectedIndexes() const;
    /// The item when exactly one is selected.
    std::optional<std::string> getSelectedItem() const;
    std::vector<std::string> getSelectedItems() const;
    bool isIndexSelected(int index) const;
    bool isSelected(int index) const { return isIndexSelected(index); }

    bool isMultipleMode() const;
    bool allowsMultipleSelections() const { return isMultipleMode(); }
    /// Leaving multiple mode keeps only the first selected item (when any).
    virtual void setMultipleMode(bool multipleMode);
    void setMultipleSelections(bool b) { setMultipleMode(b); }

    int getRows() const;
    /// Scrolls so that the item shows; remembered for getVisibleIndex.
    virtual void makeVisible(int index);
    int getVisibleIndex() const;

    std::vector<rt::Value> getSelectedObjects() const override;
    void addItemListener(ItemListener* l) override;
    void removeItemListener(ItemListener* l) override;
    std::vector<ItemListener*> getItemListeners() const;
    void addActionListener(ActionListener* l);
    void removeActionListener(ActionListener* l);
    std::vector<ActionListener*> getActionListeners() const;

    /// With no preferred size set: room for getRows() items of the widest text.
    Dimension preferredSize() override;
    Dimension minimumSize() override;
    Dimension getPreferredSize(int rows);
    using Component::getPreferredSize;

protected:
    void processEvent(AWTEvent& e) override;
    virtual void processItemEvent(ItemEvent& e);
    virtual void processActionEvent(ActionEvent& e);
    /// A second press in a row on an item, or Enter, fires the action (after the listeners,
    /// unless one consumed the event).
    void processMouseEvent(MouseEvent& e) override;
    void processKeyEvent(KeyEvent& e) override;
    bool eventEnabled(const AWTEvent& e) const override;
    std::string paramString() const override;

    QWidget* createPeer(QWidget* parent) override;
    void peerCreated(QWidget& peer) override;

private:
    void checkIndex(int index) const;
    void applyChange(std::function<void(QListWidget&)> change);
    void requestFullSync();
    void fullSync(QWidget& peer);
    void userSelectionChanged(QWidget& peer);
    void fireAction(int row, int modifiers);

    mutable std::recursive_mutex m_lock;
    std::vector<std::string> m_items;
    std::vector<bool> m_selected;
    bool m_multiple = false;
    int m_rows = 4;
    int m_visibleIndex = -1;
    int m_pushing = 0; // event thread only
    std::unique_ptr<ListSync> m_sync;
    rt::ListenerList<ItemListener> m_itemListeners;
    rt::ListenerList<ActionListener> m_actionListeners;
};

} // namespace formwork::host
