// SPDX-License-Identifier: MIT
// MediatorDS: registering a bean as a named data source.
#include "binding/MediatorDS.h"

#include "binding/BasicDataSource.h"
#include "binding/Bean.h"
#include "binding/BeanClass.h"
#include "binding/BindingException.h"
#include "binding/DataSourceRegistry.h"
#include "binding/Name.h"
#include "rt/Exception.h"
#include "rt/Object.h"

namespace formwork::binding {

// Publishes a bean as a named data source and takes it back. The setters only store the bean and
// the method names; setDataBinding copies them under the mutex, checks them, drops the earlier
// registration and adds a new one whose functions call the bean's methods by name. A later change
// of bean or names therefore has no effect until setDataBinding runs again. Destruction ends the
// registration.
MediatorDS::~MediatorDS() {
    destroy();
}

void MediatorDS::setOutput(Bean* bean) {
    std::lock_guard lock(m_mutex);
    m_bean = bean;
}

void MediatorDS::setSetMethods(std::vector<std::string> names) {
    std::lock_guard lock(m_mutex);
    m_setters = std::move(names);
}

void MediatorDS::setGetMethods(std::vector<std::string> names) {
    std::lock_guard lock(m_mutex);
    m_getters = std::move(names);
}

std::string MediatorDS::getDataBinding() const {
    std::lock_guard lock(m_mutex);
    return m_binding;
}

void MediatorDS::setDataBinding(const std::string& binding) {
    Bean* bean;
    std::string getter, setter;
    {
        // Copies are taken here so that the rest runs without m_mutex. Only the first getter and
        // the first setter count; an empty list leaves that name empty, and the source then gets
        // no function for that direction.
        std::lock_guard lock(m_mutex);
        bean = m_bean;
        if (!m_getters.empty())
            getter = m_getters.front();
        if (!m_setters.empty())
            setter = m_setters.front();
    }
    if (!bean)
        throw rt::IllegalStateException("MediatorDS has no output bean");
    const BeanClass& cls = bean->getBeanClass();
    for (const std::string* m : {&getter, &setter}) {
        if (!m->empty() && !cls.hasMethod(*m))
            throw BindingException("Bean " + cls.getName() + " has no method " + *m);
    }
    Name name(binding);
    // Parsing the name and checking the methods can throw, so both come before this call; a bad
    // binding leaves the earlier registration in place.
    destroy();
    if (name.getDataSourceName().empty())
        return;
    NamedDataSource::Getter get;
    if (!getter.empty()) {
        // The function keeps the raw bean pointer, so the bean must live as long as the function
        // can be called.
        get = [bean, getter](int row, int column) {
            BeanValue args[2] = {BeanValue(std::int32_t(row)), BeanValue(std::int32_t(column))};
            return invokeMethod(*bean, getter, BeanClass::Args(args, 2));
        };
    }
    NamedDataSource::Setter set;
    if (!setter.empty()) {
        set = [bean, setter](const BeanValue& value, int row, int column) {
            BeanValue args[3] = {value, BeanValue(std::int32_t(row)),
                                 BeanValue(std::int32_t(column))};
            invokeMethod(*bean, setter, BeanClass::Args(args, 3));
        };
    }
    // A bean that is not an rt::Object or not a BasicDataSource yields null for that argument.
    auto registration = DataSourceRegistry::instance().add(
        name.getDataSourceName(), name.getColumnNames(), dynamic_cast<rt::Object*>(bean),
        dynamic_cast<BasicDataSource*>(bean), std::move(get), std::move(set));
    std::lock_guard lock(m_mutex);
    m_binding = name.getFullName();
    m_registration = std::move(registration);
}

void MediatorDS::destroy() {
    std::shared_ptr<NamedDataSource> registration;
    {
        std::lock_guard lock(m_mutex);
        // Moving the pointer out under the lock lets only one of two concurrent calls get it.
        registration = std::move(m_registration);
        m_registration.reset();
    }
    DataSourceRegistry::instance().remove(registration);
}

} // namespace formwork::binding
