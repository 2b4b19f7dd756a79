// SPDX-License-Identifier: MIT
/// \class formwork::host::Checkbox
/// Checkbox: a native check box with a label and an on/off state; in a CheckboxGroup it is a
/// radio button. A click by the user fires an ItemEvent (item: the label); setState does not.
#pragma once

#include "host/Component.h"
#include "host/Export.h"
#include "host/ItemSelectable.h"
#include "rt/ListenerList.h"

#include <mutex>
#include <string>
#include <vector>

namespace formwork::host {

class CheckboxGroup;
class ItemEvent;
class ItemListener;

class FORMWORK_HOST_EXPORT Checkbox : public Component, public ItemSelectable {
public:
    Checkbox();
    explicit Checkbox(std::string label, bool state = false);
    Checkbox(std::string label, bool state, CheckboxGroup* group);
    Checkbox(std::string label, CheckboxGroup* group, bool state);
    ~Checkbox() override;

    std::string getLabel() const;
    virtual void setLabel(const std::string& label);

    bool getState() const;
    /// In a group, turning a box on turns the group's other box off; the group's selected box
    /// cannot be turned off this way (select another one, or clear the group's selection).
    virtual void setState(bool state);

    CheckboxGroup* getCheckboxGroup() const;
    /// A box that is on and joins a group that already has a selected box is turned off.
    virtual void setCheckboxGroup(CheckboxGroup* group);

    /// The label when the box is on, else nothing.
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
    friend class CheckboxGroup;
    /// Sets the state without consulting the group (the group's own bookkeeping).
    void setStateInternal(bool state);
    void pushToPeer();
    void userClicked(bool checked);

    mutable std::recursive_mutex m_lock;
    std::string m_label;
    bool m_state = false;
    CheckboxGroup* m_group = nullptr;
    rt::ListenerList<ItemListener> m_itemListeners;
};

} // namespace formwork::host
