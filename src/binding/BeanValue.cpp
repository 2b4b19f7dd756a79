// SPDX-License-Identifier: MIT
// BeanValue: construction of the object and unknown forms, and the text form.
#include "binding/BeanValue.h"

#include "rt/Object.h"

namespace formwork::binding {

BeanValue BeanValue::object(rt::Object* object) {
    BeanValue v;
    v.m_object = object;
    return v;
}

BeanValue BeanValue::unknown() {
    BeanValue v;
    v.m_unknown = true;
    return v;
}

std::string BeanValue::toString() const {
    if (m_object)
        return m_object->toString();
    if (m_unknown)
        return {};
    return m_value.toString();
}

} // namespace formwork::binding
