// SPDX-License-Identifier: MIT
// ToggleActionEvent: id and command taken from the toggler.
#include "db/awt/event/ToggleActionEvent.h"

#include "db/awt/event/Toggler.h"

namespace formwork::db::awt::event {

ToggleActionEvent::ToggleActionEvent(rt::Object* source, Toggler& t)
    : ToggleActionEvent(source, t.isOpen() ? OPEN_ACTION_PERFORMED : CLOSED_ACTION_PERFORMED, t) {}

ToggleActionEvent::ToggleActionEvent(rt::Object* source, int id, Toggler& t)
    : host::ActionEvent(source, id, t.getName()), m_toggler(&t) {}

} // namespace formwork::db::awt::event
