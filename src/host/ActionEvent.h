// SPDX-License-Identifier: MIT
/// \class formwork::host::ActionEvent
/// ActionEvent: a component's main action happened (a button pressed, Enter in a text field,
/// a list item double-clicked). The source may be any object.
#pragma once

#include "host/AWTEvent.h"
#include "host/Export.h"
#include "host/InputEvent.h"

#include <cstdint>
#include <string>

namespace formwork::host {

class FORMWORK_HOST_EXPORT ActionEvent : public AWTEvent {
public:
    static constexpr int ACTION_FIRST = 1001;
    static constexpr int ACTION_LAST = 1001;
    static constexpr int ACTION_PERFORMED = 1001;

    static constexpr int SHIFT_MASK = InputEvent::SHIFT_MASK;
    static constexpr int CTRL_MASK = InputEvent::CTRL_MASK;
    static constexpr int META_MASK = InputEvent::META_MASK;
    static constexpr int ALT_MASK = InputEvent::ALT_MASK;

    ActionEvent(rt::Object* source, int id, std::string command, int modifiers = 0,
                std::int64_t when = 0)
        : AWTEvent(source, id), m_command(std::move(command)), m_modifiers(modifiers),
          m_when(when) {}

    const std::string& getActionCommand() const { return m_command; }
    int getModifiers() const { return m_modifiers; }
    std::int64_t getWhen() const { return m_when; }

    std::string paramString() const override;

private:
    std::string m_command;
    int m_modifiers;
    std::int64_t m_when;
};

} // namespace formwork::host
