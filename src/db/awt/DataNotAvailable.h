// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::DataNotAvailable
/// DataNotAvailable: a data source or value has nothing to give for the requested cell or rows.
#pragma once

#include "db/ModelExport.h"
#include "rt/Exception.h"

namespace formwork::db::awt {

class FORMWORK_DB_MODEL_EXPORT DataNotAvailable : public rt::Exception {
public:
    explicit DataNotAvailable(std::string message = {})
        : rt::Exception("DataNotAvailable", std::move(message)) {}
};

} // namespace formwork::db::awt
