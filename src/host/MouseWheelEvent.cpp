// SPDX-License-Identifier: MIT
// MouseWheelEvent: diagnostic text.
#include "host/MouseWheelEvent.h"

namespace formwork::host {

std::string MouseWheelEvent::paramString() const {
    return MouseEvent::paramString() + ",scrollType=" +
           (m_type == WHEEL_UNIT_SCROLL ? "WHEEL_UNIT_SCROLL" : "WHEEL_BLOCK_SCROLL") +
           ",scrollAmount=" + std::to_string(m_amount) +
           ",wheelRotation=" + std::to_string(m_rotation);
}

} // namespace formwork::host
