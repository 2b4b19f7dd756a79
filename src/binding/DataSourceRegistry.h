// SPDX-License-Identifier: MIT
/// \class formwork::binding::DataSourceRegistry
/// DataSourceRegistry: the process's named data sources. Relation views and navigators register
/// themselves when named; a MediatorDS registers the bean it serves. Mediators resolve the name of
/// their binding here when it is set; an unknown name fails at once. A name registered twice
/// resolves to the later registration until that one is removed.
#pragma once

#include "binding/BeanValue.h"
#include "binding/Export.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace formwork::rt {
class Object;
}

namespace formwork::binding {

class BasicDataSource;
class TriggerUIListener;

/// One registration. Its calls go to the source only while it is attached; once the registry
/// removes it, they do nothing (reads give the unknown marker), so a mediator that still holds it
/// never reaches an object that is gone.
class FORMWORK_BINDING_EXPORT NamedDataSource {
public:
    using Getter = std::function<BeanValue(int row, int column)>;
    using Setter = std::function<void(const BeanValue& value, int row, int column)>;

    NamedDataSource(std::string name, std::vector<std::string> columns, rt::Object* object,
                    BasicDataSource* source, Getter getter, Setter setter);

    const std::string& getName() const { return m_name; }
    const std::vector<std::string>& getColumnNames() const { return m_columns; }
    /// The 0-based position of a column (exact name first, then ignoring ASCII case), or -1.
    int findColumn(std::string_view column) const;
    /// The object registered (a relation view, a navigator, a bean), or null once removed.
    rt::Object* getObject() const;
    bool isAttached() const;

    /// Rows 1-based and columns 0-based (positions in getColumnNames()), as DataAccess counts.
    BeanValue getValue(int row, int column);
    void setValue(const BeanValue& value, int row, int column);
    int getTotalNumberOfRows();
    int getCurrentRowNumber();
    void addTriggerUIListener(TriggerUIListener* listener);
    void removeTriggerUIListener(TriggerUIListener* listener);

    /// Called by the registry: cuts the source off, then waits for the calls in progress on
    /// other threads (a call on this thread, which led here, goes on).
    void detach();

private:
    /// Runs call(source) while attached, else returns `none`. The lock is not held while the
    /// source runs: the source calls back into the user interface (a new trigger listener is
    /// served at once), which takes locks of its own, among them a grid's draw lock that a grid
    /// holds while it asks for the current row.
    template <class R, class F> R callSource(R none, F&& call);

    std::string m_name;
    std::vector<std::string> m_columns;
    mutable std::mutex m_mutex;
    std::condition_variable m_idle;
    std::vector<std::thread::id> m_calling; // one entry per call in progress
    rt::Object* m_object;
    BasicDataSource* m_source;
    /// Kept after detach: a call in progress on the detaching thread may still be inside them.
    Getter m_getter;
    Setter m_setter;
    bool m_attached = true;
};

class FORMWORK_BINDING_EXPORT DataSourceRegistry {
public:
    static DataSourceRegistry& instance();

    /// Registers a data source under `name`; returns the registration to remove later.
    std::shared_ptr<NamedDataSource> add(std::string name, std::vector<std::string> columns,
                                         rt::Object* object, BasicDataSource* source,
                                         NamedDataSource::Getter getter,
                                         NamedDataSource::Setter setter);
    /// Removes and detaches a registration (null and unknown ones are ignored).
    void remove(const std::shared_ptr<NamedDataSource>& entry);

    /// The latest registration of `name`, or null.
    std::shared_ptr<NamedDataSource> find(std::string_view name) const;
    /// The same, failing with BindingException "No data source named \"<name>\"".
    std::shared_ptr<NamedDataSource> resolve(std::string_view name) const;
    std::vector<std::string> getNames() const;

private:
    DataSourceRegistry() = default;

    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<NamedDataSource>> m_entries; // registration order
};

} // namespace formwork::binding
