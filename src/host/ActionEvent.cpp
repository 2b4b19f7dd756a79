// SPDX-License-Identifier: MIT
// ActionEvent: diagnostic text.
#include "host/ActionEvent.h"

namespace formwork::host {

// Builds the text that toString() puts between its brackets; an id other than 1001 reads "unknown
// type" instead of failing.
std::string ActionEvent::paramString() const {
    std::string kind = getID() == ACTION_PERFORMED ? "ACTION_PERFORMED" : "unknown type";
    return kind + ",cmd=" + m_command + ",when=" + std::to_string(m_when) +
           ",modifiers=" + InputEvent::getModifiersText(m_modifiers);
}

} // namespace formwork::host
