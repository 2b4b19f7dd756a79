// SPDX-License-Identifier: MIT
/// \class formwork::host::FocusEvent
/// FocusEvent: a component gained or lost the keyboard focus; temporary when the whole window
/// lost it (the focus comes back to the same component).
#pragma once

#include "host/ComponentEvent.h"
#include "host/Export.h"

namespace formwork::host {

class FORMWORK_HOST_EXPORT FocusEvent : public ComponentEvent {
public:
    static constexpr int FOCUS_FIRST = 1004;
    static constexpr int FOCUS_LAST = 1005;
    static constexpr int FOCUS_GAINED = 1004;
    static constexpr int FOCUS_LOST = 1005;

    FocusEvent(Component* source, int id, bool temporary = false, Component* opposite = nullptr)
        : ComponentEvent(source, id), m_temporary(temporary), m_opposite(opposite) {}

    bool isTemporary() const { return m_temporary; }
    /// The other party of the change when it is known (may be null).
    Component* getOppositeComponent() const { return m_opposite; }

    std::string paramString() const override;

private:
    bool m_temporary;
    Component* m_opposite;
};

} // namespace formwork::host
