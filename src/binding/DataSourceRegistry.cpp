// SPDX-License-Identifier: MIT
// DataSourceRegistry: registrations of named data sources and the calls through them.
#include "binding/DataSourceRegistry.h"

#include "binding/BasicDataSource.h"
#include "binding/BindingException.h"
#include "rt/StringUtil.h"

#include <algorithm>

namespace formwork::binding {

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
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (rt::equalsIgnoreCase(m_columns[i], column))
            return static_cast<int>(i);
    }
    return -1;
}

rt::Object* NamedDataSource::getObject() const {
    std::lock_guard lock(m_mutex);
    return m_attached ? m_object : nullptr;
}

bool NamedDataSource::isAttached() const {
    std::lock_guard lock(m_mutex);
    return m_attached;
}

BeanValue NamedDataSource::getValue(int row, int column) {
    std::lock_guard lock(m_mutex);
    if (!m_attached || !m_getter)
        return BeanValue::unknown();
    return m_getter(row, column);
}

void NamedDataSource::setValue(const BeanValue& value, int row, int column) {
    std::lock_guard lock(m_mutex);
    if (m_attached && m_setter)
        m_setter(value, row, column);
}

int NamedDataSource::getTotalNumberOfRows() {
    std::lock_guard lock(m_mutex);
    return m_attached && m_source ? m_source->getTotalNumberOfRows() : 0;
}

int NamedDataSource::getCurrentRowNumber() {
    std::lock_guard lock(m_mutex);
    return m_attached && m_source ? m_source->getCurrentRowNumber() : 0;
}

void NamedDataSource::addTriggerUIListener(TriggerUIListener* listener) {
    std::lock_guard lock(m_mutex);
    if (m_attached && m_source)
        m_source->addTriggerUIListener(listener);
}

void NamedDataSource::removeTriggerUIListener(TriggerUIListener* listener) {
    std::lock_guard lock(m_mutex);
    if (m_attached && m_source)
        m_source->removeTriggerUIListener(listener);
}

void NamedDataSource::detach() {
    std::lock_guard lock(m_mutex);
    m_attached = false;
    m_getter = nullptr;
    m_setter = nullptr;
    m_source = nullptr;
    m_object = nullptr;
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
