// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::Mappable
/// Mappable: an application object that supplies a column's display text and takes edits back.
/// `col` is the application's own column number, handed back as the MappedData was given it.
#pragma once

#include "db/ModelExport.h"

#include <string>
#include <string_view>

namespace formwork::db::awt {

class FORMWORK_DB_MODEL_EXPORT Mappable {
public:
    virtual ~Mappable() = default;
    virtual std::string displayValue(int col) = 0;
    virtual void updateThroughDisplay(int col, std::string_view text) = 0;
};

} // namespace formwork::db::awt
