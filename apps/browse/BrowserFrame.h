// SPDX-License-Identifier: MIT
// BrowserFrame: the form browser's window. The table list on the left picks what is shown; the
// centre holds a grid over the same view as the form; the form on the right holds one bound
// control per column of the current record; a navigation toolbar, the status bar and a message
// line (the last error or save result in words) frame them. Everything runs on the event thread.
#pragma once

#include "host/Color.h"
#include "host/Frame.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace formwork::binding {
class QueryNavigator;
class RelationView;
} // namespace formwork::binding

namespace formwork::db::awt {
class DBStatusBar;
class Grid;
class DBToolbar;
} // namespace formwork::db::awt

namespace formwork::host {
class Button;
class Label;
class List;
class Panel;
} // namespace formwork::host

namespace formwork::browse {

class BrowserDatabase;

class BrowserFrame : public host::Frame {
public:
    static constexpr host::Color FORM_BACKGROUND{236, 240, 246};
    static constexpr host::Color MESSAGE_BACKGROUND{255, 252, 232};
    static constexpr host::Color ERROR_COLOUR{176, 0, 0};
    // Wide enough for the grid to hold its whole row toolbar and a horizontal scrollbar beside
    // it (the grid lays the two side by side) between the table list and the form.
    static constexpr int WIDTH = 1280;
    static constexpr int HEIGHT = 560;

    // The database must outlive the frame. Nothing is shown until showTable or showQuery.
    explicit BrowserFrame(BrowserDatabase& database);
    ~BrowserFrame() override;

    // Binds the form to a table (selecting it in the list). IllegalArgumentException
    // "Unknown table: <name>"; the form shown before stays when it fails.
    void showTable(const std::string& name);
    // Binds the form to the user's SELECT; its SQLException passes through.
    void showQuery(const std::string& sql);

    void invalidate() override;

    // The slot in the middle of the frame (the grid's place); replaces what was there.
    void setCentre(std::unique_ptr<host::Component> centre);
    host::Component* getCentre() const { return m_centre.get(); }
    // The grid of the table or query shown (null when the centre holds something else).
    db::awt::Grid* getGrid() const;

    // What the form is bound to now (null before the first showTable/showQuery).
    binding::QueryNavigator* getNavigator() const;
    binding::RelationView* getRelationView() const;
    const std::string& getCurrentTable() const { return m_table; }
    // The form's control for a column label (null when the form has no such column).
    host::Component* getControl(const std::string& column) const;
    // The caption before that control.
    host::Label* getCaption(const std::string& column) const;
    host::Panel& getForm() const;

    host::List& getTableList() const { return *m_tables; }
    db::awt::DBToolbar& getToolbar() const { return *m_toolbar; }
    // The toolbar's button of a navigator function ("SAVE", "NEXT" ...), or null.
    host::Button* getButton(const std::string& function) const;
    db::awt::DBStatusBar& getStatusBar() const { return *m_statusBar; }

    // The message line; an error shows in ERROR_COLOUR.
    void setMessage(const std::string& text, bool error = false);
    std::string getMessage() const;
    bool isMessageError() const { return m_messageError; }
    host::Label& getMessageLine() const { return *m_message; }

private:
    struct Page;
    class Listeners;
    // `table` is empty for a query.
    void showPage(std::unique_ptr<Page> page, const std::string& table);
    // A grid over the view with its row toolbar.
    static std::unique_ptr<db::awt::Grid> makeGrid(binding::RelationView& view);

    BrowserDatabase& m_database;
    std::string m_table;
    int m_pages = 0;
    bool m_messageError = false;
    // Destroyed after the toolbar and status bar that follow its navigator.
    std::unique_ptr<Page> m_page;
    std::vector<std::pair<std::string, std::unique_ptr<host::Button>>> m_buttons;
    std::unique_ptr<host::List> m_tables;
    std::unique_ptr<host::Panel> m_main;
    std::unique_ptr<host::Panel> m_formHolder;
    std::unique_ptr<host::Component> m_centre;
    std::unique_ptr<host::Panel> m_bottom;
    std::unique_ptr<host::Panel> m_statusHolder;
    std::unique_ptr<host::Label> m_message;
    std::unique_ptr<Listeners> m_listeners;
    std::unique_ptr<db::awt::DBToolbar> m_toolbar;
    std::unique_ptr<db::awt::DBStatusBar> m_statusBar;
    // A layout pass is posted; the flag tells it whether the frame is still there.
    std::atomic<bool> m_layoutPosted{false};
    std::shared_ptr<std::atomic<bool>> m_alive = std::make_shared<std::atomic<bool>>(true);
};

} // namespace formwork::browse
