// SPDX-License-Identifier: MIT
/// \class formwork::host::InputEvent
/// InputEvent: the common part of key and mouse events: when it happened and which modifier
/// keys and mouse buttons were down. The button bits share values with the modifier keys, as
/// the host's do (BUTTON2 is ALT, BUTTON3 is META).
#pragma once

#include "host/ComponentEvent.h"
#include "host/Export.h"

#include <cstdint>

namespace formwork::host {

class FORMWORK_HOST_EXPORT InputEvent : public ComponentEvent {
public:
    static constexpr int SHIFT_MASK = 1;
    static constexpr int CTRL_MASK = 2;
    static constexpr int META_MASK = 4;
    static constexpr int ALT_MASK = 8;
    static constexpr int ALT_GRAPH_MASK = 32;
    static constexpr int BUTTON1_MASK = 16;
    static constexpr int BUTTON2_MASK = 8;
    static constexpr int BUTTON3_MASK = 4;

    std::int64_t getWhen() const { return m_when; }
    int getModifiers() const { return m_modifiers; }
    void setModifiers(int modifiers) { m_modifiers = modifiers; }

    bool isShiftDown() const { return (m_modifiers & SHIFT_MASK) != 0; }
    bool isControlDown() const { return (m_modifiers & CTRL_MASK) != 0; }
    bool isMetaDown() const { return (m_modifiers & META_MASK) != 0; }
    bool isAltDown() const { return (m_modifiers & ALT_MASK) != 0; }
    bool isAltGraphDown() const { return (m_modifiers & ALT_GRAPH_MASK) != 0; }

    /// "Shift+Ctrl" style text of a modifier set.
    static std::string getModifiersText(int modifiers);

protected:
    InputEvent(Component* source, int id, std::int64_t when, int modifiers)
        : ComponentEvent(source, id), m_when(when), m_modifiers(modifiers) {
        noteInput();
    }

private:
    static void noteInput();

protected:
    std::int64_t m_when;
    int m_modifiers;
};

} // namespace formwork::host
