// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::genutil::CompareFunc
/// CompareFunc: a one-operation ordering for sorting matrix contents; offered to applications.
#pragma once

#include "db/ModelExport.h"

namespace formwork::rt {
class Object;
}

namespace formwork::db::awt::genutil {

class FORMWORK_DB_MODEL_EXPORT CompareFunc {
public:
    virtual ~CompareFunc() = default;
    virtual bool lessThan(const rt::Object* a, const rt::Object* b) = 0;
};

} // namespace formwork::db::awt::genutil
