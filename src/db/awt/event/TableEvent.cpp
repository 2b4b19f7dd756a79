// SPDX-License-Identifier: MIT
// TableEvent: toolbar source lookup and the diagnostic text.
#include "db/awt/event/TableEvent.h"

#include "db/awt/TableViewHost.h"
#include "host/Component.h"

namespace formwork::db::awt::event {

// Ties a toolkit event to the grid it concerns, with the grid's event source as its own source, or
// null without a grid. The id decides whether getToolbarSource looks into the wrapped event, so
// setID changes its answer.
TableEvent::TableEvent(TableViewHost* view, host::AWTEvent* event, int id)
    : host::AWTEvent(view ? view->eventSource() : nullptr, id), m_view(view), m_event(event) {}

host::Component* TableEvent::getToolbarSource() const {
    if (m_id != TOOLBAR_EVENT || !m_event)
        return nullptr;
    // Gives null too when the source is not a Component.
    return dynamic_cast<host::Component*>(m_event->getSource());
}

std::string TableEvent::toString() const {
    std::string param = m_param.isNull() ? std::string("null") : m_param.toString();
    std::string wrapped = m_event ? m_event->toString() : std::string("null");
    return "TableEvent: id=" + std::to_string(m_id) + " parameter=" + param + "AWTEvent=" + wrapped;
}

} // namespace formwork::db::awt::event
