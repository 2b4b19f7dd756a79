// SPDX-License-Identifier: MIT
// ItemEvent: typed source and diagnostic text.
#include "host/ItemEvent.h"

#include "host/ItemSelectable.h"

namespace formwork::host {

// Records a selection change and renders it as text. ItemSelectable does not derive from
// rt::Object, so dynamic_cast crosses to that base of the same object; it yields null if there is
// none.
ItemEvent::ItemEvent(ItemSelectable* source, int id, rt::Value item, int stateChange)
    : AWTEvent(dynamic_cast<rt::Object*>(source), id), m_selectable(source),
      m_item(std::move(item)), m_stateChange(stateChange) {}

std::string ItemEvent::paramString() const {
    std::string kind = getID() == ITEM_STATE_CHANGED ? "ITEM_STATE_CHANGED" : "unknown type";
    std::string state = m_stateChange == SELECTED     ? "SELECTED"
                        : m_stateChange == DESELECTED ? "DESELECTED"
                                                      : "unknown type";
    return kind + ",item=" + m_item.toString() + ",stateChange=" + state;
}

} // namespace formwork::host
