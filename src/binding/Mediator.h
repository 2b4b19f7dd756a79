// SPDX-License-Identifier: MIT
/// \class formwork::binding::Mediator
/// Mediator: moves values between a named data source and a bean (a control) by calling the
/// bean's methods by name. Bound to "<data source>@<column>", it calls the bean's setter
/// ("setData(Value)", or "setDataAt(row,Value)" for every row of a "[*]" binding) with each new
/// value, and on valueChanged() reads the bean's getter ("getData()") and writes that value into
/// the column of the current row, unless it is the value the column already holds (so tabbing
/// through a field leaves the record clean).
///
/// Threads: the setter is called on the thread that caused the change (the data source's events
/// arrive there); the mediator never calls into the GUI by itself. A bean that must touch widgets
/// on the GUI thread hands the work over itself.
#pragma once

#include "binding/BeanValue.h"
#include "binding/Export.h"
#include "binding/Name.h"
#include "binding/TriggerUIEvent.h"

#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace formwork::binding {

class Bean;
class NamedDataSource;
class ProjLink;
class RelationView;

class FORMWORK_BINDING_EXPORT Mediator : public TriggerUIListener {
public:
    Mediator() = default;
    Mediator(const Mediator&) = delete;
    Mediator& operator=(const Mediator&) = delete;
    ~Mediator() override;

    /// The bean whose methods are called (referenced, not owned).
    void setOutput(Bean* bean);
    Bean* getOutput() const;
    /// Method names as registered in the bean's class. Column i of the binding uses setter i
    /// (the last one when there are fewer); the first getter gives the value to write.
    void setSetMethods(std::vector<std::string> names);
    std::vector<std::string> getSetMethods() const;
    void setGetMethods(std::vector<std::string> names);
    std::vector<std::string> getGetMethods() const;

    /// Binds to "<data source>@<columns>[row]", resolving the name now and delivering the current
    /// value(s). BindingException for an unknown data source ("No data source named ...") or
    /// column ("Data source <ds> has no column <c>"); an empty text unbinds.
    void setDataBinding(const std::string& binding);
    std::string getDataBinding() const;
    const Name& getName() const { return m_name; }
    bool isBound() const;

    /// The bean has a new value: read its getter and write the value, if it differs.
    void valueChanged();
    /// An empty text from the bean is written as SQL null.
    void setEmptyMeansNull(bool emptyMeansNull);
    bool getEmptyMeansNull() const;

    /// A control whose binding helper is a ProjLink hands it over here; when the binding names
    /// a relation view the link is bound to the column (and gets init with its binder).
    void setProjLink(ProjLink* link);

    /// The rows the bound data source reports (a lookup list sizes itself by it).
    int getNumberOfRows();
    /// Delivers the current value(s) to the bean again.
    void refresh();

    /// The data source changed.
    void commitUI(const TriggerUIEvent& event) override;

    /// A failure of the bean no caller can be told of (it happened on the event thread): the
    /// relation view the binding names, or the view of the navigator it names, reports it (see
    /// RelationView::reportFailure); printed when the binding names neither. Never throws.
    void reportFailure(const std::exception& failure) noexcept;

private:
    struct State {
        Bean* bean = nullptr;
        std::vector<std::string> setters;
        std::vector<std::string> getters;
        std::shared_ptr<NamedDataSource> source;
        std::vector<int> columns;
        int row = Name::CURRENT_ROW;
        bool emptyMeansNull = false;
    };
    State snapshot() const;
    void unbind();
    void deliver(const State& s);

    mutable std::mutex m_mutex;
    Bean* m_bean = nullptr;
    std::vector<std::string> m_setters;
    std::vector<std::string> m_getters;
    Name m_name;
    std::shared_ptr<NamedDataSource> m_source;
    std::vector<int> m_columns; // positions in the source's column list
    bool m_emptyMeansNull = false;
    ProjLink* m_projLink = nullptr;
    RelationView* m_projView = nullptr;
    /// The view behind the source: a rename detaches the source from it, not the view from us.
    RelationView* m_view = nullptr;
    std::weak_ptr<const void> m_viewLife;
    std::thread::id m_writer; // the thread writing the bean's value: its echo is not delivered
};

} // namespace formwork::binding
