// SPDX-License-Identifier: MIT
// ToolbarAdapter: registration with the toolbar components and the hand-over to the grid.
#include "db/awt/event/ToolbarAdapter.h"

#include "db/awt/TableView.h"
#include "host/ActionEvent.h"
#include "host/Button.h"
#include "host/TextField.h"

#include <algorithm>

namespace formwork::db::awt::event {

namespace {

// Connects toolbar components to one grid by listening to them and forwarding their actions. The
// two lists mirror the registrations made here: add and remove change list and component together,
// and the destructor unregisters whatever is left. Components are not owned, so each must outlive
// the adapter or be removed first.
template <class T> bool forget(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

} // namespace

ToolbarAdapter::ToolbarAdapter(TableView* view) : view(view) {}

ToolbarAdapter::ToolbarAdapter(host::Button* b, TableView* view) : view(view) {
    add(b);
}

ToolbarAdapter::ToolbarAdapter(host::TextField* t, TableView* view) : view(view) {
    add(t);
}

ToolbarAdapter::~ToolbarAdapter() {
    for (host::Button* b : m_buttons)
        b->removeActionListener(this);
    for (host::TextField* t : m_fields)
        t->removeActionListener(this);
}

void ToolbarAdapter::add(host::Button* b) {
    // Keeping one entry per button means the single erase in forget is enough to drop it.
    if (!b || std::find(m_buttons.begin(), m_buttons.end(), b) != m_buttons.end())
        return;
    b->addActionListener(this);
    m_buttons.push_back(b);
}

void ToolbarAdapter::remove(host::Button* b) {
    // A button that was not added here is left untouched.
    if (b && forget(m_buttons, b))
        b->removeActionListener(this);
}

void ToolbarAdapter::add(host::TextField* t) {
    if (!t || std::find(m_fields.begin(), m_fields.end(), t) != m_fields.end())
        return;
    t->addActionListener(this);
    m_fields.push_back(t);
}

void ToolbarAdapter::remove(host::TextField* t) {
    if (t && forget(m_fields, t))
        t->removeActionListener(this);
}

void ToolbarAdapter::actionPerformed(host::ActionEvent& e) {
    // Without a grid the action is dropped.
    if (view)
        view->toolbarActionPerformed(e);
}

} // namespace formwork::db::awt::event
