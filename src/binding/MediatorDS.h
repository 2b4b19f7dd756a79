// SPDX-License-Identifier: MIT
/// \class formwork::binding::MediatorDS
/// MediatorDS: the data-source side of a binding. Bound to "<name>@<columns>", it registers the
/// bean it serves as the data source of that name offering those columns; mediators then read
/// and write it through the bean's named getter and setter ("getValue(Row,Col)",
/// "setValue(Value,Row,Col)": 1-based row, 0-based column in the list). A bean that is also a
/// BasicDataSource gives the rows, the current row and the refresh triggers.
#pragma once

#include "binding/Export.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace formwork::binding {

class Bean;
class NamedDataSource;

class FORMWORK_BINDING_EXPORT MediatorDS {
public:
    MediatorDS() = default;
    MediatorDS(const MediatorDS&) = delete;
    MediatorDS& operator=(const MediatorDS&) = delete;
    ~MediatorDS();

    void setOutput(Bean* bean);
    void setSetMethods(std::vector<std::string> names);
    void setGetMethods(std::vector<std::string> names);
    /// Registers (or re-registers) the data source; IllegalStateException without an output,
    /// BindingException when the bean lacks the named methods.
    void setDataBinding(const std::string& binding);
    std::string getDataBinding() const;
    /// Takes the registration back; mediators still bound read the unknown marker afterwards.
    void destroy();

private:
    mutable std::mutex m_mutex;
    Bean* m_bean = nullptr;
    std::vector<std::string> m_setters;
    std::vector<std::string> m_getters;
    std::string m_binding;
    std::shared_ptr<NamedDataSource> m_registration;
};

} // namespace formwork::binding
