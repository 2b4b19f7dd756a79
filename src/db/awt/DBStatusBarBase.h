// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::DBStatusBarBase
/// DBStatusBarBase: what DBStatusBarHelper needs of a status bar (its six panels, their texts and
/// the message window), so that the plain and the lightweight bar share one helper.
#pragma once

#include "binding/ExceptionEvent.h"
#include "binding/TaskBus.h"
#include "db/BarsExport.h"

#include <string>

namespace formwork::binding {
class QueryNavigator;
}

namespace formwork::host {
class Color;
class Component;
class Container;
} // namespace formwork::host

namespace formwork::db::awt {

class FORMWORK_DB_BARS_EXPORT DBStatusBarBase : public binding::TaskBusMember,
                                                public binding::TaskBusEventListener,
                                                public binding::ExceptionEventListener {
public:
    static constexpr const char* TASK_LABEL = "Task Label";
    static constexpr const char* RECORD_NO_LABEL = "Record Number";
    static constexpr const char* TOTAL_ROWS = "Total Number of Records";
    static constexpr const char* RECORD_STATE_LABEL = "Record State";
    static constexpr const char* PROGRESS_BAR = "Progress Bar";
    static constexpr const char* LOG = "Log";
    /// Not among the default panels: a button that stops the navigator's running save or fetch
    /// (MultiView::cancel), for applications that run them off the event thread.
    static constexpr const char* STOP = "Stop";
    static constexpr const char* SQL = "SQL";
    static constexpr const char* ACTION = "ACTION";
    static constexpr const char* ERROR = "ERROR";
    static constexpr const char* UNKNOWN = "UNKNOWN";
    static constexpr int CHECK_NO = 4;

    /// The message window in which the user filters the log.
    class SQLMessages {
    public:
        virtual ~SQLMessages() = default;
        virtual void displayText() = 0;
        virtual void setVisibleFrame(bool visible) = 0;
        virtual host::Component* getClearButton() = 0;
        virtual host::Component* getTextArea() = 0;
        virtual host::Component* getChkLastEvent() = 0;
        virtual host::Component* getChkAction() = 0;
        virtual host::Component* getChkSQL() = 0;
        virtual host::Component* getChkError() = 0;
        virtual void show() = 0;
    };

    virtual host::Component* getJobLabel() = 0;
    virtual host::Component* getRecordNumberLabel() = 0;
    virtual host::Component* getRecordStateLabel() = 0;
    virtual host::Component* getTotalNumberRowsLabel() = 0;
    virtual host::Component* getProgressBar() = 0;
    virtual host::Component* getDetailButton() = 0;
    /// The STOP panel's button; null for a bar that has none.
    virtual host::Component* getStopButton() { return nullptr; }
    virtual void remove(host::Component* component) = 0;
    virtual host::Component* add(host::Component* component) = 0;
    virtual binding::QueryNavigator* getNavigator() = 0;
    virtual void repaint() = 0;
    virtual host::Container* getParent() const = 0;
    virtual bool getState(host::Component* component) = 0;
    virtual void setText(host::Component* component, const std::string& text) = 0;
    virtual void setTextColor(host::Component* component, const host::Color& color) = 0;
    virtual void setProgressBarValue(host::Component* component, int value) = 0;
    /// Creates a new message window (owned by the bar, which replaces it on the next call).
    virtual SQLMessages* getFormErrors() = 0;
    /// The helper has closed and forgotten the window: the bar may release it, though not before
    /// the handler that is closing it has returned.
    virtual void formErrorsClosed(SQLMessages* window) { (void)window; }
};

} // namespace formwork::db::awt
