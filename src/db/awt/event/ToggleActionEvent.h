// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::event::ToggleActionEvent
/// ToggleActionEvent: an open or close action of a Toggler (referenced, not owned), with the
/// toggler's name as the action command.
#pragma once

#include "db/ModelExport.h"
#include "host/ActionEvent.h"

namespace formwork::db::awt::event {

class Toggler;

class FORMWORK_DB_MODEL_EXPORT ToggleActionEvent : public host::ActionEvent {
public:
    static constexpr int OPEN_ACTION_PERFORMED = 555555;
    static constexpr int CLOSED_ACTION_PERFORMED = 555556;

    /// OPEN_ACTION_PERFORMED when the toggler is open, else CLOSED_ACTION_PERFORMED.
    ToggleActionEvent(rt::Object* source, Toggler& t);
    ToggleActionEvent(rt::Object* source, int id, Toggler& t);

    virtual Toggler* getToggler() const { return m_toggler; }
    virtual void setToggler(Toggler* t) { m_toggler = t; }

private:
    Toggler* m_toggler;
};

} // namespace formwork::db::awt::event
