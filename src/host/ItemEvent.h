// SPDX-License-Identifier: MIT
/// \class formwork::host::ItemEvent
/// ItemEvent: an item of a check box, choice or list became selected or deselected. The item is
/// a value: a label or item text for check boxes and choices, the index for lists.
#pragma once

#include "host/AWTEvent.h"
#include "host/Export.h"
#include "rt/Value.h"

namespace formwork::host {

class ItemSelectable;

class FORMWORK_HOST_EXPORT ItemEvent : public AWTEvent {
public:
    static constexpr int ITEM_FIRST = 701;
    static constexpr int ITEM_LAST = 701;
    static constexpr int ITEM_STATE_CHANGED = 701;
    static constexpr int SELECTED = 1;
    static constexpr int DESELECTED = 2;

    /// The source must also be an rt::Object (every toolkit item holder is a component).
    ItemEvent(ItemSelectable* source, int id, rt::Value item, int stateChange);

    ItemSelectable* getItemSelectable() const { return m_selectable; }
    const rt::Value& getItem() const { return m_item; }
    int getStateChange() const { return m_stateChange; }

    std::string paramString() const override;

private:
    ItemSelectable* m_selectable;
    rt::Value m_item;
    int m_stateChange;
};

} // namespace formwork::host
