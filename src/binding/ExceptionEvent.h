// SPDX-License-Identifier: MIT
/// \class formwork::binding::ExceptionEvent
/// ExceptionEvent: a navigator reports a failure (or the warning "NO ROWS" for an empty result) to
/// whoever shows messages.
#pragma once

#include "binding/Export.h"
#include "rt/EventObject.h"

#include <string>

namespace formwork::binding {

class FORMWORK_BINDING_EXPORT ExceptionEvent : public rt::EventObject {
public:
    static constexpr const char* NO_ROWS = "NO ROWS";

    ExceptionEvent(rt::Object* source, std::string message)
        : rt::EventObject(source), m_message(std::move(message)) {}

    const std::string& getMessage() const { return m_message; }

private:
    std::string m_message;
};

/// Shows, or otherwise handles, the failures a navigator reports.
class FORMWORK_BINDING_EXPORT ExceptionEventListener {
public:
    virtual ~ExceptionEventListener() = default;
    virtual void handleExceptionEvent(const ExceptionEvent& event) = 0;
};

} // namespace formwork::binding
