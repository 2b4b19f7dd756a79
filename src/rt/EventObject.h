// SPDX-License-Identifier: MIT
/// \class formwork::rt::EventObject
/// EventObject: the base of every event; it only references its source, never owns it.
#pragma once

#include "rt/Export.h"
#include "rt/Object.h"

namespace formwork::rt {

class FORMWORK_RT_EXPORT EventObject : public Object {
public:
    explicit EventObject(Object* source) : m_source(source) {}

    Object* getSource() const { return m_source; }
    void setSource(Object* source) { m_source = source; }

private:
    Object* m_source;
};

} // namespace formwork::rt
