// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::event::ToolbarAdapter
/// ToolbarAdapter: hears the grid toolbar's buttons and go-to field and hands every action to the
/// grid, which turns it into a table event.
#pragma once

#include "db/ViewExport.h"
#include "host/ActionListener.h"

#include <vector>

namespace formwork::host {
class Button;
class Component;
class TextField;
} // namespace formwork::host

namespace formwork::db::awt {
class TableView;
}

namespace formwork::db::awt::event {

class FORMWORK_DB_VIEW_EXPORT ToolbarAdapter : public host::ActionListener {
public:
    explicit ToolbarAdapter(TableView* view);
    /// Registered with `b` (or `t`) at once.
    ToolbarAdapter(host::Button* b, TableView* view);
    ToolbarAdapter(host::TextField* t, TableView* view);
    /// Leaves every component it is still registered with, so none keeps a dangling listener.
    ~ToolbarAdapter() override;
    ToolbarAdapter(const ToolbarAdapter&) = delete;
    ToolbarAdapter& operator=(const ToolbarAdapter&) = delete;

    virtual void add(host::Button* b);
    virtual void remove(host::Button* b);
    virtual void add(host::TextField* t);
    virtual void remove(host::TextField* t);

    void actionPerformed(host::ActionEvent& e) override;

protected:
    TableView* view;

private:
    std::vector<host::Button*> m_buttons;
    std::vector<host::TextField*> m_fields;
};

} // namespace formwork::db::awt::event
