// SPDX-License-Identifier: MIT
// FocusEvent: diagnostic text.
#include "host/FocusEvent.h"

namespace formwork::host {

// Maps the event id to a name, "unknown type" for any other id, and appends the temporary or
// permanent flag.
std::string FocusEvent::paramString() const {
    std::string kind = getID() == FOCUS_GAINED ? "FOCUS_GAINED"
                       : getID() == FOCUS_LOST ? "FOCUS_LOST"
                                               : "unknown type";
    return kind + (m_temporary ? ",temporary" : ",permanent");
}

} // namespace formwork::host
