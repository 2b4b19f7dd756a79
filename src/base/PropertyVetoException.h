// SPDX-License-Identifier: MIT
/// \class formwork::base::PropertyVetoException
/// PropertyVetoException and VetoableChangeListener: a listener may refuse a change of a
/// constrained property (the combo box's text and selection) by throwing; the change is then
/// not made and the failure reaches the caller of the setter.
#pragma once

#include "base/Export.h"
#include "rt/Exception.h"
#include "rt/PropertyChangeEvent.h"

namespace formwork::base {

class FORMWORK_BASE_EXPORT PropertyVetoException : public rt::Exception {
public:
    PropertyVetoException(std::string message, rt::PropertyChangeEvent event)
        : rt::Exception("PropertyVetoException", std::move(message)), m_event(std::move(event)) {}

    const rt::PropertyChangeEvent& getPropertyChangeEvent() const { return m_event; }

private:
    rt::PropertyChangeEvent m_event;
};

/// Hears a constrained property's change before it is made, and may refuse it.
class FORMWORK_BASE_EXPORT VetoableChangeListener {
public:
    virtual ~VetoableChangeListener() = default;
    /// Throws PropertyVetoException to refuse the change.
    virtual void vetoableChange(const rt::PropertyChangeEvent& e) = 0;
};

} // namespace formwork::base
