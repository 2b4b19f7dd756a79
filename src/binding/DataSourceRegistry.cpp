// SPDX-License-Identifier: MIT
// DataSourceRegistry: registrations of named data sources and the calls through them.
#include "binding/DataSourceRegistry.h"

#include "binding/BasicDataSource.h"
#include "binding/BindingException.h"
#include "rt/StringUtil.h"

#include <algorithm>

namespace formwork::binding {

// Maps names to data sources and forwards reads, writes and listener changes through detachable
// entries. add() appends an entry, find() searches from the newest back, and remove() drops the
// entry from the list and then detaches it. Callers may keep a shared entry after removal:
// forwarded calls hold the entry's recursive mutex and check its attached flag, so detach() waits
// for a call running on another thread, and later calls give neutral results. The registry's own
// mutex guards just the list and is not held during calls into a source.
NamedDataSource::NamedDataSource(std::string name, std::vector<std::string> columns,
                                 rt::Object* object, BasicDataSource* source, Getter getter,
                                 Setter setter)
    : m_name(std::move(name)), m_columns(std::move(columns)), m_object(object), m_source(source),
      m_getter(std::move(getter)), m_setter(std::move(setter)) {}

int NamedDataSource::findColumn(std::string_view column) const {
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i] == column)
            return static_cast<int>(i);
    }
    // A separate second pass lets an exact match win over an earlier case variant: with columns
    // "ID" and "id", asking for "id" gives 1, not 0.
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (rt::equalsIgnoreCase(m_columns[i], column))
            return static_cast<int>(i);
    }
    return -1;
}

rt::Object* NamedDataSource::getObject() const {
    std::lock_guard lock(m_mutex);
    // The lock ends with the return, so the pointer does not keep the object alive or attached.
    return m_attached ? m_object : nullptr;
}

bool NamedDataSource::isAttached() const {
    std::lock_guard lock(m_mutex);
    return m_attached;
}

template <class R, class F> R NamedDataSource::callSource(R none, F&& call) {
    BasicDataSource* source;
    {
        std::lock_guard lock(m_mutex);
        if (!m_attached)
            return none;
        source = m_source;
        m_calling.push_back(std::this_thread::get_id());
    }
    struct Done {
        NamedDataSource& self;
        ~Done() {
            std::lock_guard lock(self.m_mutex);
            auto it =
                std::find(self.m_calling.begin(), self.m_calling.end(), std::this_thread::get_id());
            self.m_calling.erase(it);
            self.m_idle.notify_all();
        }
    } done{*this};
    return call(source);
}

BeanValue NamedDataSource::getValue(int row, int column) {
    return callSource(BeanValue::unknown(), [&](BasicDataSource*) {
        return m_getter ? m_getter(row, column) : BeanValue::unknown();
    });
}

void NamedDataSource::setValue(const BeanValue& value, int row, int column) {
    callSource(0, [&](BasicDataSource*) {
        if (m_setter)
            m_setter(value, row, column);
        return 0;
    });
}

int NamedDataSource::getTotalNumberOfRows() {
    return callSource(
        0, [](BasicDataSource* source) { return source ? source->getTotalNumberOfRows() : 0; });
}

int NamedDataSource::getCurrentRowNumber() {
    return callSource(
        0, [](BasicDataSource* source) { return source ? source->getCurrentRowNumber() : 0; });
}

void NamedDataSource::addTriggerUIListener(TriggerUIListener* listener) {
    callSource(0, [&](BasicDataSource* source) {
        if (source)
            source->addTriggerUIListener(listener);
        return 0;
    });
}

void NamedDataSource::removeTriggerUIListener(TriggerUIListener* listener) {
    callSource(0, [&](BasicDataSource* source) {
        if (source)
            source->removeTriggerUIListener(listener);
        return 0;
    });
}

void NamedDataSource::detach() {
    std::unique_lock lock(m_mutex);
    m_attached = false;
    m_object = nullptr;
    const auto self = std::this_thread::get_id();
    m_idle.wait(lock, [&] {
        return std::all_of(m_calling.begin(), m_calling.end(),
                           [&](std::thread::id id) { return id == self; });
    });
    m_source = nullptr;
}

DataSourceRegistry& DataSourceRegistry::instance() {
    static DataSourceRegistry registry;
    return registry;
}

std::shared_ptr<NamedDataSource>
DataSourceRegistry::add(std::string name, std::vector<std::string> columns, rt::Object* object,
                        BasicDataSource* source, NamedDataSource::Getter getter,
                        NamedDataSource::Setter setter) {
    if (name.empty())
        throw rt::IllegalArgumentException("A data source needs a name");
    auto entry = std::make_shared<NamedDataSource>(std::move(name), std::move(columns), object,
                                                   source, std::move(getter), std::move(setter));
    std::lock_guard lock(m_mutex);
    m_entries.push_back(entry);
    return entry;
}

void DataSourceRegistry::remove(const std::shared_ptr<NamedDataSource>& entry) {
    if (!entry)
        return;
    {
        std::lock_guard lock(m_mutex);
        auto it = std::find(m_entries.begin(), m_entries.end(), entry);
        if (it != m_entries.end())
            m_entries.erase(it);
    }
    // Called after the registry lock is released, because detach() can wait for a running call,
    // and that call may itself need the registry to look up a name.
    entry->detach();
}

std::shared_ptr<NamedDataSource> DataSourceRegistry::find(std::string_view name) const {
    std::lock_guard lock(m_mutex);
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if ((*it)->getName() == name)
            return *it;
    }
    return nullptr;
}

std::shared_ptr<NamedDataSource> DataSourceRegistry::resolve(std::string_view name) const {
    auto entry = find(name);
    if (!entry)
        throw BindingException("No data source named \"" + std::string(name) + "\"");
    return entry;
}

std::vector<std::string> DataSourceRegistry::getNames() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> names;
    for (const auto& e : m_entries) {
        if (std::find(names.begin(), names.end(), e->getName()) == names.end())
            names.push_back(e->getName());
    }
    return names;
}

} // namespace formwork::binding
