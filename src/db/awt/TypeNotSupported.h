// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::TypeNotSupported
/// TypeNotSupported: the operation is not offered by this data source or value.
#pragma once

#include "db/ModelExport.h"
#include "rt/Exception.h"

namespace formwork::db::awt {

class FORMWORK_DB_MODEL_EXPORT TypeNotSupported : public rt::Exception {
public:
    explicit TypeNotSupported(std::string message = {})
        : rt::Exception("TypeNotSupported", std::move(message)) {}
};

} // namespace formwork::db::awt
