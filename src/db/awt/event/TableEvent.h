// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::event::TableEvent
/// TableEvent: something happened to a whole grid; in this library only its toolbar actions.
/// It references the grid and the toolkit event it wraps, and carries an optional parameter.
#pragma once

#include "db/ModelExport.h"
#include "host/AWTEvent.h"
#include "rt/Value.h"

namespace formwork::host {
class Component;
}

namespace formwork::db::awt {
class TableViewHost;
}

namespace formwork::db::awt::event {

class FORMWORK_DB_MODEL_EXPORT TableEvent : public host::AWTEvent {
public:
    static constexpr int TABLE_EVENT = 80;
    static constexpr int GOT_FOCUS = 81;
    static constexpr int LOST_FOCUS = 82;
    static constexpr int INSERT = 83;
    static constexpr int DELETE = 84;
    static constexpr int APPEND = 85;
    static constexpr int UNDELETE = 86;
    static constexpr int TOOLBAR_EVENT = 87;
    /// The first id free for applications.
    static constexpr int USER_TABLE_EVENT = 88;

    TableEvent(TableViewHost* view, host::AWTEvent* event, int id);

    int getID() const override { return m_id; }
    virtual void setID(int id) { setIdField(id); }
    virtual TableViewHost* getView() const { return m_view; }
    /// The toolbar component that was used, for a TOOLBAR_EVENT; null otherwise.
    virtual host::Component* getToolbarSource() const;
    virtual host::AWTEvent* getAWTEvent() const { return m_event; }
    virtual const rt::Value& getParamater() const { return m_param; }
    virtual void setParameter(rt::Value param) { m_param = std::move(param); }

    /// "TableEvent: id=<id> parameter=<parameter>AWTEvent=<wrapped event>"
    std::string toString() const override;

private:
    TableViewHost* m_view;
    host::AWTEvent* m_event;
    rt::Value m_param;
};

} // namespace formwork::db::awt::event
