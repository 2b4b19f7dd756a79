// SPDX-License-Identifier: MIT
/// \class formwork::host::Choice
/// Choice: a native drop-down of text items with one selected (the first item added is selected
/// at once). A pick by the user that changes the selection fires an ItemEvent (item: the text);
/// select() by the program fires nothing. Item positions count from 0.
#pragma once

#include "host/Component.h"
#include "host/Export.h"
#include "host/ItemSelectable.h"
#include "rt/ListenerList.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace formwork::host {

class ItemEvent;
class ItemListener;

class FORMWORK_HOST_EXPORT Choice : public Component, public ItemSelectable {
public:
    Choice();
    ~Choice() override;

    int getItemCount() const;
    int countItems() const { return getItemCount(); }
    /// Throws IndexOutOfBoundsException "Array index out of range: <n>" for a bad index.
    std::string getItem(int index) const;
    std::vector<std::string> getItems() const;

    virtual void add(const std::string& item);
    void addItem(const std::string& item) { add(item); }
    /// index past the end appends; a negative index throws IllegalArgumentException
    /// "index less than zero.".
    virtual void insert(const std::string& item, int index);
    /// Removing the selected item selects the first one left. Bad index:
    /// IndexOutOfBoundsException; unknown item: IllegalArgumentException
    /// "item <item> not found in choice".
    virtual void remove(int position);
    virtual void remove(const std::string& item);
    virtual void removeAll();

    /// Throws IllegalArgumentException "illegal Choice item position: <n>" for a bad position.
    virtual void select(int position);
    /// Selects the first item equal to `item`; an unknown item changes nothing.
    virtual void select(const std::string& item);
    /// -1 when the choice is empty.
    int getSelectedIndex() const;
    std::optional<std::string> getSelectedItem() const;

    std::vector<rt::Value> getSelectedObjects() const override;
    void addItemListener(ItemListener* l) override;
    void removeItemListener(ItemListener* l) override;
    std::vector<ItemListener*> getItemListeners() const;

protected:
    void processEvent(AWTEvent& e) override;
    virtual void processItemEvent(ItemEvent& e);
    bool eventEnabled(const AWTEvent& e) const override;
    std::string paramString() const override;

    QWidget* createPeer(QWidget* parent) override;
    void peerCreated(QWidget& peer) override;

private:
    void pushToPeer();
    void syncPeer(QWidget& peer);
    void userActivated(int index);

    mutable std::recursive_mutex m_lock;
    std::vector<std::string> m_items;
    int m_selected = -1;
    int m_pushing = 0; // event thread only
    rt::ListenerList<ItemListener> m_itemListeners;
};

} // namespace formwork::host
