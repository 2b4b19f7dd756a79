// SPDX-License-Identifier: MIT
/// \class formwork::binding::BindingException
/// BindingException: a binding that cannot be made or used (an unknown data source, column,
/// method or record class). The message names what was asked for and where.
#pragma once

#include "binding/Export.h"
#include "rt/Exception.h"

namespace formwork::binding {

class FORMWORK_BINDING_EXPORT BindingException : public rt::RuntimeException {
public:
    explicit BindingException(std::string message)
        : rt::RuntimeException("BindingException", std::move(message)) {}
};

/// A navigator was asked for a row past its last one (or before its first).
class FORMWORK_BINDING_EXPORT PositionOutOfRangeException : public rt::RuntimeException {
public:
    explicit PositionOutOfRangeException(std::string message)
        : rt::RuntimeException("PositionOutOfRangeException", std::move(message)) {}
};

} // namespace formwork::binding
