// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::TypeNotSupported
/// TypeNotSupported: the operation is not offered by this data source or value.
#pragma once

#include "rt/Exception.h"

namespace formwork::db::awt {

class TypeNotSupported : public rt::Exception {
public:
    explicit TypeNotSupported(std::string message = {})
        : rt::Exception("TypeNotSupported", std::move(message)) {}
};

} // namespace formwork::db::awt
