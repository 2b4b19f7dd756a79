// SPDX-License-Identifier: MIT
// BeanClass: the method table of a bean class and named calls through it.
#include "binding/BeanClass.h"

#include "binding/Bean.h"
#include "binding/BindingException.h"

namespace formwork::binding {

// Keeps a table from method names to callables and runs them on a bean. add works out the argument
// count from the name and stores it with the invoker; invoke finds the entry here or in a parent's
// table, compares the counts and only then makes the call. Parents are held by plain pointer, so
// they must outlive this table.
BeanClass::BeanClass(std::string name, const BeanClass* parent)
    : m_name(std::move(name)), m_parent(parent) {}

// Counts commas between the first opening and the last closing parenthesis: "setDataAt(row,Value)"
// gives 2 and "getData()" gives 0. The blank test is needed because the count starts at 1.
int BeanClass::arityOf(std::string_view name) {
    auto open = name.find('(');
    auto close = name.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        throw rt::IllegalArgumentException("Method name without an argument list: " +
                                           std::string(name));
    std::string_view inside = name.substr(open + 1, close - open - 1);
    bool blank = inside.find_first_not_of(" \t") == std::string_view::npos;
    if (blank)
        return 0;
    int n = 1;
    for (char c : inside)
        n += c == ',';
    return n;
}

BeanClass& BeanClass::add(std::string name, Invoker invoke) {
    if (!invoke)
        throw rt::NullPointerException("BeanClass::add: no invoker for " + name);
    int arity = arityOf(name);
    // Both the map key and the Method keep the name, so it is copied before being moved.
    std::string key = name;
    m_methods.insert_or_assign(std::move(key), Method{std::move(name), arity, std::move(invoke)});
    return *this;
}

const BeanClass::Method* BeanClass::findMethod(std::string_view name) const {
    // The nearest table wins, which lets a subclass replace an inherited method by registering
    // exactly the same text, argument names included.
    for (const BeanClass* c = this; c; c = c->m_parent) {
        auto it = c->m_methods.find(name);
        if (it != c->m_methods.end())
            return &it->second;
    }
    return nullptr;
}

BeanValue BeanClass::invoke(Bean& bean, std::string_view name, Args args) const {
    const Method* m = findMethod(name);
    if (!m)
        throw BindingException("Bean " + m_name + " has no method " + std::string(name));
    if (static_cast<int>(args.size()) != m->arity)
        throw BindingException("Method " + m->name + " of bean " + m_name + " takes " +
                               std::to_string(m->arity) + " argument(s), got " +
                               std::to_string(args.size()));
    return m->invoke(bean, args);
}

void BeanClass::wrongBean(const std::string& className, const std::string& method) {
    throw BindingException("Method " + method + " of bean " + className +
                           " called on an object of another class");
}

BeanValue invokeMethod(Bean& bean, std::string_view name, BeanClass::Args args) {
    return bean.getBeanClass().invoke(bean, name, args);
}

} // namespace formwork::binding
