// SPDX-License-Identifier: MIT
// ProjectionBean: the named-method table the binding helper's mediator calls.
#include "db/awt/ProjectionBean.h"

#include "binding/BeanClass.h"

namespace formwork::db::awt {

// Builds the table through which the mediator reaches a control by method name; calls go on to the
// control's virtual setData and getData. The function-local static is built once, on first use,
// and a call without arguments passes a default BeanValue.
const binding::BeanClass& ProjectionBean::beanClass() {
    static const binding::BeanClass cls = [] {
        binding::BeanClass c("ProjectionBean");
        c.add<ProjectionBean>("setData(Value)", [](ProjectionBean& b, binding::BeanClass::Args a) {
            b.setData(a.empty() ? binding::BeanValue() : a[0]);
        });
        c.add<ProjectionBean>(
            "getData()", [](ProjectionBean& b, binding::BeanClass::Args) { return b.getData(); });
        return c;
    }();
    return cls;
}

const binding::BeanClass& ProjectionBean::getBeanClass() const {
    return beanClass();
}

} // namespace formwork::db::awt
