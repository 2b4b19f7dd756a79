// SPDX-License-Identifier: MIT
/// \class formwork::binding::BeanClass
/// BeanClass: the methods a bean class offers to mediators, registered once by name
/// ("setData(Value)", "getData()", "setDataAt(row,Value)", "getValue(Row,Col)" ...). A call looks
/// the name up in the class and its bases; nothing parses C++ signatures at call time.
#pragma once

#include "binding/BeanValue.h"
#include "binding/Export.h"

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace formwork::binding {

class Bean;

class FORMWORK_BINDING_EXPORT BeanClass {
public:
    using Args = std::span<const BeanValue>;
    using Invoker = std::function<BeanValue(Bean&, Args)>;

    /// A registered method: its full name, the number of arguments it lists and its invoker.
    struct Method {
        std::string name;
        int arity = 0; // the number of arguments the name lists
        Invoker invoke;
    };

    /// `parent`: the base class's table, searched after this one (not owned; a static).
    explicit BeanClass(std::string name, const BeanClass* parent = nullptr);
    BeanClass(const BeanClass&) = delete;
    BeanClass& operator=(const BeanClass&) = delete;
    BeanClass(BeanClass&&) = default;
    BeanClass& operator=(BeanClass&&) = default;

    const std::string& getName() const { return m_name; }
    const BeanClass* getParent() const { return m_parent; }

    /// Registers a method under its full name; the arity is read from the name's argument list
    /// here, once. A name registered twice keeps the later invoker.
    BeanClass& add(std::string name, Invoker invoke);
    /// The same for a member of T: the bean is checked to be a T before the call.
    template <class T, class F> BeanClass& add(std::string name, F fn) {
        std::string className = m_name;
        std::string methodName = name;
        return add(std::move(name),
                   [fn = std::move(fn), className, methodName](Bean& bean, Args args) {
                       T* self = dynamic_cast<T*>(&bean);
                       if (!self)
                           wrongBean(className, methodName);
                       if constexpr (std::is_void_v<std::invoke_result_t<F, T&, Args>>) {
                           fn(*self, args);
                           return BeanValue();
                       } else {
                           return BeanValue(fn(*self, args));
                       }
                   });
    }

    /// The method of this class or its nearest base, or null.
    const Method* findMethod(std::string_view name) const;
    bool hasMethod(std::string_view name) const { return findMethod(name) != nullptr; }

    /// Calls the named method on `bean`. BindingException "Bean <class> has no method <name>" for
    /// an unknown name, "Method <name> of bean <class> takes <n> argument(s), got <m>" for a
    /// wrong argument count.
    BeanValue invoke(Bean& bean, std::string_view name, Args args = {}) const;

    /// The arity of a method name: the entries between its parentheses.
    static int arityOf(std::string_view name);

private:
    [[noreturn]] static void wrongBean(const std::string& className, const std::string& method);

    std::string m_name;
    const BeanClass* m_parent;
    std::map<std::string, Method, std::less<>> m_methods;
};

/// Calls a method of a bean by name through its class.
FORMWORK_BINDING_EXPORT BeanValue invokeMethod(Bean& bean, std::string_view name,
                                               BeanClass::Args args = {});

} // namespace formwork::binding
